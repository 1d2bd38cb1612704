// The shopping list's sums.
#include "lists/ShoppingTotals.h"

#include "db/Engine.h"
#include "lists/Measure.h"

#include <cmath>
#include <limits>

namespace lists {

// Turns the typed number of drinks into a checked count and adds up what the chosen drinks need.
// SumIngredients runs the query for each drink in turn and feeds its lines to ShoppingTotals::Add,
// which merges them by ingredient ID. A total too big for a float is kept as infinity, so TooLarge
// has to be asked before Lines formats the amounts.
std::optional<qint16> NumberOfDrinks(const QString& text)
{
    const double count = std::nearbyint(db::LeadingNumber(text));
    // "2.5" gives 2, "3.5" gives 4, and "0.5" gives 0, which is refused. The test is written as
    // !(count >= 1) so that a NaN is refused too.
    if (!(count >= 1) || count > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return static_cast<qint16>(count);
}

namespace {

// A total as the list keeps it, in single precision; one beyond its range stays infinite.
float SingleTotal(double ounces)
{
    if (std::fabs(ounces) <= std::numeric_limits<float>::max())
        return static_cast<float>(ounces);
    return std::copysign(std::numeric_limits<float>::infinity(), static_cast<float>(ounces));
}

} // namespace

void ShoppingTotals::Add(qint32 ingredientId, const QString& name, double measure, qint16 drinks)
{
    const double added = measure * drinks;
    auto known = m_index.constFind(ingredientId);
    if (known != m_index.constEnd()) {
        float& total = m_entries[*known].ounces;
        // Once infinite, a total stays so whatever is added, so TooLarge still finds it after
        // later lines.
        total = SingleTotal(total + added);
        return;
    }
    // The position is taken before the push, while size() is still the new entry's index.
    // Positions, unlike pointers, stay valid when the vector grows.
    m_index.insert(ingredientId, m_entries.size());
    m_entries.push_back({ingredientId, name, SingleTotal(added)});
}

const IngredientTotal* ShoppingTotals::TooLarge() const
{
    for (const IngredientTotal& entry : m_entries) {
        if (!std::isfinite(entry.ounces))
            return &entry;
    }
    return nullptr;
}

QStringList ShoppingTotals::Lines(qint16 unitSystem) const
{
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(m_entries.size()));
    for (const IngredientTotal& entry : m_entries)
        lines << entry.name + u'\t' + ConvertMeasure(entry.ounces, unitSystem);
    return lines;
}

ShoppingTotals SumIngredients(db::Database& database, const QStringList& drinks, qint16 count,
                              const std::function<void(int)>& beforeDrink)
{
    const QString ingId = QStringLiteral("IngID");
    const QString ingredient = QStringLiteral("Ingredient");
    const QString measure = QStringLiteral("measure");
    auto query = database.OpenQueryDef(QStringLiteral("GetIngAndAmount"));
    const db::ReadTransaction reading(database);
    std::unique_ptr<db::Recordset> lines;
    ShoppingTotals totals;
    for (int i = 0; i < drinks.size(); ++i) {
        // The name must be set before the query runs: the first drink opens the recordset, later
        // ones rerun it. A drink listed twice is summed twice.
        query->Parameters(QStringLiteral("sName")) = drinks[i];
        if (beforeDrink)
            beforeDrink(i);
        if (lines)
            lines->Requery();
        else
            lines = query->OpenRecordset(db::dbOpenSnapshot);
        for (; !lines->Eof(); lines->MoveNext())
            totals.Add(static_cast<qint32>(lines->Fields(ingId).toInt()),
                       lines->Fields(ingredient).toText(), lines->Fields(measure).toDouble(),
                       count);
    }
    return totals;
}

} // namespace lists
