// The Lists menu's liquor cabinet and shopping list, wired to the main window's menu items.
#pragma once

namespace app {
class Mixbook;
}

namespace lists {

void InstallCommands(app::Mixbook& mixbook);

} // namespace lists
