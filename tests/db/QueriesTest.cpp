// The contracts of the stored queries on a small collection made for them: orders, contiguous
// group keys, drinks without lines, and names that differ only in letter case.
#include "Fixture.h"

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// The drinks get the IDs 1 to 6 in the order given, and the rows added by SQL start at 20. The
// results below rest on these IDs, as well as on the glass numbers and the order of the lines.
class QueriesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Gimlet's "gin" is taken as the Gin that is already there, so these drinks make nine
        // ingredients. That is why a separate lower-case one is added by SQL below.
        folder.createDatabase({
            Drink("Martini", 15, "Stir with ice and strain.",
                  {{"2 Ounces", "Gin"}, {".5 Ounce", "Dry Vermouth"}}),
            Drink("bronx", 15, "Shake with orange juice.",
                  {{"1.5 Ounces", "Gin"}, {"1 Ounce", "Orange Juice"}}),
            Drink("Daiquiri", 23, "Shake hard.",
                  {{"2 Ounces", "Light Rum"}, {"1 Ounce", "Lime Juice"}}),
            Drink("Cuba Libre", 3, "Build over ice.",
                  {{"2 Ounces", "Light Rum"}, {"4 Ounces", "Cola"}, {"1 Wedge", "Lime"}}),
            Drink("Shandy", 6, "Half beer, half lemonade.",
                  {{"6 Ounces", "Lager"}, {"6 Ounces", "Lemonade"}}),
            Drink("Gimlet", 15, "", {{"2 Ounces", "gin"}, {".75 Ounce", "Lime Juice"}}),
        });
        database = folder.open();
        // A drink without lines, one with a Null recipe, a glass 0 and a lower-case twin.
        database->Execute(
            QStringLiteral("INSERT INTO Drinks VALUES (20, 'Empty Glass', NULL, 0);"
                           "INSERT INTO Drinks VALUES (21, 'MARTINI', 'Loud.', 24);"
                           "INSERT INTO DrinkRel VALUES (21, 2, 1, '1 Ounce', 1);"
                           "INSERT INTO Ingredients VALUES (50, 'gin');"
                           "UPDATE DrinkRel SET IngID = 50 WHERE seq = 1 AND DrinkID = "
                           "(SELECT ID FROM Drinks WHERE Name = 'Gimlet');"
                           "UPDATE Drinks SET Description = NULL WHERE Name = 'Shandy';"));
    }

    // Gives one field of every row of a stored query as text. With an empty parameter name the
    // query runs without parameters and the value is ignored.
    QStringList Run(const QString& query, const QString& parameter, const db::Value& value,
                    const QString& field)
    {
        return parameter.isEmpty() ? Column(*database, query, field)
                                   : Column(*database, query, parameter, value, field);
    }

    ProgramFolder folder;
    std::unique_ptr<db::Database> database;
};

TEST_F(QueriesTest, ShowAllNameListsEveryDrinkOnceByNameWithoutRegardToCase)
{
    // Case is ignored, so bronx comes before Cuba Libre. Of the two names that differ only in
    // case, the one with the lower ID, 1, stands before the one with 21.
    EXPECT_EQ(Column(*database, QStringLiteral("ShowAllName"), QStringLiteral("Name")),
              QStringList({"bronx", "Cuba Libre", "Daiquiri", "Empty Glass", "Gimlet", "Martini",
                           "MARTINI", "Shandy"}));
}

