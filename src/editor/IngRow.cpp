// The fixed-column row texts of the ingredient lists.
#include "editor/IngRow.h"

#include "db/Engine.h"
#include "db/Value.h"

namespace editor {

namespace {

// Packs several values into one list text by padding them to fixed widths, and cuts them out again
// by position. ComposeIngRow and ReadIngRow handle the editor's lines, ComposeIngListItem and its
// two readers the ingredient choices. Writer and reader must agree on the columns, so a width
// cannot change on one side alone.
constexpr int kNumberWidth = 50;
// Offsets count from 0: the measure starts at 250, the ID at 300 and the name at 350.
constexpr int kMeasureColumn = kIngRowDisplayWidth + kIngRowAmountWidth;
constexpr int kIdColumn = kMeasureColumn + kNumberWidth;
constexpr int kNameColumn = kIdColumn + kNumberWidth;
constexpr int kNameWidth = 100;
constexpr int kItemIdWidth = 150;

qint64 RoundedNumber(QStringView text)
{
    return qRound64(db::LeadingNumber(text.trimmed()));
}

} // namespace

bool IngRowFits(const IngRow& row)
{
    return row.display.size() <= kIngRowDisplayWidth && row.amount.size() <= kIngRowAmountWidth &&
           db::SignedNumberText(row.measure).size() <= kNumberWidth &&
           db::SignedNumberText(row.ingredientId).size() <= kNumberWidth;
}

QString ComposeIngRow(const IngRow& row)
{
    // Padding does not shorten a long field, which would push the later columns to the right and
    // make ReadIngRow cut in the wrong places. Callers therefore test the row first. The name
    // comes last and needs no padding.
    Q_ASSERT(IngRowFits(row));
    return row.display.leftJustified(kIngRowDisplayWidth) +
           row.amount.leftJustified(kIngRowAmountWidth) +
           db::SignedNumberText(row.measure).leftJustified(kNumberWidth) +
           db::SignedNumberText(row.ingredientId).leftJustified(kNumberWidth) + row.name;
}

IngLine ReadIngRow(const QString& row)
{
    const QStringView text(row);
    IngLine line;
    line.amount = text.mid(kIngRowDisplayWidth, kIngRowAmountWidth).trimmed().toString();
    line.measure = db::LeadingNumber(text.mid(kMeasureColumn, kNumberWidth).trimmed());
    line.ingredientId = RoundedNumber(text.mid(kIdColumn, kNumberWidth));
    line.name = text.mid(kNameColumn, kNameWidth).trimmed().toString();
    return line;
}

QString ComposeIngListItem(const QString& ingredient, qint64 id)
{
    const QString idText = db::SignedNumberText(id);
    // ID 42 is written with a leading blank and takes 3 characters, so 147 blanks go before it.
    return ingredient + QString(kItemIdWidth - idText.size(), u' ') + idText;
}

QString IngListItemName(const QString& item)
{
    return QStringView(item).left(kNameWidth).trimmed().toString();
}

qint64 IngListItemId(const QString& item, int tail)
{
    // The tail must cover all digits of the ID, or its leading ones are lost; 10 characters hold
    // an ID of up to ten digits.
    return RoundedNumber(QStringView(item).right(tail));
}

QStringList IngListItems(db::Database& database)
{
    QStringList items;
    auto rows = database.OpenRecordset(QStringLiteral("GetIngList"), db::dbOpenSnapshot);
    for (; !rows->Eof(); rows->MoveNext())
        items << ComposeIngListItem(rows->Fields(QStringLiteral("Ingredient")).toText(),
                                    rows->Fields(QStringLiteral("ID")).toInt());
    return items;
}

} // namespace editor
