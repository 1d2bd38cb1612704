// The shopping list's sums without its window: the number of each drink, the totals per
// ingredient over the chosen drinks, and the lines of the made list.
#pragma once

#include <QHash>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace db {
class Database;
}

namespace lists {

// The number of each drink to make: the text's leading number (0 without one), rounded with
// halves to even. Nothing when that is below 1 or beyond a 16-bit count.
std::optional<qint16> NumberOfDrinks(const QString& text);
inline const QString kNumberOfDrinksMessage = QStringLiteral(
    "Please enter a number greater than or equal to 1 for the number of drinks to make.");
// Shown with the ingredient's name for a total that cannot be counted.
inline const QString kTotalTooLargeMessage =
    QStringLiteral("The total amount of '%1' is too large for a shopping list.");

struct IngredientTotal
{
    qint32 id;
    QString name; // of the first line met for this ID
    float ounces; // US fluid ounces, summed in double and kept in single precision
};

// One entry per ingredient ID, in the order first met. Unlike the old fixed table of 1000
// entries, a list may hold any number of ingredients.
class ShoppingTotals
{
public:
    void Add(qint32 ingredientId, const QString& name, double measure, qint16 drinks);
    const std::vector<IngredientTotal>& Entries() const { return m_entries; }
    // The first entry whose total single precision cannot hold, or nullptr.
    const IngredientTotal* TooLarge() const;
    // "name<TAB>amount text" per entry, in the entries' order; every total must be finite.
    QStringList Lines(qint16 unitSystem) const;

private:
    std::vector<IngredientTotal> m_entries;
    QHash<qint32, size_t> m_index;
};

// Sums the lines of each drink in turn through GetIngAndAmount, prepared once. Calls
// beforeDrink with the drink's place in the list before its lines are read.
ShoppingTotals SumIngredients(db::Database& database, const QStringList& drinks, qint16 count,
                              const std::function<void(int)>& beforeDrink = {});

} // namespace lists
