// The export's work without a window: the CSV field forms, the three CSV files and the drink
// listing against golden files, and files that are never left half-written.
#include "FileSizeLimit.h"
#include "Fixture.h"
#include "SourceFiles.h"
#include "db/Engine.h"
#include "exchange/CsvExport.h"
#include "exchange/OutputFile.h"
#include "exchange/TextExport.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace exchange;
using namespace testing_support;

namespace {

// Beside this file in the source tree.
const QString kGoldenDir =
    QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("golden"));
// The order in which the export writes the files; each name is also the name of its golden file.
// FolderEntries gives names sorted, so the lists compared with it begin with DRINKING.CSV instead.
const QStringList kCsvFiles{"DRINKS.CSV", "DRINKING.CSV", "INGREDNT.CSV"};

// The number form puts a blank where a minus sign would stand, drops the zero before the decimal
// point and writes out every zero rather than use an exponent. The text form stands in quotes,
// keeps that zero and may use an exponent. Both round to 15 significant digits, so 0.1 + 0.2, held
// as 0.30000000000000004, comes out as .3 and 0.3.
TEST(CsvFieldForms, NumbersAndTextsAreWrittenInTheirForms)
{
    struct Case
    {
        // A Null gives nothing in either form, not even quotes, while the empty text in the second
        // table gives a pair of quotes. That keeps the two apart in the file.
        db::Value value;
        // Minus zero loses its sign and is written like 0, with the blank in front. 9e99 becomes a
        // 9 and 99 zeros here but stays 9e+99 as text.
        QString number;
        QString text;
    } cases[] = {
        {db::Value(), "", ""},
        {12, " 12", "\"12\""},
        {0, " 0", "\"0\""},
        {-3, "-3", "\"-3\""},
        {0.5, " .5", "\"0.5\""},
        {1.5, " 1.5", "\"1.5\""},
        {-0.25, "-.25", "\"-0.25\""},
        {-1.75, "-1.75", "\"-1.75\""},
        {2.0, " 2", "\"2\""},
        {-0.0, " 0", "\"0\""},
        {0.1 + 0.2, " .3", "\"0.3\""},
        {1.0 / 3.0, " .333333333333333", "\"0.333333333333333\""},
        {123456789.123456789, " 123456789.123457", "\"123456789.123457\""},
        {0.03125, " .03125", "\"0.03125\""},
        {0.00001, " .00001", "\"1e-05\""},
        {-0.000125, "-.000125", "\"-0.000125\""},
        {qint64(2147483647), " 2147483647", "\"2147483647\""},
        {9e99, " 9" + QString(99, u'0'), "\"9e+99\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number.toStdString());
        EXPECT_EQ(CsvNumber(c.value), c.number);
        EXPECT_EQ(CsvText(c.value), c.text);
    }

    // Quotes inside a text go out as they are, not doubled: the value say "dry" ends in two
    // quotes, its own and the closing one. Blanks within the text stay too.
    struct TextCase
    {
        QString value;
        QString text;
    } texts[] = {
        {"Gin", "\"Gin\""},
        {"", "\"\""},
        {"  Gin Fizz  ", "\"Gin Fizz\""},
        {"Shake, then strain", "\"Shake, then strain\""},
        {"say \"dry\"", "\"say \"dry\"\""},
        // Only blanks are cut: line breaks and tabs at the ends stay.
        {" Shake.\r\nStrain.\r\n ", "\"Shake.\r\nStrain.\r\n\""},
        {"\tTab ", "\"\tTab\""},
        {"Crème de Menthe ☕", "\"Crème de Menthe ☕\""},
    };
    for (const TextCase& c : texts)
        EXPECT_EQ(CsvText(c.value), c.text) << c.value.toStdString();
}

// Five drinks that reach the edges of both forms: a name with blanks and quotes, a recipe with
// a line break, UTF-8, an empty and a Null recipe, glass numbers 0, 24 and 99, a drink without
// lines, Null and empty amounts, a Null and a negative measure, an ingredient with blanks.
class ExportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // IDs follow the order of this list: the drinks get 1 to 5, the ingredients are numbered
        // at first use as Gin 1, Dry Vermouth 2, Bitters 3, Crème de Cacao 4, Lime 5. The SQL
        // below addresses rows by these IDs, so an entry put in earlier shifts them.
        folder.createDatabase({
            Drink("Martini", 15, "Stir with ice, then strain; garnish \"dry\".",
                  {{"2 Ounces", "Gin"}, {".5 Ounce", "Dry Vermouth"}}),
            Drink("  Gin \"Sling\"  ", 1, "Shake.\r\nStrain into a glass.",
                  {{"1.5 Ounces", "Gin"}, {"1 Dash", "Bitters"}}),
            Drink("Crème Brûlée ☕", 24, "", {{"1 Ounce", "Crème de Cacao"}}),
            Drink("Nothing Yet", 0, "Plan it.", {}),
            Drink("Punch", 99, "-", {{"1 Wedge", "Lime"}, {"2 Ounces", "Gin"}}),
        });
        database = folder.open();
        // Nulls, the negative measure and the blanks around Lime are set afterwards by SQL, on
        // Punch (drink 5) and its two lines. Punch keeps both lines, so the row counts the tests
        // expect do not change.
        database->Execute(QStringLiteral(
            "UPDATE Drinks SET Description = NULL WHERE ID = 5;"
            "UPDATE DrinkRel SET amount = NULL, measure = -0.75 WHERE DrinkID = 5 AND seq = 1;"
            "UPDATE DrinkRel SET amount = '', measure = NULL WHERE DrinkID = 5 AND seq = 2;"
            "UPDATE Ingredients SET Ingredient = ' Lime ' WHERE ID = 5;"));
        // A fatal failure in SetUp keeps the test body from running, so no test exports into a
        // folder that was never made.
        ASSERT_TRUE(out.isValid());
    }

    // Every progress text, and go on.
    ExportProgress Recording()
    {
        // The texts pile up over all exports of one test; a test that counts them after a second
        // run has to clear the list first. Returning true lets the export go on.
        return [this](const QString& status) {
            statuses << status;
            return true;
        };
    }

    static void ExpectGolden(const QString& written, const QString& golden)
    {
        // Compares bytes, so line ends and the UTF-8 encoding count as well. A mismatch is not
        // fatal, and a loop over several files still checks the rest.
        EXPECT_EQ(FileBytes(written), FileBytes(QDir(kGoldenDir).filePath(golden)))
            << golden.toStdString();
    }

    ProgramFolder folder;
    // Declared after the folder and therefore destroyed before it: the connection is closed before
    // the folder holding its file goes away.
    std::unique_ptr<db::Database> database;
    QTemporaryDir out;
    QStringList statuses;
};

