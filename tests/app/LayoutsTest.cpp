// The drink list's three layouts: the run rule of the fill, the View commands, Show All and
// the click, on a real database and the real outline list.
#include "MixbookFixture.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

using namespace testing_support;

namespace {

// Drives the drink list through fills, View commands, clicks, keys and single-row edits, and
// compares the rows, the selection, the counter and the shown drink after each. Fill calls
// FillDrinkList directly, which loads rows and selects the first but leaves the counter, the
// display and m_sViewMode alone; the menu commands and clicks add those steps. Rows are numbered
// flat, groups and drinks together and collapsed ones included, while the Qt model behind the view
// is a tree. The last tests check that the two stay in step.
class LayoutsTest : public MixbookTest
{
protected:
    void Fill(const QString& valuesSql, const QString& layout)
    {
        auto rows = mixbook->m_db->OpenRecordset(valuesSql);
        mixbook->FillDrinkList(*rows, layout);
    }
};

TEST_F(LayoutsTest, RunsOfEqualKeysMakeGroups)
{
    // The aliases matter: the fill finds the key and the drink by column name. The keys are
    // compared with the row before only, and by case, so A comes back as a second group and "a"
    // makes a third.
    Fill("SELECT column1 AS Ingredient, column2 AS Name FROM (VALUES ('A', 'd1'), ('A', 'd2'),"
         " ('B', 'd3'), ('A', 'd4'), ('a', 'd5'))",
         "Liquors");
    EXPECT_EQ(ListRows(), QStringList({"+ A", "d1", "d2", "+ B", "d3", "+ A", "d4", "+ a", "d5"}));
    EXPECT_EQ(mixbook->DrinkList->ListIndex(), 0);
    EXPECT_EQ(mixbook->DrinkList->Indent(1), 2);
    EXPECT_EQ(mixbook->DrinkList->PictureType(1), app::OutlineList::PictureLeaf);

    // 0 and 24 share a heading text but are different keys, so they stay two groups.
    Fill("SELECT column1 AS GlassType, column2 AS Name FROM (VALUES (0, 'x'), (24, 'y'), "
         "(3, 'z'))",
         "Glasses");
    EXPECT_EQ(ListRows(), QStringList({"+ Unknown Glass Type", "x", "+ Unknown Glass Type", "y",
                                       "+ Highball Glass", "z"}));
}

TEST_F(LayoutsTest, RowsKeepTheirTextsToTheLastCharacter)
{
    // Neighbouring keys with a long common start and a non-ASCII letter must still differ at the
    // end. An empty key makes a group with an empty heading, and a NULL name an empty row.
    Fill("SELECT column1 AS Ingredient, column2 AS Name FROM (VALUES ('Crème de Cassis', 'Kir'),"
         " ('Crème de Cassis', 'Kir Royale'), ('Crème de Menthe', 'Grasshopper'), ('', NULL))",
         "Liquors");
    EXPECT_EQ(ListRows(), QStringList({"+ Crème de Cassis", "Kir", "Kir Royale",
                                       "+ Crème de Menthe", "Grasshopper", "+ ", ""}));
    const QAbstractItemModel* model = mixbook->DrinkList->model();
    // The model counts groups only at its top level, so the second group is index 1 here although
    // it is row 3 of the list.
    const QModelIndex group = model->index(1, 0);
    EXPECT_EQ(model->data(group).toString(), "Crème de Menthe");
    EXPECT_EQ(model->data(model->index(0, 0, group)).toString(), "Grasshopper");
    EXPECT_EQ(model->rowCount(model->index(0, 0)), 2);
}

TEST_F(LayoutsTest, FillingChangesNeitherDisplayNorCounterNorLayout)
{
    mixbook->ShowDrink("Mojito");
    Fill("SELECT Ingredient, Name FROM DrinkMainLiquor ORDER BY Ingredient", "Liquors");
    EXPECT_EQ(mixbook->DrinkName->text(), "Mojito");
    // The counter still tells of the row selected before the fill; a caller that wants it right
    // must recount.
    EXPECT_EQ(Counter(), "Drink 1 of 7");
    EXPECT_EQ(mixbook->m_sViewMode, "Names");
    // No rows means no selection, not row 0.
    Fill("SELECT Name FROM Drinks WHERE 0", "Names");
    EXPECT_EQ(mixbook->DrinkList->ListIndex(), -1);
}

TEST_F(LayoutsTest, ViewCommandsRefillAndRecountWithoutShowingADrink)
{
    mixbook->ShowDrink("Mojito");
    Trigger("mnuSortPrimary");
    EXPECT_EQ(ListRows(),
              QStringList({"+ Gin", "Bronx", "Gimlet", "Martini", "+ Light Rum", "Cuba Libre",
                           "Daiquiri", "Mojito", "+ Vodka", "Screwdriver"}));
    // Row 0 is a group after this fill, so the counter gives the total. The seven drinks and three
    // groups make ten rows.
    EXPECT_EQ(Counter(), "7 Drinks");
    EXPECT_EQ(mixbook->m_sViewMode, "Liquors");
    EXPECT_EQ(mixbook->DrinkName->text(), "Mojito");

    Trigger("mnuSortGlass");
    // Groups follow the glass number, not the name: Collins is 1, Highball 3 and Coupette 23.
    EXPECT_EQ(ListRows(), QStringList({"+ Collins Glass", "Mojito", "+ Highball Glass",
                                       "Cuba Libre", "Screwdriver", "+ Cocktail Glass", "Bronx",
                                       "Gimlet", "Martini", "+ Coupette Glass", "Daiquiri"}));
    EXPECT_EQ(Counter(), "7 Drinks");
    EXPECT_EQ(mixbook->m_sViewMode, "Glasses");

    Trigger("mnuSortName");
    EXPECT_EQ(ListRows().size(), 7);
    EXPECT_EQ(mixbook->DrinkList->ListIndex(), 0);
    EXPECT_EQ(Counter(), "7 Drinks") << "recounted before row 0 is selected";
    EXPECT_EQ(mixbook->m_sViewMode, "Names");
    EXPECT_EQ(mixbook->DrinkName->text(), "Mojito");
}

TEST_F(LayoutsTest, ShowAllRestoresTheFullListInTheCurrentLayout)
{
    Fill("SELECT Name FROM Drinks WHERE Name = 'Martini'", "Names");
    mixbook->ShowDrink("Martini");
    Trigger("ShowAll");
    EXPECT_EQ(ListRows().size(), 7);
    // In the flat layout row 0 is a drink, so Show All also shows it and counts it as the first.
    EXPECT_EQ(mixbook->DrinkName->text(), "Bronx");
    EXPECT_EQ(Counter(), "Drink 1 of 7");

    Trigger("mnuSortPrimary");
    mixbook->ShowDrink("Martini");
    // Cuts the list down without touching the layout, which Show All then reads to choose its
    // fill.
    Fill("SELECT Ingredient, Name FROM DrinkMainLiquor WHERE Name = 'Mojito'", "Liquors");
    Trigger("ShowAll");
    EXPECT_EQ(ListRows().size(), 10);
    // Here row 0 is a group, so there is no drink to show and Martini stays.
    EXPECT_EQ(mixbook->DrinkName->text(), "Martini");
    EXPECT_EQ(Counter(), "7 Drinks");
    EXPECT_EQ(mixbook->m_sViewMode, "Liquors");
    EXPECT_EQ(platform.beeps, 0);
}

TEST_F(LayoutsTest, ShowAllWithoutALayoutOnlyRecounts)
{
    Fill("SELECT Name FROM Drinks WHERE Name = 'Martini'", "Names");
    // With no layout to choose a fill by, Show All leaves the single row in place and only brings
    // the counter up to date.
    mixbook->m_sViewMode.clear();
    Trigger("ShowAll");
    EXPECT_EQ(ListRows(), QStringList({"Martini"}));
    EXPECT_EQ(Counter(), "Drink 1 of 1");
}

TEST_F(LayoutsTest, ClicksShowDrinksToggleGroupsAndCountAcrossCollapsedGroups)
{
    Trigger("mnuSortPrimary");
    app::OutlineList& list = *mixbook->DrinkList;
    // Row 8 is the Vodka group, row 9 its Screwdriver, under two collapsed groups.
    ASSERT_FALSE(list.Expand(0));
    // The selection goes by list row, so it reaches a drink under a closed group. Ten rows less
    // three groups make Screwdriver the seventh drink.
    list.SetListIndex(9);
    mixbook->DrinkListClick();
    EXPECT_EQ(mixbook->DrinkName->text(), "Screwdriver");
    EXPECT_EQ(Counter(), "Drink 7 of 7");

    // Row 4 is the Light Rum group: a click opens it, the next one closes it, and the drink on
    // display stays.
    list.SetListIndex(4);
    mixbook->DrinkListClick();
    EXPECT_TRUE(list.Expand(4));
    EXPECT_EQ(Counter(), "7 Drinks");
    mixbook->DrinkListClick();
    EXPECT_FALSE(list.Expand(4));
    EXPECT_EQ(Counter(), "7 Drinks");
    EXPECT_EQ(mixbook->DrinkName->text(), "Screwdriver");

    // A click with no row selected must still be handled, and it recounts to zero.
    list.Clear();
    mixbook->DrinkListClick();
    EXPECT_EQ(Counter(), "0 Drinks");
}

TEST_F(LayoutsTest, ProgramSelectionRaisesNoClickButTheUsersClickDoes)
{
    mixbook->show();
    // Row rectangles and mouse positions need a window that is laid out and on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mixbook.get()));
    app::OutlineList& list = *mixbook->DrinkList;
    QSignalSpy clicks(&list, &app::OutlineList::Click);
    // Both ways of selecting from code, directly and through a refill, must stay silent; a Click
    // here would show a drink nobody chose.
    list.SetListIndex(3);
    Trigger("mnuSortName");
    EXPECT_EQ(clicks.count(), 0);

    const QRect row = list.visualRect(list.model()->index(4, 0));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(list.ListIndex(), 4);
    EXPECT_EQ(mixbook->DrinkName->text(), "Martini");
    EXPECT_EQ(Counter(), "Drink 5 of 7");

    // Moving by key shows the drink as a click does: from Martini, row 4, to Mojito, row 5.
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(mixbook->DrinkName->text(), "Mojito");
    EXPECT_EQ(Counter(), "Drink 6 of 7");
}

// What the user sees highlighted is what the commands act on: a click below the last row
// selects nothing, and the counter and Edit > Delete follow.
TEST_F(LayoutsTest, AClickOnTheBlankPartSelectsNoRow)
{
    mixbook->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mixbook.get()));
    app::OutlineList& list = *mixbook->DrinkList;
    Fill("SELECT Name FROM Drinks WHERE Name LIKE 'M%' OR Name = 'Bronx' ORDER BY Name", "Names");
    // The fill does not recount, so the counter is set here before it is checked.
    mixbook->SetDrinkIndex();
    ASSERT_EQ(Counter(), "Drink 1 of 3");

    const QRect last = list.visualRect(list.model()->index(2, 0));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                      QPoint(last.center().x(), last.bottom() + 40));
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_TRUE(list.selectionModel()->selectedIndexes().isEmpty());
    EXPECT_EQ(Counter(), "3 Drinks");
    Trigger("EditDelete");
    EXPECT_TRUE(platform.messages.empty()) << "no row to delete";

    // Puts another drink on display, so that Bronx can only come from the click, which starts with
    // no row selected.
    mixbook->ShowDrink("Mojito");
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                      list.visualRect(list.model()->index(0, 0)).center());
    EXPECT_EQ(list.ListIndex(), 0);
    EXPECT_EQ(mixbook->DrinkName->text(), "Bronx");
    EXPECT_EQ(Counter(), "Drink 1 of 3");
}

