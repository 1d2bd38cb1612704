// The shipped "DRINKS96.MDB" itself: a sound file with the starter collection and its queries.
#include "Fixture.h"

#include "DatabaseBuilder.h"
#include "db/IngredientUnits.h"

#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// Opens a fresh copy of the shipped database for each test and checks its contents through SQL and
// its stored queries. SetUp() copies the file into a program folder and opens it, after which
// Count() reads single numbers and Run() reads one column of a stored query with one parameter.
// The tests go from file soundness and row rules to ingredient spelling, measures and well-known
// drinks. They only read, through the one connection the fixture holds.
class ShippedDatabase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The copy must be in place before open(), which works on the folder's contents.
        folder.copyShippedDatabase();
        database = folder.open();
    }
    // The value is read from a field called n, so each statement passed here has to alias its
    // result AS n.
    qint64 Count(const QString& sql)
    {
        return database->OpenRecordset(sql)->Fields(QStringLiteral("n")).toInt();
    }
    QStringList Run(const QString& query, const QString& parameter, const db::Value& value,
                    const QString& field)
    {
        return Column(*database, query, parameter, value, field);
    }
    // Declared before the connection because members are destroyed in reverse order: the database
    // closes first, then its folder goes.
    ProgramFolder folder;
    std::unique_ptr<db::Database> database;
};

TEST_F(ShippedDatabase, IsSoundAndHoldsTheQueries)
{
    EXPECT_EQ(Column(*database, QStringLiteral("PRAGMA integrity_check"),
                     QStringLiteral("integrity_check")),
              QStringList({"ok"}));
    EXPECT_EQ(database->Version(), QStringLiteral("3.0"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) AS n FROM StoredQueries")), 27);
    // Opens each stored query by its own name, so one that cannot be opened fails here and not
    // first in the program.
    auto names = database->OpenRecordset(QStringLiteral("SELECT Name FROM StoredQueries"));
    for (; !names->Eof(); names->MoveNext())
        EXPECT_NO_THROW(database->OpenQueryDef(names->Fields(QStringLiteral("Name")).toText()));
}

TEST_F(ShippedDatabase, HoldsTheStarterCollection)
{
    EXPECT_GE(Count(QStringLiteral("SELECT COUNT(*) AS n FROM Drinks")), 200);
    // Counts drinks without a single ingredient line.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) AS n FROM Drinks d WHERE NOT EXISTS "
                                   "(SELECT 1 FROM DrinkRel r WHERE r.DrinkID = d.ID)")),
              0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) AS n FROM Drinks WHERE GlassType NOT "
                                   "BETWEEN 1 AND 24 OR Name IS NULL OR Description IS NULL")),
              0);
    // Together with the range check above, 24 distinct values mean that each glass from 1 to 24 is
    // used by at least one drink.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(DISTINCT GlassType) AS n FROM Drinks")), 24);
    // The inner query gives one row per repeated name, so "Martini" and " martini" would count as
    // one clash.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) AS n FROM (SELECT 1 FROM Drinks GROUP BY "
                                   "lower(trim(Name)) HAVING COUNT(*) > 1)")),
              0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) AS n FROM DrinkRel r WHERE NOT EXISTS "
                                   "(SELECT 1 FROM Ingredients i WHERE i.ID = r.IngID)")),
              0);
}

TEST_F(ShippedDatabase, IngredientNamesAreDistinctBeyondCaseAndBlanks)
{
    QSet<QString> seen;
    // A stored query's name stands here in place of SQL text.
    auto rows = database->OpenRecordset(QStringLiteral("GetIngList"));
    for (; !rows->Eof(); rows->MoveNext()) {
        const QString name = rows->Fields(QStringLiteral("Ingredient")).toText();
        EXPECT_EQ(name, name.trimmed());
        QString key = name.toCaseFolded();
        // With case and blanks gone, "Lime Juice" and "limejuice" share the key "limejuice" and
        // the second one fails.
        key.remove(u' ');
        EXPECT_FALSE(seen.contains(key)) << name.toStdString();
        seen.insert(key);
    }
}

