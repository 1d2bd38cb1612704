// The glassware dialog in both modes on a loaded main window: the search by glass in each
// layout, the pick for the drink editor, the glass kept between openings, and the close box.
#include "search/SelectGlass.h"
#include "MixbookFixture.h"
#include "ParamNames.h"
#include "app/Globals.h"
#include "kit/Layout.h"

#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace testing_support;
using search::SelectGlass;

namespace {

// Each test opens the dialog through Search or Pick, which block until it closes. Checks on the
// open dialog therefore belong in the function passed to them, and checks on the main window after
// the call.
class SelectGlassTest : public MixbookTest
{
protected:
    // The small collection and a drink for each glass the tests search for: a second Collins
    // glass drink (1), a beer mug (5), a pitcher (20) and an unknown glass (24).
    std::vector<makedb::DrinkData> drinks() override
    {
        // Seven drinks come from the small collection and four are added here. Tests that expect
        // an unsearched list count on the total of 11.
        auto collection = SmallCollection();
        collection.push_back(Drink("Tom Collins", 1, "Build over ice.",
                                   {{"2 Ounces", "Gin"}, {"1 Ounce", "Lemon Juice"}}));
        collection.push_back(Drink("Shandy", 5, "Half and half.",
                                   {{"6 Ounces", "Lager"}, {"6 Ounces", "Lemonade"}}));
        collection.push_back(Drink("Sangria", 20, "Chill overnight.",
                                   {{"1 Fifth", "Red Wine"}, {"1 Cup", "Brandy"}}));
        collection.push_back(Drink("Mystery Punch", 24, "Ask the host.", {{"1 Cup", "Punch"}}));
        return collection;
    }

    void TearDown() override
    {
        EXPECT_EQ(g_bSearchGlass, 0) << "the search flag was left on";
        // The flag is global and outlives the fixture, so it is cleared even after a failed check;
        // otherwise one failure would spread to the next test.
        g_bSearchGlass = 0;
        MixbookTest::TearDown();
    }

    SelectGlass* Dialog() const
    {
        // Null when no dialog has been created or it has been deleted. A dialog that is merely
        // hidden is still found.
        return mixbook->findChild<SelectGlass*>(QString(), Qt::FindDirectChildrenOnly);
    }

    // Runs act inside the next modal loop, on the open glassware dialog; a dialog that act
    // leaves open is then cancelled so that the loop ends.
    void InsideDialog(const std::function<void(SelectGlass&)>& act)
    {
        // The zero timer fires only once an event loop runs, so this must be called before the
        // dialog opens. The function is captured by value because InsideDialog has returned by
        // then.
        QTimer::singleShot(0, mixbook.get(), [this, act] {
            // Guarded pointer, as act may close the dialog and have it deleted; the checks after
            // act then see null instead of a dangling pointer.
            QPointer<SelectGlass> dialog = Dialog();
            if (dialog && dialog->isVisible())
                act(*dialog);
            else
                ADD_FAILURE() << "no glassware dialog is open";
            // Without this a failed check in act would leave the modal loop running and the test
            // hanging. If no glassware dialog exists but another modal window is up, that one is
            // closed for the same reason.
            if (dialog && dialog->isVisible())
                dialog->reject();
            else if (QWidget* modal = QApplication::activeModalWidget(); modal && !dialog)
                modal->close();
        });
    }

    // Search > By Glassware, as the user opens it.
    void Search(const std::function<void(SelectGlass&)>& act)
    {
        // The order matters: Trigger does not return until the dialog has closed, so the action
        // has to be queued first.
        InsideDialog(act);
        Trigger(QStringLiteral("SearchGlass"));
    }

    // The drink editor's Glass Type button: its own glass panel, picture and hidden number box.
    struct Editor
    {
        // Declared first because the widgets below take it as parent in their initialisers. It
        // also deletes them, so they need no cleanup.
        QWidget window;
        QWidget* glassWell = new QWidget(&window);
        QLabel* holder = new QLabel(glassWell);
        QLineEdit* glassNum = new QLineEdit(&window);
        Editor()
        {
            app::PlaceTwips(glassWell, 4200, 120, 2055, 2055);
            holder->setFrameStyle(QFrame::Box | QFrame::Plain);
            holder->move(20, 20);
        }
    };
    void Pick(Editor& editor, const std::function<void(SelectGlass&)>& act)
    {
        // A cleared flag puts the dialog in pick mode; the target must be set before exec, since
        // OK writes into it.
        g_bSearchGlass = 0;
        SelectGlass& dialog = mixbook->FindOrCreate<SelectGlass>();
        dialog.SetPickTarget(editor.glassNum, editor.holder, editor.glassWell);
        InsideDialog(act);
        dialog.exec();
    }

