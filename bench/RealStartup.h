// The real program's start-up as the user waits for it: tapster started on an X display (Xvfb)
// and timed from exec until its window shows the first drink, with the process's peak memory.
#pragma once

#include <QString>
#include <vector>

namespace bench {

struct RealStartupTiming
{
    std::vector<double> ms;
    std::vector<double> peakMegabytes;
    double coldMs = -1; // one more start with the database file out of the page cache
};

// Runs in a process of its own connected to the X display: one start-up off the clock, which
// paints the frame the timed ones wait for, then runs timed start-ups of program, each on a copy
// of it in programFolder (the program finds its database beside itself).
RealStartupTiming MeasureRealStartups(const QString& program, const QString& programFolder,
                                      int runs);

} // namespace bench
