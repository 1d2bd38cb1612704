// The Edit menu's commands: the drink editor in its two modes, and deleting a drink.
#include "editor/EditCommands.h"

#include "app/Globals.h"
#include "app/Mixbook.h"
#include "editor/AddDrink.h"
#include "editor/DeleteDrink.h"
#include "kit/Commands.h"
#include "kit/Platform.h"

#include <QAction>

namespace editor {

namespace {

// Wires the Edit menu's add, edit and delete items to their commands, each run through RunGuarded.
// Adding and editing share OpenEditor and differ in g_bEditDrink, which must be set before the
// editor loads because Load reads it: 0 to add, -1 to edit. Both need the view mode "Names" and
// otherwise only show a refusal.
bool InNamesLayout(app::Mixbook& mixbook, const QString& refusal)
{
    if (mixbook.m_sViewMode == QLatin1String("Names"))
        return true;
    app::Platform::Current().ShowMessage(&mixbook, refusal);
    return false;
}

// Each opening loads the editor afresh; it is gone again when the command ends.
void OpenEditor(app::Mixbook& mixbook)
{
    AddDrink editor(mixbook);
    if (editor.Load())
        editor.exec();
}

void EditAdd(app::Mixbook& mixbook)
{
    g_bEditDrink = 0;
    app::RunGuarded(&mixbook, [&mixbook] {
        if (InNamesLayout(mixbook, QStringLiteral("You can only add drinks when you are in "
                                                  "'View by Name' mode.")))
            OpenEditor(mixbook);
    });
    // Stands outside the guarded part, so the counter is also set after a refusal or a cancelled
    // editor.
    mixbook.SetDrinkIndex();
}

void EditEdit(app::Mixbook& mixbook)
{
    app::RunGuarded(&mixbook, [&mixbook] {
        if (InNamesLayout(mixbook, QStringLiteral("You can only edit drinks when you are in "
                                                  "'View by Name' mode."))) {
            g_bEditDrink = -1;
            OpenEditor(mixbook);
        }
    });
    // Reset here and not inside the guarded call, so a failure in the editor cannot leave edit
    // mode switched on.
    g_bEditDrink = 0;
}

} // namespace

// Call once for each main window: a second call would connect the items again and run each command
// twice.
void InstallCommands(app::Mixbook& mixbook)
{
    QObject::connect(mixbook.MenuItem(QStringLiteral("EditAdd")), &QAction::triggered, &mixbook,
                     [&mixbook] { EditAdd(mixbook); });
    QObject::connect(mixbook.MenuItem(QStringLiteral("EditEdit")), &QAction::triggered, &mixbook,
                     [&mixbook] { EditEdit(mixbook); });
    QObject::connect(
        mixbook.MenuItem(QStringLiteral("EditDelete")), &QAction::triggered, &mixbook,
        [&mixbook] { app::RunGuarded(&mixbook, [&mixbook] { DeleteSelectedDrink(mixbook); }); });
}

} // namespace editor
