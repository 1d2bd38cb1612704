// The Edit menu's commands.
#include "editor/EditCommands.h"

#include "app/Commands.h"
#include "app/Mixbook.h"
#include "editor/DeleteDrink.h"

#include <QAction>

namespace editor {

void InstallCommands(app::Mixbook& mixbook)
{
    QObject::connect(
        mixbook.MenuItem(QStringLiteral("EditDelete")), &QAction::triggered, &mixbook,
        [&mixbook] { app::RunGuarded(&mixbook, [&mixbook] { DeleteSelectedDrink(mixbook); }); });
}

} // namespace editor
