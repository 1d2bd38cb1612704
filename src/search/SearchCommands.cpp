// The Search menu's commands.
#include "search/SearchCommands.h"

#include "app/Commands.h"
#include "app/Globals.h"
#include "app/Mixbook.h"
#include "search/SelectGlass.h"

#include <QAction>

namespace search {

namespace {

void SearchByGlassware(app::Mixbook& mixbook)
{
    g_bSearchGlass = -1;
    mixbook.FindOrCreate<SelectGlass>().exec();
    g_bSearchGlass = 0;
    // Recounted after Cancel and the close box too.
    mixbook.SetDrinkIndex();
}

} // namespace

void InstallCommands(app::Mixbook& mixbook)
{
    QObject::connect(
        mixbook.MenuItem(QStringLiteral("SearchGlass")), &QAction::triggered, &mixbook,
        [&mixbook] { app::RunGuarded(&mixbook, [&mixbook] { SearchByGlassware(mixbook); }); });
}

} // namespace search
