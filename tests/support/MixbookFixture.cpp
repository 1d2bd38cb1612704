// The main-window fixture.
#include "MixbookFixture.h"

#include <QAction>
#include <QApplication>

namespace testing_support {

// The drinks are not in name order, so a test that sees them sorted knows that the window's query
// did it.
std::vector<makedb::DrinkData> SmallCollection()
{
    return {
        Drink("Martini", 15, "Stir with ice and strain.",
              {{"2 Ounces", "Gin"}, {".5 Ounce", "Dry Vermouth"}, {"1 Peice", "Green Olive"}}),
        Drink("Daiquiri", 23, "Shake hard with ice.",
              {{"2 Ounces", "Light Rum"}, {"1 Ounce", "Lime Juice"}, {".5 Ounce", "Simple Syrup"}}),
        Drink("Screwdriver", 3, "Build over ice.",
              {{"1.5 Ounces", "Vodka"}, {"4 Ounces", "Orange Juice"}}),
        Drink("Gimlet", 15, "Shake and strain.",
              {{"2 Ounces", "Gin"}, {".75 Ounce", "Lime Juice"}}),
        Drink("Cuba Libre", 3, "Build over ice; squeeze the lime.",
              {{"2 Ounces", "Light Rum"}, {"4 Ounces", "Cola"}, {"1 Wedge", "Lime"}}),
        Drink("Bronx", 15, "Shake with ice.",
              {{"1.5 Ounces", "Gin"}, {".5 Ounce", "Sweet Vermouth"}, {"1 Ounce", "Orange Juice"}}),
        Drink("Mojito", 1, "Muddle the mint with sugar and lime, add rum and soda.",
              {{"2 Ounces", "Light Rum"}, {"6 Sprigs", "Mint"}, {"2 Ounces", "Club Soda"}}),
    };
}

void MixbookTest::SetUp()
{
    // The order counts: the database is written before the window is made on its folder, and the
    // commands under test are in place before Load. drinks() is virtual, so a derived fixture's
    // own collection is used.
    folder.createDatabase(drinks());
    mixbook = std::make_unique<app::Mixbook>(folder.path());
    InstallCommandsUnderTest(*mixbook);
    mixbook->Load();
}

void MixbookTest::TearDown()
{
    // The window goes first, so the check below also covers what its destruction does to the
    // pointer. The folder and the platform still exist at this point.
    mixbook.reset();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the busy pointer was left on";
}

QStringList MixbookTest::ListRows() const
{
    QStringList rows;
    const app::OutlineList* list = mixbook->DrinkList;
    // A row counts as a group when it has rows beneath it, so the Gin group reads "+ Gin" and a
    // drink just "Martini".
    for (int i = 0; i < list->ListCount(); ++i)
        rows << (list->HasSubItems(i) ? QStringLiteral("+ ") : QString()) + list->List(i);
    return rows;
}

void MixbookTest::Trigger(const QString& item)
{
    QAction* action = mixbook->MenuItem(item);
    // This ends only Trigger and not the calling test, which goes on with the failure recorded.
    ASSERT_NE(action, nullptr) << item.toStdString();
    // Runs the command at once and returns when it is done; for one that opens a modal dialog,
    // that is after the dialog has closed.
    action->trigger();
}

} // namespace testing_support
