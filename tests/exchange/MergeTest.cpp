// The merge's work without a window: flat and current-format sources, duplicates, new IDs and
// ingredients, counts, hostile sources, and a failure that leaves no half drink.
#include "exchange/Merge.h"
#include "Fixture.h"
#include "ParamNames.h"
#include "ReadLock.h"
#include "SourceFiles.h"
#include "db/Engine.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

using namespace exchange;
using namespace testing_support;

namespace {

using db::Value;

// Builds one row of the flat format. Slots are numbered from 1, as in the column name Ing6, so
// slot 5 fills ingredientSlots[4]. Slots not given keep the state a new FlatRow has, which the
// merge reads as no line.
FlatRow Flat(const Value& name, const Value& description, const Value& glass,
             std::vector<std::pair<int, FlatSlot>> filled = {})
{
    FlatRow row{name, description, glass};
    for (const auto& [slot, content] : filled)
        row.ingredientSlots[slot - 1] = content;
    return row;
}

// The user's database holds Martini (ID 1) and Gimlet (ID 2), with the ingredients Gin (1),
// Dry Vermouth (2) and Lime Juice (3).
class MergeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // IDs follow the order of the list and of first use. The tests count on the highest ones,
        // drink 2 and ingredient 3: whatever a merge adds is found with DrinksAfter(2) and
        // IngredientsAfter(3).
        user.createDatabase({
            Drink("Martini", 15, "Stir.", {{"2 Ounces", "Gin"}, {".5 Ounce", "Dry Vermouth"}}),
            Drink("Gimlet", 15, "Shake.", {{"2 Ounces", "Gin"}, {".75 Ounce", "Lime Juice"}}),
        });
        database = user.open();
        ASSERT_TRUE(sources.isValid());
    }

    // Only forms the path. No file exists there until a test creates one.
    QString SourcePath(const QString& name) const { return sources.filePath(name); }

    // Merges, keeping every count the merge reported.
    MergeCounts Merge(const QString& path)
    {
        // Only the latest merge is kept. If MergeDrinks throws, the counts reported up to then
        // remain, and the tests of failing sources read them.
        reported.clear();
        return MergeDrinks(*database, path, [this](const MergeCounts& counts) {
            reported.push_back(counts);
            return true;
        });
    }

    // Each report as added/duplicates, so "1/2" means one drink added and two duplicates so far.
    QStringList Reported() const
    {
        QStringList texts;
        for (const MergeCounts& counts : reported)
            texts << QStringLiteral("%1/%2").arg(counts.added).arg(counts.duplicates);
        return texts;
    }

    // The statement has to name its one column v, since that is the column read back.
    QStringList Rows(const QString& sql) { return Column(*database, sql, QStringLiteral("v")); }
    QStringList DrinksAfter(int id)
    {
        // In SQL a Null joined with || makes the whole text Null. An expected row such as
        // 3|Margarita||22 therefore shows that an empty text was stored and not a Null.
        return Rows(QStringLiteral("SELECT ID || '|' || Name || '|' || Description || '|' || "
                                   "GlassType AS v FROM Drinks WHERE ID > %1 ORDER BY ID")
                        .arg(id));
    }
    QStringList LinesOf(int drinkId)
    {
        // Ordered by seq and with seq shown, so gaps in the numbering are visible.
        return Rows(QStringLiteral("SELECT IngID || '|' || seq || '|' || amount || '|' || "
                                   "measure AS v FROM DrinkRel WHERE DrinkID = %1 ORDER BY seq")
                        .arg(drinkId));
    }
    QStringList IngredientsAfter(int id)
    {
        return Rows(QStringLiteral("SELECT ID || '|' || Ingredient AS v FROM Ingredients WHERE "
                                   "ID > %1 ORDER BY ID")
                        .arg(id));
    }
    // Every row of the user's three tables.
    QStringList Everything()
    {
        return Rows(QStringLiteral(
            "SELECT 'D' || ID || Name || Description || GlassType AS v FROM Drinks UNION ALL "
            "SELECT 'R' || DrinkID || IngID || seq || amount || measure FROM DrinkRel UNION ALL "
            "SELECT 'I' || ID || Ingredient FROM Ingredients ORDER BY 1"));
    }

    ProgramFolder user;
    // Declared after the user's folder, so it is destroyed first and closes its connection before
    // the folder goes.
    std::unique_ptr<db::Database> database;
    QTemporaryDir sources;
    std::vector<MergeCounts> reported;
};

