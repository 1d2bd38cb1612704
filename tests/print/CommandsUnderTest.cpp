// The main window in these tests carries the print commands.
#include "MixbookFixture.h"
#include "print/PrintCommands.h"

void testing_support::InstallCommandsUnderTest(app::Mixbook& mixbook)
{
    print::InstallCommands(mixbook);
}
