// The shopping list on a loaded main window: its opening from the main list, moving drinks,
// Make List in the three unit systems, the number of drinks, the .LST files and the menu command.
#include "lists/ShopList.h"
#include "FileBytes.h"
#include "MixbookFixture.h"
#include "lists/SortedList.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

using namespace testing_support;
using lists::ShopList;
using lists::SortedList;

namespace {

// Tests drive the dialog through its real buttons. Messages, file dialogs and help starts go
// through the base fixture's platform, which supplies the prepared answers and records what was
// shown.
class ShopListTest : public MixbookTest
{
protected:
    // Calling this again replaces the dialog. That is how a test sees a changed main list, since
    // each check of the available drinks follows a newly made dialog.
    void Open()
    {
        dialog = std::make_unique<ShopList>(*mixbook);
        dialog->show();
    }

    // Selects the named drinks of the available list and presses Add.
    void Choose(const QStringList& drinks)
    {
        SortedList* source = dialog->SourceList;
        source->clearSelection();
        for (const QString& drink : drinks) {
            const int row = static_cast<int>(source->Items().indexOf(drink));
            ASSERT_GE(row, 0) << drink.toStdString();
            source->SetSelected(row, true);
        }
        QTest::mouseClick(dialog->Add, Qt::LeftButton);
    }

    // Without a units button the current unit system stays on, so a test can change the count
    // alone.
    void Make(const QString& count, QRadioButton* units = nullptr)
    {
        dialog->NumDrinks->setText(count);
        if (units)
            units->setChecked(true);
        QTest::mouseClick(dialog->MakeList, Qt::LeftButton);
    }

