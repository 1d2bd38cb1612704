// The X session of the tests that run the real program.
#include "XSession.h"

#include <QThread>

namespace testing_support {

// Starts Xvfb and, on request, openbox, and runs X tools as short-lived processes against that
// server. The display name read here is the state the rest depends on: environment() passes it to
// the window manager and to the tools. Waits have time limits, so a missing program shows up as a
// false, empty or -1 result instead of a hang.
XServer::XServer(QSize screen)
{
    m_server.setProgram(QStringLiteral("Xvfb"));
    m_server.setStandardErrorFile(QProcess::nullDevice());
    // -displayfd: the server picks a free display and writes its number once it accepts clients.
    m_server.setArguments(
        {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
         QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()),
         QStringLiteral("-br"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    m_server.start();
    // Waiting for the number is also the wait for readiness. A reply of "42" becomes ":42"; after
    // a timeout m_display stays empty.
    if (m_server.waitForStarted(5000) && m_server.waitForReadyRead(10000))
        m_display = u':' + QString::fromLatin1(m_server.readLine().trimmed());
}

XServer::~XServer()
{
    // The window manager is a client of the server, so it goes first, while its display still
    // exists.
    Stop(m_windowManager);
    Stop(m_server);
}

QProcessEnvironment XServer::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return environment;
}

bool XServer::startWindowManager()
{
    if (m_display.isEmpty())
        return false;
    m_windowManager.setProcessEnvironment(environment());
    m_windowManager.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_windowManager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    if (!m_windowManager.waitForStarted(5000))
        return false;
    // The desktop count is there once the manager has taken over the screen.
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (RunTool(*this, QStringLiteral("xdotool"), {QStringLiteral("get_num_desktops")})
                .exitCode == 0)
            return true;
        // A manager that has exited will not answer any more, so the remaining attempts are
        // skipped.
        if (m_windowManager.state() != QProcess::Running)
            return false;
        QThread::msleep(100);
    }
    return false;
}

ToolResult RunTool(const XServer& server, const QString& program, const QStringList& arguments)
{
    QProcess tool;
    tool.setProcessEnvironment(server.environment());
    tool.start(program, arguments);
    ToolResult result;
    // This wait also fails for a tool that could not start. Stop then returns at once, and the
    // result keeps its -1 and empty output.
    if (!tool.waitForFinished(10000)) {
        Stop(tool);
        return result;
    }
    // A crashed tool keeps -1, but what it printed is still returned.
    if (tool.exitStatus() == QProcess::NormalExit)
        result.exitCode = tool.exitCode();
    result.output = QString::fromUtf8(tool.readAllStandardOutput());
    return result;
}

QStringList FindWindows(const XServer& server, const QStringList& searchArguments)
{
    // A search that fails without output looks the same as one without a match: an empty list.
    return RunTool(server, QStringLiteral("xdotool"),
                   QStringList{QStringLiteral("search")} + searchArguments)
        .output.split(u'\n', Qt::SkipEmptyParts);
}

QString WaitForWindow(const XServer& server, const QStringList& searchArguments)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QStringList windows = FindWindows(server, searchArguments);
        if (!windows.isEmpty())
            return windows.front();
        QThread::msleep(100);
    }
    return QString();
}

void Stop(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(3000);
    }
}

} // namespace testing_support
