// Tapster: the drink-recipe book for a home bar.
#include "app/Mixbook.h"
#include "app/Splash.h"
#include "art/Pictures.h"
#include "main/ProgramCommands.h"

#include <QApplication>
#include <QIcon>

// Starts Qt, builds the window icon from one drawing in four sizes, lets the splash screen load
// the main window and runs the event loop.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tapster"));
    QIcon icon;
    for (int size : {16, 32, 48, 64})
        icon.addPixmap(app::RenderSvg(QStringLiteral(":/resources/tapster.svg"), QSize(size, size),
                                      Qt::transparent));
    QApplication::setWindowIcon(icon);

    app::Splash splash;
    // Declared after app, so the window is destroyed before the QApplication it needs.
    const std::unique_ptr<app::Mixbook> mixbook =
        splash.Load(QApplication::applicationDirPath(), tapster::InstallCommands);
    return app.exec();
}
