// Writing and reading the shopping-list file's lines.
#include "lists/ShopListFile.h"

#include "db/Value.h"
#include "lists/ListFiles.h"

#include <QLocale>
#include <cmath>

namespace lists {

namespace {

// The number as the file writes it, with the leading blank; nothing for a text that is no
// number.
std::optional<QString> CountText(const QString& numDrinks)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(TrimBlanks(numDrinks), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return db::SignedNumberText(db::DecimalText(value));
}

} // namespace

std::optional<QStringList> ShopListFileLines(const QStringList& selectedDrinks,
                                             const QString& numDrinks,
                                             const QStringList& shoppingList)
{
    const std::optional<QString> count = CountText(numDrinks);
    if (!count)
        return std::nullopt;
    return QStringList{kSelectedDrinksHeading} + selectedDrinks +
           QStringList{kNumDrinksHeading, *count, kShoppingListHeading} + shoppingList;
}

OpenedShopList ReadShopListFile(const QStringList& lines)
{
    OpenedShopList opened;
    if (lines.isEmpty())
        return opened;
    if (TrimBlanks(lines.front()) != kSelectedDrinksHeading) {
        opened.header = OpenedShopList::Header::Wrong;
        return opened;
    }
    opened.header = OpenedShopList::Header::Right;
    qsizetype i = 1;
    for (; i < lines.size() && TrimBlanks(lines[i]) != kNumDrinksHeading; ++i)
        opened.drinks << TrimBlanks(lines[i]);
    if (++i >= lines.size())
        return opened;
    opened.numDrinks = TrimBlanks(lines[i]);
    // The next line is the "Shopping List:" heading, taken on trust.
    if (++i >= lines.size())
        return opened;
    opened.shopping.emplace();
    for (++i; i < lines.size(); ++i)
        opened.shopping->append(TrimBlanks(lines[i]));
    return opened;
}

} // namespace lists
