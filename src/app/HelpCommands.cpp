// The Help menu and the F1 key of the dialogs.
#include "app/HelpCommands.h"

#include "app/AboutBox.h"
#include "app/Mixbook.h"
#include "kit/Platform.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QShortcut>

namespace app {

namespace {

// The viewer reports a missing file itself, and nothing waits for it.
void StartHelp(const Mixbook& mixbook, const QString& fileName, int topic = 0,
               bool keywordSearch = false)
{
    Platform::Current().StartHelp(HelpFilePath(mixbook, fileName), topic, keywordSearch);
}

} // namespace

QString HelpFilePath(const Mixbook& mixbook, const QString& fileName)
{
    return QDir(mixbook.ProgramFolder()).filePath(fileName);
}

void InstallHelpCommands(Mixbook& mixbook)
{
    // The handlers hold mixbook by reference. It is also the connection's context object, so Qt
    // drops the connections when it is destroyed.
    const auto connectItem = [&mixbook](const QString& item, auto command) {
        QObject::connect(mixbook.MenuItem(item), &QAction::triggered, &mixbook, command);
    };
    connectItem(QStringLiteral("HelpContents"),
                [&mixbook] { StartHelp(mixbook, kProgramHelpFile); });
    connectItem(QStringLiteral("HelpSearch"),
                [&mixbook] { StartHelp(mixbook, kProgramHelpFile, 0, true); });
    connectItem(QStringLiteral("BeerGuide"), [&mixbook] { StartHelp(mixbook, kBeerGuideFile); });
    // exec runs its own event loop, so this handler returns only once the box has closed.
    connectItem(QStringLiteral("HelpAbout"),
                [&mixbook] { mixbook.FindOrCreate<AboutBox>().exec(); });
}

void InstallHelpKey(QDialog* dialog, Mixbook& mixbook, int helpTopic)
{
    if (helpTopic == 0)
        return;
    // The dialog owns the shortcut, and by default it fires only while that dialog's window is
    // active. The topic is captured by value because the parameter is gone when the key is
    // pressed; mixbook is held by reference and must outlive the dialog.
    auto* key = new QShortcut(QKeySequence(Qt::Key_F1), dialog);
    QObject::connect(key, &QShortcut::activated, dialog,
                     [&mixbook, helpTopic] { StartHelp(mixbook, kProgramHelpFile, helpTopic); });
}

} // namespace app
