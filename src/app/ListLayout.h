// The drink list's rules without a window: the rows each layout shows for a query's ordered
// rows, and what the counter says about the rows shown.
#pragma once

#include <QString>
#include <functional>

namespace db {
class Recordset;
}

namespace app {

// Walks the ordered rows of a layout ("Names", "Liquors", "Glasses"). In "Names" every row is a
// drink; in the other two each drink goes under a heading, its liquor or its glass's name, and
// a new heading starts wherever that key changes. Texts are handed on in UTF-8, as the database
// holds them, so that a long list makes no string per row.
void LayOutRows(db::Recordset& rows, const QString& layout,
                const std::function<void(QUtf8StringView heading)>& addHeading,
                const std::function<void(QUtf8StringView drink)>& addDrink);

// "Drink i of N" for place i of N drinks, or "N Drinks" for place 0.
QString DrinkCaption(int drinks, int place);

// "Drink i of N" while the i-th drink row is selected, otherwise "N Drinks"; heading rows
// count for none. The test is inlined, since the counter asks it of every row of a long list.
template <typename IsHeading>
QString DrinkCounter(int rows, int selected, const IsHeading& isHeading)
{
    int drinks = 0, place = 0;
    for (int i = 0; i < rows; ++i) {
        if (!isHeading(i)) {
            ++drinks;
            if (i == selected)
                place = drinks;
        }
    }
    return DrinkCaption(drinks, place);
}

} // namespace app
