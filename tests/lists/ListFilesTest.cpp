// The two list files without a window: reading and writing lines (CR LF, written whole or not at
// all), matching a file's lines to list rows, the shopping-list file's sections and the cabinet
// check over a small database.
#include "lists/ListFiles.h"
#include "FileBytes.h"
#include "FileSizeLimit.h"
#include "Fixture.h"
#include "editor/IngRow.h"
#include "lists/CabinetCheck.h"
#include "lists/ShopListFile.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace lists;
using testing_support::Drink;
using testing_support::FileBytes;
using testing_support::WriteBytes;

namespace {

// The three lines probe what a writer could easily lose: a tab inside a line, an empty line and
// blanks at both ends. WriteLines keeps them all, and ReadLines gives back the same list.
TEST(ListFilesTest, LinesAreWrittenWithCrLfAndReadBackWhateverTheirEnds)
{
    testing_support::ProgramFolder folder;
    const QString path = folder.file(QStringLiteral("list.txt"));
    ASSERT_TRUE(
        WriteLines(path, {QStringLiteral("Gin\t 2 Ounces"), QString(), QStringLiteral(" x ")}));
    EXPECT_EQ(FileBytes(path), QByteArray("Gin\t 2 Ounces\r\n\r\n x \r\n"));
    EXPECT_EQ(ReadLines(path),
              (QStringList{QStringLiteral("Gin\t 2 Ounces"), QString(), QStringLiteral(" x ")}));

    // Each row pairs raw bytes with the lines expected from them. CR LF, a lone LF and a lone CR
    // each end one line, so "a\nb\rc\r\n" is three lines. A last line without an end still counts,
    // and an end at the very end starts no further line, so two CR LF pairs are two empty lines,
    // not three.
    const struct
    {
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"", {}},
        {"a\r\nlast without an end", {"a", "last without an end"}},
        {"a\nb\rc\r\n", {"a", "b", "c"}},
        {"\r\n\r\n", {"", ""}},
    };
    for (const auto& c : cases) {
        WriteBytes(path, c.bytes);
        EXPECT_EQ(ReadLines(path), c.lines) << c.bytes.toStdString();
    }
    // A missing file gives no value at all, while the empty file in the table gives an empty list.
    // Callers can tell the two apart.
    EXPECT_EQ(ReadLines(folder.file(QStringLiteral("missing.txt"))), std::nullopt);
}

TEST(ListFilesTest, AFileThatCannotBeWrittenLeavesNothingBehind)
{
    testing_support::ProgramFolder folder;
    // WriteLines does not create the folder its path names; it reports failure, and the folder
    // still does not exist afterwards.
    EXPECT_FALSE(WriteLines(folder.file(QStringLiteral("no folder/list.liq")), {"1"}));
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("no folder"))));

    // A folder in the file's place stays as it was, and no temporary file is left beside it.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("taken.liq")));
    // The listing is taken after the folder is made and before the write, so a leftover temporary
    // file would show up as a difference.
    const QStringList before =
        QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
    EXPECT_FALSE(WriteLines(folder.file(QStringLiteral("taken.liq")), {"1"}));
    EXPECT_TRUE(QFileInfo(folder.file(QStringLiteral("taken.liq"))).isDir());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), before);
}

// Save Selected Ing. List and Save List on a full disk: the earlier file keeps its bytes, nothing
// else is left in the folder, and the next save writes the file.
TEST(ListFilesTest, AFullDiskKeepsTheEarlierFileAndTheNextSaveReachesIt)
{
    testing_support::ProgramFolder folder;
    const struct
    {
        QString name;
        QStringList lines;
    } files[] = {
        {QStringLiteral("cabinet.liq"), {"7", "-3", "12"}},
        {QStringLiteral("party.LST"),
         {"Selected Drinks:", "Gimlet", "Num Drinks:", " 2", "Shopping List:", "Gin\t 4 Ounces"}},
    };
    // Hidden entries are listed too, so a temporary file with a hidden name cannot slip past the
    // comparison.
    const auto entries = [&folder] {
        return QDir(folder.path())
            .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden);
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name.toStdString());
        const QString path = folder.file(file.name);
        WriteBytes(path, "earlier\r\n");
        // On the second pass this listing already holds the first pass's saved file, which is why
        // it is taken anew for each file.
        const QStringList before = entries();
        // The result is turned into text because the same text comes back through
        // RunWithFileSizeLimit, where it is compared with "failed".
        const auto save = [&] {
            return WriteLines(path, file.lines) ? QStringLiteral("saved")
                                                : QStringLiteral("failed");
        };
        // A size limit of 0 bytes plays the full disk: the file can be given no content. The save
        // must then fail without having touched the earlier bytes.
        EXPECT_EQ(testing_support::RunWithFileSizeLimit(0, save), QStringLiteral("failed"));
        EXPECT_EQ(FileBytes(path), QByteArray("earlier\r\n"));
        EXPECT_EQ(entries(), before);

        // The same path and lines are saved again without the limit, so the failed try must leave
        // nothing that blocks the next one. Reading back only makes sense once this has succeeded,
        // hence the ASSERT.
        ASSERT_TRUE(WriteLines(path, file.lines));
        EXPECT_EQ(ReadLines(path), file.lines);
    }
}

