// Timing helpers of the benchmark: medians of repeated runs, events let run after each, and the
// process's peak memory.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <functional>
#include <vector>

namespace bench {

// Lets the posted work of a command (the list's layout, repaints) run, as the event loop would
// right after the command returns, so that it is counted with the command.
inline void Settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

inline double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct Repeats
{
    int minRuns = 5;
    int maxRuns = 200;
    double minTotalMs = 400; // keeps going until this much time was measured
};

// The median of the milliseconds that timedRun() gives, after one unmeasured warm-up run.
// prepare() runs before each run, outside the clock. A run of seconds is taken three times.
inline double MedianOfRuns(const std::function<double()>& timedRun, Repeats repeats = {},
                           const std::function<void()>& prepare = {})
{
    if (prepare)
        prepare();
    if (timedRun() > 2000)
        repeats.minRuns = std::min(repeats.minRuns, 3);
    std::vector<double> times;
    double total = 0;
    while (static_cast<int>(times.size()) < repeats.maxRuns &&
           (static_cast<int>(times.size()) < repeats.minRuns || total < repeats.minTotalMs)) {
        if (prepare)
            prepare();
        times.push_back(timedRun());
        total += times.back();
    }
    return Median(times);
}

// The median time of run() in milliseconds, as MedianOfRuns.
inline double MedianMilliseconds(const std::function<void()>& run, Repeats repeats = {},
                                 const std::function<void()>& prepare = {})
{
    return MedianOfRuns(
        [&run] {
            QElapsedTimer clock;
            clock.start();
            run();
            return clock.nsecsElapsed() / 1e6;
        },
        repeats, prepare);
}

// VmHWM (the peak resident memory) in kilobytes of process pid, 0 for this one; 0 where /proc
// has none.
long PeakResidentKilobytes(qint64 pid = 0);
// Sets VmHWM back to the memory now resident, so that the next reading is the peak since.
void ResetPeakResident();

} // namespace bench