TEST_F(MergeTest, AFlatSourceAddsItsNewDrinksWithTheFilledSlotsAsLines)
{
    const QString path = SourcePath(QStringLiteral("OLD.MDB"));
    // The user's Martini makes the first row a duplicate despite the other case, and the third row
    // repeats a drink that this very merge has just added. Vodka must not appear among the
    // ingredients, as a duplicate's slots are not used.
    CreateFlatSource(path,
                     {
                         Flat("MARTINI", "Another recipe.", 3, {{1, {"Vodka", "2 Ounces", 2.0}}}),
                         Flat("Sidecar", "Shake.", 15,
                              {{1, {"Brandy", "1.5 Ounces", 1.5}},
                               {2, {"Cointreau ", ".75 Ounce", 0.75}},
                               {5, {"Lemon Juice", Value(), Value()}}}),
                         // A duplicate's recipe is never read, so its Null is no failure.
                         Flat("sidecar", Value(), 15),
                         Flat("Ice Water", "Pour.", 99),
                         Flat("Gin Rickey", "Build.", 3,
                              {{1, {"GIN", "2 Ounces", 2.0}},
                               {2, {"lemon juice", "1 Ounce", 1}},
                               {3, {"Club Soda", "4 Ounces", "4"}}}),
                     });
    // Taken before the merge, to show at the end that reading the source changes none of its
    // bytes.
    const QByteArray sourceBytes = FileBytes(path);

    const MergeCounts counts = Merge(path);
    EXPECT_EQ(counts.added, 3);
    EXPECT_EQ(counts.duplicates, 2);
    EXPECT_TRUE(counts.createdIngredient);
    // Progress comes after every source row, duplicates included: MARTINI 0/1, Sidecar 1/1,
    // sidecar 1/2, Ice Water 2/2, Gin Rickey 3/2.
    EXPECT_EQ(Reported(), QStringList({"0/1", "1/1", "1/2", "2/2", "3/2"}));

    EXPECT_EQ(DrinksAfter(2), QStringList({"3|Sidecar|Shake.|15", "4|Ice Water|Pour.|99",
                                           "5|Gin Rickey|Build.|3"}));
    // Names exactly as the source gives them; a name met again in another case is reused.
    EXPECT_EQ(IngredientsAfter(3),
              QStringList({"4|Brandy", "5|Cointreau ", "6|Lemon Juice", "7|Club Soda"}));
    // A line keeps its slot number as seq, so slot 5 stays 5 after 1 and 2. The Null amount
    // becomes an empty text and the Null measure 0.0.
    EXPECT_EQ(LinesOf(3), QStringList({"4|1|1.5 Ounces|1.5", "5|2|.75 Ounce|0.75", "6|5||0.0"}));
    // A flat drink without a filled slot is still added, just without lines. The current format
    // skips such a drink.
    EXPECT_EQ(LinesOf(4), QStringList());
    // GIN finds the user's ingredient 1 and lemon juice finds 6, which Sidecar brought in. The
    // measure given as the text "4" is stored as the number 4.0.
    EXPECT_EQ(LinesOf(5), QStringList({"1|1|2 Ounces|2.0", "6|2|1 Ounce|1.0", "7|3|4 Ounces|4.0"}));

    EXPECT_EQ(FileBytes(path), sourceBytes);
    // No journal or other side file is left next to the source.
    EXPECT_EQ(FolderEntries(sources.path()), QStringList{"OLD.MDB"});
}

