// The timer over the main window.
#include "PathRunner.h"

#include "app/Globals.h"
#include "kit/OutlineList.h"
#include "main/ProgramCommands.h"

#include <QDir>

namespace bench {

PathRunner::PathRunner(const QString& programFolder)
    : m_databasePath(QDir(programFolder).filePath(app::kDatabaseFile)), m_mixbook(programFolder)
{
    tapster::InstallCommands(m_mixbook);
    m_mixbook.Load();
    m_mixbook.show();
    Settle();
}

void PathRunner::Time(const TimedPath& timed)
{
    // For a profiler: only the paths whose names hold this text, each run once.
    const QString only = qEnvironmentVariable("TAPSTER_BENCH_ONLY");
    if (!only.isEmpty()) {
        if (!timed.path.contains(only))
            return;
        if (timed.prepare)
            timed.prepare();
        timed.command();
        Settle();
        return;
    }
    PathTiming timing;
    timing.path = timed.path;
    timing.ms = MedianMilliseconds(
        [&] {
            timed.command();
            if (timed.settle)
                Settle();
        },
        timed.repeats, timed.prepare);
    timing.listRows = m_mixbook.DrinkList->ListCount();
    if (!timed.storedQuery.isEmpty())
        timing.stockMs = StockQueryMilliseconds(
            m_databasePath, WithoutWildMatch(StoredSql(timed.storedQuery), timed.parameters));
    m_timings.push_back(timing);
}

void PathRunner::Skip(const QString& path)
{
    PathTiming timing;
    timing.path = path;
    timing.ms = -1;
    timing.listRows = m_mixbook.DrinkList->ListCount();
    m_timings.push_back(timing);
}

QString PathRunner::StoredSql(const QString& name)
{
    auto rows = m_mixbook.m_db->OpenRecordset(
        QStringLiteral("SELECT SQL FROM StoredQueries WHERE Name = '%1'").arg(name));
    return rows->Eof() ? QString() : rows->Fields(QStringLiteral("SQL")).toText();
}

} // namespace bench
