// The cabinet check and its file rows.
#include "lists/CabinetCheck.h"

#include "db/Engine.h"
#include "editor/IngRow.h"
#include "lists/ListFiles.h"

#include <algorithm>

namespace lists {

namespace {

// Decides which drinks can be made from the ingredients on hand, and turns ingredient rows into
// file lines and back. An ingredient row carries its ID in its tail, and the row functions here
// read it from there. The check takes the IDs as numbers and runs one lookup per drink, while the
// file functions compare them as text and leave the matching to PickRows. This width must agree
// with the way the rows are built, or the IDs come out cut or mixed with other text.
constexpr int kIdTail = 50;

} // namespace

QString IngredientIdText(const QString& row)
{
    // A row shorter than the tail is taken whole.
    return TrimBlanks(QStringView(row).right(kIdTail));
}

std::vector<qint32> OnHandIds(const QStringList& selectedRows)
{
    std::vector<qint32> ids;
    ids.reserve(selectedRows.size());
    for (const QString& row : selectedRows)
        ids.push_back(static_cast<qint32>(editor::IngListItemId(row, kIdTail)));
    return ids;
}

QStringList FindMakeableDrinks(db::Database& database, const std::vector<qint32>& onHand,
                               const std::function<void(const QString&, bool)>& progress)
{
    // A sorted copy, as the binary search needs order; the caller's vector keeps its own.
    std::vector<qint32> sorted = onHand;
    std::sort(sorted.begin(), sorted.end());
    // A null ID never counts as on hand, so a line without an ingredient ID makes its drink
    // unmakeable.
    auto isOnHand = [&sorted](const db::Value& id) {
        return !id.isNull() &&
               std::binary_search(sorted.begin(), sorted.end(), static_cast<qint32>(id.toInt()));
    };

    // Declared before the recordsets, so it is destroyed after them.
    const db::BulkRead bulk(database);
    const QString name = QStringLiteral("Name");
    const QString id = QStringLiteral("ID");
    auto drinks = database.OpenRecordset(QStringLiteral("ShowAllName"), db::dbOpenSnapshot);
    auto lookup = database.OpenQueryDef(QStringLiteral("IngLookup"));
    std::unique_ptr<db::Recordset> lines;
    QStringList makeable;
    for (; !drinks->Eof(); drinks->MoveNext()) {
        const QString drink = drinks->Fields(name).toText();
        // Set before the query is opened or run again, since the result depends on it. One
        // recordset serves the whole loop: opened for the first drink, requeried for each later
        // one.
        lookup->Parameters(QStringLiteral("DrinkName")) = drink;
        if (lines)
            lines->Requery();
        else
            lines = lookup->OpenRecordset(db::dbOpenSnapshot);
        bool canMake = true;
        // Stops at the first ingredient that is not on hand; the remaining lines cannot change the
        // answer.
        for (; canMake && !lines->Eof(); lines->MoveNext())
            canMake = isOnHand(lines->Fields(id));
        if (canMake)
            makeable << drink;
        // The default progress is an empty function, and calling that would throw.
        if (progress)
            progress(drink, canMake);
    }
    return makeable;
}

QString NextMatchCount(const QString& countText)
{
    // A text of " 3" becomes " 4".
    return db::SignedNumberText(qRound64(db::LeadingNumber(countText)) + 1);
}

QString MatchesMessage(const QString& countText)
{
    return QStringLiteral("There were ") + countText +
           QStringLiteral(" drinks found that match the ingredients you selected.");
}

QStringList CabinetFileLines(const QStringList& selectedRows)
{
    QStringList lines;
    lines.reserve(selectedRows.size());
    for (const QString& row : selectedRows)
        lines << IngredientIdText(row);
    return lines;
}

QList<int> RowsNamedInCabinetFile(const QStringList& possibleRows, const QStringList& lines)
{
    // One key per row, in row order, so the numbers PickRows returns are rows of possibleRows.
    QStringList keys;
    keys.reserve(possibleRows.size());
    for (const QString& row : possibleRows)
        keys << IngredientIdText(row);
    return PickRows(keys, lines);
}

} // namespace lists