    // Clicks the option's round button; a radio button reacts only on its button and text.
    static void Choose(SelectGlass& dialog, int glass)
    {
        QRadioButton* option = dialog.GlassButton(glass);
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
        // A failed ASSERT leaves only this function, not the caller, so the test goes on to its
        // next step.
        ASSERT_TRUE(option->isChecked());
    }
    static void PressOK(SelectGlass& dialog) { QTest::mouseClick(dialog.Done, Qt::LeftButton); }

    // Pixmaps have no comparison by content, so the tests compare images.
    QImage Picture(int glass) const { return mixbook->Glasses().Picture(glass).toImage(); }
};

// The picture is centred when its left and right gaps in the panel differ by at most a pixel.
void ExpectCentredIn(const QLabel* image, const QWidget* panel)
{
    // An odd remainder cannot be halved: a picture 100 wide in a panel of 137 leaves 18 and 19.
    // Only the horizontal place is checked.
    const int left = image->x();
    const int right = panel->width() - image->x() - image->width();
    EXPECT_LE(std::abs(left - right), 1) << "left gap " << left << ", right gap " << right;
}

// The layout name both selects the menu command to trigger and is the view mode expected after the
// search.
struct LayoutCase
{
    const char* layout;
    int glass;
    QStringList rows;
    QString counter;
};

// GoogleTest finds this by argument type and uses it to describe the parameter in its messages; it
// must stay in the namespace of LayoutCase.
void PrintTo(const LayoutCase& c, std::ostream* out)
{
    *out << "glass " << c.glass << " in " << c.layout;
}

// The fixture already derives from a GoogleTest test class, so only the parameter interface is
// added.
class GlassSearchLayoutTest : public SelectGlassTest,
                              public ::testing::WithParamInterface<LayoutCase>
{
};

TEST_P(GlassSearchLayoutTest, ListsExactlyThatGlassesDrinksInTheLayout)
{
    const LayoutCase& c = GetParam();
    // Names needs no command, as the loaded window starts in that layout.
    if (c.layout == QLatin1String("Liquors"))
        Trigger(QStringLiteral("mnuSortPrimary"));
    else if (c.layout == QLatin1String("Glasses"))
        Trigger(QStringLiteral("mnuSortGlass"));
    const QString shownBefore = mixbook->DrinkName->text();
    bool hidden = false;
    Search([&](SelectGlass& dialog) {
        Choose(dialog, c.glass);
        PressOK(dialog);
        // Read inside the loop, because InsideDialog cancels a dialog left open and it would be
        // hidden afterwards in either case.
        hidden = !dialog.isVisible();
    });
    EXPECT_TRUE(hidden);
    EXPECT_EQ(ListRows(), c.rows);
    EXPECT_EQ(Counter(), c.counter);
    EXPECT_EQ(mixbook->m_sViewMode, QString::fromLatin1(c.layout));
    // In Names the first hit is shown at once. In the grouped layouts the first row is a heading,
    // and the drink shown before stays.
    EXPECT_EQ(mixbook->DrinkName->text(),
              c.layout == QLatin1String("Names") ? c.rows.front() : shownBefore);
    EXPECT_EQ(platform.beeps, 0);
}

// Rows starting with "+ " are group headings and are not counted: the Liquors case has four rows
// but "2 Drinks". The counter uses the plural for a single drink too.
INSTANTIATE_TEST_SUITE_P(
    Layouts, GlassSearchLayoutTest,
    ::testing::Values(
        LayoutCase{"Names", 1, {"Mojito", "Tom Collins"}, "Drink 1 of 2"},
        LayoutCase{"Glasses", 1, {"+ Collins Glass", "Mojito", "Tom Collins"}, "2 Drinks"},
        LayoutCase{"Glasses", 24, {"+ Unknown Glass Type", "Mystery Punch"}, "1 Drinks"},
        LayoutCase{"Names", 24, {"Mystery Punch"}, "Drink 1 of 1"},
        LayoutCase{"Liquors", 1, {"+ Gin", "Tom Collins", "+ Light Rum", "Mojito"}, "2 Drinks"}),
    ReadableName());

// No drink in the collection uses glass 2. The null override cursor shows that the search leaves
// no wait cursor behind on this path.
TEST_F(SelectGlassTest, SearchWithoutHitsBeepsAndStaysOpenWithTheGlassChosen)
{
    const QStringList rowsBefore = ListRows();
    Search([&](SelectGlass& dialog) {
        Choose(dialog, 2);
        PressOK(dialog);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(dialog.GlassButton(2)->isChecked());
        EXPECT_EQ(platform.beeps, 1);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    });
    EXPECT_EQ(ListRows(), rowsBefore);
}

TEST_F(SelectGlassTest, SearchOutsideTheThreeLayoutsChangesNothing)
{
    // With an empty view mode no layout matches. Glass 1 has two drinks, so the unchanged list is
    // due to the mode, and the missing beep sets this apart from a search without hits.
    mixbook->m_sViewMode.clear();
    const QStringList rowsBefore = ListRows();
    Search([&](SelectGlass& dialog) {
        Choose(dialog, 1);
        PressOK(dialog);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    });
    EXPECT_EQ(ListRows(), rowsBefore);
    EXPECT_EQ(platform.beeps, 0);
}

TEST_F(SelectGlassTest, ChoosingAGlassShowsItsPictureCentredInTheDialog)
{
    Search([&](SelectGlass& dialog) {
        EXPECT_TRUE(dialog.Holder->pixmap().isNull());
        Choose(dialog, 14);
        EXPECT_EQ(dialog.Holder->pixmap().toImage(), Picture(14));
        ExpectCentredIn(dialog.Holder, dialog.GlassWell);
    });
}

TEST_F(SelectGlassTest, PickWritesTheGlassIntoTheEditorAndCentresItsPicture)
{
    Editor editor;
    bool hidden = false;
    const QStringList rowsBefore = ListRows();
    Pick(editor, [&](SelectGlass& dialog) {
        Choose(dialog, 5);
        PressOK(dialog);
        hidden = !dialog.isVisible();
    });
    EXPECT_TRUE(hidden);
    // The number is written with a leading blank, and the comparison is exact.
    EXPECT_EQ(editor.glassNum->text(), QStringLiteral(" 5"));
    EXPECT_EQ(editor.holder->pixmap().toImage(), Picture(5));
    ExpectCentredIn(editor.holder, editor.glassWell);
    EXPECT_EQ(ListRows(), rowsBefore);
}

TEST_F(SelectGlassTest, PickBeforeAnyGlassWritesZeroAndLeavesTheEditorsPicture)
{
    Editor editor;
    // A known picture is put in first so that the test can tell an untouched picture from a
    // cleared one. Glass 0 stands for no choice; in pick mode OK accepts it and closes the dialog.
    editor.holder->setPixmap(mixbook->Glasses().Picture(24));
    const QPoint placeBefore = editor.holder->pos();
    Pick(editor, [](SelectGlass& dialog) { PressOK(dialog); });
    EXPECT_FALSE(Dialog()->isVisible());
    EXPECT_EQ(editor.glassNum->text(), QStringLiteral(" 0"));
    EXPECT_EQ(editor.holder->pixmap().toImage(), Picture(24));
    EXPECT_EQ(editor.holder->pos(), placeBefore);
}

// Both modes share one dialog object, so the checked option and its picture carry over while the
// caption changes. OK then searches without a new choice.
TEST_F(SelectGlassTest, TheGlassPickedForTheEditorIsStillChosenInTheSearch)
{
    Editor editor;
    Pick(editor, [](SelectGlass& dialog) {
        Choose(dialog, 5);
        PressOK(dialog);
    });
    Search([&](SelectGlass& dialog) {
        EXPECT_TRUE(dialog.GlassButton(5)->isChecked());
        EXPECT_EQ(dialog.Holder->pixmap().toImage(), Picture(5));
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Search by Glassware"));
        PressOK(dialog);
    });
    EXPECT_EQ(ListRows(), QStringList({"Shandy"}));
}

TEST_F(SelectGlassTest, CancelKeepsTheGlassForTheNextOpening)
{
    Search([](SelectGlass& dialog) {
        Choose(dialog, 20);
        QTest::mouseClick(dialog.cancelButton, Qt::LeftButton);
    });
    // All 11 rows are still listed, so the choice was kept without being searched for.
    EXPECT_EQ(ListRows().size(), 11) << "Cancel searched";
    Search([](SelectGlass& dialog) {
        EXPECT_TRUE(dialog.GlassButton(20)->isChecked());
        PressOK(dialog);
    });
    EXPECT_EQ(ListRows(), QStringList({"Sangria"}));
    EXPECT_EQ(Counter(), QStringLiteral("Drink 1 of 1"));
}

TEST_F(SelectGlassTest, CaptionFollowsTheCallerAtEveryOpening)
{
    Editor editor;
    QStringList captions;
    // Leaves the dialog open on purpose; InsideDialog cancels it. Each mode is opened twice, since
    // a caption set only at creation would pass the first opening.
    const auto record = [&](SelectGlass& dialog) { captions << dialog.windowTitle(); };
    Pick(editor, record);
    Search(record);
    Pick(editor, record);
    Search(record);
    EXPECT_EQ(captions, QStringList({"Select Glassware", "Search by Glassware", "Select Glassware",
                                     "Search by Glassware"}));
}

TEST_F(SelectGlassTest, TheCloseBoxDiscardsTheDialogAndTheGlass)
{
    QPointer<SelectGlass> first;
    Search([&](SelectGlass& dialog) {
        first = &dialog;
        Choose(dialog, 20);
        dialog.close();
    });
    EXPECT_EQ(ListRows().size(), 11) << "the close box searched";
    EXPECT_EQ(Counter(), QStringLiteral("Drink 1 of 11"));
    // Deferred deletion waits for the event loop, so it is forced here. Only then can the guarded
    // pointer be null and the next opening build a new dialog.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());

    Search([&](SelectGlass& dialog) {
        // -1 is the button group's answer when nothing is checked.
        EXPECT_EQ(dialog.Options()->checkedId(), -1);
        EXPECT_TRUE(dialog.Holder->pixmap().isNull());
        // No glass chosen: the search is for glass 0, which no drink has.
        PressOK(dialog);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(platform.beeps, 1);
    });
}

TEST_F(SelectGlassTest, KeysOfTheDialog)
{
    Search([&](SelectGlass& dialog) {
        EXPECT_TRUE(dialog.Done->isDefault());
        dialog.activateWindow();
        // Activation is asynchronous, so the keys are sent only once the dialog is the active
        // window.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &dialog; }));
        QTest::keyClick(&dialog, Qt::Key_F1);
        // An ASSERT, since the next lines index the first entry.
        ASSERT_EQ(platform.helpStarts.size(), 1u);
        EXPECT_EQ(platform.helpStarts[0].file, folder.file(QStringLiteral("tapster.hlp")));
        EXPECT_EQ(platform.helpStarts[0].topic, 301);

        Choose(dialog, 3);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible());
    });
    Search([&](SelectGlass& dialog) {
        EXPECT_TRUE(dialog.GlassButton(3)->isChecked());
        // The radio button does not use Return, so the key passes up to the dialog, which presses
        // its default button. Glass 3 was kept through Escape, which acts like Cancel.
        QTest::keyClick(dialog.GlassButton(3), Qt::Key_Return);
    });
    EXPECT_EQ(ListRows(), QStringList({"Cuba Libre", "Screwdriver"}));
}

