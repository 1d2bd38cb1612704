// The start-up's database message on a real desktop: under a window manager it stands above the
// start-up window and has the keyboard, the start-up window stays behind it, and Enter lets the
// program go on to its main window.
#include "Fixture.h"
#include "XSession.h"

#include <QFile>
#include <QScopeGuard>
#include <QThread>
#include <gtest/gtest.h>

using namespace testing_support;

namespace {

struct MessageCase
{
    // Also the suffix of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    QByteArray databaseFile; // what DRINKS96.MDB holds; none when empty
};

// GoogleTest finds this by the argument's namespace; without it a failure would print the struct
// as raw bytes.
void PrintTo(const MessageCase& c, std::ostream* out)
{
    *out << c.name;
}

class StartupMessageTest : public ::testing::TestWithParam<MessageCase>
{
};

// The program's windows on the screen, bottom to top, as the window manager stacks them.
QStringList StackingOrder(const XServer& server)
{
    // The window manager keeps this property, so it has to be running. The line ends like "#
    // 0x1400003, 0x1600007", and what follows the # is split at the commas.
    const QString line = RunTool(server, QStringLiteral("xprop"),
                                 {QStringLiteral("-root"), QStringLiteral("-notype"),
                                  QStringLiteral("_NET_CLIENT_LIST_STACKING")})
                             .output;
    QStringList windows;
    // xprop gives hexadecimal ids and xdotool decimal ones, so 0x1400003 becomes "20971523" and
    // the two can be compared as text.
    for (const QString& id : line.section(u'#', 1).split(u',', Qt::SkipEmptyParts))
        windows << QString::number(id.trimmed().toULongLong(nullptr, 16));
    return windows;
}

// Searches by window class and not by title, so it finds the message and the start-up window
// alike.
QStringList ProgramWindows(const XServer& server)
{
    return FindWindows(server, {QStringLiteral("--onlyvisible"), QStringLiteral("--classname"),
                                QStringLiteral("^tapster$")});
}

TEST_P(StartupMessageTest, StandsAboveTheStartupWindowWithTheKeyboard)
{
    XServer server;
    if (server.display().isEmpty())
        GTEST_SKIP() << "Xvfb did not start";
    if (!server.startWindowManager())
        GTEST_SKIP() << "openbox did not start";

    ProgramFolder folder;
    const QString program = folder.file(QStringLiteral("tapster"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TAPSTER_PROGRAM), program));
    if (!GetParam().databaseFile.isEmpty()) {
        // The file object ends with this block, which closes it and puts its bytes on the disk
        // before the program starts.
        QFile file(folder.databasePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(GetParam().databaseFile);
    }
    QProcess tapster;
    tapster.setProcessEnvironment(server.environment());
    tapster.start(program, {});
    ASSERT_TRUE(tapster.waitForStarted(5000));
    // Stops the program however the test ends, a failed ASSERT included. Being declared last, it
    // runs before the process object and the X server go away.
    const auto stop = qScopeGuard([&tapster] { Stop(tapster); });

    // The pattern is anchored at both ends, so the main window, titled "Tapster '96", can't be
    // taken for the message.
    const QString message =
        WaitForWindow(server, {QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                               QStringLiteral("^Tapster$")});
    ASSERT_FALSE(message.isEmpty()) << "no message came up";
    QStringList shown = ProgramWindows(server);
    shown.removeOne(message);
    ASSERT_EQ(shown.size(), 1) << "the start-up window stays on the screen behind the message";
    const QString splash = shown.front();
    // The size tells that the window left over is the start-up window.
    EXPECT_TRUE(
        RunTool(server, QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), splash})
            .output.contains(QStringLiteral("469x263")));

    const QStringList stacking = StackingOrder(server);
    // indexOf gives -1 for a window that is missing, so without this check a missing start-up
    // window would pass as lying below the message.
    ASSERT_TRUE(stacking.contains(splash) && stacking.contains(message))
        << stacking.join(u' ').toStdString();
    // The list runs from bottom to top, so the larger index is the window in front.
    EXPECT_GT(stacking.indexOf(message), stacking.indexOf(splash)) << "the message is hidden";
    EXPECT_EQ(RunTool(server, QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")})
                  .output.trimmed(),
              message);

    // Enter goes where the keyboard is, as a user's would.
    RunTool(server, QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")});
    const QString mainWindow =
        WaitForWindow(server, {QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                               QStringLiteral("^Tapster '96$")});
    ASSERT_FALSE(mainWindow.isEmpty()) << "the program did not go on";
    // The main window can come up before the others are gone, so they get up to 50 waits of 100
    // ms, about 5 seconds.
    for (int attempt = 0; attempt < 50 && ProgramWindows(server).size() > 1; ++attempt)
        QThread::msleep(100);
    EXPECT_EQ(ProgramWindows(server), QStringList({mainWindow}))
        << "the message and the start-up window are gone";
    EXPECT_EQ(tapster.state(), QProcess::Running);
}

// Two ways to have no usable database: no file at all, and a file of 8192 letters, which lacks the
// header SQLite expects.
INSTANTIATE_TEST_SUITE_P(Database, StartupMessageTest,
                         ::testing::Values(MessageCase{"Missing", {}},
                                           MessageCase{"NoDatabase", QByteArray(8192, 'j')}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