TEST_F(LayoutsTest, AKeyMoveOntoAGroupRowRecounts)
{
    mixbook->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mixbook.get()));
    app::OutlineList& list = *mixbook->DrinkList;
    Trigger("mnuSortPrimary");
    // The click opens the Gin group; while it is closed, Key_Down would go past its drinks.
    list.SetListIndex(0);
    mixbook->DrinkListClick();
    ASSERT_TRUE(list.Expand(0));
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(Counter(), "Drink 1 of 7");
    EXPECT_EQ(mixbook->DrinkName->text(), "Bronx");

    QTest::keyClick(&list, Qt::Key_Up);
    EXPECT_EQ(list.ListIndex(), 0);
    EXPECT_EQ(Counter(), "7 Drinks");
    EXPECT_TRUE(list.Expand(0)) << "a key move is no click: the group stays open";
    // Four steps from Gin pass Bronx, Gimlet and Martini and end on Light Rum. That group row
    // recounts but shows nothing, so Martini stays on display.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.List(list.ListIndex()), "Light Rum");
    EXPECT_EQ(Counter(), "7 Drinks");
    EXPECT_EQ(mixbook->DrinkName->text(), "Martini");
}

// One row added or removed outside a fill reaches the view as that one row; the view must then
// show what the list holds, and its current row must be the list's selected row.
TEST_F(LayoutsTest, SingleRowChangesKeepTheViewInStep)
{
    app::OutlineList& list = *mixbook->DrinkList;
    const QAbstractItemModel* model = list.model();
    // Looks at the model's top level only, which is the whole list as long as it has no groups. An
    // invalid current index stands for ListIndex -1.
    auto check = [&](const char* step) {
        QStringList shown;
        for (int i = 0; i < model->rowCount(); ++i)
            shown << model->data(model->index(i, 0)).toString();
        EXPECT_EQ(shown, ListRows()) << step;
        const QModelIndex current = list.selectionModel()->currentIndex();
        EXPECT_EQ(current.isValid() ? current.row() : -1, list.ListIndex()) << step;
    };
    // The selection moves with its row: 3 becomes 4 after the insert above it, then 3 again after
    // the removal, and -1 once that row itself goes.
    list.SetListIndex(3);
    list.AddItem("Aperol Spritz", 1);
    check("added before the selection");
    list.RemoveItem(0);
    check("removed before the selection");
    list.RemoveItem(list.ListIndex());
    check("the selected row removed");
    list.AddItem("Zombie");
    list.SetListIndex(list.ListCount() - 1);
    check("added at the end and selected");

    Fill("SELECT column1 AS Ingredient, column2 AS Name FROM (VALUES ('Gin', 'Martini'), "
         "('Gin', 'Gimlet'), ('Rum', 'Mojito'))",
         "Liquors");
    // A new row starts at group level, so Negroni cuts the Gin group in two and Gimlet falls under
    // it.
    list.AddItem("Negroni", 2);
    EXPECT_EQ(ListRows(),
              QStringList({"+ Gin", "Martini", "+ Negroni", "Gimlet", "+ Rum", "Mojito"}))
        << "a row put before a drink row takes it under itself";
    EXPECT_EQ(model->rowCount(model->index(1, 0)), 1);
    // Row 4 is the Rum group. Only that row goes, and its Mojito joins the group before it.
    list.RemoveItem(4);
    EXPECT_EQ(ListRows(), QStringList({"+ Gin", "Martini", "+ Negroni", "Gimlet", "Mojito"}));
    EXPECT_EQ(model->rowCount(model->index(1, 0)), 2);
}