TEST_F(SelectGlassTest, ArrowKeysMoveTheChoiceAndItsPicture)
{
    Search([&](SelectGlass& dialog) {
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &dialog; }));
        Choose(dialog, 6); // Beer - Pilsner, under Beer - Mug
        dialog.GlassButton(6)->setFocus();
        // Glass 6 stands in row 2 of the left column and glass 5 in row 1, so Up moves from 6 to
        // 5.
        QTest::keyClick(dialog.GlassButton(6), Qt::Key_Up);
        EXPECT_TRUE(dialog.GlassButton(5)->isChecked());
        EXPECT_EQ(dialog.Holder->pixmap().toImage(), Picture(5));
        PressOK(dialog);
    });
    EXPECT_EQ(ListRows(), QStringList({"Shandy"})) << "searched the glass the keys chose";
}

TEST_F(SelectGlassTest, TabOrderRunsFromTheButtonsDownBothColumns)
{
    SelectGlass& dialog = mixbook->FindOrCreate<SelectGlass>();
    QStringList order;
    QWidget* widget = dialog.Done;
    // The focus chain is a ring, so the walk ends on coming back to Done. It also holds widgets
    // that Tab skips, which the focus policy filters out.
    do {
        if (widget->focusPolicy() & Qt::TabFocus)
            order << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != dialog.Done);
    QStringList expected{"Done", "Command1"};
    // Glass numbers in screen order: twelve down the left column, then twelve down the right. It
    // must agree with the rows in the places table below.
    for (int glass :
         {5, 6, 14, 13, 15, 1, 16, 23, 3, 21, 7, 22, 18, 4, 9, 20, 8, 19, 10, 12, 2, 17, 11, 24})
        expected << QStringLiteral("Option1_%1").arg(glass);
    EXPECT_EQ(order, expected);
}

