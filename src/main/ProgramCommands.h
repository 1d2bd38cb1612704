// Every subsystem's commands, wired to the main window's menu items. The main window knows
// only its own; the program puts the rest in before the window is shown.
#pragma once

namespace app {
class Mixbook;
}

namespace tapster {

void InstallCommands(app::Mixbook& mixbook);

} // namespace tapster
