// tapster-help: the help viewer that Tapster starts beside itself, as
// "tapster-help FILE [--topic NUMBER | --search]".
#include "art/Pictures.h"
#include "help/HelpViewer.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(help::kViewerTitle);
    QApplication::setWindowIcon(QIcon(
        app::RenderSvg(QStringLiteral(":/resources/tapster.svg"), QSize(64, 64), Qt::transparent)));
    const std::unique_ptr<help::HelpViewer> viewer = help::OpenViewer(app.arguments().mid(1));
    if (!viewer)
        return 1;
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
    return app.exec();
}