TEST_F(MergeTest, ACurrentSourceAddsDrinksWithLinesRenumberedAndSkipsDrinksWithout)
{
    ProgramFolder other;
    // The source numbers its drinks Martini 1, Negroni 2, Empty Glass 3 and Margarita 4; the SQL
    // below goes by these IDs.
    other.createDatabase({
        Drink("Martini", 15, "Stir.", {{"2 Ounces", "Gin"}}),
        Drink("Negroni", 15, "Stir.",
              {{"1 Ounce", "Gin"}, {"1 Ounce", "Campari"}, {"1 Ounce", "Sweet Vermouth"}}),
        Drink("Empty Glass", 24, "Nothing.", {}),
        Drink("Margarita", 22, "Shake.",
              {{"2 Ounces", "Tequila"}, {"1 Ounce", "Triple Sec"}, {"1 Ounce", "Lime Juice"}}),
    });
    // Negroni's lines become 1, 3 and 4, a gap the merge has to close. Margarita gets a Null
    // recipe and a line without amount and measure, which this format takes as empty values; in a
    // flat source a Null recipe ends the merge.
    RunSql(other.databasePath(),
           QStringLiteral("UPDATE DrinkRel SET seq = seq + 1 WHERE DrinkID = 2 AND seq > 1;"
                          "UPDATE Drinks SET Description = NULL WHERE ID = 4;"
                          "UPDATE DrinkRel SET amount = NULL, measure = NULL WHERE DrinkID = 4 "
                          "AND seq = 2;"));
    const QByteArray sourceBytes = FileBytes(other.databasePath());

    const MergeCounts counts = Merge(other.databasePath());
    EXPECT_EQ(counts.added, 2);
    EXPECT_EQ(counts.duplicates, 1);
    // In the source's by-name order: Empty Glass is counted in neither box.
    EXPECT_EQ(Reported(), QStringList({"0/0", "1/0", "1/1", "2/1"}));
    EXPECT_EQ(DrinksAfter(2), QStringList({"3|Margarita||22", "4|Negroni|Stir.|15"}));
    EXPECT_EQ(IngredientsAfter(3),
              QStringList({"4|Tequila", "5|Triple Sec", "6|Campari", "7|Sweet Vermouth"}));
    // Lime Juice is the user's ingredient 3 already, so only Tequila and Triple Sec take new IDs
    // here, 4 and 5.
    EXPECT_EQ(LinesOf(3), QStringList({"4|1|2 Ounces|2.0", "5|2||0.0", "3|3|1 Ounce|1.0"}));
    // The source's seq 1, 3, 4 arrive as 1, 2, 3.
    EXPECT_EQ(LinesOf(4), QStringList({"1|1|1 Ounce|1.0", "6|2|1 Ounce|1.0", "7|3|1 Ounce|1.0"}));
    EXPECT_EQ(FileBytes(other.databasePath()), sourceBytes);

    // Merged again, everything it adds is there already.
    const QStringList before = Everything();
    // The three duplicates are Margarita, Martini and Negroni; Empty Glass again counts as
    // neither.
    const MergeCounts again = Merge(other.databasePath());
    EXPECT_EQ(again.added, 0);
    EXPECT_EQ(again.duplicates, 3);
    EXPECT_FALSE(again.createdIngredient);
    EXPECT_EQ(Everything(), before);
}

TEST_F(MergeTest, MergingTheUsersOwnFileFindsOnlyDuplicates)
{
    const QStringList before = Everything();
    const QByteArray bytes = FileBytes(user.databasePath());
    // Source and target are the same file here, read as a source while the user's connection has
    // it open.
    const MergeCounts counts = Merge(user.databasePath());
    EXPECT_EQ(counts.added, 0);
    EXPECT_EQ(counts.duplicates, 2);
    EXPECT_EQ(Everything(), before);
    // With nothing to add, the merge does not write to the user's file at all.
    EXPECT_EQ(FileBytes(user.databasePath()), bytes);
}

TEST_F(MergeTest, TheFormatFollowsTheLeadingNumberOfTheVersionText)
{
    // A leading number of 3 or more means the current format; anything below, or no number, means
    // flat. 2.99 shows that nothing is rounded up, 10 that numbers are compared and not texts,
    // since "10" sorts before "3". A blank before the number does no harm.
    const std::pair<const char*, SourceFormat> cases[] = {
        {"2.0", SourceFormat::Flat},   {"3.0", SourceFormat::Current},
        {"", SourceFormat::Flat},      {"Tapster", SourceFormat::Flat},
        {"2.99", SourceFormat::Flat},  {" 3", SourceFormat::Current},
        {"10", SourceFormat::Current}, {"-4", SourceFormat::Flat},
    };
    for (const auto& [version, format] : cases)
        EXPECT_EQ(FormatOfVersion(QString::fromLatin1(version)), format) << version;

    // A flat table under a current version text is read as the current format, and fails so.
    const QString path = SourcePath(QStringLiteral("MIXED.MDB"));
    CreateFlatSource(path, {Flat("Sour", "Shake.", 1)}, QStringLiteral("3.0"));
    EXPECT_THROW(Merge(path), MergeFailed);
    EXPECT_EQ(DrinksAfter(2), QStringList());
}

