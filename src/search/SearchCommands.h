// The Search menu's dialogs, wired to the main window's menu items.
#pragma once

namespace app {
class Mixbook;
}

namespace search {

void InstallCommands(app::Mixbook& mixbook);

} // namespace search
