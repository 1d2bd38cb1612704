// The main window in these tests carries the lists commands.
#include "MixbookFixture.h"
#include "lists/ListCommands.h"

void testing_support::InstallCommandsUnderTest(app::Mixbook& mixbook)
{
    lists::InstallCommands(mixbook);
}