TEST_F(MergeTest, NewIdsFollowTheLargestStoredOnesAndStartAtOneInEmptyTables)
{
    // Gimlet moves from 2 to 40 in both tables, so its lines stay attached. The next drinks must
    // get 41 and 42; the free IDs from 2 to 39 are not filled.
    database->Execute(QStringLiteral("UPDATE Drinks SET ID = 40 WHERE ID = 2;"
                                     "UPDATE DrinkRel SET DrinkID = 40 WHERE DrinkID = 2;"));
    const QString path = SourcePath(QStringLiteral("OLD.MDB"));
    CreateFlatSource(path, {Flat("Sour", "Shake.", 1, {{1, {"Whiskey", "2 Ounces", 2.0}}}),
                            Flat("Flip", "Shake.", 1, {{1, {"Egg", "1 Whole", 0.0}}})});
    Merge(path);
    EXPECT_EQ(DrinksAfter(2),
              QStringList({"40|Gimlet|Shake.|15", "41|Sour|Shake.|1", "42|Flip|Shake.|1"}));
    // Ingredients are numbered by their own highest ID, 3, independent of the drinks.
    EXPECT_EQ(IngredientsAfter(3), QStringList({"4|Whiskey", "5|Egg"}));

    ProgramFolder empty;
    empty.createDatabase();
    // Merge and the query helpers work through this member, so from here on they see the empty
    // database instead of the user's.
    database = empty.open();
    Merge(path);
    // The same source again, now with no stored ID to follow: both tables begin at 1.
    EXPECT_EQ(DrinksAfter(0), QStringList({"1|Sour|Shake.|1", "2|Flip|Shake.|1"}));
    EXPECT_EQ(IngredientsAfter(0), QStringList({"1|Whiskey", "2|Egg"}));
}

TEST_F(MergeTest, AbsurdGlassNumbersAreStoredAsReadWhileTheyFitSixteenBits)
{
    const QString path = SourcePath(QStringLiteral("OLD.MDB"));
    // 32767 is the largest signed 16-bit number; 32768 is among the failing sources further down.
    // The text " 7 " is read as the number 7, blanks and all.
    CreateFlatSource(path, {Flat("A", "-", 99), Flat("B", "-", -5), Flat("C", "-", 0),
                            Flat("D", "-", 32767), Flat("E", "-", " 7 ")});
    Merge(path);
    EXPECT_EQ(Rows(QStringLiteral("SELECT GlassType AS v FROM Drinks WHERE ID > 2 ORDER BY ID")),
              QStringList({"99", "-5", "0", "32767", "7"}));
}

TEST_F(MergeTest, AStoppedMergeKeepsTheDrinksItFinished)
{
    const QString path = SourcePath(QStringLiteral("OLD.MDB"));
    CreateFlatSource(path, {Flat("A", "-", 1), Flat("B", "-", 1), Flat("C", "-", 1)});
    int calls = 0;
    const MergeCounts counts =
        MergeDrinks(*database, path, [&calls](const MergeCounts&) { return ++calls < 2; });
    // The drink is stored before its progress call, so B, whose call says stop, counts and stays,
    // while C is never begun. A stop returns the counts and throws nothing.
    EXPECT_EQ(counts.added, 2);
    EXPECT_EQ(DrinksAfter(2), QStringList({"3|A|-|1", "4|B|-|1"}));
}

// A source that is no usable drink database, or whose data cannot be taken, ends the merge
// with a message; the drinks before the bad one stay, the source stays as it was.
struct HostileCase
{
    // Also read by the test itself: the case called "empty path" is recognised by this text, so
    // renaming it changes what it tests.
    const char* name;
    // Puts the source at the path, or leaves it missing.
    std::function<void(const QString& path)> make;
    // The whole expected message; <path> in it stands for the source's path, which is known only
    // when the test runs.
    QString message;
    // Either 0 or 1. The test expects a good drink to bring Whiskey and nothing else, so a higher
    // count would not fit its ingredient check.
    int addedBefore;
};

// GoogleTest finds this function by the argument's type and prints the case by name; otherwise it
// would show the struct's raw bytes. It has to stay in the namespace of HostileCase.
void PrintTo(const HostileCase& c, std::ostream* out)
{
    *out << c.name;
}

class HostileSourceTest : public MergeTest, public ::testing::WithParamInterface<HostileCase>
{
};

const QString kFlatBad = QStringLiteral("The Tapster version 2.0 database contains bad data. ");
const QString kCurrentBad = QStringLiteral("The Tapster version 3.0 database contains bad data. ");

// A good drink, then a bad one.
std::function<void(const QString&)> FlatAfterGoodDrink(const FlatRow& bad)
{
    // Captures the row by value: the function is stored in the test's parameter and runs long
    // after the argument is gone.
    return [bad](const QString& path) {
        CreateFlatSource(path,
                         {Flat("Sour", "Shake.", 1, {{1, {"Whiskey", "2 Ounces", 2.0}}}), bad});
    };
}

