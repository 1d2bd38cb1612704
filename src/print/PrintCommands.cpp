// File > Print... opens the print dialog modally; nothing follows when it returns.
#include "print/PrintCommands.h"

#include "app/Mixbook.h"
#include "print/PrintDrinks.h"

#include <QAction>

namespace print {

void InstallCommands(app::Mixbook& mixbook)
{
    QObject::connect(mixbook.MenuItem(QStringLiteral("FilePrint")), &QAction::triggered, &mixbook,
                     [&mixbook] { mixbook.FindOrCreate<PrintDrinks>().exec(); });
}

} // namespace print