// A layout that starts a group whenever the key changes needs equal keys side by side. Ordered
// without regard to case alone, the names would run bronx, Gimlet, Martini and split the Gin group
// around "gin"; the exact spelling must therefore count before the name. A drink without lines
// gets a key of its own, which sorts first because of its bracket.
TEST_F(QueriesTest, ShowAllPLGroupsByTheFirstLineAndKeepsExactKeysTogether)
{
    auto rows = database->OpenRecordset(QStringLiteral("ShowAllPL"));
    QStringList pairs;
    for (; !rows->Eof(); rows->MoveNext())
        pairs << rows->Fields(QStringLiteral("Ingredient")).toText() + u'/' +
                     rows->Fields(QStringLiteral("Name")).toText();
    EXPECT_EQ(pairs, QStringList({"(No Ingredients)/Empty Glass", "Dry Vermouth/MARTINI",
                                  "Gin/bronx", "Gin/Martini", "gin/Gimlet", "Lager/Shandy",
                                  "Light Rum/Cuba Libre", "Light Rum/Daiquiri"}));
}

// The liquor layouts read a table that triggers keep; every kind of write must leave it equal
// to the main liquors worked out afresh.
TEST_F(QueriesTest, MainLiquorsFollowEveryWrite)
{
    // Gives a list, so a drink without a row shows as empty and a doubled row as two entries.
    auto mainLiquor = [this](const QString& drink) {
        return Column(
            *database,
            QStringLiteral("SELECT Ingredient FROM MainLiquors WHERE Name = '%1'").arg(drink),
            QStringLiteral("Ingredient"));
    };
    // Compares ID, ingredient and name of every row with the freshly worked out ones. A row that
    // is missing, left over or out of date makes the lists differ, and the step's name says after
    // which write.
    auto check = [this](const char* step) {
        const QString rows = QStringLiteral("SELECT DrinkID || '/' || Ingredient || '/' || Name AS "
                                            "r FROM %1 ORDER BY DrinkID");
        EXPECT_EQ(Column(*database, rows.arg("MainLiquors"), QStringLiteral("r")),
                  Column(*database, rows.arg("MainLiquorOf"), QStringLiteral("r")))
            << step;
    };
    check("as built");
    // The insert into Drinks alone must make the row, before any line exists.
    database->Execute(QStringLiteral("INSERT INTO Drinks VALUES (30, 'Negroni', 'Stir.', 15)"));
    EXPECT_EQ(mainLiquor("Negroni"), QStringList({"(No Ingredients)"}));
    database->Execute(
        QStringLiteral("INSERT INTO DrinkRel SELECT 30, ID, 5, '1 Ounce', 1 FROM Ingredients "
                       "WHERE Ingredient = 'Lager'"));
    EXPECT_EQ(mainLiquor("Negroni"), QStringList({"Lager"}));
    // The main liquor is the line with the lowest seq, not the first one stored: Cola at 2
    // replaces Lager at 5, and Lime at 9 below changes nothing.
    database->Execute(
        QStringLiteral("INSERT INTO DrinkRel SELECT 30, ID, 2, '1 Ounce', 1 FROM Ingredients "
                       "WHERE Ingredient = 'Cola'"));
    EXPECT_EQ(mainLiquor("Negroni"), QStringList({"Cola"}));
    database->Execute(
        QStringLiteral("INSERT INTO DrinkRel SELECT 30, ID, 9, '1 Ounce', 1 FROM Ingredients "
                       "WHERE Ingredient = 'Lime'"));
    EXPECT_EQ(mainLiquor("Negroni"), QStringList({"Cola"}));
    check("lines added");
    database->Execute(QStringLiteral("DELETE FROM DrinkRel WHERE DrinkID = 30 AND seq = 2"));
    EXPECT_EQ(mainLiquor("Negroni"), QStringList({"Lager"}));
    // No drink or line is touched here, yet every drink led by this ingredient has to follow.
    database->Execute(
        QStringLiteral("UPDATE Ingredients SET Ingredient = 'Pilsner' WHERE Ingredient = 'Lager'"));
    EXPECT_EQ(mainLiquor("Shandy"), QStringList({"Pilsner"}));
    // Changes key and name in one statement; a row kept under ID 30 or under the old name would
    // show in the check.
    database->Execute(QStringLiteral("UPDATE Drinks SET ID = 31, Name = 'Boulevardier' "
                                     "WHERE ID = 30"));
    check("ingredient renamed, drink changed");
    auto deletion = database->OpenQueryDef(QStringLiteral("DeleteDrinkRel"));
    deletion->Parameters(QStringLiteral("lID")) = 21;
    // Losing its last line turns the drink's entry into "(No Ingredients)". Only deleting the
    // drink itself, below, removes the row.
    deletion->Execute();
    EXPECT_EQ(mainLiquor("MARTINI"), QStringList({"(No Ingredients)"}));
    database->Execute(QStringLiteral("DELETE FROM Drinks WHERE ID = 21"));
    EXPECT_TRUE(mainLiquor("MARTINI").isEmpty());
    check("drink deleted");
}