// Makes a current-format source with Sour and Tonic and then changes it with the given SQL. By
// name Sour comes first, so damage that concerns only Tonic lets one drink through.
std::function<void(const QString&)> CurrentWith(const QString& sql)
{
    return [sql](const QString& path) {
        ProgramFolder made;
        made.createDatabase({Drink("Sour", 1, "Shake.", {{"2 Ounces", "Whiskey"}}),
                             Drink("Tonic", 3, "Build.", {{"4 Ounces", "Tonic Water"}})});
        RunSql(made.databasePath(), sql);
        // The copy has to be made before the temporary folder is destroyed at the end of this
        // function. QFile::copy does not overwrite, so nothing may exist at the path yet.
        QFile::copy(made.databasePath(), path);
    };
}

// Sour's lookup gives its one line; every other drink's lookup never ends.
const QString kEndlessLookup = QStringLiteral(
    "UPDATE StoredQueries SET SQL = 'WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 "
    "FROM c WHERE :DrinkName <> ''Sour'') SELECT ''Sour'' AS Name, 1 AS GlassType, ''Shake.'' "
    "AS Description, ''Whiskey'' AS Ingredient, ''2 Ounces'' AS amount, 2.0 AS measure, 1 AS "
    "ID FROM (SELECT max(x) FROM c)' WHERE Name = 'DrinkLookup'");

TEST_P(HostileSourceTest, EndsWithItsMessageAndLeavesTheSourceAlone)
{
    const HostileCase& c = GetParam();
    const QString path = SourcePath(QStringLiteral("SOURCE.MDB"));
    c.make(path);
    // The snapshots are taken after the source is made and before the merge. A missing source or a
    // folder has no bytes to compare, only the list of entries.
    const QByteArray bytes = QFileInfo(path).isFile() ? FileBytes(path) : QByteArray();
    const QStringList entries = FolderEntries(sources.path());
    // For this one case the merge gets an empty text, while the checks go on using the real path.
    const QString shownPath =
        QString::fromLatin1(c.name) == QLatin1String("empty path") ? QString() : path;

    try {
        Merge(shownPath);
        ADD_FAILURE() << "the merge did not fail";
    } catch (const MergeFailed& failure) {
        // replace() changes the text it is called on, and the parameter is const, so it works on a
        // copy.
        EXPECT_EQ(failure.Text(), QString(c.message).replace(QStringLiteral("<path>"), path));
    }
    // Nothing has been reported when the source fails before its first drink, and back() must not
    // be called on an empty vector.
    const int added = reported.empty() ? 0 : reported.back().added;
    EXPECT_EQ(added, c.addedBefore);
    // What was reported and what is stored have to agree.
    EXPECT_EQ(DrinksAfter(2).size(), c.addedBefore);
    // The good drink before the bad one brought Whiskey; nothing of the bad drink stays.
    EXPECT_EQ(IngredientsAfter(3), c.addedBefore > 0 ? QStringList{"4|Whiskey"} : QStringList());
    if (QFileInfo(path).isFile()) {
        EXPECT_EQ(FileBytes(path), bytes);
    }
    EXPECT_EQ(FolderEntries(sources.path()), entries);
}

// The same message serves sources of several kinds, from a missing file to a database that has no
// version; the test fills in the path.
const QString kCannotOpen = QStringLiteral(
    "The source database '<path>' either does not exist or is not a valid Tapster database.");

