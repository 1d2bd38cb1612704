// The Search menu's commands.
#include "search/SearchCommands.h"

#include "app/Mixbook.h"

namespace search {

void InstallCommands(app::Mixbook&) {}

} // namespace search
