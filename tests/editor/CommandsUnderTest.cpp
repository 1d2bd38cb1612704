// The main window in these tests carries the editor commands.
#include "MixbookFixture.h"
#include "editor/EditCommands.h"

void testing_support::InstallCommandsUnderTest(app::Mixbook& mixbook)
{
    editor::InstallCommands(mixbook);
}
