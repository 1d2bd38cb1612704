// The liquor cabinet on a loaded main window: the layout question, the check and what it does to
// the main window, moving ingredients, and the .liq files.
#include "lists/Stock.h"
#include "FileBytes.h"
#include "MixbookFixture.h"
#include "lists/SortedList.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace testing_support;
using lists::SortedList;
using lists::Stock;

namespace {

// Compares rows by their first 100 characters without the padding, so "Gin" followed by blanks
// counts as "Gin". Anything a row holds beyond that is left out.
QStringList Names(const SortedList* list)
{
    QStringList names;
    for (const QString& row : list->Items())
        names << row.left(100).trimmed();
    return names;
}

// Tests reach the cabinet in two ways: Open builds it directly, without the layout question, and
// ThroughMenu goes through the menu command with its question and modal loop.
class StockTest : public MixbookTest
{
protected:
    // The small collection and a drink without lines, which any cabinet can make.
    std::vector<makedb::DrinkData> drinks() override
    {
        // With Ice Water in the collection a check finds at least one drink, whatever is on hand.
        // The test without matches therefore overrides this function again.
        auto collection = SmallCollection();
        collection.push_back(Drink("Ice Water", 3, "Pour.", {}));
        return collection;
    }

    void Open()
    {
        // A second call replaces the cabinet with a fresh one that has nothing on hand. The new
        // one is built before the old one is destroyed.
        stock = std::make_unique<Stock>(*mixbook);
        stock->show();
    }

    // Moves the named ingredient on hand as the user does: its row made current, then Select.
    static void PutOnHand(Stock& dialog, const QString& ingredient)
    {
        // The row is looked up anew for each ingredient, because every move shifts the rows below
        // it. An unknown name gives -1, and the assertion then leaves this helper, not the calling
        // test.
        const int row = static_cast<int>(Names(dialog.Possible).indexOf(ingredient));
        ASSERT_GE(row, 0) << ingredient.toStdString();
        dialog.Possible->SetListIndex(row);
        QTest::mouseClick(dialog.Select, Qt::LeftButton);
    }
    // Needs Open first, since it works on the cabinet held in stock.
    void PutOnHand(const QString& ingredient) { PutOnHand(*stock, ingredient); }

    qint64 IngredientId(const QString& name) const
    {
        // Reads the number from the database itself, so the expected file contents do not depend
        // on how the collection was numbered.
        auto database = folder.open();
        auto rows = database->OpenRecordset(
            QStringLiteral("SELECT ID FROM Ingredients WHERE Ingredient = '%1'").arg(name));
        return rows->Fields(QStringLiteral("ID")).toInt();
    }

    // Runs act inside the cabinet that the menu command opens; a cabinet still open afterwards
    // is cancelled so that the command ends.
    void ThroughMenu(const std::function<void(Stock&)>& act)
    {
        // The timer must be queued before the command is triggered: the command blocks in the
        // cabinet's modal loop, and that loop is what fires it. Queued afterwards, it would come
        // too late to act on the cabinet.
        QTimer::singleShot(0, mixbook.get(), [this, act] {
            auto* dialog = mixbook->findChild<Stock*>();
            if (!dialog || !dialog->isVisible()) {
                ADD_FAILURE() << "no liquor cabinet is open";
                return;
            }
            // Tells the test that its checks inside the cabinet really ran.
            opened = true;
            act(*dialog);
            // An act that pressed Ok may have closed the cabinet already. Otherwise it has to be
            // closed here, or Trigger would not return.
            if (dialog->isVisible())
                dialog->reject();
        });
        Trigger(QStringLiteral("LiquorCabinet"));
    }

    void TearDown() override
    {
        // The cabinet was built on the main window, so it goes before the base class takes its own
        // things down.
        stock.reset();
        MixbookTest::TearDown();
    }

