// The text layouts of the editor's ingredient rows (IngRow) and of the ingredient choice lists
// (IngListItem): fixed columns in one text, so that a list shows the first field and carries
// the others out of sight.
#pragma once

#include <QStringList>

#include <QString>

namespace db {
class Database;
}

namespace editor {

// One ingredient line as the editor's ingredient list carries it.
struct IngRow
{
    QString display;         // what the list shows: "1.5 Ounces Gin"
    QString amount;          // the stored amount text: "1.5 Ounces"
    QString measure;         // US fluid ounces as number text, without the leading blank
    qint64 ingredientId = 0; // 0 for an ingredient not yet stored
    QString name;            // the ingredient's name as chosen or typed
};

// An ingredient line as the editor's save reads it back from a row.
struct IngLine
{
    QString amount; // trimmed
    double measure = 0.0;
    qint64 ingredientId = 0;
    QString name; // trimmed, at most 100 characters
};

inline constexpr int kIngRowDisplayWidth = 100;
inline constexpr int kIngRowAmountWidth = 150;

// Whether each field fits its columns; a row that does not fit cannot be composed.
bool IngRowFits(const IngRow& row);
// Columns 1-100 display, 101-250 amount, 251-300 measure, 301-350 ID, 351- name.
QString ComposeIngRow(const IngRow& row);
IngLine ReadIngRow(const QString& row);

// The ingredient's name, then blanks and the ID text so that the last 150 characters are
// blanks followed by the ID text.
QString ComposeIngListItem(const QString& ingredient, qint64 id);
// One IngListItem per row of GetIngList, in the query's order.
QStringList IngListItems(db::Database& database);
// The name: the first 100 characters, trimmed.
QString IngListItemName(const QString& item);
// The ID: the leading number of the last `tail` characters, rounded.
qint64 IngListItemId(const QString& item, int tail = 10);

} // namespace editor