TEST_F(ShippedDatabase, EveryMeasureIsItsAmountInOunces)
{
    QSet<QString> words;
    auto rows = database->OpenRecordset(QStringLiteral("SELECT amount, measure FROM DrinkRel"));
    for (; !rows->Eof(); rows->MoveNext()) {
        const QString amount = rows->Fields(QStringLiteral("amount")).toText();
        const double measure = rows->Fields(QStringLiteral("measure")).toDouble();
        // Everything after the first blank is the unit word: "2 Ounces" gives "Ounces".
        const QString word = amount.section(u' ', 1);
        const editor::IngredientUnit* unit = editor::FindUnitByWord(word);
        // ASSERT ends the test here, since the lines below dereference the unit.
        ASSERT_NE(unit, nullptr) << amount.toStdString();
        words.insert(QString::fromLatin1(unit->option));
        const double number = db::LeadingNumber(amount);
        // The word must also suit the number, as in "1 Ounce" but "2 Ounces".
        EXPECT_EQ(editor::UnitWord(*unit, number), word) << amount.toStdString();
        // For example, "2 Dashes" at 0.03125 ounces a dash must be stored as 0.0625; the tolerance
        // absorbs rounding.
        EXPECT_NEAR(measure, number * unit->ounces, 1e-5) << amount.toStdString();
    }
    // Equal sizes show that the collection uses every unit in the table, not just known ones.
    EXPECT_EQ(words.size(), static_cast<qsizetype>(editor::IngredientUnits().size()));
}

TEST_F(ShippedDatabase, NamesAreUnaccentedSoANameSearchFindsEveryCafeDrink)
{
    // One spelling for every name: a search typed without accents must find them all.
    for (const char* sql :
         {"SELECT Name AS t FROM Drinks", "SELECT Ingredient AS t FROM Ingredients",
          "SELECT Description AS t FROM Drinks"}) {
        QStringList accented;
        for (const QString& text :
             Column(*database, QString::fromLatin1(sql), QStringLiteral("t"))) {
            // 0x7e is the last printable ASCII character, so an e with an acute accent (0xe9) is
            // caught.
            if (std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() > 0x7e; }))
                accented << text;
        }
        // Comparing lists makes a failure print the offending texts.
        EXPECT_EQ(accented, QStringList()) << sql;
    }
    // The stars allow text on either side, so "Pousse-Cafe" matches as well as "Cafe Royale". The
    // order of the rows is checked too.
    EXPECT_EQ(Run(QStringLiteral("NameSearchByName"), QStringLiteral("aName"),
                  QStringLiteral("*cafe*"), QStringLiteral("Name")),
              QStringList({"Cafe Brulot", "Cafe Royale", "Pousse-Cafe", "Rainbow Pousse-Cafe"}));
}

TEST_F(ShippedDatabase, ClassicsAreServedAndFiledAsABartenderWould)
{
    // The first line is the drink's main liquor in the By Liquor layout: a layered drink lists
    // its spirit first and leaves the pour order to the recipe.
    const struct
    {
        const char* drink;
        int glass;
        const char* mainLiquor;
    } drinks[] = {
        {"Pousse-Cafe", 8, "Brandy"},
        {"Rainbow Pousse-Cafe", 8, "Cognac"},
        {"Stars and Stripes", 8, "Blue Curacao"},
        {"Scorpion Bowl", 19, "Light Rum"},
        {"Stinger", 15, "Brandy"},
        {"Long Island Iced Tea", 1, "Vodka"},
    };
    for (const auto& expected : drinks) {
        const QString name = QString::fromLatin1(expected.drink);
        const QStringList glass = Run(QStringLiteral("DrinkLookup"), QStringLiteral("DrinkName"),
                                      name, QStringLiteral("GlassType"));
        // Guards first() below, which needs at least one row.
        ASSERT_FALSE(glass.isEmpty()) << expected.drink;
        EXPECT_EQ(glass.first().toInt(), expected.glass) << expected.drink;
        // The name has no wildcard, and the query must answer with exactly one liquor.
        EXPECT_EQ(Run(QStringLiteral("NameSearchByPL"), QStringLiteral("aName"), name,
                      QStringLiteral("Ingredient")),
                  QStringList({QString::fromLatin1(expected.mainLiquor)}))
            << expected.drink;
    }
    // The same lookup also carries the ingredients, one of which must be the syrup.
    EXPECT_TRUE(Run(QStringLiteral("DrinkLookup"), QStringLiteral("DrinkName"),
                    QStringLiteral("Long Island Iced Tea"), QStringLiteral("Ingredient"))
                    .contains(QStringLiteral("Simple Syrup")));
}

} // namespace
