// The liquor cabinet's work without its window: the on-hand IDs read from the ingredient rows,
// the test of every drink against them, and the rows of a liquor-cabinet file (.liq).
#pragma once

#include <QStringList>
#include <functional>
#include <vector>

namespace db {
class Database;
}

namespace lists {

// An ingredient row's ID as the file commands use it: the row's last 50 characters without
// their blanks.
QString IngredientIdText(const QString& row);

// The IDs of the on-hand rows as numbers, in the rows' order.
std::vector<qint32> OnHandIds(const QStringList& selectedRows);

// Tests every drink of ShowAllName, in its order: a drink can be made when each of its lines'
// ingredients is on hand (a drink without lines can always be made). Calls progress after each
// drink with its name and whether it can be made. The names of the makeable drinks, in order.
QStringList FindMakeableDrinks(db::Database& database, const std::vector<qint32>& onHand,
                               const std::function<void(const QString&, bool)>& progress = {});

// The count text after one more match: the old text's leading number plus one, with the
// leading blank (" 1" after an empty text).
QString NextMatchCount(const QString& countText);

// "There were  3 drinks found ...": the count keeps its leading blank.
QString MatchesMessage(const QString& countText);
inline const QString kNoMatchesMessage =
    QStringLiteral("There were no drinks found that match the ingredients you selected.");

// The .liq file's lines: one bare ID text per on-hand row, in the rows' order.
QStringList CabinetFileLines(const QStringList& selectedRows);
// The rows of the available list that the file's lines name, in the order they are taken.
QList<int> RowsNamedInCabinetFile(const QStringList& possibleRows, const QStringList& lines);

} // namespace lists
