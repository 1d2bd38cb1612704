// File > Print..., wired to the main window's menu item.
#pragma once

namespace app {
class Mixbook;
}

namespace print {

void InstallCommands(app::Mixbook& mixbook);

} // namespace print
