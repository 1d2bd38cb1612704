// The timer over the main window.
#include "PathRunner.h"

#include "app/Globals.h"
#include "kit/OutlineList.h"
#include "main/ProgramCommands.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTimer>
#include <cstdio>
#include <stdexcept>

namespace bench {

namespace {

// From the command's start until its modal dialog is shown with its first paint done; the
// dialog is then closed, and the command ends off the clock.
double OpeningMilliseconds(const std::function<void()>& command)
{
    QElapsedTimer clock;
    double ms = -1;
    // Polls by queueing itself again with a zero timer until a visible modal dialog exists. The
    // modal dialog's own event loop runs these timers while command() is still waiting inside it.
    std::function<void()> whenShown = [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) {
            QTimer::singleShot(0, whenShown);
            return;
        }
        Settle();
        // Read before done(), so that closing the dialog and the rest of the command are not
        // counted.
        ms = clock.nsecsElapsed() / 1e6;
        dialog->done(QDialog::Rejected);
    };
    // Must be queued before command(), which does not return until the dialog is closed.
    QTimer::singleShot(0, whenShown);
    clock.start();
    command();
    Settle();
    // No measured time is negative, so -1 here means that no dialog was ever seen.
    if (ms < 0)
        throw std::runtime_error("the command opened no dialog");
    return ms;
}

} // namespace

// The commands are installed before Load(). The floor comes after it, because it is given the
// cache_size of the program's open database, so that both work with the same setting.
PathRunner::PathRunner(const QString& programFolder)
    : m_databasePath(QDir(programFolder).filePath(app::kDatabaseFile)), m_mixbook(programFolder)
{
    tapster::InstallCommands(m_mixbook);
    m_mixbook.Load();
    m_floor = std::make_unique<Floor>(
        m_databasePath, m_mixbook.m_db->OpenRecordset(QStringLiteral("PRAGMA cache_size"))
                            ->Fields(QStringLiteral("cache_size"))
                            .toInt());
    m_mixbook.show();
    Settle();
}

void PathRunner::Time(const TimedPath& timed)
{
    // For a profiler: only the paths whose names hold this text, each run once and its time
    // written out.
    const QString only = qEnvironmentVariable("TAPSTER_BENCH_ONLY");
    if (!only.isEmpty()) {
        if (!timed.path.contains(only))
            return;
        if (timed.prepare)
            timed.prepare();
        QElapsedTimer clock;
        clock.start();
        timed.command();
        Settle();
        std::fprintf(stderr, "%s: %.1f ms\n", qPrintable(timed.path), clock.nsecsElapsed() / 1e6);
        return;
    }
    PathTiming timing;
    timing.path = timed.path;
    // The peak is reset before the runs and read right after them, ahead of the floor and the
    // stock tool, so that their memory is not charged to the path.
    ResetPeakResident();
    // A command that opens a dialog brings its own clock, since timing the whole call would
    // include closing the dialog. The settle flag plays no part in that case.
    timing.ms = timed.opensDialog ? MedianOfRuns([&] { return OpeningMilliseconds(timed.command); },
                                                 timed.repeats, timed.prepare)
                                  : MedianMilliseconds(
                                        [&] {
                                            timed.command();
                                            if (timed.settle)
                                                Settle();
                                        },
                                        timed.repeats, timed.prepare);
    timing.peakKilobytes = PeakResidentKilobytes();
    timing.listRows = m_mixbook.DrinkList->ListCount();
    const QString sql = timed.storedQuery.isEmpty() ? QString() : StoredSql(timed.storedQuery);
    // A floor set on the path wins over its stored query. With neither, as for the merges, the
    // function is empty and floorMs is left as it was constructed.
    const std::function<void()> floor =
        timed.floor
            ? timed.floor
            : (sql.isEmpty() ? std::function<void()>() : m_floor->Rows(sql, timed.parameters));
    if (floor)
        timing.floorMs = MedianMilliseconds(floor, timed.repeats);
    if (timed.oneQuery)
        timing.oneQueryMs = MedianMilliseconds(timed.oneQuery, timed.repeats);
    m_floor->ReleaseMemory();
    if (timed.stock)
        timing.stockMs = timed.stock();
    else if (!sql.isEmpty())
        timing.stockMs =
            StockQueryMilliseconds(m_databasePath, WithoutWildMatch(sql, timed.parameters));
    m_timings.push_back(timing);
}

// Records -1, which no measured run can give, in place of a time.
void PathRunner::Skip(const QString& path)
{
    PathTiming timing;
    timing.path = path;
    timing.ms = -1;
    timing.listRows = m_mixbook.DrinkList->ListCount();
    m_timings.push_back(timing);
}

// An unknown name gives an empty string, which Time() treats like a path without a stored query.
QString PathRunner::StoredSql(const QString& name)
{
    auto rows = m_mixbook.m_db->OpenRecordset(
        QStringLiteral("SELECT SQL FROM StoredQueries WHERE Name = '%1'").arg(name));
    return rows->Eof() ? QString() : rows->Fields(QStringLiteral("SQL")).toText();
}

} // namespace bench