// PickRows takes the file's lines in turn and gives row indexes. Here " 7 " takes row 0, the next
// "7" takes row 2, and "3" takes row 3. Row 1 stays out because "012" is compared with "12" as
// text, not as a number.
TEST(ListFilesTest, EachLineTakesTheFirstUntakenRowOfItsKey)
{
    const QStringList keys{"7", "12", "7", "3"};
    EXPECT_EQ(PickRows(keys, {" 7 ", "7", "7", "", "99", "012", "3"}), (QList<int>{0, 2, 3}))
        << "blanks around a line do not count; a third 7, an empty line, an unknown key and "
           "leading zeros take nothing";
    EXPECT_EQ(PickRows(keys, {"\t3"}), QList<int>{}) << "a tab is not a blank";
}

// The tab matters because a shopping line without an amount ends in one, as in "Lime\t". Trimming
// from the right removes the two blanks after the tab and stops there.
TEST(ListFilesTest, OnlyBlanksAreTrimmed)
{
    EXPECT_EQ(TrimBlanks(u"  Lime\t  "), QStringLiteral("Lime\t"));
    EXPECT_EQ(TrimBlanks(u"   "), QString());
}

// The rows are list texts made by ComposeIngListItem, from which the ID is taken back, a negative
// one included. The found rows come in the order of the file's lines: "12" gives row 2 first, then
// " 7" gives row 0. The second "7" finds no untaken row, and the empty line and "5" match none.
TEST(CabinetFileTest, RowsGiveBareIdsAndFileLinesFindTheirRows)
{
    const QStringList rows{editor::ComposeIngListItem(QStringLiteral("Gin"), 7),
                           editor::ComposeIngListItem(QStringLiteral("Old Stock"), -3),
                           editor::ComposeIngListItem(QStringLiteral("Rum"), 12)};
    EXPECT_EQ(CabinetFileLines(rows), (QStringList{"7", "-3", "12"}));
    EXPECT_EQ(OnHandIds(rows), (std::vector<qint32>{7, -3, 12}));
    EXPECT_EQ(RowsNamedInCabinetFile(rows, {"12", " 7", "7", "", "5"}), (QList<int>{2, 0}));
}

// The count lives on as text, with a blank where a minus sign would stand. Empty text counts as
// zero, so the first match gives " 1". The message adds its own blank before the count, which is
// why two blanks stand after "were".
TEST(CabinetFileTest, TheMatchCountKeepsItsLeadingBlank)
{
    EXPECT_EQ(NextMatchCount(QString()), QStringLiteral(" 1"));
    EXPECT_EQ(NextMatchCount(QStringLiteral(" 2")), QStringLiteral(" 3"));
    EXPECT_EQ(
        MatchesMessage(QStringLiteral(" 1")),
        QStringLiteral("There were  1 drinks found that match the ingredients you selected."));
}

TEST(ShopListFileTest, TheCountIsWrittenAsANumberWithItsLeadingBlank)
{
    // Without drinks or shopping lines the file still has its three headings and the count, so the
    // count is at index 2. The loop below relies on that.
    EXPECT_EQ(ShopListFileLines({}, QStringLiteral("1"), {}),
              (QStringList{"Selected Drinks:", "Num Drinks:", " 1", "Shopping List:"}));
    EXPECT_EQ(ShopListFileLines({"Gimlet", "Martini"}, QStringLiteral("2"), {"Gin\t 4 Ounces"}),
              (QStringList{"Selected Drinks:", "Gimlet", "Martini", "Num Drinks:", " 2",
                           "Shopping List:", "Gin\t 4 Ounces"}));
    // The typed text is read as a number and written anew, so its spelling may change. Zero and
    // positive numbers get a leading blank, 0.5 loses its zero, and no exponent is written.
    // Fifteen significant digits are kept: 123456789012345678 becomes 123456789012346 and three
    // zeros. The whole text must be a number, so "3x" gives no lines at all, whereas
    // NumberOfDrinks would take a leading number.
    const struct
    {
        const char* typed;
        std::optional<QString> written;
    } counts[] = {{"2.5", " 2.5"},
                  {" 12 ", " 12"},
                  {"-3", "-3"},
                  {"0", " 0"},
                  {"0.5", " .5"},
                  {"1e-5", " .00001"},
                  {"1e15", " 1000000000000000"},
                  {"-2.5e16", "-25000000000000000"},
                  {"123456789012345678", " 123456789012346000"},
                  {"9e99", " 9" + QString(99, u'0')},
                  {"", std::nullopt},
                  {"abc", std::nullopt},
                  {"3x", std::nullopt}};
    for (const auto& c : counts) {
        const auto lines = ShopListFileLines({}, QString::fromLatin1(c.typed), {});
        EXPECT_EQ(lines ? std::optional<QString>(lines->at(2)) : std::nullopt, c.written)
            << c.typed;
    }
}