TEST_F(ExportTest, TheThreeCsvFilesMatchTheirGoldenFiles)
{
    ASSERT_TRUE(ExportCSV(*database, out.path(), Recording()));
    for (const QString& name : kCsvFiles)
        ExpectGolden(out.filePath(name), name);
    // The exact list also shows that no working file is left beside the three results.
    EXPECT_EQ(FolderEntries(out.path()),
              QStringList({"DRINKING.CSV", "DRINKS.CSV", "INGREDNT.CSV"}));

    // One text per row: 5 drinks, 2 + 2 + 1 + 0 + 2 = 7 lines and 5 ingredients, 17 in all. The
    // check is fatal because the lines below index up to 16.
    ASSERT_EQ(statuses.size(), 5 + 7 + 5);
    EXPECT_EQ(statuses[0], QStringLiteral("Exporting Line  1 of table 'Drinks'."));
    EXPECT_EQ(statuses[4], QStringLiteral("Exporting Line  5 of table 'Drinks'."));
    // The count starts again at 1 with each table. Index 5 is the first text after the five
    // drinks, and the second table is announced as DrinkIng although its file is DRINKING.CSV.
    EXPECT_EQ(statuses[5], QStringLiteral("Exporting Line  1 of table 'DrinkIng'."));
    EXPECT_EQ(statuses[11], QStringLiteral("Exporting Line  7 of table 'DrinkIng'."));
    EXPECT_EQ(statuses[16], QStringLiteral("Exporting Line  5 of table 'Ingredients'."));
}

TEST_F(ExportTest, TheDrinkListingMatchesItsGoldenFile)
{
    const QString path = out.filePath(QStringLiteral("listing.txt"));
    ASSERT_TRUE(ExportText(*database, path, Recording()));
    ExpectGolden(path, QStringLiteral("listing.txt"));
    // Every drink is announced, the one without lines too, in the by-name order.
    EXPECT_EQ(statuses,
              QStringList({"Exporting Drink '  Gin \"Sling\"  '.",
                           "Exporting Drink 'Crème Brûlée ☕'.", "Exporting Drink 'Martini'.",
                           "Exporting Drink 'Nothing Yet'.", "Exporting Drink 'Punch'."}));
}

