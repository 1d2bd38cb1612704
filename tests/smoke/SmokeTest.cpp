// The real program under a real X server: it starts with the shipped database, its main
// window comes up, and Copy to Clipboard hands over the first drink.
#include "Fixture.h"
#include "XSession.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>

using namespace testing_support;

namespace {

TEST(Smoke, TheProgramStartsWithTheShippedDatabaseAndShowsTheFirstDrink)
{
    for (const char* tool : {"Xvfb", "xdotool", "xclip"})
        ASSERT_FALSE(QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            << tool << " is missing: tools/dev.sh installs it";
    XServer server;
    ASSERT_FALSE(server.display().isEmpty()) << "Xvfb did not start";

    // A program folder of its own: the executable with a copy of the shipped database.
    ProgramFolder folder;
    const QString program = folder.file(QStringLiteral("tapster"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TAPSTER_PROGRAM), program));
    folder.copyShippedDatabase();

    QProcess tapster;
    tapster.setProcessEnvironment(server.environment());
    tapster.start(program, {});
    ASSERT_TRUE(tapster.waitForStarted(5000));

    const QString window =
        WaitForWindow(server, {QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                               QStringLiteral("^Tapster '96$")});
    ASSERT_FALSE(window.isEmpty()) << "the main window did not come up";

    // The first drink of the shipped collection, as the display shows it.
    auto database = folder.open();
    auto names = database->OpenRecordset(QStringLiteral("ShowAllName"));
    const QString first = names->Fields(QStringLiteral("Name")).toText();

    QString clipboard;
    for (int attempt = 0; attempt < 50 && !clipboard.startsWith(first + "\r\n"); ++attempt) {
        RunTool(server, QStringLiteral("xdotool"),
                {QStringLiteral("windowfocus"), QStringLiteral("--sync"), window,
                 QStringLiteral("key"), QStringLiteral("ctrl+c")});
        QThread::msleep(100);
        clipboard = RunTool(server, QStringLiteral("xclip"),
                            {QStringLiteral("-o"), QStringLiteral("-selection"),
                             QStringLiteral("clipboard")})
                        .output;
    }
    EXPECT_TRUE(clipboard.startsWith(first + "\r\n\r\n")) << clipboard.toStdString();
    EXPECT_TRUE(clipboard.endsWith("\r\n\r\n"));
    EXPECT_GE(clipboard.count("\r\n"), 8);

    tapster.terminate();
    EXPECT_TRUE(tapster.waitForFinished(5000));
}

} // namespace