    // The answer is set before the click, because the file dialog is asked during it. It replaces
    // any earlier answers, and an empty path stands for Cancel.
    void Press(QPushButton* button, const QString& fileAnswer)
    {
        platform.fileAnswers = {fileAnswer};
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // The dialog was built on *mixbook, so it has to go before the base class takes its own things
    // down.
    void TearDown() override
    {
        dialog.reset();
        MixbookTest::TearDown();
    }

    std::unique_ptr<ShopList> dialog;
};

// The names are in sorted order, since the tests compare them with whole lists, order included.
const QStringList kAllDrinks{"Bronx",   "Cuba Libre", "Daiquiri",   "Gimlet",
                             "Martini", "Mojito",     "Screwdriver"};

TEST_F(ShopListTest, OpensWithTheDrinkRowsOfTheMainListInAnyLayout)
{
    Trigger(QStringLiteral("mnuSortPrimary"));
    // Without group rows in the main list the next checks would prove nothing, so their presence
    // is required first.
    ASSERT_GT(ListRows().size(), kAllDrinks.size()) << "the liquor layout has group rows";
    Open();
    EXPECT_EQ(dialog->SourceList->Items(), kAllDrinks);
    EXPECT_EQ(dialog->SelectedList->ListCount(), 0);
    EXPECT_EQ(dialog->FinalList->ListCount(), 0);
    EXPECT_EQ(dialog->NumDrinks->text(), QStringLiteral("1"));
    EXPECT_TRUE(dialog->Bar->isChecked());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Make a Shopping List for Selected Drinks"));

    // After a search only its hits are available.
    mixbook->FillDrinkList(QStringList{"Mojito", "Bronx"});
    // The search hits were given as Mojito, Bronx; the dialog shows them sorted.
    Open();
    EXPECT_EQ(dialog->SourceList->Items(), (QStringList{"Bronx", "Mojito"}));
}

TEST_F(ShopListTest, DrinksMoveBetweenTheListsWhichStaySorted)
{
    Open();
    Choose({"Mojito", "Bronx", "Gimlet"});
    EXPECT_EQ(dialog->SelectedList->Items(), (QStringList{"Bronx", "Gimlet", "Mojito"}));
    EXPECT_EQ(dialog->SourceList->Items(),
              (QStringList{"Cuba Libre", "Daiquiri", "Martini", "Screwdriver"}));

    // Row 1 of the sorted selection is Gimlet, whatever order the drinks were chosen in.
    dialog->SelectedList->SetSelected(1, true);
    QTest::mouseClick(dialog->Remove, Qt::LeftButton);
    EXPECT_EQ(dialog->SelectedList->Items(), (QStringList{"Bronx", "Mojito"}));

    QTest::mouseClick(dialog->AddAll, Qt::LeftButton);
    EXPECT_EQ(dialog->SelectedList->Items(), kAllDrinks);
    EXPECT_EQ(dialog->SourceList->ListCount(), 0);
    QTest::mouseClick(dialog->RemoveAll, Qt::LeftButton);
    EXPECT_EQ(dialog->SourceList->Items(), kAllDrinks);

    // Row 2 of the full list is Daiquiri. The clicks go to the viewport because that is the widget
    // in which a Qt item view receives its mouse events.
    const QRect row = dialog->SourceList->visualRect(dialog->SourceList->model()->index(2, 0));
    QTest::mouseClick(dialog->SourceList->viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseDClick(dialog->SourceList->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(dialog->SelectedList->Items(), QStringList{"Daiquiri"});
}

// The three runs use the same two drinks, so the amounts can be checked against each other. The
// final list is sorted by text, unlike ShoppingTotals, which keeps the order first met.
TEST_F(ShopListTest, MakeListSumsEachIngredientTimesTheNumberOfDrinks)
{
    Open();
    Choose({"Martini", "Gimlet"});
    Make(QStringLiteral("2"));
    // Vermouth totals exactly one ounce, which is not more than an ounce and so is written as 32
    // dashes. Lime Juice totals 1.5 ounces. Green Olive has no amount in ounces and keeps only its
    // tab.
    EXPECT_EQ(dialog->FinalList->Items(),
              (QStringList{"Dry Vermouth\t 32 Dashes", "Gin\t 8 Ounces", "Green Olive\t",
                           "Lime Juice\t 1 Ounce,  16 Dashes"}));
    // The selection is sorted as Gimlet, Martini, so index 1 is Martini.
    EXPECT_EQ(dialog->SelectedList->ListIndex(), 1) << "the last drink summed is current";

    // Changing only the unit recomputes the list from the drinks: 8 ounces of gin at 29.6 ml each
    // are 236.8, written as 237 ml.
    Make(QStringLiteral("2"), dialog->Metric);
    EXPECT_EQ(dialog->FinalList->Items(),
              (QStringList{"Dry Vermouth\t 30 ml", "Gin\t 237 ml", "Green Olive\t 0 ml",
                           "Lime Juice\t 44 ml"}));

    // Sixteen of each drink make 64 ounces of gin, or 2 quarts, and 12 of lime juice, a cup and 4
    // ounces. Vermouth comes to 8 ounces, exactly a cup, and therefore stays in ounces.
    Make(QStringLiteral("16"), dialog->English);
    EXPECT_EQ(dialog->FinalList->Items(),
              (QStringList{"Dry Vermouth\t 8 Ounces", "Gin\t 2 Quarts", "Green Olive\t",
                           "Lime Juice\t 1 Cup,  4 Ounces"}));
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(ShopListTest, ANumberBelowOneIsRefusedAndEmptiesTheList)
{
    Open();
    Choose({"Gimlet"});
    for (const char* count : {"", "abc", "0", "-3", ".4"}) {
        // Each pass first makes a valid list of Gimlet's two ingredients, so that the refusal has
        // something to empty.
        Make(QStringLiteral("1"));
        ASSERT_EQ(dialog->FinalList->ListCount(), 2);
        Make(QString::fromLatin1(count));
        EXPECT_EQ(dialog->FinalList->ListCount(), 0) << count;
        EXPECT_EQ(platform.LastMessage(),
                  QStringLiteral("Please enter a number greater than or equal to 1 for the "
                                 "number of drinks to make."))
            << count;
    }
    EXPECT_EQ(dialog->SelectedList->Items(), QStringList{"Gimlet"});
}

TEST_F(ShopListTest, HugeTotalsShowTheirWholeCountOrAreRefusedByName)
{
    // The measure is changed in the database while the dialog is open. The next Make List shows
    // the new amount, so the dialog reads the drink's lines on each press and not just when it
    // opens.
    const auto setGinOfGimlet = [this](const char* measure) {
        mixbook->m_db->Execute(QStringLiteral("UPDATE DrinkRel SET measure = %1 WHERE seq = 1 AND "
                                              "DrinkID = (SELECT ID FROM Drinks WHERE Name = "
                                              "'Gimlet')")
                                   .arg(QLatin1String(measure)));
    };
    Open();
    Choose({"Gimlet"});
    setGinOfGimlet("2.56e11"); // 1e10 Fifths
    Make(QStringLiteral("1"));
    // Gin sorts before Lime Juice, so it is row 0. 2.56e11 ounces divided by 25.6 are 10000000000
    // fifths, more than a 32-bit count could hold.
    EXPECT_EQ(dialog->FinalList->Items().value(0), QStringLiteral("Gin\t 10000000000 Fifths"));
    Make(QStringLiteral("1"), dialog->Metric);
    EXPECT_EQ(dialog->FinalList->Items().value(0), QStringLiteral("Gin\t 7573964497 Liters"));
    EXPECT_TRUE(platform.messages.empty());

    // Two drinks of this much come to more than single precision holds.
    setGinOfGimlet("3e38");
    // Twice 3e38 is 6e38, above the largest float of about 3.4e38. One such total refuses the
    // whole list, including the lime juice that would fit.
    Make(QStringLiteral("2"));
    EXPECT_EQ(dialog->FinalList->ListCount(), 0);
    EXPECT_EQ(platform.LastMessage(),
              QStringLiteral("The total amount of 'Gin' is too large for a shopping list."));
}

// An empty selection with a valid number is not an error: the list is simply empty and no message
// appears.
TEST_F(ShopListTest, NothingSelectedMakesAnEmptyList)
{
    Open();
    Make(QStringLiteral("3"));
    EXPECT_EQ(dialog->FinalList->ListCount(), 0);
    EXPECT_TRUE(platform.messages.empty());
}

// Clear List resets the lists but not the settings, so the number and the unit system stay as the
// user left them.
TEST_F(ShopListTest, ClearListEmptiesTheListAndReturnsEveryDrink)
{
    Open();
    Choose({"Gimlet", "Bronx"});
    Make(QStringLiteral("3"), dialog->English);
    QTest::mouseClick(dialog->ClearList, Qt::LeftButton);
    EXPECT_EQ(dialog->FinalList->ListCount(), 0);
    EXPECT_EQ(dialog->SourceList->Items(), kAllDrinks);
    EXPECT_EQ(dialog->NumDrinks->text(), QStringLiteral("3"));
    EXPECT_TRUE(dialog->English->isChecked());
}

TEST_F(ShopListTest, ASavedListOpensAgainAsItWas)
{
    Open();
    Choose({"Cuba Libre", "Gimlet"});
    Make(QStringLiteral("2"));
    const QString path = folder.file(QStringLiteral("party.LST"));
    Press(dialog->saveListButton, path);
    // Both drinks are doubled and the ingredients stand in the final list's order. The count has
    // its leading blank, and Lime, which has no amount, keeps its trailing tab.
    EXPECT_EQ(FileBytes(path), QByteArray("Selected Drinks:\r\n"
                                          "Cuba Libre\r\n"
                                          "Gimlet\r\n"
                                          "Num Drinks:\r\n"
                                          " 2\r\n"
                                          "Shopping List:\r\n"
                                          "Cola\t 8 Ounces\r\n"
                                          "Gin\t 4 Ounces\r\n"
                                          "Light Rum\t 4 Ounces\r\n"
                                          "Lime\t\r\n"
                                          "Lime Juice\t 1 Ounce,  16 Dashes\r\n"));

    // Everything the file holds is changed before it is opened again, so what the checks find must
    // come from the file. Mojito is selected to show that opening first returns the current
    // selection: 7 drinks less the file's 2 leave 5 available.
    QTest::mouseClick(dialog->ClearList, Qt::LeftButton);
    dialog->NumDrinks->setText(QStringLiteral("5"));
    dialog->Metric->setChecked(true);
    Choose({"Mojito"});
    Press(dialog->openListButton, path);
    EXPECT_EQ(dialog->SelectedList->Items(), (QStringList{"Cuba Libre", "Gimlet"}));
    EXPECT_EQ(dialog->SourceList->ListCount(), 5) << "no drink lost from either list";
    EXPECT_EQ(dialog->NumDrinks->text(), QStringLiteral("2"));
    EXPECT_EQ(dialog->FinalList->Items(),
              (QStringList{"Cola\t 8 Ounces", "Gin\t 4 Ounces", "Light Rum\t 4 Ounces", "Lime\t",
                           "Lime Juice\t 1 Ounce,  16 Dashes"}))
        << "the saved amounts, whatever unit is on";
    // The file records no unit system, so Metric stays on although the amounts shown are in bar
    // units.
    EXPECT_TRUE(dialog->Metric->isChecked());
    EXPECT_EQ(platform.fileDialogTitles,
              (QStringList{"Save Shopping List as", "Open Shopping List"}));
    EXPECT_TRUE(platform.messages.empty());
}

// A new dialog starts with the count 1, which is where the third line of this file comes from.
TEST_F(ShopListTest, SavingNothingWritesTheFourHeadingAndCountLines)
{
    Open();
    const QString path = folder.file(QStringLiteral("empty.LST"));
    Press(dialog->saveListButton, path);
    EXPECT_EQ(FileBytes(path),
              QByteArray("Selected Drinks:\r\nNum Drinks:\r\n 1\r\nShopping List:\r\n"));
}

TEST_F(ShopListTest, AnExistingFileIsOverwrittenOnlyAfterYes)
{
    Open();
    const QString path = folder.file(QStringLiteral("old.LST"));
    WriteBytes(path, "old\r\n");
    // With No the path has been chosen but nothing may be written, so the old bytes are checked
    // after the message.
    platform.answers = {app::MessageAnswer::No};
    Press(dialog->saveListButton, path);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, QStringLiteral("The file '") + path +
                                             QStringLiteral("' already exists.  Do you want ot "
                                                            "overwrite it?"));
    EXPECT_EQ(platform.messages[0].title, QStringLiteral("Shopping List"));
    EXPECT_EQ(platform.messages[0].icon, app::MessageIcon::Stop);
    EXPECT_EQ(platform.messages[0].buttons, app::MessageButtons::YesNo);
    EXPECT_EQ(FileBytes(path), QByteArray("old\r\n"));

    // The same path is used again with Yes, and the old content must be gone from the start of the
    // file.
    platform.answers = {app::MessageAnswer::Yes};
    Press(dialog->saveListButton, path);
    EXPECT_TRUE(FileBytes(path).startsWith("Selected Drinks:\r\n"));
}

TEST_F(ShopListTest, ACountThatIsNoNumberOrAPathThatCannotBeWrittenWritesNothing)
{
    Open();
    const QString path = folder.file(QStringLiteral("old.LST"));
    WriteBytes(path, "old\r\n");
    // ShopListFileLines gives no lines for a count that is no number. The write must not begin
    // before that is known, or the old file would be lost.
    dialog->NumDrinks->setText(QStringLiteral("many"));
    Press(dialog->saveListButton, path);
    EXPECT_EQ(FileBytes(path), QByteArray("old\r\n")) << "the old file stays whole";

    dialog->NumDrinks->setText(QStringLiteral("1"));
    Press(dialog->saveListButton, folder.file(QStringLiteral("no such folder/list.LST")));
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("no such folder"))));
    // Neither failure shows a message of its own. The question belongs to the first press; the
    // second path has no file to ask about.
    EXPECT_EQ(platform.messages.size(), 1u) << "only the question about the old file";
}

TEST_F(ShopListTest, OpeningMatchesNamesExactlyAndKeepsTabs)
{
    const QString path = folder.file(QStringLiteral("hand.LST"));
    // Blanks around names and count are dropped. "gimlet" differs in case, the second "Gimlet"
    // finds its drink already taken, and "Deleted Drink" is unknown, so only Gimlet and Martini
    // are selected. "ignored" stands where the heading would be and is skipped. The last line has
    // no end and is still read.
    WriteBytes(path, "  Selected Drinks:  \r\n"
                     " Gimlet \r\n"
                     "gimlet\r\n"
                     "Gimlet\r\n"
                     "Deleted Drink\r\n"
                     "Martini\r\n"
                     "Num Drinks:\r\n"
                     "  12  \r\n"
                     "ignored\r\n"
                     " Lime\t\r\n"
                     "Gin\t 4 Ounces");
    Open();
    Press(dialog->openListButton, path);
    EXPECT_EQ(dialog->SelectedList->Items(), (QStringList{"Gimlet", "Martini"}));
    EXPECT_EQ(dialog->NumDrinks->text(), QStringLiteral("12"));
    // The file lists Lime before Gin; the final list sorts them.
    EXPECT_EQ(dialog->FinalList->Items(), (QStringList{"Gin\t 4 Ounces", "Lime\t"}));
    EXPECT_TRUE(platform.messages.empty());

    // The user types at most four characters; an opened file's count is taken whole.
    dialog->NumDrinks->clear();
    QTest::keyClicks(dialog->NumDrinks, QStringLiteral("123456"));
    EXPECT_EQ(dialog->NumDrinks->text(), QStringLiteral("1234"));
    // This file names no drinks and no ingredients, so opening it also empties both lists filled
    // by the previous one.
    WriteBytes(path, "Selected Drinks:\r\nNum Drinks:\r\n123456\r\nShopping List:\r\n");
    Press(dialog->openListButton, path);
    EXPECT_EQ(dialog->NumDrinks->text(), QStringLiteral("123456"));
    EXPECT_EQ(dialog->SelectedList->ListCount(), 0);
    EXPECT_EQ(dialog->FinalList->ListCount(), 0);
}

TEST_F(ShopListTest, AMissingFileOrAWrongFirstLineIsReportedAndChangesNothing)
{
    Open();
    Choose({"Gimlet"});
    Make(QStringLiteral("1"));
    const QString missing = folder.file(QStringLiteral("gone.LST"));
    Press(dialog->openListButton, missing);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              QStringLiteral("The file '") + missing + QStringLiteral("' Could not be found."));
    EXPECT_EQ(platform.messages[0].title, QStringLiteral("Shopping List"));
    EXPECT_EQ(platform.messages[0].icon, app::MessageIcon::Stop);

