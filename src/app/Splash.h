// The start-up window: shows the start-up picture while the main window loads.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>

namespace app {

class Mixbook;

class Splash : public QWidget
{
    Q_OBJECT
public:
    Splash();
    // Shows itself, loads and shows the main window, then hides. installCommands wires the
    // menu items of the program's subsystems before the window can be used.
    std::unique_ptr<Mixbook> Load(const QString& programFolder,
                                  const std::function<void(Mixbook&)>& installCommands = {});
};

} // namespace app
