// A real X session for tests that run the program itself: an Xvfb server, optionally a window
// manager on it, and the X tools run against its display, each with a time limit.
#pragma once

#include <QProcess>
#include <QSize>
#include <QString>
#include <QStringList>

namespace testing_support {

// An Xvfb server on a display it chooses itself, stopped with the test.
class XServer
{
public:
    explicit XServer(QSize screen = QSize(1024, 768));
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    // Empty when the server did not start.
    QString display() const { return m_display; }
    // Starts openbox and waits until it manages windows; false when it cannot.
    bool startWindowManager();
    // The environment of a program shown on this display.
    QProcessEnvironment environment() const;

private:
    QProcess m_server;
    QProcess m_windowManager;
    QString m_display;
};

struct ToolResult
{
    int exitCode = -1; // -1 when the tool did not run to its end
    QString output;
};

// Runs an X tool on the display and waits at most ten seconds for it.
ToolResult RunTool(const XServer& server, const QString& program, const QStringList& arguments);

// The windows that `xdotool search` finds with these arguments, as it prints their numbers.
QStringList FindWindows(const XServer& server, const QStringList& searchArguments);
// The first such window, waiting up to ten seconds for one; empty when none came.
QString WaitForWindow(const XServer& server, const QStringList& searchArguments);

// Stops a process started by a test: asks, then kills after a short wait.
void Stop(QProcess& process);

} // namespace testing_support
