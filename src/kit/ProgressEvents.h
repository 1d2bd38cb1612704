// Lets pending window events run during a long command so that its progress texts repaint,
// at most about every 30 ms however fast its rows go.
#pragma once

#include <QElapsedTimer>
#include <QEventLoop>

namespace app {

class ProgressEvents
{
public:
    // By default clicks and keys wait until the command ends; a command that offers a way to
    // stop it lets them through.
    explicit ProgressEvents(
        QEventLoop::ProcessEventsFlags flags = QEventLoop::ExcludeUserInputEvents)
        : m_flags(flags)
    {
    }
    // True on the first call and then once 30 ms have passed since the last run.
    bool Due() const { return !m_clock.isValid() || m_clock.elapsed() >= 30; }
    void Run();

private:
    QEventLoop::ProcessEventsFlags m_flags;
    QElapsedTimer m_clock;
};

} // namespace app
