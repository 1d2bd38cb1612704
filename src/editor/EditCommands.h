// The Edit menu's drink editor and delete, wired to the main window's menu items.
#pragma once

namespace app {
class Mixbook;
}

namespace editor {

void InstallCommands(app::Mixbook& mixbook);

} // namespace editor