// The cases come in three groups: sources that are not recognised as a drink database, flat
// sources and current ones. The last number is 0 where the source fails before any drink is stored
// and 1 where Sour goes in first. Limits are tried just past the edge, 32768 for a glass and 151
// characters for an amount, or well past it, 300 characters for a name and 2,097,152 for a recipe.
INSTANTIATE_TEST_SUITE_P(
    Sources, HostileSourceTest,
    ::testing::Values(
        HostileCase{"missing file", [](const QString&) {}, kCannotOpen, 0},
        HostileCase{"empty path", [](const QString&) {},
                    QStringLiteral("The source database '' either does not exist or is not a "
                                   "valid Tapster database."),
                    0},
        HostileCase{"folder", [](const QString& path) { QDir().mkpath(path); }, kCannotOpen, 0},
        HostileCase{"text file",
                    [](const QString& path) { WriteBytes(path, "Gin, Vermouth, olive\r\n"); },
                    kCannotOpen, 0},
        HostileCase{"empty file", [](const QString& path) { WriteBytes(path, QByteArray()); },
                    kCannotOpen, 0},
        HostileCase{"database without version",
                    [](const QString& path) { RunSql(path, "CREATE TABLE POURS11 (Name TEXT)"); },
                    kCannotOpen, 0},
        HostileCase{"no POURS11",
                    [](const QString& path) {
                        // The version alone passes for a flat source, so the failure comes only
                        // when the table is read, and the message is that of bad data.
                        RunSql(path, "CREATE TABLE DatabaseInfo (Property TEXT, Value TEXT); "
                                     "INSERT INTO DatabaseInfo VALUES ('Version', '2.0')");
                    },
                    kFlatBad + "no such table: POURS11", 0},
        HostileCase{"POURS11 without a slot column",
                    [](const QString& path) {
                        // A complete table first, then one column taken away. The merge must
                        // notice the missing column although Sour has no ingredient in that slot.
                        CreateFlatSource(path, {Flat("Sour", "Shake.", 1)});
                        RunSql(path, "ALTER TABLE POURS11 DROP COLUMN Ing6");
                    },
                    kFlatBad + "Item 'Ing6' not found in this collection.", 0},
        HostileCase{"Null name", FlatAfterGoodDrink(Flat(Value(), "Stir.", 1)),
                    kFlatBad + "A drink's name is Null.", 1},
        HostileCase{"Null recipe", FlatAfterGoodDrink(Flat("Broken", Value(), 1)),
                    kFlatBad + "The recipe of the drink 'Broken' is Null.", 1},
        HostileCase{"Null glass", FlatAfterGoodDrink(Flat("Broken", "Stir.", Value())),
                    kFlatBad + "The glass type of the drink 'Broken' is Null.", 1},
        HostileCase{"glass beyond 16 bits", FlatAfterGoodDrink(Flat("Broken", "Stir.", 32768)),
                    kFlatBad + "The glass type of the drink 'Broken' (32768) is out of range.", 1},
        HostileCase{"glass of words", FlatAfterGoodDrink(Flat("Broken", "Stir.", "tall")),
                    kFlatBad + "The glass type of the drink 'Broken' is not a number: 'tall'.", 1},
        HostileCase{
            "measure of words",
            FlatAfterGoodDrink(Flat("Broken", "Stir.", 1,
                                    {{1, {"Gin", "1 Ounce", 1.0}},
                                     {2, {"New Bitters", "some", "lots"}}})),
            kFlatBad + "The measure of line 2 of the drink 'Broken' is not a number: 'lots'.", 1},
        HostileCase{"name too long", FlatAfterGoodDrink(Flat(QString(300, u'N'), "Stir.", 1)),
                    kFlatBad + "A drink's name is 300 characters long; at most 255 are allowed.",
                    1},
        HostileCase{
            "amount too long",
            FlatAfterGoodDrink(Flat("Broken", "Stir.", 1, {{1, {"Gin", QString(151, u'a'), 1.0}}})),
            kFlatBad + "The amount of line 1 of the drink 'Broken' is 151 characters "
                       "long; at most 150 are allowed.",
            1},
        HostileCase{"recipe of two megabytes",
                    FlatAfterGoodDrink(Flat("Broken", QString(2 << 20, u'r'), 1)),
                    kFlatBad + "string or blob too big", 1},
        HostileCase{"no DrinkLookup",
                    CurrentWith("DELETE FROM StoredQueries WHERE Name = 'DrinkLookup'"),
                    kCurrentBad + "Item 'DrinkLookup' not found in this collection.", 0},
        HostileCase{"a query that writes",
                    CurrentWith("UPDATE StoredQueries SET SQL = 'DELETE FROM Drinks' WHERE "
                                "Name = 'ShowAllName'"),
                    kCurrentBad + "not authorized", 0},
        HostileCase{"a query that loads code",
                    CurrentWith("UPDATE StoredQueries SET SQL = 'SELECT load_extension(''x'') "
                                "AS Name' WHERE Name = 'ShowAllName'"),
                    kCurrentBad + "not authorized to use function: load_extension", 0},
        HostileCase{"a lookup that never ends", CurrentWith(kEndlessLookup),
                    kCurrentBad + "A query did more work than 100 million steps of the database "
                                  "engine and was stopped.",
                    1},
        HostileCase{"a line without its ingredient",
                    CurrentWith("DELETE FROM Ingredients WHERE Ingredient = 'Tonic Water'"),
                    kCurrentBad + "The ingredient of line 1 of the drink 'Tonic' is Null.", 1}),
    ReadableName());

