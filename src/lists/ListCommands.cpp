// The Lists menu's commands. Both dialogs are made anew for each opening and are gone again
// when the command ends, and both commands recount the main list afterwards.
#include "lists/ListCommands.h"

#include "app/Mixbook.h"
#include "kit/Commands.h"
#include "kit/Platform.h"
#include "lists/ShopList.h"
#include "lists/Stock.h"

#include <QAction>
#include <QScopeGuard>

namespace lists {

namespace {

void LiquorCabinet(app::Mixbook& mixbook)
{
    if (mixbook.m_sViewMode != QLatin1String("Names") &&
        app::Platform::Current().ShowMessage(
            &mixbook,
            QStringLiteral("The Liquor Cabinet will reset your view to 'View By Name' if it "
                           "finds any matching drinks.  Do you want to continue?"),
            app::MessageButtons::YesNo, app::MessageIcon::Question,
            QStringLiteral("View Change")) != app::MessageAnswer::Yes)
        return;
    {
        Stock stock(mixbook);
        stock.exec();
    }
    mixbook.SetDrinkIndex();
}

void ShoppingList(app::Mixbook& mixbook)
{
    // The main window shows the busy pointer while the dialog is open; the dialog does not.
    mixbook.setCursor(Qt::WaitCursor);
    const auto normal = qScopeGuard([&mixbook] { mixbook.unsetCursor(); });
    {
        ShopList shopList(mixbook);
        shopList.exec();
    }
    mixbook.SetDrinkIndex();
}

} // namespace

void InstallCommands(app::Mixbook& mixbook)
{
    QObject::connect(
        mixbook.MenuItem(QStringLiteral("LiquorCabinet")), &QAction::triggered, &mixbook,
        [&mixbook] { app::RunGuarded(&mixbook, [&mixbook] { LiquorCabinet(mixbook); }); });
    QObject::connect(
        mixbook.MenuItem(QStringLiteral("ShoppingList")), &QAction::triggered, &mixbook,
        [&mixbook] { app::RunGuarded(&mixbook, [&mixbook] { ShoppingList(mixbook); }); });
}

} // namespace lists