TEST_F(ExportTest, EmptyTablesWriteNoCsvFileAndAnEmptyListing)
{
    ProgramFolder empty;
    empty.createDatabase();
    auto none = empty.open();
    // A table without rows neither creates its file nor replaces one already there, so this
    // earlier export has to survive.
    WriteBytes(out.filePath(QStringLiteral("DRINKS.CSV")), "earlier export\r\n");
    ASSERT_TRUE(ExportCSV(*none, out.path(), Recording()));
    EXPECT_EQ(FileBytes(out.filePath(QStringLiteral("DRINKS.CSV"))), "earlier export\r\n");
    EXPECT_EQ(FolderEntries(out.path()), QStringList{"DRINKS.CSV"});

    const QString listing = out.filePath(QStringLiteral("listing.txt"));
    // Unlike the CSV files, the listing is written even when there are no drinks. The first run
    // creates it with no bytes, the second runs over the file that is already there.
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(ExportText(*none, listing, Recording()));
        EXPECT_EQ(FileBytes(listing), QByteArray());
    }
    // Covers all three exports above: without a row there is no progress text.
    EXPECT_TRUE(statuses.isEmpty());
}

TEST_F(ExportTest, AFolderThatCannotBeWrittenFailsClearlyAndTouchesNothing)
{
    WriteBytes(out.filePath(QStringLiteral("plain file")), "not a folder");
    // Two ways for the target to be no folder: nothing exists under the name, or an ordinary file
    // does. Both must fail at the first file, DRINKS.CSV.
    for (const QString& folderPath :
         {out.filePath(QStringLiteral("missing")), out.filePath(QStringLiteral("plain file"))}) {
        try {
            ExportCSV(*database, folderPath, Recording());
            ADD_FAILURE() << "no failure for " << folderPath.toStdString();
        } catch (const ExportError& error) {
            // Only the beginning is compared, because what follows the colon is not fixed here.
            EXPECT_TRUE(error.Text().startsWith(
                QStringLiteral("The file '%1' could not be created: ")
                    .arg(QDir(folderPath).filePath(QStringLiteral("DRINKS.CSV")))))
                << error.Text().toStdString();
        }
    }
    // The export does not create the missing folder either.
    EXPECT_EQ(FolderEntries(out.path()), QStringList{"plain file"});
}

TEST_F(ExportTest, AFailureAfterWritingLeavesEveryEarlierFileAsItWas)
{
    // A folder standing where INGREDNT.CSV goes: the first two files are written completely
    // before the last fails, and still the earlier export's files stay together as they were.
    ASSERT_TRUE(QDir(out.path()).mkpath(QStringLiteral("INGREDNT.CSV/taken")));
    WriteBytes(out.filePath(QStringLiteral("DRINKS.CSV")), "old drinks\r\n");
    WriteBytes(out.filePath(QStringLiteral("DRINKING.CSV")), "old lines\r\n");
    try {
        ExportCSV(*database, out.path(), Recording());
        ADD_FAILURE() << "no failure";
    } catch (const ExportError& error) {
        EXPECT_TRUE(error.Text().startsWith(QStringLiteral("The file '%1' could not be created: ")
                                                .arg(out.filePath(QStringLiteral("INGREDNT.CSV")))))
            << error.Text().toStdString();
    }
    // The third file fails before the first text of its table, so the count stops at 5 + 7 = 12.
    EXPECT_EQ(statuses.size(), 5 + 7) << "the first two tables were written";
    EXPECT_EQ(FileBytes(out.filePath(QStringLiteral("DRINKS.CSV"))), "old drinks\r\n");
    EXPECT_EQ(FileBytes(out.filePath(QStringLiteral("DRINKING.CSV"))), "old lines\r\n");
    // INGREDNT.CSV in this list is the folder made above. The finished new versions of the first
    // two files are gone as well.
    EXPECT_EQ(FolderEntries(out.path()),
              QStringList({"DRINKING.CSV", "DRINKS.CSV", "INGREDNT.CSV"}));
}