TEST_F(QueriesTest, ShowAllGlassOrdersByGlassNumber)
{
    // The order is by number: as text, "15" would stand before "3". Glass 0 is an ordinary value
    // and comes first.
    EXPECT_EQ(Column(*database, QStringLiteral("ShowAllGlass"), QStringLiteral("GlassType")),
              QStringList({"0", "3", "6", "15", "15", "15", "23", "24"}));
}

TEST_F(QueriesTest, DrinkLookupGivesOneDrinksLinesInOrder)
{
    EXPECT_EQ(Run("DrinkLookup", "DrinkName", "Cuba Libre", "Ingredient"),
              QStringList({"Light Rum", "Cola", "Lime"}));
    // The exact name wins over a twin in another case; any case finds a drink.
    EXPECT_EQ(Run("DrinkLookup", "DrinkName", "MARTINI", "Description"), QStringList({"Loud."}));
    EXPECT_EQ(Run("DrinkLookup", "DrinkName", "Martini", "Ingredient"),
              QStringList({"Gin", "Dry Vermouth"}));
    // There is one row for each line, so the name repeats three times, in its stored spelling and
    // not in that of the search.
    EXPECT_EQ(Run("DrinkLookup", "DrinkName", "cuba libre", "Name"),
              QStringList({"Cuba Libre", "Cuba Libre", "Cuba Libre"}));
    // A drink without lines gives no row, just like an unknown name, so the caller can't tell the
    // two apart from this result.
    EXPECT_TRUE(Run("DrinkLookup", "DrinkName", "Empty Glass", "Name").isEmpty());
    EXPECT_TRUE(Run("DrinkLookup", "DrinkName", "Nothing", "Name").isEmpty());
    EXPECT_EQ(Run("IngLookup", "DrinkName", "Daiquiri", "ID").size(), 2);
    // "1 Wedge" has the measure 0, while "2 Ounces" and "4 Ounces" have 2 and 4.
    EXPECT_EQ(Run("GetIngAndAmount", "sName", "Cuba Libre", "measure"),
              QStringList({"2", "4", "0"}));
    // Without an exact name the first of the twins by ID is the one; the other lookups by
    // name choose as DrinkLookup does.
    EXPECT_EQ(Run("DrinkLookup", "DrinkName", "martini", "Ingredient"),
              QStringList({"Gin", "Dry Vermouth"}));
    // MARTINI's only line gives ingredient 2. Two IDs here would mean that the lookup had taken
    // Martini.
    EXPECT_EQ(Run("IngLookup", "DrinkName", "MARTINI", "ID"), QStringList({"2"}));
    EXPECT_EQ(Run("IngLookup", "DrinkName", "martini", "ID").size(), 2);
    EXPECT_EQ(Run("GetIngAndAmount", "sName", "MARTINI", "measure"), QStringList({"1"}));
}

