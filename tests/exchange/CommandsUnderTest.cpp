// The main window in these tests carries the exchange commands.
#include "MixbookFixture.h"
#include "exchange/ExchangeCommands.h"

void testing_support::InstallCommandsUnderTest(app::Mixbook& mixbook)
{
    exchange::InstallCommands(mixbook);
}
