// The real desktop behind the platform seam.
#include "kit/Platform.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>

namespace app {

namespace {

// Answers the Platform calls with Qt's own dialogs, the system beep and a separately started help
// viewer. Callers reach it through Platform::Current, which hands out an installed platform if
// there is one and this desktop otherwise. The dialog calls return only once the user has
// answered; starting help does not wait.
class DesktopPlatform : public Platform
{
public:
    MessageAnswer ShowMessage(QWidget* parent, const QString& text, MessageButtons buttons,
                              MessageIcon icon, const QString& title) override
    {
        QMessageBox box(parent);
        box.setWindowTitle(title.isEmpty() ? kProgramTitle : title);
        box.setText(text);
        switch (icon) {
        case MessageIcon::None:
            box.setIcon(QMessageBox::NoIcon);
            break;
        case MessageIcon::Question:
            box.setIcon(QMessageBox::Question);
            break;
        case MessageIcon::Stop:
            box.setIcon(QMessageBox::Critical);
            break;
        case MessageIcon::Exclamation:
            box.setIcon(QMessageBox::Warning);
            break;
        case MessageIcon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        }
        if (buttons == MessageButtons::YesNo) {
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            // Enter answers Yes. Escape answers No, since Qt takes a box's single No button as its
            // escape button.
            box.setDefaultButton(QMessageBox::Yes);
        } else {
            box.setStandardButtons(QMessageBox::Ok);
        }
        // Message boxes show the normal pointer even inside a long command.
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        const int answer = box.exec();
        // Takes off only the arrow pushed above, so a busy pointer set by the running command
        // shows again.
        QApplication::restoreOverrideCursor();
        if (buttons == MessageButtons::YesNo)
            return answer == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
        return MessageAnswer::Ok;
    }

    void Beep() override { QApplication::beep(); }

    QString GetOpenFileName(QWidget* parent, const QString& title, const QString& filter,
                            const QString& folder) override
    {
        return QFileDialog::getOpenFileName(parent, title, folder, filter);
    }

    QString GetSaveFileName(QWidget* parent, const QString& title, const QString& filter,
                            const QString& folder) override
    {
        return QFileDialog::getSaveFileName(parent, title, folder, filter);
    }

    QString GetSaveFileNameWithoutPrompt(QWidget* parent, const QString& title,
                                         const QString& filter, const QString& folder) override
    {
        // Turns off the dialog's own overwrite question, so a caller that asks one itself, as
        // ShopList does, does not make the user answer twice.
        return QFileDialog::getSaveFileName(parent, title, folder, filter, nullptr,
                                            QFileDialog::DontConfirmOverwrite);
    }

    void StartHelp(const QString& helpFile, int topic, bool keywordSearch) override
    {
        // The help file comes first, then at most one option. A keyword search wins over a topic,
        // and topic 0 adds nothing; topic 12 gives the file, "--topic" and "12".
        QStringList arguments{helpFile};
        if (keywordSearch)
            arguments << QStringLiteral("--search");
        else if (topic != 0)
            arguments << QStringLiteral("--topic") << QString::number(topic);
        // The viewer is looked for beside the program's own executable, whatever the working
        // directory is.
        const QString viewer =
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tapster-help"));
        QProcess::startDetached(viewer, arguments);
    }
};

// Not owned: whoever installs a platform must keep it alive until another one, or nullptr, is
// installed.
Platform* g_installed = nullptr;

} // namespace

Platform& Platform::Current()
{
    // Built on the first call and kept until the program exits. The installed pointer is read
    // afresh on each call, but a reference fetched earlier stays with the platform it came from.
    static DesktopPlatform desktop;
    return g_installed ? *g_installed : desktop;
}

void Platform::Install(Platform* platform)
{
    g_installed = platform;
}

} // namespace app