TEST_F(SelectGlassTest, OptionsStandInTwoAlphabeticalColumns)
{
    struct Place
    {
        int glass;
        const char* caption;
        int left;
        int row;
    };
    // The glass number is the identity used in the data and says nothing about the position.
    // "Unknown / None" stands last, outside the alphabet.
    const Place places[] = {
        {1, "Collins Glass", 60, 6},
        {2, "Shot Glass (Pony)", 2040, 9},
        {3, "Highball Glass", 60, 9},
        {4, "Old Fashioned Glass", 2040, 2},
        {5, "Beer - Mug", 60, 1},
        {6, "Beer - Pilsner", 60, 2},
        {7, "Irish Coffee Cup", 60, 11},
        {8, "Pousse-Cafe Glass", 2040, 5},
        {9, "Parfait Glass", 2040, 3},
        {10, "Red Wine Glass", 2040, 7},
        {11, "White Wine Glass", 2040, 11},
        {12, "Sherry Glass", 2040, 8},
        {13, "Champagne Flute", 60, 4},
        {14, "Brandy Snifter", 60, 3},
        {15, "Cocktail Glass", 60, 5},
        {16, "Cordial Glass", 60, 7},
        {17, "Whiskey Sour Glass", 2040, 10},
        {18, "Mason Jar", 2040, 1},
        {19, "Punch Bowl", 2040, 6},
        {20, "Pitcher", 2040, 4},
        {21, "Hurricane Glass", 60, 10},
        {22, "Margarita Glass", 60, 12},
        {23, "Coupette Glass", 60, 8},
        {24, "Unknown / None", 2040, 12},
    };
    SelectGlass& dialog = mixbook->FindOrCreate<SelectGlass>();
    EXPECT_EQ(dialog.Options()->buttons().size(), 24);
    for (const Place& place : places) {
        SCOPED_TRACE(place.glass);
        QRadioButton* option = dialog.GlassButton(place.glass);
        ASSERT_NE(option, nullptr);
        EXPECT_EQ(option->objectName(), QStringLiteral("Option1_%1").arg(place.glass));
        EXPECT_EQ(option->parentWidget(), dialog.glassPanel);
        EXPECT_EQ(option->text(), QString::fromLatin1(place.caption));
        // Rows are 300 twips apart and start at 60, so row 6 lies at 60 + 300 * 5 = 1560. With a
        // height of 255 that leaves 45 twips between options.
        EXPECT_EQ(option->geometry(),
                  app::TwipsRect(place.left, 60 + 300 * (place.row - 1), 1935, 255));
        EXPECT_FALSE(option->isChecked());
    }
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select Glassware"));
    EXPECT_EQ(dialog.size(), QSize(app::TwipsToPixels(6390), app::TwipsToPixels(3810)));
}

} // namespace