// A full disk: the small files of this collection fit in the writer's buffer, so the failure
// shows only when they are flushed. The earlier files keep their bytes, the message names the
// file and the system's reason, and the next export writes the files whole.
TEST_F(ExportTest, AFullDiskKeepsTheEarlierFilesAndTellsTheCause)
{
    const QString listing = out.filePath(QStringLiteral("listing.txt"));
    for (const QString& name : kCsvFiles)
        WriteBytes(out.filePath(name), name.toUtf8() + " of the earlier export\r\n");
    WriteBytes(listing, "earlier listing\r\n");
    const QStringList before = FolderEntries(out.path());

    // Both exports run through the same steps; failingFile is the file the message has to name.
    // For the CSV export that is the first of the three.
    const struct
    {
        const char* name;
        std::function<bool(db::Database&)> run;
        QString failingFile;
    } exports[] = {
        {"csv", [&](db::Database& db) { return ExportCSV(db, out.path(), Recording()); },
         out.filePath(QStringLiteral("DRINKS.CSV"))},
        {"listing", [&](db::Database& db) { return ExportText(db, listing, Recording()); },
         listing},
    };
    for (const auto& e : exports) {
        SCOPED_TRACE(e.name);
        // A limit of 0 bytes makes the first byte that reaches a file fail. The run reports back
        // as a text, so the exception is turned into its message inside the lambda.
        const QString message = RunWithFileSizeLimit(0, [&] {
            try {
                // Opens its own connection rather than use the fixture's. The temporary pointer
                // lives until the end of the full expression, so the database stays open for the
                // whole export.
                e.run(*folder.open());
                return QStringLiteral("no failure");
            } catch (const ExportError& error) {
                return error.Text();
            }
        });
        // Here the message says written, not created: the file could be opened, and only its bytes
        // were refused.
        EXPECT_EQ(message, QStringLiteral("The file '%1' could not be written: %2.")
                               .arg(e.failingFile, FileTooLargeText()));
        EXPECT_EQ(FolderEntries(out.path()), before);
        for (const QString& name : kCsvFiles)
            EXPECT_EQ(FileBytes(out.filePath(name)), name.toUtf8() + " of the earlier export\r\n");
        EXPECT_EQ(FileBytes(listing), "earlier listing\r\n");
    }

    // The limit applied only to the runs above, so the same targets are now replaced.
    ASSERT_TRUE(ExportCSV(*database, out.path(), Recording()));
    ASSERT_TRUE(ExportText(*database, listing, Recording()));
    for (const QString& name : kCsvFiles)
        ExpectGolden(out.filePath(name), name);
    ExpectGolden(listing, QStringLiteral("listing.txt"));
}

TEST_F(ExportTest, AListingThatFailsOrStopsLeavesTheOldFile)
{
    const QString listing = out.filePath(QStringLiteral("listing.txt"));
    WriteBytes(listing, "old listing\r\n");

    // Martini, the third drink, loses its glass: the listing fails after two drinks.
    database->Execute(QStringLiteral("UPDATE Drinks SET GlassType = NULL WHERE ID = 1"));
    try {
        ExportText(*database, listing, Recording());
        ADD_FAILURE() << "a Null glass did not fail";
    } catch (const ExportError& error) {
        EXPECT_EQ(error.Text(),
                  QStringLiteral("Invalid use of Null: the drink 'Martini' has no glass type."));
    }
    // Each drink is announced before its glass is looked at, so Martini's text is there although
    // it fails.
    EXPECT_EQ(statuses.size(), 3);

    // Goes by the number of texts in the list: true for the first four, false for the fifth. In
    // both runs below that is the last of the five drinks, so even a stop at the very end must
    // discard the new file.
    const auto stopAtSecond = [this](const QString& status) {
        statuses << status;
        return statuses.size() < 5;
    };
    // Without this the three texts of the failed run would count too, and the stop would come at
    // the second drink (3 + 2 = 5).
    statuses.clear();
    database->Execute(QStringLiteral("UPDATE Drinks SET GlassType = 15 WHERE ID = 1"));
    EXPECT_FALSE(ExportText(*database, listing, stopAtSecond));
    // Holds for both runs above, the failed one and the stopped one.
    EXPECT_EQ(FileBytes(listing), "old listing\r\n");

    statuses.clear();
    // The fifth text is the last row of the first table; the export ends there and leaves none of
    // its files.
    EXPECT_FALSE(ExportCSV(*database, out.path(), stopAtSecond));
    EXPECT_EQ(FolderEntries(out.path()), QStringList{"listing.txt"});

    const QString missingFolder = out.filePath(QStringLiteral("missing/listing.txt"));
    EXPECT_THROW(ExportText(*database, missingFolder, Recording()), ExportError);
    EXPECT_EQ(FolderEntries(out.path()), QStringList{"listing.txt"});
}

} // namespace
