// The start-up window: shows the start-up picture while the main window loads.
#pragma once

#include <QWidget>
#include <memory>

namespace app {

class Mixbook;

class Splash : public QWidget
{
    Q_OBJECT
public:
    Splash();
    // Shows itself, loads and shows the main window, then hides.
    std::unique_ptr<Mixbook> Load(const QString& programFolder);
};

} // namespace app
