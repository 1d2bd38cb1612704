// The real start-up: the program's window on the X display is grabbed again and again until it
// shows the frame that a settled start-up painted.
#include "RealStartup.h"

#include "Measure.h"
#include "app/Mixbook.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QThread>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace bench {

namespace {

QImage Grab(const QRect& area)
{
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The part of the screen that is not its black background.
QRect Drawn(const QImage& screen)
{
    QRect drawn;
    for (int y = 0; y < screen.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(screen.constScanLine(y));
        for (int x = 0; x < screen.width(); ++x) {
            if (qRed(line[x]) | qGreen(line[x]) | qBlue(line[x]))
                drawn |= QRect(x, y, 1, 1);
        }
    }
    return drawn;
}

// A text box's blinking caret may differ; a window not yet painted differs in thousands.
bool SameFrame(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return false;
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* lineA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* lineB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (lineA[x] != lineB[x] && ++differing > 64)
                return false;
        }
    }
    return true;
}

// The program as a file in the folder, so that it finds the database there: a hard link where
// the file system allows one, else a copy.
QString PlaceProgram(const QString& program, const QString& folder)
{
    const QString placed = QDir(folder).filePath(QStringLiteral("tapster"));
    QFile::remove(placed);
    if (::link(QFile::encodeName(program).constData(), QFile::encodeName(placed).constData()) !=
            0 &&
        !QFile::copy(program, placed))
        throw std::runtime_error("cannot place the program in " + folder.toStdString());
    return placed;
}

class Run
{
public:
    explicit Run(const QString& program)
    {
        m_clock.start();
        m_process.setProcessChannelMode(QProcess::ForwardedChannels);
        m_process.start(program, {});
        if (!m_process.waitForStarted())
            throw std::runtime_error("cannot start " + program.toStdString());
    }
    ~Run()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    // Milliseconds from exec until area shows frame, or the settled frame itself when frame is
    // null (the screen unchanged for a second).
    double WaitFor(const QRect& area, QImage& frame)
    {
        const bool settle = frame.isNull();
        QImage last;
        QElapsedTimer unchanged;
        for (;;) {
            if (m_process.state() != QProcess::Running)
                throw std::runtime_error("the program ended during its start-up");
            if (m_clock.elapsed() > 60000)
                throw std::runtime_error("the program's window never showed its first drink");
            QImage now = Grab(area);
            const double ms = m_clock.nsecsElapsed() / 1e6;
            if (!settle) {
                if (SameFrame(now, frame))
                    return ms;
                // A pause between grabs, so that the X server serves the program meanwhile.
                QThread::usleep(2000);
                continue;
            }
            if (last.isNull() || now != last) {
                last = now;
                unchanged.start();
            } else if (unchanged.elapsed() > 1000 && !Drawn(now).isEmpty()) {
                frame = now;
                return ms;
            }
            QThread::msleep(20);
        }
    }
    long PeakKilobytes() const { return PeakResidentKilobytes(m_process.processId()); }

private:
    QElapsedTimer m_clock;
    QProcess m_process;
};

void DropFromPageCache(const QString& path)
{
    const int file = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (file < 0)
        return;
    ::fdatasync(file);
    ::posix_fadvise(file, 0, 0, POSIX_FADV_DONTNEED);
    ::close(file);
}

} // namespace

RealStartupTiming MeasureRealStartups(const QString& program, const QString& programFolder,
                                      int runs)
{
    const QString placed = PlaceProgram(program, programFolder);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QImage settled;
    QRect area;
    {
        Run first(placed);
        first.WaitFor(screen, settled);
        area = Drawn(settled);
        settled = settled.copy(area);
    }
    RealStartupTiming timing;
    auto timed = [&] {
        QThread::msleep(200); // the last window gone from the screen
        Run run(placed);
        const double ms = run.WaitFor(area, settled);
        timing.peakMegabytes.push_back(run.PeakKilobytes() / 1024.0);
        return ms;
    };
    for (int i = 0; i < runs; ++i)
        timing.ms.push_back(timed());
    DropFromPageCache(QDir(programFolder).filePath(app::kDatabaseFile));
    timing.coldMs = timed();
    timing.peakMegabytes.pop_back();
    return timing;
}

} // namespace bench
