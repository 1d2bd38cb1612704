// Running pending events during a long command.
#include "lists/ProgressEvents.h"

#include <QCoreApplication>

namespace lists {

void ProgressEvents::Run()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_clock.start();
}

} // namespace lists