    const QString wrong = folder.file(QStringLiteral("wrong.LST"));
    // The first line differs from the heading only in case, which is enough to refuse the file,
    // even though it names a drink that exists.
    WriteBytes(wrong, "selected drinks:\r\nMartini\r\n");
    Press(dialog->openListButton, wrong);
    EXPECT_EQ(platform.LastMessage(),
              QStringLiteral("This file is not in the correct format for a saved shopping list."));

    Press(dialog->openListButton, QString());
    EXPECT_EQ(platform.messages.size(), 2u) << "Cancel shows nothing";
    // After a missing file, a wrong file and Cancel, the selection and Gimlet's two ingredients
    // are still there, so the dialog changes nothing before the header has been accepted.
    EXPECT_EQ(dialog->SelectedList->Items(), QStringList{"Gimlet"});
    EXPECT_EQ(dialog->FinalList->ListCount(), 2);
}

TEST_F(ShopListTest, AFileThatEndsEarlyKeepsWhatWasRestored)
{
    const QString path = folder.file(QStringLiteral("short.LST"));
    // The first line is right, so the file is accepted although it ends before the count and the
    // shopping list.
    WriteBytes(path, "Selected Drinks:\r\nBronx\r\n");
    Open();
    Choose({"Gimlet"});
    Make(QStringLiteral("1"));
    Press(dialog->openListButton, path);
    // The selection is replaced, and the final list made for Gimlet is emptied even though the
    // file has none to put there. The count has no value in the file and keeps its old one.
    EXPECT_EQ(dialog->SelectedList->Items(), QStringList{"Bronx"});
    EXPECT_EQ(dialog->FinalList->ListCount(), 0);
    EXPECT_EQ(dialog->NumDrinks->text(), QStringLiteral("1"));
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(ShopListTest, F1OpensItsHelpTopic)
{
    Open();
    dialog->activateWindow();
    // A window becomes active only through later events, so the test waits for it before sending
    // the key.
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == dialog.get(); }));
    // The key goes to the number field and not to the dialog itself, so help must also open while
    // the user is typing there.
    QTest::keyClick(dialog->NumDrinks, Qt::Key_F1);
    ASSERT_EQ(platform.helpStarts.size(), 1u);
    EXPECT_EQ(platform.helpStarts[0].topic, 402);
}

