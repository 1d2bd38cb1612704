// File > Export... and File > Merge..., wired to the main window's menu items.
#pragma once

namespace app {
class Mixbook;
}

namespace exchange {

void InstallCommands(app::Mixbook& mixbook);

} // namespace exchange
