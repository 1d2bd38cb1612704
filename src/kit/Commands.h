// Runs a menu command or button handler so that an engine failure becomes a message to the
// user instead of ending the program.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace app {

// Returns false when the command failed; its message has then been shown.
bool RunGuarded(QWidget* parent, const std::function<void()>& command);

} // namespace app