TEST_F(MergeTest, AFailureInsideADrinkStoresNothingOfIt)
{
    // Stands in for a write error in the middle of a drink: only a line with the amount 'boom'
    // fails, and the trigger's text ends up at the end of the merge's message. Alpha and Charlie
    // have no such line.
    database->Execute(QStringLiteral("CREATE TRIGGER full BEFORE INSERT ON DrinkRel WHEN "
                                     "NEW.amount = 'boom' BEGIN SELECT RAISE(ABORT, 'the disk "
                                     "is full'); END"));
    const QString path = SourcePath(QStringLiteral("OLD.MDB"));
    // Bravo's bad line is its second, after a good line with the new ingredient Bitters X. Drink,
    // first line and ingredient all have to vanish together.
    CreateFlatSource(
        path,
        {Flat("Alpha", "-", 1,
              {{1, {"Absinthe", "1 Dash", 0.03125}}, {2, {"Gin", "1 Ounce", 1.0}}}),
         Flat("Bravo", "-", 1, {{1, {"Bitters X", "1 Dash", 0.03125}}, {2, {"Gin", "boom", 1.0}}}),
         Flat("Charlie", "-", 1, {{1, {"Gin", "1 Ounce", 1.0}}})});
    try {
        Merge(path);
        ADD_FAILURE() << "the merge did not fail";
    } catch (const MergeFailed& failure) {
        EXPECT_EQ(failure.Text(), QStringLiteral("The drink 'Bravo' could not be added to your "
                                                 "drink database, and nothing of it was "
                                                 "stored. the disk is full"));
    }
    // Only Alpha is reported; the failing drink gives no progress call, and Charlie is not tried.
    EXPECT_EQ(Reported(), QStringList{"1/0"});
    EXPECT_EQ(DrinksAfter(2), QStringList{"3|Alpha|-|1"});
    EXPECT_EQ(LinesOf(3), QStringList({"4|1|1 Dash|0.03125", "1|2|1 Ounce|1.0"}));
    // 4 is the ID Bravo would have had, so a line left behind would show up here.
    EXPECT_EQ(LinesOf(4), QStringList());
    EXPECT_EQ(IngredientsAfter(3), QStringList{"4|Absinthe"});
    // Alpha is committed, not merely visible to the connection that wrote it.
    auto other = user.open();
    EXPECT_EQ(Column(*other, QStringLiteral("SELECT Name FROM Drinks WHERE ID > 2"),
                     QStringLiteral("Name")),
              QStringList{"Alpha"});

    // Once the fault is gone the same merge goes on where it stopped, with the IDs it missed.
    database->Execute(QStringLiteral("DROP TRIGGER full"));
    // Alpha is now the duplicate. With the trigger gone 'boom' is an ordinary amount, and Bravo
    // goes in whole.
    const MergeCounts counts = Merge(path);
    EXPECT_EQ(counts.added, 2);
    EXPECT_EQ(counts.duplicates, 1);
    // The failed attempt used up no ID: Bravo gets 4, and Bitters X gets 5 right after Absinthe.
    EXPECT_EQ(DrinksAfter(3), QStringList({"4|Bravo|-|1", "5|Charlie|-|1"}));
    EXPECT_EQ(LinesOf(4), QStringList({"5|1|1 Dash|0.03125", "1|2|boom|1.0"}));
    EXPECT_EQ(IngredientsAfter(4), QStringList{"5|Bitters X"});
}

TEST_F(MergeTest, StoppingInsideASourceQueryKeepsTheFinishedDrinksAndNothingOfTheNext)
{
    const QString path = SourcePath(QStringLiteral("SOURCE.MDB"));
    // With the name Sour the WHERE ends the recursion after its first row. With Tonic it stays
    // true, c grows without end, and max(x) waits for all of it, so the merge is certain to be
    // inside a query when it is told to stop.
    CurrentWith(kEndlessLookup)(path);
    int asked = 0;
    // The third argument hears of finished drinks; the fourth is asked again and again while a
    // source query runs, and false ends the merge. Here the 100th question gets that answer.
    const MergeCounts counts = MergeDrinks(
        *database, path, [](const MergeCounts&) { return true; },
        [&asked] { return ++asked < 100; });
    // After the first false the question is not put again.
    EXPECT_EQ(asked, 100);
    // Such a stop returns the counts like a stop between drinks, whereas a query that exceeds the
    // limit of steps throws MergeFailed.
    EXPECT_EQ(counts.added, 1);
    EXPECT_EQ(DrinksAfter(2), QStringList{"3|Sour|Shake.|1"});
    EXPECT_EQ(IngredientsAfter(3), QStringList{"4|Whiskey"});
}