    std::unique_ptr<Stock> stock;
    bool opened = false;
};

TEST_F(StockTest, OpensWithEveryIngredientAvailableAndNoneOnHand)
{
    Open();
    // These 13 names are the total behind the counts in the file tests: three on hand leave 10,
    // two leave 11.
    EXPECT_EQ(Names(stock->Possible),
              (QStringList{"Club Soda", "Cola", "Dry Vermouth", "Gin", "Green Olive", "Light Rum",
                           "Lime", "Lime Juice", "Mint", "Orange Juice", "Simple Syrup",
                           "Sweet Vermouth", "Vodka"}));
    EXPECT_EQ(stock->Selected->ListCount(), 0);
    EXPECT_TRUE(stock->txtCurDrink->text().isEmpty());
    EXPECT_TRUE(stock->txtMatches->text().isEmpty());
    EXPECT_EQ(stock->windowTitle(), QStringLiteral("Liquor Cabinet"));
}

TEST_F(StockTest, SelectAndRemoveMoveTheCurrentRowKeepingBothListsSorted)
{
    Open();
    // Vodka is moved before Cola, so the expected order shows that the list sorts and does not
    // just append.
    PutOnHand(QStringLiteral("Vodka"));
    PutOnHand(QStringLiteral("Cola"));
    EXPECT_EQ(Names(stock->Selected), (QStringList{"Cola", "Vodka"}));
    EXPECT_FALSE(Names(stock->Possible).contains(QStringLiteral("Vodka")));

    // Rows count from 0, so this is Vodka, the second of Cola and Vodka.
    stock->Selected->SetListIndex(1);
    QTest::mouseClick(stock->Remove, Qt::LeftButton);
    EXPECT_EQ(Names(stock->Selected), QStringList{"Cola"});
    EXPECT_EQ(Names(stock->Possible).last(), QStringLiteral("Vodka")) << "back in its place";

    // -1 takes the current row away, and Remove then has nothing to act on.
    stock->Selected->SetListIndex(-1);
    QTest::mouseClick(stock->Remove, Qt::LeftButton);
    EXPECT_EQ(stock->Selected->ListCount(), 1) << "no current row, nothing moves";

    // A double-click moves the row under the pointer.
    const QRect row = stock->Possible->visualRect(stock->Possible->model()->index(0, 0));
    // The row's rectangle is in viewport coordinates, so the events go to the viewport and not to
    // the list. Cola is on hand already, which leaves Club Soda as the top row.
    QTest::mouseClick(stock->Possible->viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseDClick(stock->Possible->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(Names(stock->Selected), (QStringList{"Club Soda", "Cola"}));
}

TEST_F(StockTest, TheCheckShowsExactlyTheMakeableDrinksByName)
{
    // Leaving the Names layout makes the command ask its question, and lets the test see that a
    // successful check switches back to Names.
    Trigger(QStringLiteral("mnuSortGlass"));
    ThroughMenu([](Stock& dialog) {
        // The five ingredients yield three drinks: Gimlet, Screwdriver and Ice Water, which needs
        // nothing. Mint is on hand too but does not bring in Mojito.
        for (const char* ingredient : {"Gin", "Lime Juice", "Vodka", "Orange Juice", "Mint"})
            PutOnHand(dialog, QString::fromLatin1(ingredient));
        QTest::mouseClick(dialog.Ok, Qt::LeftButton);
        // The number carries a leading blank, which is also why the message has two spaces before
        // the 3.
        EXPECT_EQ(dialog.txtMatches->text(), QStringLiteral(" 3"));
        EXPECT_FALSE(dialog.isVisible());
    });
    ASSERT_TRUE(opened);
    // At least the question and the result must be there before the first and the last message are
    // looked at.
    ASSERT_GE(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[0].title, QStringLiteral("View Change"));
    EXPECT_EQ(
        platform.LastMessage(),
        QStringLiteral("There were  3 drinks found that match the ingredients you selected."));
    EXPECT_EQ(platform.messages.back().title, QStringLiteral("Tapster"));
    EXPECT_EQ(mixbook->m_sViewMode, QStringLiteral("Names"));
    EXPECT_EQ(ListRows(), (QStringList{"Gimlet", "Ice Water", "Screwdriver"}));
    EXPECT_EQ(mixbook->DrinkName->text(), QStringLiteral("Gimlet"));
    // The main window now counts within the three matches, not within the whole collection.
    EXPECT_EQ(Counter(), QStringLiteral("Drink 1 of 3"));
    EXPECT_EQ(mixbook->findChild<Stock*>(), nullptr) << "the command destroys the cabinet";
}

TEST_F(StockTest, WithNothingOnHandOnlyDrinksWithoutLinesAreMade)
{
    Open();
    QTest::mouseClick(stock->Ok, Qt::LeftButton);
    // The wording stays in the plural for a single match.
    EXPECT_EQ(
        platform.LastMessage(),
        QStringLiteral("There were  1 drinks found that match the ingredients you selected."));
    EXPECT_EQ(ListRows(), QStringList{"Ice Water"});
}

TEST_F(StockTest, EveryIngredientOnHandMakesEveryDrinkInNameOrder)
{
    Open();
    // Moves the whole list at once, without the Select button. The result is the seven drinks of
    // the small collection and Ice Water.
    stock->Possible->MoveAllTo(*stock->Selected);
    QTest::mouseClick(stock->Ok, Qt::LeftButton);
    EXPECT_EQ(ListRows(), (QStringList{"Bronx", "Cuba Libre", "Daiquiri", "Gimlet", "Ice Water",
                                       "Martini", "Mojito", "Screwdriver"}));
}

TEST_F(StockTest, AnsweringNoToTheLayoutQuestionOpensNothing)
{
    // The question belongs to layouts other than Names, so the test leaves Names first.
    Trigger(QStringLiteral("mnuSortPrimary"));
    const QStringList before = ListRows();
    platform.answers = {app::MessageAnswer::No};
    // Looks for a cabinet from within the event loop, where a modal one would be found while the
    // command is still running.
    QTimer::singleShot(0, mixbook.get(), [this] { opened = mixbook->findChild<Stock*>(); });
    Trigger(QStringLiteral("LiquorCabinet"));
    // After a No the command returns without running a modal loop, so the timer has not fired yet.
    // Without this line the check below would look at a flag that nothing had set.
    QApplication::processEvents();

    EXPECT_FALSE(opened);
    ASSERT_EQ(platform.messages.size(), 1u);
    const ShownMessage& question = platform.messages[0];
    EXPECT_EQ(question.text, QStringLiteral("The Liquor Cabinet will reset your view to 'View By "
                                            "Name' if it finds any matching drinks.  Do you want "
                                            "to continue?"));
    EXPECT_EQ(question.buttons, app::MessageButtons::YesNo);
    EXPECT_EQ(question.icon, app::MessageIcon::Question);
    // A refused question must leave the layout and the rows as they were.
    EXPECT_EQ(mixbook->m_sViewMode, QStringLiteral("Liquors"));
    EXPECT_EQ(ListRows(), before);
}

TEST_F(StockTest, InTheNamesLayoutThereIsNoQuestion)
{
    // An act that does nothing: the helper notes that the cabinet opened and then cancels it.
    ThroughMenu([](Stock&) {});
    EXPECT_TRUE(opened);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(StockTest, EscOpensTheFileDialogOfOpenNotCancel)
{
    Open();
    // No file answer is queued, so the file dialog is recorded and ends as if cancelled. The title
    // proves which button Esc reached.
    QTest::keyClick(stock->Possible, Qt::Key_Escape);
    EXPECT_EQ(platform.fileDialogTitles, QStringList{"Open Saved Liquor Cabinet List"});
    EXPECT_TRUE(stock->isVisible());
}

TEST_F(StockTest, BothFileDialogsListOnlyLiqFiles)
{
    Open();
    QTest::mouseClick(stock->SaveList, Qt::LeftButton);
    QTest::mouseClick(stock->OpenList, Qt::LeftButton);
    EXPECT_EQ(platform.fileDialogTitles,
              (QStringList{"Save Liquor Cabinet List", "Open Saved Liquor Cabinet List"}));
    EXPECT_EQ(platform.fileDialogFilters, (QStringList{"*.liq", "*.liq"}));
}

TEST_F(StockTest, F1OpensItsHelpTopic)
{
    Open();
    stock->activateWindow();
    // A window becomes active some time after the request, so the test waits before it sends the
    // key.
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == stock.get(); }));
    QTest::keyClick(stock->Possible, Qt::Key_F1);
    ASSERT_EQ(platform.helpStarts.size(), 1u);
    EXPECT_EQ(platform.helpStarts[0].topic, 401);
}

TEST_F(StockTest, TheOnHandListSurvivesALiqFileByteForByte)
{
    Open();
    // Put on hand out of name order, so the file shows which order is written.
    for (const char* ingredient : {"Vodka", "Gin", "Lime Juice"})
        PutOnHand(QString::fromLatin1(ingredient));
    const QString path = folder.file(QStringLiteral("bar.liq"));
    platform.fileAnswers = {path};
    QTest::mouseClick(stock->SaveList, Qt::LeftButton);
    // One ID to a line in the order of the sorted list, the last line ended by CR LF as well. If
    // the IDs were 4, 8 and 13, the file would hold "4\r\n8\r\n13\r\n".
    const QByteArray expected = QStringLiteral("%1\r\n%2\r\n%3\r\n")
                                    .arg(IngredientId(QStringLiteral("Gin")))
                                    .arg(IngredientId(QStringLiteral("Lime Juice")))
                                    .arg(IngredientId(QStringLiteral("Vodka")))
                                    .toLatin1();
    EXPECT_EQ(FileBytes(path), expected);
    EXPECT_EQ(platform.fileDialogTitles, QStringList{"Save Liquor Cabinet List"});

    // A fresh cabinet with something else on hand takes exactly the file's choice.
    Open();
    // Mint is not in the file, so opening it must send Mint back to the available list: the file
    // replaces the choice and does not add to it.
    PutOnHand(QStringLiteral("Mint"));
    platform.fileAnswers = {path};
    QTest::mouseClick(stock->OpenList, Qt::LeftButton);
    EXPECT_EQ(Names(stock->Selected), (QStringList{"Gin", "Lime Juice", "Vodka"}));
    EXPECT_TRUE(Names(stock->Possible).contains(QStringLiteral("Mint")));
    // 13 ingredients less the three from the file.
    EXPECT_EQ(stock->Possible->ListCount(), 10);

    const QString again = folder.file(QStringLiteral("again.liq"));
    platform.fileAnswers = {again};
    QTest::mouseClick(stock->SaveList, Qt::LeftButton);
    // Saving what was loaded gives the same bytes, so nothing is lost or reordered on the way in.
    EXPECT_EQ(FileBytes(again), expected);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(StockTest, AFileLineThatNamesNoIngredientIsSkipped)
{
    const QString path = folder.file(QStringLiteral("odd.liq"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray gin = QByteArray::number(IngredientId(QStringLiteral("Gin")));
    // If Gin were 4, the lines would be "  4  ", an empty one, "9999", "4", "04" and then Cola's
    // number. Blanks around a number do no harm, and the repeats must not put Gin on hand twice.
    file.write("  " + gin + "  \r\n\r\n9999\r\n" + gin + "\r\n0" + gin + "\r\n" +
               QByteArray::number(IngredientId(QStringLiteral("Cola"))));
    // Closing writes out what is still buffered before the cabinet reads the file.
    file.close();

    Open();
    platform.fileAnswers = {path};
    QTest::mouseClick(stock->OpenList, Qt::LeftButton);
    EXPECT_EQ(Names(stock->Selected), (QStringList{"Cola", "Gin"}))
        << "the last line has no CR LF and counts too";
    // 13 less Gin and Cola; the skipped lines move nothing.
    EXPECT_EQ(stock->Possible->ListCount(), 11);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(StockTest, NothingOnHandSavesAnEmptyFileThatOpensToNothing)
{
    Open();
    const QString path = folder.file(QStringLiteral("empty.liq"));
    platform.fileAnswers = {path};
    QTest::mouseClick(stock->SaveList, Qt::LeftButton);
    EXPECT_EQ(FileBytes(path), QByteArray());

    // With Gin on hand, opening the empty file has something to clear. Otherwise the test would
    // pass even if nothing were loaded.
    PutOnHand(QStringLiteral("Gin"));
    platform.fileAnswers = {path};
    QTest::mouseClick(stock->OpenList, Qt::LeftButton);
    EXPECT_EQ(stock->Selected->ListCount(), 0);
    EXPECT_EQ(stock->Possible->ListCount(), 13);
}

TEST_F(StockTest, CancelInAFileDialogChangesNothing)
{
    Open();
    PutOnHand(QStringLiteral("Gin"));
    // The folder's files are noted beforehand, so that a file created in spite of the cancel would
    // show up.
    const QStringList before = QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::Files);
    QTest::mouseClick(stock->SaveList, Qt::LeftButton);
    QTest::mouseClick(stock->OpenList, Qt::LeftButton);
    // Both dialogs must have come up, or the unchanged state would prove nothing.
    EXPECT_EQ(platform.fileDialogTitles.size(), 2);
    EXPECT_EQ(Names(stock->Selected), QStringList{"Gin"});
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::Files), before);
}

TEST_F(StockTest, AFileThatCannotBeWrittenOrReadEndsWithoutAMessage)
{
    Open();
    PutOnHand(QStringLiteral("Gin"));
    // The parent folder does not exist, so the file cannot be created, and saving must not create
    // the folder either.
    platform.fileAnswers = {folder.file(QStringLiteral("no such folder/bar.liq"))};
    QTest::mouseClick(stock->SaveList, Qt::LeftButton);
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("no such folder"))));

    // An unreadable file: the on-hand choice is emptied first, as far as the command got.
    platform.fileAnswers = {folder.file(QStringLiteral("missing.liq"))};
    QTest::mouseClick(stock->OpenList, Qt::LeftButton);
    // Gin has gone back to the available list, which is why all 13 are there again.
    EXPECT_EQ(stock->Selected->ListCount(), 0);
    EXPECT_EQ(stock->Possible->ListCount(), 13);
    EXPECT_TRUE(platform.messages.empty());
}