TEST_F(QueriesTest, IdsAndDeletes)
{
    // Unlike the lookups above, this one gives every drink whose name matches in any case, with
    // the exact spelling first. A caller that reads only the first row gets the right one.
    EXPECT_EQ(Run("GetDrinkID", "sName", "MARTINI", "ID"), QStringList({"21", "1"}));
    EXPECT_TRUE(Run("GetDrinkID", "sName", "Nothing", "ID").isEmpty());
    EXPECT_EQ(Run("GetMaxDrinkID", {}, {}, "MaxID"), QStringList({"21"}));
    EXPECT_EQ(Run("GetMaxIngID", {}, {}, "MaxID"), QStringList({"50"}));
    // Nine ingredients from the collection and the added lower-case gin.
    EXPECT_EQ(Run("GetIngList", {}, {}, "Ingredient").size(), 10);

    for (const char* query : {"DeleteDrinkRel", "DeleteDrink"}) {
        auto action = database->OpenQueryDef(QString::fromLatin1(query));
        action->Parameters(QStringLiteral("lID")) = 21;
        action->Execute();
    }
    EXPECT_EQ(Run("GetMaxDrinkID", {}, {}, "MaxID"), QStringList({"20"}));
    EXPECT_EQ(Column(*database,
                     QStringLiteral("SELECT COUNT(*) AS n FROM DrinkRel WHERE DrinkID = 21"),
                     QStringLiteral("n")),
              QStringList({"0"}));
    database->Execute(QStringLiteral("DELETE FROM DrinkRel; DELETE FROM Drinks"));
    // The highest ID of an empty table is one row holding Null, not an empty result. A caller that
    // makes the next ID from it has to allow for that.
    EXPECT_EQ(Run("GetMaxDrinkID", {}, {}, "MaxID"), QStringList({""}));
}

TEST_F(QueriesTest, TextSearchesMatchTheirFieldsInEveryLayout)
{
    // One search that is run in three layouts: the family's name with ByName, ByPL or ByGlass
    // added makes the name of the query. The names are listed in ByName order.
    struct Search
    {
        const char* family;
        const char* parameter;
        const char* pattern;
        QStringList names;
    };
    // A star stands for any run of characters, even none, so "*" finds Gimlet's empty recipe but
    // not the Null ones. An ingredient search looks at every line: "lime*" finds Cuba Libre by its
    // third. A drink that matches in several fields is listed once, as bronx is for "*orange*". An
    // unclosed bracket matches nothing and raises no error.
    const Search searches[] = {
        {"NameSearch", "aName", "*in*", {"Martini", "MARTINI"}},
        {"NameSearch", "aName", "m*", {"Martini", "MARTINI"}},
        {"NameSearch",
         "aName",
         "**",
         {"bronx", "Cuba Libre", "Daiquiri", "Empty Glass", "Gimlet", "Martini", "MARTINI",
          "Shandy"}},
        {"IngSearch", "sName", "*gin*", {"bronx", "Gimlet", "Martini"}},
        {"IngSearch", "sName", "lime*", {"Cuba Libre", "Daiquiri", "Gimlet"}},
        {"DescSearch",
         "sName",
         "*",
         {"bronx", "Cuba Libre", "Daiquiri", "Gimlet", "Martini", "MARTINI"}},
        {"DescSearch", "sName", "*shake*", {"bronx", "Daiquiri"}},
        {"AllSearch", "sName", "*orange*", {"bronx"}},
        {"AllSearch", "sName", "*in*", {"bronx", "Gimlet", "Martini", "MARTINI"}},
        {"NameSearch", "aName", "[ab", {}},
    };
    for (const Search& s : searches) {
        const QString family = QString::fromLatin1(s.family);
        const QString parameter = QString::fromLatin1(s.parameter);
        const QString pattern = QString::fromUtf8(s.pattern);
        EXPECT_EQ(Run(family + "ByName", parameter, pattern, "Name"), s.names)
            << s.family << " " << s.pattern;
        QStringList byLiquor = Run(family + "ByPL", parameter, pattern, "Name");
        QStringList byGlass = Run(family + "ByGlass", parameter, pattern, "Name");
        // The other two layouts order by liquor or by glass, so only the set of names is compared.
        // Both sides are sorted in the same way.
        byLiquor.sort();
        byGlass.sort();
        QStringList expected = s.names;
        expected.sort();
        EXPECT_EQ(byLiquor, expected) << s.family << "ByPL " << s.pattern;
        EXPECT_EQ(byGlass, expected) << s.family << "ByGlass " << s.pattern;
    }
    // The group key is each drink's main ingredient and not the one that matched, so a search for
    // lime gives gin and Light Rum.
    EXPECT_EQ(Run("IngSearchByPL", "sName", "*lime*", "Ingredient"),
              QStringList({"gin", "Light Rum", "Light Rum"}));
    EXPECT_EQ(Run("NameSearchByGlass", "aName", "*", "GlassType"),
              QStringList({"0", "3", "6", "15", "15", "15", "23", "24"}));
}

