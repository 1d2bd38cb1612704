// File > Export... and File > Merge...: each shows its dialog modally and does nothing after
// it returns; a merge's drinks show once the list is filled again.
#include "exchange/ExchangeCommands.h"

#include "app/Mixbook.h"
#include "exchange/DrinkExport.h"
#include "exchange/DrinkMerge.h"

#include <QAction>

namespace exchange {

namespace {

template <class Dialog> void ConnectDialog(app::Mixbook& mixbook, const QString& item)
{
    QObject::connect(mixbook.MenuItem(item), &QAction::triggered, &mixbook,
                     [&mixbook] { mixbook.FindOrCreate<Dialog>().exec(); });
}

} // namespace

void InstallCommands(app::Mixbook& mixbook)
{
    ConnectDialog<DrinkExport>(mixbook, QStringLiteral("Export"));
    ConnectDialog<DrinkMerge>(mixbook, QStringLiteral("Merge"));
}

} // namespace exchange
