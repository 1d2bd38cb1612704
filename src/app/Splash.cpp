// The start-up window.
#include "app/Splash.h"

#include "app/Mixbook.h"
#include "art/Pictures.h"
#include "kit/Layout.h"

#include <QApplication>
#include <QLabel>

namespace app {

// Shows a picture under a wait pointer while the main window is built and loaded on the same
// thread. Load keeps the main window hidden until its commands are wired and its data is read,
// then hands its ownership to the caller.
Splash::Splash() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Splash"));
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Picture"));
    picture->setPixmap(
        RenderSvg(QStringLiteral(":/resources/splash.svg"), QSize(469, 263), Qt::white));
    picture->adjustSize();
    setFixedSize(picture->size());
    setCursor(Qt::WaitCursor);
}

std::unique_ptr<Mixbook> Splash::Load(const QString& programFolder,
                                      const std::function<void(Mixbook&)>& installCommands)
{
    CenterForm(this);
    show();
    // Lets the window system map and paint the picture before the long load begins.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    repaint();
    auto mixbook = std::make_unique<Mixbook>(programFolder);
    if (installCommands)
        installCommands(*mixbook);
    mixbook->Load(this);
    mixbook->show();
    // Lets the main window paint before the picture goes, so the two overlap without a gap.
    QApplication::processEvents();
    hide();
    return mixbook;
}

} // namespace app