TEST(ShopListFileTest, ReadingStopsWhereTheFileEnds)
{
    using Header = OpenedShopList::Header;
    // No lines at all is a different outcome from a wrong first line, since the dialog has a
    // separate message for each.
    EXPECT_EQ(ReadShopListFile({}).header, Header::Missing);
    EXPECT_EQ(ReadShopListFile({"selected drinks:"}).header, Header::Wrong) << "case counts";
    EXPECT_EQ(ReadShopListFile({"Shopping List:"}).header, Header::Wrong);

    // The lines up to "Num Drinks:" are drinks, and the line after it is the count. The next line
    // is skipped without being compared, so "anything" passes in place of the heading. The rest is
    // the shopping list, with blanks trimmed and tabs kept.
    OpenedShopList full = ReadShopListFile({"  Selected Drinks:  ", " Gimlet ", "Num Drinks:", " 2",
                                            "anything", "Gin\t 4 Ounces ", " Lime\t"});
    EXPECT_EQ(full.header, Header::Right);
    EXPECT_EQ(full.drinks, QStringList{"Gimlet"});
    EXPECT_EQ(full.numDrinks, QStringLiteral("2"));
    EXPECT_EQ(full.shopping, (QStringList{"Gin\t 4 Ounces", "Lime\t"}));

    // Without a "Num Drinks:" line the drinks run to the end of the file, and the parts never
    // reached hold no value rather than an empty one.
    OpenedShopList noCount = ReadShopListFile({"Selected Drinks:", "Gimlet", "Martini"});
    EXPECT_EQ(noCount.drinks, (QStringList{"Gimlet", "Martini"}));
    EXPECT_EQ(noCount.numDrinks, std::nullopt);
    EXPECT_EQ(noCount.shopping, std::nullopt);

    OpenedShopList noHeading = ReadShopListFile({"Selected Drinks:", "Num Drinks:", " 3"});
    EXPECT_EQ(noHeading.numDrinks, QStringLiteral("3"));
    EXPECT_EQ(noHeading.shopping, std::nullopt);

    // Once the heading line is there, the shopping list exists even if nothing follows it. The
    // case above, which ends at the count, has none.
    OpenedShopList emptyList =
        ReadShopListFile({"Selected Drinks:", "Num Drinks:", " 3", "Shopping List:"});
    EXPECT_EQ(emptyList.shopping, QStringList{});
}

// The check over a database: exactly the on-hand ingredients, a drink without lines, and a
// drink whose last line is missing.
TEST(CabinetCheckTest, FindsTheDrinksWhoseEveryLineIsOnHand)
{
    testing_support::ProgramFolder folder;
    folder.createDatabase({
        Drink(QStringLiteral("Gin and Tonic"), 3, QString(),
              {{QStringLiteral("2 Ounces"), QStringLiteral("Gin")},
               {QStringLiteral("4 Ounces"), QStringLiteral("Tonic")}}),
        Drink(QStringLiteral("Water"), 3, QString(), {}),
        Drink(QStringLiteral("Gin Rickey"), 3, QString(),
              {{QStringLiteral("2 Ounces"), QStringLiteral("Gin")},
               {QStringLiteral("1 Wedge"), QStringLiteral("Lime")}}),
        Drink(QStringLiteral("Straight Gin"), 3, QString(),
              {{QStringLiteral("2 Ounces"), QStringLiteral("Gin")}}),
    });
    auto database = folder.open();
    // The IDs are looked up by name in the new database, so the test does not depend on how they
    // are numbered.
    auto id = [&database](const char* name) {
        auto rows = database->OpenRecordset(
            QStringLiteral("SELECT ID FROM Ingredients WHERE Ingredient = '%1'").arg(name));
        return static_cast<qint32>(rows->Fields(QStringLiteral("ID")).toInt());
    };

    QStringList tested;
    QStringList found;
    // The IDs are passed unsorted and with an extra 999, neither of which may change the result.
    // The callback gets each drink with its verdict, so Gin Rickey, which lacks Lime, appears in
    // tested but not in found. Both lists are in name order, although Water was created second.
    const QStringList makeable = FindMakeableDrinks(*database, {id("Tonic"), 999, id("Gin")},
                                                    [&](const QString& drink, bool canMake) {
                                                        tested << drink;
                                                        if (canMake)
                                                            found << drink;
                                                    });
    EXPECT_EQ(makeable, (QStringList{"Gin and Tonic", "Straight Gin", "Water"}));
    EXPECT_EQ(found, makeable);
    EXPECT_EQ(tested, (QStringList{"Gin and Tonic", "Gin Rickey", "Straight Gin", "Water"}));

    // With nothing on hand, a drink without lines still counts as makeable, because no line of it
    // is missing.
    EXPECT_EQ(FindMakeableDrinks(*database, {}), QStringList{"Water"});
    EXPECT_EQ(FindMakeableDrinks(*database, {id("Gin"), id("Tonic"), id("Lime")}),
              (QStringList{"Gin and Tonic", "Gin Rickey", "Straight Gin", "Water"}));
}

} // namespace
