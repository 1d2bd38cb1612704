// The main window in these tests carries only its own commands.
#include "MixbookFixture.h"

void testing_support::InstallCommandsUnderTest(app::Mixbook&) {}
