// Running pending events during a long command.
#include "kit/ProgressEvents.h"

#include <QCoreApplication>

namespace app {

void ProgressEvents::Run()
{
    QCoreApplication::processEvents(m_flags);
    m_clock.start();
}

} // namespace app
