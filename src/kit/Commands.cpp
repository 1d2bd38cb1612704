// The guard around commands.
#include "kit/Commands.h"

#include "db/Engine.h"
#include "kit/Platform.h"

namespace app {

// Turns an exception thrown by the command into a message box over the parent, and returns true
// only when the command came back normally. An exception of a type not caught here still reaches
// the caller.
bool RunGuarded(QWidget* parent, const std::function<void()>& command)
{
    try {
        command();
        return true;
    } catch (const db::EngineError& error) {
        Platform::Current().ShowMessage(
            parent,
            QStringLiteral("The drink database reported an error:\n\n%1 (%2)")
                .arg(error.Description())
                .arg(error.Number()),
            MessageButtons::Ok, MessageIcon::Exclamation);
    } catch (const std::exception& error) {
        Platform::Current().ShowMessage(
            parent,
            QStringLiteral("The command failed:\n\n%1").arg(QString::fromUtf8(error.what())),
            MessageButtons::Ok, MessageIcon::Exclamation);
    }
    return false;
}

} // namespace app
