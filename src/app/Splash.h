// The start-up window: shows the start-up picture while the main window loads.
#pragma once

#include <QWidget>

namespace app {

class Mixbook;

class Splash : public QWidget
{
    Q_OBJECT
public:
    Splash();
    // Shows itself, loads and shows the main window, then hides. The caller owns the window.
    Mixbook* Load(const QString& programFolder);
};

} // namespace app
