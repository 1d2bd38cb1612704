// The drink list's rules without a window: the rows of each layout and the counter's text.
#include "app/ListLayout.h"
#include "Fixture.h"

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// Tests the two rules behind the drink list with no window. LayOutRows reads a recordset and
// reports each heading and each drink through its own callback; DrinkCounter builds the caption
// from a row count, a selected row and a test for headings. Both tests run a table of cases.
TEST(ListLayout, EachLayoutPutsItsDrinksUnderAHeadingWhereverTheKeyChanges)
{
    struct Case
    {
        const char* layout;
        const char* sql;
        QStringList rows; // headings marked with a leading "+ "
    };
    // The first Liquors row has an empty key and still gets a heading, so "no key yet" must not be
    // confused with an empty one. Names has no headings at all.
    const Case cases[] = {
        {"Names",
         "SELECT column1 AS Name FROM (VALUES ('Mojito'), ('Bronx'))",
         {"Mojito", "Bronx"}},
        {"Liquors",
         "SELECT column1 AS Ingredient, column2 AS Name FROM (VALUES ('', 'd0'), ('A', 'd1'),"
         " ('A', 'd2'), ('a', 'd3'), ('A', 'd4'))",
         {"+ ", "d0", "+ A", "d1", "d2", "+ a", "d3", "+ A", "d4"}},
        {"Glasses",
         "SELECT column1 AS GlassType, column2 AS Name FROM (VALUES (0, 'x'), (24, 'y'), (3, 'z'))",
         {"+ Unknown Glass Type", "x", "+ Unknown Glass Type", "y", "+ Highball Glass", "z"}},
    };
    ProgramFolder folder;
    folder.createDatabase();
    const auto database = folder.open();
    for (const Case& c : cases) {
        auto rows = database->OpenRecordset(QString::fromLatin1(c.sql));
        QStringList shown;
        app::LayOutRows(
            *rows, QString::fromLatin1(c.layout),
            [&](QUtf8StringView heading) { shown << QStringLiteral("+ ") + heading.toString(); },
            [&](QUtf8StringView drink) { shown << drink.toString(); });
        EXPECT_EQ(shown, c.rows) << c.layout;
    }
}

TEST(ListLayout, TheCounterCountsDrinkRowsOnly)
{
    // Rows 0 and 3 are headings, the other four drinks.
    const auto isHeading = [](int row) { return row == 0 || row == 3; };
    struct Case
    {
        int rows;
        int selected;
        const char* caption;
    };
    // Row 4 has drinks 1 and 2 before it and heading 3 left out, so it is the third of four.
    const Case cases[] = {
        {0, -1, "0 Drinks"},    {6, -1, "4 Drinks"},    {6, 3, "4 Drinks"},
        {6, 1, "Drink 1 of 4"}, {6, 4, "Drink 3 of 4"}, {6, 5, "Drink 4 of 4"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::DrinkCounter(c.rows, c.selected, isHeading), QString::fromLatin1(c.caption))
            << c.rows << " rows, row " << c.selected << " selected";
}

} // namespace
