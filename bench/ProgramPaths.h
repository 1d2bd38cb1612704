// The program's own code paths as the benchmark times them: the main window in this process,
// on the offscreen platform, over the database in a program folder.
#pragma once

#include <QElapsedTimer>
#include <QString>
#include <vector>

namespace bench {

struct StartupTiming
{
    double windowMs = 0;  // the main window made, loaded, shown and painted
    double processMs = 0; // the same from the start of main()
    long peakKilobytes = 0;
    int listRows = 0;
};

// One start-up; meant to be the first thing a fresh process does, so that its peak memory is
// the program's after start-up.
StartupTiming MeasureStartup(const QString& programFolder, const QElapsedTimer& sinceMain);

struct PathTiming
{
    QString path;
    int listRows = 0;
    double ms = 0;
    double floorMs = -1;    // the bare engine on the same SQL; negative for none
    double oneQueryMs = -1; // the bare engine on one query that gives the same answer
    double stockMs = -1;    // the stock sqlite3 tool on the same query; negative for none
    long peakKilobytes = 0; // the process's peak memory during the path
};

// Every timed command after a start-up. Commands that write run on this folder's database.
std::vector<PathTiming> MeasurePaths(const QString& programFolder);

} // namespace bench