TEST_F(ShopListTest, TheMenuOpensAFreshDialogThatOnlyDoneCloses)
{
    // The false caption shows at the end whether the menu command wrote the counter anew.
    mixbook->DrinkCount->SetCaption(QStringLiteral("stale"));
    bool opened = false;
    // Trigger does not return while the dialog is open, so the checks are queued beforehand and
    // run in the dialog's event loop. The opened flag proves that they ran at all.
    QTimer::singleShot(0, mixbook.get(), [this, &opened] {
        auto* shown = mixbook->findChild<ShopList*>();
        if (!shown || !shown->isVisible()) {
            ADD_FAILURE() << "no shopping list is open";
            return;
        }
        opened = true;
        EXPECT_EQ(mixbook->cursor().shape(), Qt::WaitCursor);
        // Both ways of closing are tried before the one visibility check, so either of them
        // closing the dialog would fail it.
        QTest::keyClick(shown, Qt::Key_Escape);
        shown->close();
        EXPECT_TRUE(shown->isVisible()) << "Esc and the window's close do nothing";
        // Done has to be pressed here, or the dialog would stay open and Trigger below would not
        // come back.
        QTest::mouseClick(shown->Done, Qt::LeftButton);
    });
    Trigger(QStringLiteral("ShoppingList"));
    EXPECT_TRUE(opened);
    // The dialog was found as a child of the main window while open, so finding none now means
    // that it was destroyed and not merely hidden.
    EXPECT_EQ(mixbook->findChild<ShopList*>(), nullptr) << "Done destroys the dialog";
    EXPECT_EQ(mixbook->cursor().shape(), Qt::ArrowCursor) << "the normal pointer is back";
    EXPECT_EQ(Counter(), QStringLiteral("Drink 1 of 7"));
}

} // namespace
