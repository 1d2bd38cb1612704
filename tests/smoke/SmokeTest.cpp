// The real program under a real X server: it starts with the shipped database, its main
// window comes up, and Copy to Clipboard hands over the first drink.
#include "Fixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// An Xvfb server on a display it chooses itself, stopped with the test.
class XServer
{
public:
    XServer()
    {
        m_server.setProgram(QStringLiteral("Xvfb"));
        // With -displayfd 1 the server picks a free display number and writes it to its standard
        // output once it is ready. A line of "99" becomes ":99". If the server does not start or
        // write in time, the display stays empty, and the test checks for that.
        m_server.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"),
                               QStringLiteral("-screen"), QStringLiteral("0"),
                               QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                               QStringLiteral("tcp")});
        m_server.start();
        if (m_server.waitForStarted(5000) && m_server.waitForReadyRead(10000))
            m_display = u':' + QString::fromLatin1(m_server.readLine().trimmed());
    }
    ~XServer()
    {
        // Asks the server to stop and waits, so that it does not outlive the test. The test
        // declares the server before the program, so the program's process object is destroyed
        // first.
        m_server.terminate();
        m_server.waitForFinished(5000);
    }
    QString display() const { return m_display; }

private:
    QProcess m_server;
    QString m_display;
};

QString RunTool(const QString& display, const QString& program, const QStringList& arguments)
{
    // Blocks for up to ten seconds and ignores the exit code. A tool that fails or prints nothing
    // gives an empty string, which the callers' loops take as a reason to try again.
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    tool.setProcessEnvironment(environment);
    tool.start(program, arguments);
    tool.waitForFinished(10000);
    return QString::fromUtf8(tool.readAllStandardOutput());
}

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
    // QFile::copy carries the permissions over, so the copy can be executed. It does not
    // overwrite, so the target must not exist yet.
    ASSERT_TRUE(QFile::copy(QStringLiteral(TAPSTER_PROGRAM), program));
    folder.copyShippedDatabase();

    QProcess tapster;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), server.display());
    // Set explicitly, because the inherited environment may name a platform without a real
    // display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    tapster.setProcessEnvironment(environment);
    tapster.start(program, {});
    ASSERT_TRUE(tapster.waitForStarted(5000));

    QString window;
    // Up to 100 tries with a pause of 100 ms give the program at least ten seconds to show its
    // window.
    for (int attempt = 0; attempt < 100 && window.isEmpty(); ++attempt) {
        QThread::msleep(100);
        window = RunTool(server.display(), QStringLiteral("xdotool"),
                         {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                          QStringLiteral("--name"), QStringLiteral("^Tapster '96$")})
                     .trimmed();
    }
    ASSERT_FALSE(window.isEmpty()) << "the main window did not come up";
    // The tool prints one window per line; the first is used.
    window = window.section(u'\n', 0, 0);

    // The first drink of the shipped collection, as the display shows it.
    auto database = folder.open();
    auto names = database->OpenRecordset(QStringLiteral("ShowAllName"));
    const QString first = names->Fields(QStringLiteral("Name")).toText();

    QString clipboard;
    // The key press is repeated because the window may not take keys yet or the clipboard may not
    // be filled. The loop stops when the text starts with the expected name; the full layout is
    // checked afterwards.
    for (int attempt = 0; attempt < 50 && !clipboard.startsWith(first + "\r\n"); ++attempt) {
        RunTool(server.display(), QStringLiteral("xdotool"),
                {QStringLiteral("windowfocus"), QStringLiteral("--sync"), window,
                 QStringLiteral("key"), QStringLiteral("ctrl+c")});
        QThread::msleep(100);
        clipboard = RunTool(
            server.display(), QStringLiteral("xclip"),
            {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
    }
    EXPECT_TRUE(clipboard.startsWith(first + "\r\n\r\n")) << clipboard.toStdString();
    EXPECT_TRUE(clipboard.endsWith("\r\n\r\n"));
    EXPECT_GE(clipboard.count("\r\n"), 8);

    // Asks the program to end and expects it to do so within five seconds.
    tapster.terminate();
    EXPECT_TRUE(tapster.waitForFinished(5000));
}

} // namespace
