// Lets pending window events run during a long command so that its progress texts repaint,
// at most about every 30 ms however fast its rows go. Clicks and keys wait until it ends.
#pragma once

#include <QElapsedTimer>

namespace lists {

class ProgressEvents
{
public:
    // True on the first call and then once 30 ms have passed since the last run.
    bool Due() const { return !m_clock.isValid() || m_clock.elapsed() >= 30; }
    void Run();

private:
    QElapsedTimer m_clock;
};

} // namespace lists