// The rows as the model's tree gives them, each group row's rows after it, checked on the way
// against the model's own parents.
QStringList TreeRows(const QAbstractItemModel& model, const QModelIndex& parent = {})
{
    // Walks each row before the rows under it, which gives the list's flat order. The mark depends
    // on having rows beneath, so a childless top row looks like a drink.
    QStringList rows;
    for (int i = 0; i < model.rowCount(parent); ++i) {
        const QModelIndex index = model.index(i, 0, parent);
        EXPECT_EQ(model.parent(index), parent) << index.data().toString().toStdString();
        const QStringList under = TreeRows(model, index);
        rows << (under.isEmpty() ? QString() : QStringLiteral("+ ")) + index.data().toString();
        rows << under;
    }
    return rows;
}

// In a grouped list a drink row, and then its emptied group, leave as one row each, and a row
// added between groups comes as one; the model's tree stays the list's.
TEST_F(LayoutsTest, SingleRowChangesInAGroupedListKeepTheTree)
{
    Fill("SELECT column1 AS Ingredient, column2 AS Name FROM (VALUES ('Gin', 'Martini'), "
         "('Gin', 'Gimlet'), ('Gin', 'Negroni'), ('Rum', 'Mojito'), ('Tequila', 'Paloma'))",
         "Liquors");
    app::OutlineList& list = *mixbook->DrinkList;
    const QAbstractItemModel& model = *list.model();
    // The spies start after the fill, so value(0) is the first single-row change.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    // Opens Tequila and selects Mojito: the first must survive the changes above it, the second
    // goes with its row.
    list.SetExpand(6, true);
    list.SetListIndex(5);
    // Gimlet is row 2 of the list but child 1 of Gin, and the signal must speak in the tree's
    // terms.
    list.RemoveItem(2);
    EXPECT_EQ(removed.value(0), QVariantList({model.index(0, 0), 1, 1}));
    // Mojito goes first, so that Rum, now row 3, is empty and leaves as top-level row 1 with
    // nothing under it.
    list.RemoveItem(4);
    list.RemoveItem(3);
    EXPECT_EQ(removed.value(2), QVariantList({QModelIndex(), 1, 1}));
    // Goes in right before the Tequila group, so unlike a row put before a drink it takes nothing
    // under itself.
    list.AddItem("Daiquiri", 3);
    EXPECT_EQ(inserted.value(0), QVariantList({QModelIndex(), 1, 1}));
    list.AddItem("Zombie");
    EXPECT_EQ(inserted.value(1), QVariantList({QModelIndex(), 3, 3}));
    const QStringList rows = {"+ Gin",     "Martini", "Negroni", "Daiquiri",
                              "+ Tequila", "Paloma",  "Zombie"};
    EXPECT_EQ(ListRows(), rows);
    EXPECT_EQ(TreeRows(model), rows);
    // A reset would also give the right rows, but the view would lose its open groups.
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(list.ListIndex(), -1) << "the selected row went";
    EXPECT_TRUE(list.isExpanded(model.index(2, 0))) << "the group held open further down";
    EXPECT_FALSE(list.isExpanded(model.index(0, 0)));
    list.SetListIndex(5);
    EXPECT_EQ(list.selectionModel()->currentIndex(), model.index(0, 0, model.index(2, 0)));
}

TEST_F(LayoutsTest, OutlineRowOperations)
{
    app::OutlineList& list = *mixbook->DrinkList;
    list.SetListIndex(2);
    list.AddItem("First", 0);
    EXPECT_EQ(list.List(0), "First");
    EXPECT_EQ(list.ListIndex(), 3) << "the selection follows its row";
    list.RemoveItem(3);
    EXPECT_EQ(list.ListIndex(), -1);
    list.AddItem("Last");
    EXPECT_EQ(list.List(list.ListCount() - 1), "Last");
    EXPECT_EQ(list.ListCount(), 8);
    // Seven rows plus two added less one removed make eight, so 7 is the last valid row.
    EXPECT_THROW(list.List(8), std::out_of_range);
}

} // namespace
