// The Search menu's text searches: each opens its dialog modally and recounts the list when
// the dialog returns, by OK or by Cancel.
#include "search/SearchCommands.h"

#include "app/Mixbook.h"
#include "search/TextSearchDialog.h"

#include <QAction>

namespace search {

namespace {

template <class Dialog> void ConnectSearch(app::Mixbook& mixbook, const QString& item)
{
    QObject::connect(mixbook.MenuItem(item), &QAction::triggered, &mixbook, [&mixbook] {
        mixbook.FindOrCreate<Dialog>().exec();
        mixbook.SetDrinkIndex();
    });
}

} // namespace

void InstallCommands(app::Mixbook& mixbook)
{
    ConnectSearch<NameSearch>(mixbook, QStringLiteral("SearchName"));
    ConnectSearch<IngSearch>(mixbook, QStringLiteral("SearchIng"));
    ConnectSearch<DescSearch>(mixbook, QStringLiteral("SearchDesc"));
    ConnectSearch<SearchAllFields>(mixbook, QStringLiteral("SearchAll"));
}

} // namespace search