TEST_F(MergeTest, ACommitAReaderBlocksFailsTheMergeWithWhatTheFileHoldsAndTheNextMergeGoesOn)
{
    const QString path = SourcePath(QStringLiteral("OLD.MDB"));
    CreateFlatSource(path,
                     {Flat("A", "-", 1, {{1, {"Absinthe", "1 Dash", 0.03125}}}), Flat("B", "-", 1),
                      Flat("C", "-", 1, {{1, {"Cassis", "1 Dash", 0.03125}}})});
    // A and B are committed while nobody reads; then another program starts reading.
    std::optional<ReadLock> reader;
    // The pause lies between A and B, the lock is taken in the call for B. Both drinks have to be
    // in the file by then, and only the commit with C meets the reader.
    const auto progress = [&](const MergeCounts& counts) {
        if (counts.added == 1)
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        // The lock is held in the optional so that it outlasts this call and can be released later
        // in the test.
        if (counts.added == 2)
            reader.emplace(user.databasePath());
        return true;
    };
    try {
        MergeDrinks(*database, path, progress);
        ADD_FAILURE() << "the merge did not fail";
    } catch (const MergeFailedPartway& failure) {
        // This exception carries the counts that really reached the file. C was worked on but not
        // kept, so the message and the counts both say 2.
        EXPECT_EQ(failure.Text(),
                  QStringLiteral("Your drink database could not store the last drinks of this "
                                 "merge, and none of them was kept: database is locked\n\nDrinks "
                                 "of this merge stored before it: 2"));
        EXPECT_EQ(failure.stored.added, 2);
        EXPECT_EQ(failure.stored.duplicates, 0);
    }
    // The blocked transaction has been rolled back; left open, it would still hold C's rows and
    // get in the way of the next merge.
    EXPECT_FALSE(database->InTransaction());

    // The reader must go first, or the next commit would be blocked in the same way.
    reader.reset();
    // A and B are found as duplicates, which confirms they were stored, and only C is added.
    const MergeCounts again = Merge(path);
    EXPECT_EQ(again.added, 1);
    EXPECT_EQ(again.duplicates, 2);
    // Closes the connection that did the writing, so the checks below read what the file itself
    // holds.
    database.reset();
    auto fresh = user.open();
    // C takes 5, the ID after B: its failed attempt left no gap.
    EXPECT_EQ(Column(*fresh,
                     QStringLiteral("SELECT Name || ' ' || ID AS v FROM Drinks WHERE ID > 2"),
                     QStringLiteral("v")),
              QStringList({"A 3", "B 4", "C 5"}));
    EXPECT_EQ(Column(*fresh, QStringLiteral("SELECT Ingredient FROM Ingredients WHERE ID > 3"),
                     QStringLiteral("Ingredient")),
              QStringList({"Absinthe", "Cassis"}));
}

TEST_F(MergeTest, AWalSourceGivesTheDrinksCommittedInItsWalAndKeepsItsBytes)
{
    ProgramFolder made;
    made.createDatabase({Drink("Sour", 1, "Shake.", {{"2 Ounces", "Whiskey"}})});
    const QString path = SourcePath(QStringLiteral("WAL.MDB"));
    // Highball and its line are committed only in the WAL file; the main file knows Sour alone.
    // Its line points to Whiskey, ingredient 1 of the source.
    CopyWithCommitsInWal(made.databasePath(),
                         QStringLiteral("INSERT INTO Drinks (ID, Name, Description, GlassType) "
                                        "VALUES (2, 'Highball', 'Build.', 3); INSERT INTO DrinkRel "
                                        "(DrinkID, IngID, seq, amount, measure) VALUES (2, 1, 1, "
                                        "'2 Ounces', 2.0)"),
                         path);
    const QByteArray bytes = FileBytes(path);
    const QByteArray wal = FileBytes(path + QStringLiteral("-wal"));
    const QStringList entries = FolderEntries(sources.path());
    // No -shm file at the start. Opening a WAL database the ordinary way would create one, and
    // closing it could move the WAL into the main file, so the comparisons at the end would notice
    // either.
    ASSERT_EQ(entries, QStringList({"WAL.MDB", "WAL.MDB-wal"}));

    // If the WAL were passed over, only Sour would be found and the count would be 1.
    EXPECT_EQ(Merge(path).added, 2);
    EXPECT_EQ(DrinksAfter(2), QStringList({"3|Highball|Build.|3", "4|Sour|Shake.|1"}));
    // The source's ingredient 1 is Whiskey, but the user's 1 is Gin. Lines are matched by
    // ingredient name, so Highball's line points to the new ingredient 4.
    EXPECT_EQ(LinesOf(3), QStringList{"4|1|2 Ounces|2.0"});
    EXPECT_EQ(FileBytes(path), bytes);
    EXPECT_EQ(FileBytes(path + QStringLiteral("-wal")), wal);
    EXPECT_EQ(FolderEntries(sources.path()), entries);
}

} // namespace
