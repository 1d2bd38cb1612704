// The shopping-list file (.LST): the selected drinks, the number of each drink and the made
// list, under their three headings, one item a line.
#pragma once

#include <QStringList>
#include <optional>

namespace lists {

inline const QString kSelectedDrinksHeading = QStringLiteral("Selected Drinks:");
inline const QString kNumDrinksHeading = QStringLiteral("Num Drinks:");
inline const QString kShoppingListHeading = QStringLiteral("Shopping List:");

// The file's lines; nothing when the number of drinks is not a number.
std::optional<QStringList> ShopListFileLines(const QStringList& selectedDrinks,
                                             const QString& numDrinks,
                                             const QStringList& shoppingList);

// A file's lines as Open List reads them, each without its blanks; a file that ends early
// gives what it holds up to there.
struct OpenedShopList
{
    enum class Header { Missing, Wrong, Right };
    Header header = Header::Missing;
    QStringList drinks;                  // the lines before "Num Drinks:"
    std::optional<QString> numDrinks;    // the line after it
    std::optional<QStringList> shopping; // the lines after the "Shopping List:" line
};
OpenedShopList ReadShopListFile(const QStringList& lines);

} // namespace lists
