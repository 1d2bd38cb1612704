// The main window in these tests carries the search commands.
#include "MixbookFixture.h"
#include "search/SearchCommands.h"

void testing_support::InstallCommandsUnderTest(app::Mixbook& mixbook)
{
    search::InstallCommands(mixbook);
}
