// The child process behind RunWithFileSizeLimit.
#include "FileSizeLimit.h"

#include <QByteArray>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

namespace {

// The longest wait for each poll, not for the whole run. As the child writes only after its work
// is done, it mostly limits the work itself.
constexpr int kChildTimeoutMs = 30000;

[[noreturn]] void RunChild(int output, long bytes, const std::function<QString()>& work)
{
    // Set before the limit, so that no write can meet the limit while the signal still kills the
    // process.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
    QByteArray result =
        setrlimit(RLIMIT_FSIZE, &limit) == 0 ? work().toUtf8() : QByteArray("child: no limit");
    const char* data = result.constData();
    qsizetype left = result.size();
    // A write to a pipe may take only part of the data, so it goes on from where the last one
    // stopped. The size limit covers files and not the pipe.
    while (left > 0) {
        const ssize_t written = ::write(output, data, static_cast<size_t>(left));
        if (written <= 0)
            _exit(2);
        data += written;
        left -= written;
    }
    // No destructor or exit handler of the test's process may run here.
    _exit(0);
}

} // namespace

QString RunWithFileSizeLimit(long bytes, const std::function<QString()>& work)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return QStringLiteral("child: no pipe");
    const pid_t child = ::fork();
    // RunChild never returns, so the child can't run on into the parent's code below.
    if (child == 0) {
        ::close(pipeEnds[0]);
        RunChild(pipeEnds[1], bytes, work);
    }
    ::close(pipeEnds[1]);
    QByteArray result;
    bool timedOut = false;
    // The parent has closed its own writing end, so read returns 0 once the child is gone, and
    // that ends the loop. A failed fork gives -1 and skips it.
    while (child > 0) {
        pollfd ready{pipeEnds[0], POLLIN, 0};
        const int polled = ::poll(&ready, 1, kChildTimeoutMs);
        // A signal can interrupt poll without anything being wrong, so the wait starts again.
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled <= 0) {
            timedOut = true;
            break;
        }
        char chunk[4096];
        const ssize_t got = ::read(pipeEnds[0], chunk, sizeof chunk);
        if (got <= 0)
            break;
        result.append(chunk, got);
    }
    ::close(pipeEnds[0]);
    if (child < 0)
        return QStringLiteral("child: no fork");
    // Has to come before waitpid, which would otherwise wait for a child that hangs.
    if (timedOut)
        ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // This is the raw wait status and not the exit code: on Linux an exit with 2 shows as 512.
    if (timedOut || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QStringLiteral("child: ended badly (status %1)").arg(status);
    return QString::fromUtf8(result);
}

QString FileTooLargeText()
{
    return QString::fromLocal8Bit(std::strerror(EFBIG));
}

} // namespace testing_support
