// The Search menu's dialogs: each opens modally and the list is recounted when it returns,
// by OK, by Cancel or by its close box.
#include "search/SearchCommands.h"

#include "app/Globals.h"
#include "app/Mixbook.h"
#include "kit/Commands.h"
#include "search/SelectGlass.h"
#include "search/TextSearchDialog.h"

#include <QAction>
#include <QScopeGuard>

namespace search {

namespace {

template <class Dialog> void ConnectSearch(app::Mixbook& mixbook, const QString& item)
{
    QObject::connect(mixbook.MenuItem(item), &QAction::triggered, &mixbook, [&mixbook] {
        mixbook.FindOrCreate<Dialog>().exec();
        mixbook.SetDrinkIndex();
    });
}

void SearchByGlassware(app::Mixbook& mixbook)
{
    g_bSearchGlass = -1;
    const auto cleared = qScopeGuard([] { g_bSearchGlass = 0; });
    mixbook.FindOrCreate<SelectGlass>().exec();
    mixbook.SetDrinkIndex();
}

} // namespace

void InstallCommands(app::Mixbook& mixbook)
{
    ConnectSearch<NameSearch>(mixbook, QStringLiteral("SearchName"));
    ConnectSearch<IngSearch>(mixbook, QStringLiteral("SearchIng"));
    ConnectSearch<DescSearch>(mixbook, QStringLiteral("SearchDesc"));
    ConnectSearch<SearchAllFields>(mixbook, QStringLiteral("SearchAll"));
    QObject::connect(
        mixbook.MenuItem(QStringLiteral("SearchGlass")), &QAction::triggered, &mixbook,
        [&mixbook] { app::RunGuarded(&mixbook, [&mixbook] { SearchByGlassware(mixbook); }); });
}

} // namespace search
