// The main window's menu bar: every item, caption and shortcut key, in order.
#include "MixbookFixture.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

using namespace testing_support;

namespace {

using MenuTest = MixbookTest;

// Checks the menu bar as the user meets it: its contents in order, the Edit shortcuts from each
// control that can hold the focus, and Exit. The first test flattens the menus into lines of
// object name, caption and shortcut and compares them with one list, so a moved or renamed item
// fails as well as a missing one. The object names count too, since other code finds items by
// them.
TEST_F(MenuTest, EveryItemWithItsCaptionAndShortcut)
{
    const QStringList expected = {
        "FileMenu &File",
        "Merge &Merge...",
        "Export &Export...",
        "-",
        "FilePrint &Print... Ctrl+P",
        "-",
        "FileExit E&xit",
        "EditMenu &Edit",
        "EditAdd &Add... Ctrl+A",
        "EditEdit &Edit... Ctrl+E",
        "EditDelete &Delete",
        "-",
        "mnuEditCopy &Copy to Clipboard Ctrl+C",
        "mnuSort &View",
        "mnuSortName By &Name Ctrl+N",
        "mnuSortPrimary By &Liquor Ctrl+L",
        "mnuSortGlass By &Glassware Ctrl+G",
        "SearchMenu &Search",
        "SearchName By &Name... F4",
        "-",
        "SearchIng By &Ingredients... F5",
        "SearchDesc By &Recipe... F6",
        "SearchGlass By &Glassware F7",
        "SearchAll Search &All... F8",
        "-",
        "ShowAll &Show All Drinks F9",
        "ListMenu &Lists",
        "LiquorCabinet &Liquor Cabinet...",
        "ShoppingList &Shopping List...",
        "HelpMenu &Help",
        "HelpContents &Contents F1",
        "HelpSearch &Search for Help on...",
        "-",
        "BeerGuide &Beer Guide",
        "-",
        "HelpAbout &About Tapster...",
    };
    QStringList items;
    for (QAction* top : mixbook->menuBar()->actions()) {
        // Every top-level entry must have a menu, as it is used here without a check. Its own line
        // comes before those of its items.
        items << top->menu()->objectName() + u' ' + top->text();
        for (QAction* item : top->menu()->actions()) {
            if (item->isSeparator()) {
                items << "-";
                continue;
            }
            QString line = item->objectName() + u' ' + item->text();
            // Items without a shortcut get no trailing space. toString gives the portable form,
            // "Ctrl+P" on every platform.
            if (!item->shortcut().isEmpty())
                line += u' ' + item->shortcut().toString();
            items << line;
            EXPECT_TRUE(item->isEnabled());
            EXPECT_FALSE(item->isCheckable());
        }
    }
    EXPECT_EQ(items, expected);
}

// A read-only text box would take Ctrl+A, Ctrl+E and Ctrl+C for itself; the menu keeps them.
TEST_F(MenuTest, EditShortcutsReachTheMenuFromEveryControl)
{
    mixbook->show();
    mixbook->activateWindow();
    // Shortcuts and keyboard focus work only in the active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(mixbook.get()));
    const std::vector<std::pair<QString, Qt::Key>> shortcuts = {
        {"EditAdd", Qt::Key_A}, {"EditEdit", Qt::Key_E}, {"mnuEditCopy", Qt::Key_C}};
    for (const auto& [item, key] : shortcuts) {
        QAction* action = mixbook->MenuItem(item);
        // Only the key's way to the menu is tested here, not the command behind it.
        action->disconnect(SIGNAL(triggered(bool)));
        // Made after the disconnect, which would otherwise cut off the spy as well.
        QSignalSpy triggered(action, &QAction::triggered);
        for (QWidget* control :
             std::initializer_list<QWidget*>{mixbook->DrinkList, mixbook->DrinkName,
                                             mixbook->Ingredients, mixbook->Description}) {
            control->setFocus();
            ASSERT_TRUE(control->hasFocus());
            // Starts from zero for each control, so the count of one belongs to this key press
            // alone.
            triggered.clear();
            QTest::keyClick(control, key, Qt::ControlModifier);
            EXPECT_EQ(triggered.count(), 1)
                << item.toStdString() << " from " << control->objectName().toStdString();
        }
    }
}

TEST_F(MenuTest, ExitClosesTheMainWindow)
{
    // Shown first, because a window that was never shown would pass the check below anyway.
    mixbook->show();
    Trigger("FileExit");
    EXPECT_FALSE(mixbook->isVisible());
}

} // namespace
