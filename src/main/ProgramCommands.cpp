// The commands of the whole program.
#include "main/ProgramCommands.h"

#include "editor/EditCommands.h"
#include "exchange/ExchangeCommands.h"
#include "lists/ListCommands.h"
#include "print/PrintCommands.h"
#include "search/SearchCommands.h"

namespace tapster {

// Hands the main window to each subsystem's installer in turn; the qualified names matter, since
// each of those functions is called InstallCommands like this one.
void InstallCommands(app::Mixbook& mixbook)
{
    search::InstallCommands(mixbook);
    print::InstallCommands(mixbook);
    exchange::InstallCommands(mixbook);
    lists::InstallCommands(mixbook);
    editor::InstallCommands(mixbook);
}

} // namespace tapster
