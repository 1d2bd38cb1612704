// The Edit menu's commands.
#include "editor/EditCommands.h"

#include "app/Mixbook.h"

namespace editor {

void InstallCommands(app::Mixbook&) {}

} // namespace editor