// The name search by name reads only the part of the name index that the pattern's first
// letters allow; a name is never lost at the edges of that range.
TEST_F(QueriesTest, NameSearchRangeKeepsEveryMatch)
{
    // The Kelvin sign folds to k, though it is no ASCII letter.
    const QString kelvinKir = QString(QChar(0x212A)) + QStringLiteral("ir Royale");
    // The names sit at the edges of a range. No letter follows z to serve as an upper bound, "{"
    // comes right after z in ASCII, so "Gimlet{" lies beyond a bound made with z, and the Kelvin
    // sign and Ž lie outside ASCII altogether.
    database->Execute(
        QStringLiteral("INSERT INTO Drinks (ID, Name, Description, GlassType) VALUES "
                       "(40, 'Zombie', '', 1), (41, 'zoo', '', 1), (42, 'Zz Top', '', 1), "
                       "(43, 'Zp', '', 1), (44, '%1', '', 1), (45, 'Žuta', '', 1), "
                       "(46, 'Gimlet{', '', 1), (47, 'Gimlets', '', 1)")
            .arg(kelvinKir));
    const struct
    {
        const char* pattern;
        QStringList names;
    } searches[] = {
        {"z*", {"Zombie", "zoo", "Zp", "Zz Top"}},
        {"ZO*", {"Zombie", "zoo"}},
        {"zz*", {"Zz Top"}},
        {"kir*", {kelvinKir}},
        {"žu*", {"Žuta"}},
        {"gimlet*", {"Gimlet", "Gimlets", "Gimlet{"}},
        {"gimlet", {"Gimlet"}},
        {"*", {}},
    };
    for (const auto& search : searches) {
        QStringList found =
            Run("NameSearchByName", "aName", QString::fromUtf8(search.pattern), "Name");
        // The star must find every drink: 6 from the collection, 2 from the fixture's SQL and the
        // 8 added here make 16. The comparison goes through QByteArray because two char pointers
        // would compare addresses, not text.
        if (QByteArray(search.pattern) == "*")
            EXPECT_EQ(found.size(), 16);
        else
            EXPECT_EQ(found, search.names) << search.pattern;
    }
}

TEST_F(QueriesTest, GlassSearchesFindOneGlass)
{
    EXPECT_EQ(Run("GlassSearchByName", "nGlass", 15, "Name"),
              QStringList({"bronx", "Gimlet", "Martini"}));
    // The exact spelling orders the keys here too, so both "Gin" rows come before "gin".
    EXPECT_EQ(Run("GlassSearchByPL", "nGlass", 15, "Ingredient"),
              QStringList({"Gin", "Gin", "gin"}));
    // Searching for 0 finds the drinks with glass 0; it does not mean "any glass".
    EXPECT_EQ(Run("GlassSearchByGlass", "nGlass", 0, "Name"), QStringList({"Empty Glass"}));
    EXPECT_TRUE(Run("GlassSearchByName", "nGlass", 9, "Name").isEmpty());
}

} // namespace