// The plain small collection: every drink has lines.
class StockWithoutPlainDrinksTest : public StockTest
{
protected:
    // Without Ice Water a check can end with no match at all.
    std::vector<makedb::DrinkData> drinks() override { return SmallCollection(); }
};

TEST_F(StockWithoutPlainDrinksTest, NoMatchesKeepsTheDialogTheLayoutAndTheList)
{
    Trigger(QStringLiteral("mnuSortGlass"));
    const QStringList before = ListRows();
    ThroughMenu([](Stock& dialog) {
        PutOnHand(dialog, QStringLiteral("Mint"));
        QTest::mouseClick(dialog.Ok, Qt::LeftButton);
        // The cabinet stays open for another try, so here it is the helper that ends the command.
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(Names(dialog.Selected), QStringList{"Mint"});
        // The field shows the drink being tested and is not cleared when the check fails.
        // Screwdriver is the last name in the collection.
        EXPECT_EQ(dialog.txtCurDrink->text(), QStringLiteral("Screwdriver"))
            << "the last drink tested";
        EXPECT_TRUE(dialog.txtMatches->text().isEmpty());
    });
    EXPECT_EQ(
        platform.LastMessage(),
        QStringLiteral("There were no drinks found that match the ingredients you selected."));
    // The question was answered in favour of going on, yet without a match the layout is not
    // reset.
    EXPECT_EQ(mixbook->m_sViewMode, QStringLiteral("Glasses"));
    EXPECT_EQ(ListRows(), before);
}

} // namespace
