// tapster_bench: times the program's real paths on generated collections (1,000, 10,000 and
// 100,000 drinks unless told other sizes) beside the bare engine's floor, and prints one table
// with a summary written from it. Each size runs in fresh processes of this same program
// (start-ups one per process, so that each peak memory is a start-up's own).
#include "Generator.h"
#include "Measure.h"
#include "ProgramPaths.h"
#include "RealStartup.h"
#include "XSession.h"
#include "db/Engine.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QThread>
#include <cmath>
#include <cstdio>
#include <map>
#include <sqlite3.h>

namespace {

// Times the program in two roles. As the parent it writes or reuses a collection for each size,
// starts itself again with a mode argument for the measurements, and reads the tab-separated lines
// those children print. It then turns the results into rows, judges each row by goals chosen from
// the wording of its title, and prints a Markdown table and a summary. Titles therefore tie rows,
// goals and summary together, and a figure of -1 means not measured throughout. The sizes must
// stay sorted ascending, because the last one is taken as the largest.
const QString kStartupMode = QStringLiteral("--startup");
const QString kPathsMode = QStringLiteral("--paths");
const QString kRealStartupMode = QStringLiteral("--real-startup");

// Does one measurement and prints it for the parent. The first field of each line is a tag, by
// which MeasureSize finds its lines among anything else on standard output. The order of the
// fields is a contract with MeasureSize, so change both together.
int RunChild(const QStringList& arguments, int argc, char** argv, const QElapsedTimer& sinceMain)
{
    // Set before QApplication is made, which reads the variable as it picks its platform. A value
    // already present wins, and that is how the xcb set by RunSelf for the real start-up gets
    // through.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString mode = arguments.at(1);
    const QString folder = arguments.at(2);
    if (mode == kStartupMode) {
        const bench::StartupTiming timing = bench::MeasureStartup(folder, sinceMain);
        std::printf("startup\t%f\t%f\t%ld\t%d\n", timing.windowMs, timing.processMs,
                    timing.peakKilobytes, timing.listRows);
        return 0;
    }
    if (mode == kRealStartupMode) {
        // This mode takes a third argument, the number of starts. One child makes them all, while
        // the in-process start-up gets a child for each.
        const bench::RealStartupTiming timing = bench::MeasureRealStartups(
            QStringLiteral(TAPSTER_PROGRAM), folder, arguments.at(3).toInt());
        for (size_t i = 0; i < timing.ms.size(); ++i)
            std::printf("real\t%f\t%f\n", timing.ms[i], timing.peakMegabytes[i]);
        std::printf("cold\t%f\n", timing.coldMs);
        return 0;
    }
    // No test for kPathsMode is needed, since main lets just three modes in and the other two have
    // returned by now. A tab inside a path's title would shift the fields after it.
    for (const bench::PathTiming& timing : bench::MeasurePaths(folder))
        std::printf("path\t%s\t%d\t%f\t%f\t%f\t%f\t%ld\n", qPrintable(timing.path), timing.listRows,
                    timing.ms, timing.floorMs, timing.oneQueryMs, timing.stockMs,
                    timing.peakKilobytes);
    return 0;
}

// What the children reported for one size. The start-up vectors hold one entry per start and are
// reduced to medians in Rows; they stay empty when a measurement did not run.
struct SizeResult
{
    std::vector<double> startupWindow, startupProcess;
    std::vector<double> peakMegabytes;
    std::vector<double> realStartup, realPeakMegabytes;
    double realColdMs = -1;
    std::vector<bench::PathTiming> paths;
};

// A fresh program folder holding a copy of the collection, so that writes never reach it.
QString FreshFolder(const QString& workDir, const QString& collection)
{
    const QString folder = QDir(workDir).filePath(QStringLiteral("program"));
    // The folder has the same name each time, so what the previous child left in it is removed
    // first. The collections lie beside it in workDir and are not touched.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    if (!QFile::copy(collection, QDir(folder).filePath(QStringLiteral("DRINKS96.MDB"))))
        throw std::runtime_error("cannot copy " + collection.toStdString());
    return folder;
}

// A child process of this program in one of its modes; display, when not empty, is the X
// display it works on instead of the offscreen platform.
QList<QByteArray> RunSelf(const QStringList& arguments, const QString& display = {})
{
    // Returns the child's standard output split into lines. The text ends with a line break, so
    // the last entry is empty; the readers skip it because its first field matches no tag. Needs
    // an application object in this process, for applicationFilePath.
    QProcess child;
    // The child's messages go straight to this process's standard error, which leaves the captured
    // output to the measurements.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Qt wants a runtime folder of the user's own; without one it says so in every process.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!environment.contains(QStringLiteral("XDG_RUNTIME_DIR"))) {
        // The second argument is the program folder, so this directory lands beside it in workDir
        // and survives FreshFolder's clearing. The permissions are cut down to the owner because
        // Qt checks for that.
        const QString runtime = QDir(arguments.at(1)).filePath(QStringLiteral("../runtime"));
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QDir(runtime).absolutePath());
    }
    if (!display.isEmpty()) {
        environment.insert(QStringLiteral("DISPLAY"), display);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    }
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    // Waits without a time limit, as a large collection may take long. A crash, a nonzero exit
    // code and a failure to start all end the whole run through this exception, which RunAll
    // catches.
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit ||
        child.exitCode() != 0)
        throw std::runtime_error("the measuring process failed: " +
                                 arguments.front().toStdString());
    return child.readAllStandardOutput().split('\n');
}

SizeResult MeasureSize(const QString& workDir, const QString& collection, int startups,
                       const QString& display)
{
    SizeResult result;
    // Each start gets a fresh copy of the collection and a process of its own, so nothing that one
    // start writes or keeps in memory reaches the next.
    for (int i = 0; i < startups; ++i) {
        for (const QByteArray& line : RunSelf({kStartupMode, FreshFolder(workDir, collection)})) {
            const QList<QByteArray> fields = line.split('\t');
            // value(0) is used because it gives an empty result where an index could be out of
            // range. Indexing is allowed only after the size check below has passed.
            if (fields.value(0) != "startup" || fields.size() < 4)
                continue;
            result.startupWindow.push_back(fields[1].toDouble());
            result.startupProcess.push_back(fields[2].toDouble());
            // The child reports kilobytes; 153600 becomes 150 MB here, the unit of the limits in
            // ChecksOf.
            result.peakMegabytes.push_back(fields[3].toDouble() / 1024);
        }
    }
    // Without an X display this part is skipped, leaving the vectors empty and realColdMs at -1,
    // which the table shows as a dash.
    if (!display.isEmpty()) {
        for (const QByteArray& line : RunSelf(
                 {kRealStartupMode, FreshFolder(workDir, collection), QString::number(startups)},
                 display)) {
            const QList<QByteArray> fields = line.split('\t');
            if (fields.value(0) == "real" && fields.size() >= 3) {
                result.realStartup.push_back(fields[1].toDouble());
                result.realPeakMegabytes.push_back(fields[2].toDouble());
            } else if (fields.value(0) == "cold" && fields.size() >= 2) {
                result.realColdMs = fields[1].toDouble();
            }
        }
    }
    // All paths are timed in one child, so a path's peak memory comes from a process that also ran
    // other paths, unlike the start-up peaks.
    for (const QByteArray& line : RunSelf({kPathsMode, FreshFolder(workDir, collection)})) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.value(0) != "path" || fields.size() < 8)
            continue;
        bench::PathTiming timing;
        timing.path = QString::fromUtf8(fields[1]);
        timing.listRows = fields[2].toInt();
        timing.ms = fields[3].toDouble();
        timing.floorMs = fields[4].toDouble();
        timing.oneQueryMs = fields[5].toDouble();
        timing.stockMs = fields[6].toDouble();
        timing.peakKilobytes = fields[7].toLong();
        result.paths.push_back(timing);
    }
    return result;
}

// A collection is written again when the schema, the queries or the starter drinks changed.
bool UpToDate(const QString& collection, const QString& dataDir)
{
    const QFileInfo file(collection);
    if (!file.exists())
        return false;
    // Looks at the files directly in dataDir, not in its subfolders. One file strictly newer than
    // the collection is enough to have it written again; an equal time counts as up to date.
    for (const QFileInfo& source : QDir(dataDir).entryInfoList(QDir::Files)) {
        if (source.lastModified() > file.lastModified())
            return false;
    }
    return true;
}

QString WithCommas(qint64 n)
{
    // The English locale is named so that the grouping is the same on any machine: 100000 becomes
    // "100,000".
    return QLocale(QLocale::English).toString(n);
}

// "100k", "1M": the sizes as the targets name them.
QString Short(int size)
{
    // A size is shortened only when nothing is lost: 1000000 gives "1M", 1500000 is no whole
    // number of millions and gives "1500k", and 1500 stays "1500".
    if (size >= 1000000 && size % 1000000 == 0)
        return QStringLiteral("%1M").arg(size / 1000000);
    if (size >= 1000 && size % 1000 == 0)
        return QStringLiteral("%1k").arg(size / 1000);
    return QString::number(size);
}

// What a collection holds, for the table's heading.
QString CollectionFacts(const QString& collection)
{
    auto database = db::OpenDatabase(collection, true);
    auto count = [&](const char* table) {
        return WithCommas(
            database->OpenRecordset(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(table))
                ->Fields(QStringLiteral("n"))
                .toInt());
    };
    // The call with three arguments fills %1 to %3 in one go, which leaves %4 for the file's size
    // in units of 1048576 bytes.
    return QStringLiteral("%1 drinks, %2 ingredients, %3 lines, %4 MB")
        .arg(count("Drinks"), count("Ingredients"), count("DrinkRel"))
        .arg(QFileInfo(collection).size() / 1048576.0, 0, 'f', 1);
}

QString Milliseconds(double ms)
{
    // Short times keep three decimals so that goals of about 1 ms can be read from the table: 0.8
    // gives "0.800", 12.34 gives "12.3".
    return ms < 10 ? QString::number(ms, 'f', 3) : QString::number(ms, 'f', 1);
}

QString Ratio(double ms, double floorMs)
{
    // The guard covers both a yardstick that was not measured (-1) and one of zero, which cannot
    // be divided by. 15 ms over 10 ms gives "1.50x".
    return floorMs > 0 ? QStringLiteral("%1x").arg(ms / floorMs, 0, 'f', 2) : QStringLiteral("-");
}

QString CpuName()
{
    QFile info(QStringLiteral("/proc/cpuinfo"));
    if (info.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : info.readAll().split('\n')) {
            // The first such line is enough, as the file repeats it for each logical processor.
            // Where there is none, the architecture's name stands in.
            if (line.startsWith("model name"))
                return QString::fromUtf8(line.mid(line.indexOf(':') + 1).trimmed());
        }
    }
    return QSysInfo::currentCpuArchitecture();
}

// One row's figures at one size, as the targets read them.
struct Figures
{
    // -1 rather than 0 marks a missing figure, because 0 would pass any upper limit. Rows fills
    // this struct by position, so the order of the members matters.
    double ms = -1;
    double floorMs = -1;
    double oneQueryMs = -1;
    double stockMs = -1;
    double peakMegabytes = -1;
};

enum class Measure { Ms, FloorRatio, OneQueryRatio, StockRatio, PeakMegabytes };

// A goal: the figure at or below limit at each of sizes.
struct Check
{
    Measure measure;
    double limit;
    std::vector<int> sizes;
};

// Goals exist at these sizes only. A default run stops at 100,000, so goals at 1,000,000 are
// judged only when --sizes asks for that size.
const std::vector<int> kTargetSizes{100000, 1000000};

// Picks a row's goals from its title, and the first match wins. A title that is reworded without
// changing the text here falls to another branch or loses its goals without any error, so the two
// must be kept in step.
std::vector<Check> ChecksOf(const QString& path)
{
    std::vector<Check> checks;
    auto starts = [&](const char* text) { return path.startsWith(QLatin1String(text)); };
    // The colon keeps out the row for the cold start, whose title has a comma at this place and
    // which has no goal.
    if (starts("Start-up, the real program:"))
        checks = {{Measure::Ms, 100, {100000}}, {Measure::Ms, 400, {1000000}}};
    else if (starts("Peak memory after start-up"))
        checks = {{Measure::PeakMegabytes, 150, {1000000}}};
    else if (path.contains(QLatin1String(" opened")))
        checks = {{Measure::Ms, 50, {100000}}, {Measure::Ms, 300, {1000000}}};
    else if (starts("Editor OK") || starts("Edit > Delete"))
        checks = {{Measure::Ms, 20, kTargetSizes}};
    else if (starts("Lists > Liquor Cabinet: OK"))
        checks = {{Measure::Ms, 300, {100000}}, {Measure::FloorRatio, 1.2, kTargetSizes}};
    else if (starts("File > Export: the three CSV"))
        checks = {{Measure::StockRatio, 1.0, kTargetSizes}};
    else if (starts("File > Export: the drink listing"))
        checks = {{Measure::OneQueryRatio, 1.2, kTargetSizes}};
    else if (starts("ShowDrink's lookup"))
        checks = {{Measure::Ms, 1, kTargetSizes}, {Measure::FloorRatio, 1.5, kTargetSizes}};
    else if (starts("ShowDrink"))
        checks = {{Measure::Ms, 1, kTargetSizes}};
    else if (starts("View >") || starts("Search"))
        checks = {{Measure::FloorRatio, 1.5, kTargetSizes}};
    // Added to whatever was chosen above, so a timed path without a goal of its own still has its
    // memory checked at 1,000,000 drinks. Start-up rows carry no peak and the peak rows have their
    // own limit.
    if (!starts("Start-up") && !starts("Peak memory"))
        checks.push_back({Measure::PeakMegabytes, 250, {1000000}});
    return checks;
}

// Gives for example "≤ 1.2x floor at 100k, 1M". Judge calls it with a single size to name one
// miss.
QString CheckText(const Check& check)
{
    QStringList sizes;
    for (int size : check.sizes)
        sizes << Short(size);
    const QString at = QStringLiteral(" at ") + sizes.join(QStringLiteral(", "));
    switch (check.measure) {
    case Measure::Ms:
        return QStringLiteral("≤ %1 ms").arg(check.limit) + at;
    case Measure::FloorRatio:
        return QStringLiteral("≤ %1x floor").arg(check.limit) + at;
    case Measure::OneQueryRatio:
        return QStringLiteral("≤ %1x one query").arg(check.limit) + at;
    case Measure::StockRatio:
        return QStringLiteral("≤ %1x sqlite3").arg(check.limit) + at;
    case Measure::PeakMegabytes:
        return QStringLiteral("peak ≤ %1 MB").arg(check.limit) + at;
    }
    return {};
}

// The figure a check reads, negative where the run has none.
double Read(const Check& check, const Figures& figures)
{
    // Needs both a positive base and a measured time; otherwise the result is -1 and Judge leaves
    // the check out. With 15 ms over a floor of 10 ms it gives 1.5, which just meets a limit of
    // 1.5.
    auto ratio = [&](double base) { return base > 0 && figures.ms >= 0 ? figures.ms / base : -1; };
    switch (check.measure) {
    case Measure::Ms:
        return figures.ms;
    case Measure::FloorRatio:
        return ratio(figures.floorMs);
    case Measure::OneQueryRatio:
        return ratio(figures.oneQueryMs);
    case Measure::StockRatio:
        return ratio(figures.stockMs);
    case Measure::PeakMegabytes:
        return figures.peakMegabytes;
    }
    return -1;
}

struct Verdict
{
    int met = 0;
    int missed = 0;
    QString text; // for the met column
};

// Counts each pair of check and size on its own, so one check at two sizes can add one to met and
// one to missed. A figure equal to the limit is met.
Verdict Judge(const std::vector<Check>& checks, const std::map<int, Figures>& bySize)
{
    Verdict verdict;
    QStringList misses;
    for (const Check& check : checks) {
        for (int size : check.sizes) {
            const auto found = bySize.find(size);
            const double figure = found == bySize.end() ? -1 : Read(check, found->second);
            // A size that was not run, or a figure that was not taken, counts neither as met nor
            // as missed.
            if (figure < 0)
                continue;
            if (figure <= check.limit) {
                ++verdict.met;
            } else {
                ++verdict.missed;
                // A copy of the check with just the failing size, so that the cell reads "**no**:
                // ≤ 1.2x floor at 1M" even if the goal names 100k too.
                misses << CheckText(Check{check.measure, check.limit, {size}});
            }
        }
    }
    // Nothing was judged: a row without goals gets an empty cell, one whose goals lie at sizes
    // outside this run says so. "yes" below speaks for the measured sizes only.
    if (verdict.met + verdict.missed == 0)
        verdict.text = checks.empty() ? QStringLiteral("") : QStringLiteral("not measured");
    else
        verdict.text = verdict.missed
                           ? QStringLiteral("**no**: ") + misses.join(QStringLiteral("; "))
                           : QStringLiteral("yes");
    return verdict;
}

// A row of the table: a figure at each size, and the text for its cells.
struct Row
{
    explicit Row(QString name, bool megabytes = false) : path(std::move(name)), memory(megabytes) {}
    QString path;
    bool memory; // its cells are megabytes, not milliseconds
    std::map<int, Figures> bySize;
    // Taken from the largest size; -1 for the start-up and peak rows, which leaves their cell in
    // the rows column empty.
    int listRows = -1;
};

// An empty cell means that the row has no entry at this size, a dash that the entry lacks its
// figure. A timed row gives for example "12.3 (1.23x)", the part in brackets being the time over
// the floor's.
QString Cell(const Row& row, int size)
{
    const auto found = row.bySize.find(size);
    if (found == row.bySize.end())
        return {};
    const Figures& figures = found->second;
    if (row.memory)
        return figures.peakMegabytes < 0 ? QStringLiteral("-")
                                         : QString::number(figures.peakMegabytes, 'f', 1);
    if (figures.ms < 0)
        return QStringLiteral("-");
    QString cell = Milliseconds(figures.ms);
    if (figures.floorMs > 0)
        cell += QStringLiteral(" (%1)").arg(Ratio(figures.ms, figures.floorMs));
    return cell;
}

// A yardstick's time at the largest size, with the row's time over it.
QString Beside(const Figures& figures, double yardstickMs)
{
    // Covers the paths that have no such yardstick; their cell stays empty instead of showing a
    // dash.
    if (yardstickMs < 0)
        return {};
    return Milliseconds(yardstickMs) + QStringLiteral(" (%1)").arg(Ratio(figures.ms, yardstickMs));
}

// Turns the results per size into one row per path with figures per size. The start-up and peak
// rows come first with fixed titles, then the timed paths in the order the child reported them.
std::vector<Row> Rows(const std::vector<int>& sizes, const std::map<int, SizeResult>& results)
{
    // An empty list is kept away from bench::Median and gives the -1 that the other functions read
    // as not measured.
    auto median = [](const std::vector<double>& values) {
        return values.empty() ? -1.0 : bench::Median(values);
    };
    Row real{QStringLiteral("Start-up, the real program: exec until its first drink is painted "
                            "under Xvfb (ms)")};
    Row cold{QStringLiteral("Start-up, the real program, its database out of the page cache (ms)")};
    Row window{QStringLiteral("Start-up in process: window made, loaded, shown (ms)")};
    Row process{QStringLiteral("Start-up in process: from main() (ms)")};
    Row realPeak{QStringLiteral("Peak memory after start-up, the real program, VmHWM (MB)"), true};
    Row peak{QStringLiteral("Peak memory after start-up in process, VmHWM (MB)"), true};
    for (int size : sizes) {
        const SizeResult& result = results.at(size);
        real.bySize[size].ms = median(result.realStartup);
        cold.bySize[size].ms = result.realColdMs;
        window.bySize[size].ms = median(result.startupWindow);
        process.bySize[size].ms = median(result.startupProcess);
        realPeak.bySize[size].peakMegabytes = median(result.realPeakMegabytes);
        peak.bySize[size].peakMegabytes = median(result.peakMegabytes);
    }
    std::vector<Row> rows{real, cold, window, process, realPeak, peak};
    // The largest size decides which path rows exist and what they are called. Paths are matched
    // between sizes by position, not by title, so MeasurePaths has to report them in the same
    // order at every size.
    const auto& largest = results.at(sizes.back()).paths;
    for (size_t i = 0; i < largest.size(); ++i) {
        Row row{largest[i].path};
        row.listRows = largest[i].listRows;
        for (int size : sizes) {
            const auto& paths = results.at(size).paths;
            // A size with fewer paths gets no entry in this row, which Cell shows as an empty
            // cell.
            if (i >= paths.size())
                continue;
            const bench::PathTiming& timing = paths[i];
            row.bySize[size] = {timing.ms, timing.floorMs, timing.oneQueryMs, timing.stockMs,
                                timing.peakKilobytes / 1024.0};
        }
        rows.push_back(row);
    }
    return rows;
}

// Adds the row verdicts to met and missed without clearing them, so the caller must start both at
// zero. The yardstick, rows and peak columns show the largest size only.
QString Table(const std::vector<int>& sizes, const std::vector<Row>& rows, int& met, int& missed)
{
    const int largest = sizes.back();
    const QString at = WithCommas(largest);
    QString header = QStringLiteral("| Path | Target |");
    QString rule = QStringLiteral("|---|---|");
    for (int size : sizes) {
        header += QStringLiteral(" %1 |").arg(WithCommas(size));
        rule += QStringLiteral("---:|");
    }
    // The one argument replaces every %1, so all these headings name the same size. The columns
    // here, the alignments in rule and the cells built per row must agree in number and order.
    header += QStringLiteral(" floor at %1 | one query at %1 | sqlite3 at %1 | rows at %1 | peak "
                             "MB at %1 | met |")
                  .arg(at);
    rule += QStringLiteral("---:|---:|---:|---:|---:|:---|");
    QString table = header + u'\n' + rule + u'\n';
    for (const Row& row : rows) {
        const std::vector<Check> checks = ChecksOf(row.path);
        QStringList goals;
        for (const Check& check : checks)
            goals << CheckText(check);
        const Verdict verdict = Judge(checks, row.bySize);
        met += verdict.met;
        missed += verdict.missed;
        QStringList cells;
        for (int size : sizes)
            cells << Cell(row, size);
        const auto found = row.bySize.find(largest);
        const Figures figures = found == row.bySize.end() ? Figures{} : found->second;
        // In a memory row the cells per size already hold megabytes, so the time columns and the
        // separate peak column are left empty.
        const bool timed = !row.memory;
        // All nine texts are passed in one call, which replaces them in a single pass; with
        // chained calls a percent sign and digit inside a title could be taken for a place to
        // fill.
        table += QStringLiteral("| %1 | %2 | %3 | %4 | %5 | %6 | %7 | %8 | %9 |\n")
                     .arg(row.path,
                          goals.isEmpty() ? QStringLiteral("-") : goals.join(QStringLiteral("; ")),
                          cells.join(QStringLiteral(" | ")),
                          timed && figures.floorMs >= 0 ? Milliseconds(figures.floorMs) : QString(),
                          timed ? Beside(figures, figures.oneQueryMs) : QString(),
                          timed ? Beside(figures, figures.stockMs) : QString(),
                          row.listRows >= 0 ? WithCommas(row.listRows) : QString(),
                          !row.memory && figures.peakMegabytes >= 0
                              ? QString::number(figures.peakMegabytes, 'f', 1)
                              : QString(),
                          verdict.text);
    }
    return table;
}

// Gives the first row whose title starts with the text, or null. The pointer leads into rows, so
// it holds only while that vector is left unchanged.
const Row* Find(const std::vector<Row>& rows, const QString& start)
{
    for (const Row& row : rows) {
        if (row.path.startsWith(start))
            return &row;
    }
    return nullptr;
}

// "12.3 ms at 100,000", or nothing where the size was not measured.
QString At(const Row* row, int size)
{
    // Handles null itself, so Summary can pass on what Find returns without testing it.
    if (!row || !row->bySize.count(size) || row->bySize.at(size).ms < 0)
        return {};
    return Milliseconds(row->bySize.at(size).ms) + QStringLiteral(" ms at ") + WithCommas(size);
}

// The summary's figures, read from the rows of the same run.
QString Summary(const std::vector<int>& sizes, const std::vector<Row>& rows, int met, int missed)
{
    const int largest = sizes.back();
    QStringList lines;
    auto listAt = [&](const Row* row) {
        QStringList parts;
        for (int size : sizes)
            parts << At(row, size);
        // At gives an empty text for a size that was not measured; dropping these avoids stray
        // commas between the others.
        parts.removeAll(QString());
        return parts.join(QStringLiteral(", "));
    };
    const Row* real = Find(rows, QStringLiteral("Start-up, the real program:"));
    const Row* cold = Find(rows, QStringLiteral("Start-up, the real program, its database"));
    const Row* window = Find(rows, QStringLiteral("Start-up in process: window"));
    lines << QStringLiteral("- **Start-up** of the real program until its first drink is "
                            "painted: %1 (in process, window made to painted: %2). With the "
                            "database out of the page cache: %3.")
                 .arg(listAt(real), listAt(window), listAt(cold));
    const Row* realPeak = Find(rows, QStringLiteral("Peak memory after start-up, the real"));
    // Starts at 0, so rows whose peak is -1, such as the start-up times, cannot become the worst.
    double worstPeak = 0;
    QString worstPath;
    for (const Row& row : rows) {
        if (row.memory || !row.bySize.count(largest))
            continue;
        if (row.bySize.at(largest).peakMegabytes > worstPeak) {
            worstPeak = row.bySize.at(largest).peakMegabytes;
            worstPath = row.path;
        }
    }
    if (realPeak && realPeak->bySize.count(largest))
        lines << QStringLiteral("- **Peak memory** of the real program after start-up: %1 MB at "
                                "%2; the highest of any path: %3 MB (%4).")
                     .arg(realPeak->bySize.at(largest).peakMegabytes, 0, 'f', 1)
                     .arg(WithCommas(largest))
                     .arg(worstPeak, 0, 'f', 1)
                     .arg(worstPath);
    // The slowest row of each kind, and its time over its floor.
    auto slowest = [&](const std::function<bool(const QString&)>& kind) -> const Row* {
        const Row* worst = nullptr;
        for (const Row& row : rows) {
            if (row.memory || !kind(row.path) || !row.bySize.count(largest))
                continue;
            if (!worst || row.bySize.at(largest).ms > worst->bySize.at(largest).ms)
                worst = &row;
        }
        return worst;
    };
    // Gives an empty text for null. Otherwise the row must have an entry at the largest size,
    // which holds for what slowest returns and for each row that Rows builds.
    auto describe = [&](const Row* row) {
        if (!row)
            return QString();
        const Figures& figures = row->bySize.at(largest);
        QString text = row->path + QStringLiteral(", ") + At(row, largest);
        if (figures.floorMs > 0)
            text += QStringLiteral(" (%1 the floor)").arg(Ratio(figures.ms, figures.floorMs));
        return text;
    };
    // The starting values lie outside any expected ratio, so the first row with a floor replaces
    // both. With ratios 1.10 and 1.42 the line says 1.10x to 1.42x.
    double lowRatio = 1e9, highRatio = 0;
    for (const Row& row : rows) {
        if (!(row.path.startsWith(QLatin1String("View >")) ||
              row.path.startsWith(QLatin1String("Search"))) ||
            !row.bySize.count(largest) || row.bySize.at(largest).floorMs <= 0)
            continue;
        const double ratio = row.bySize.at(largest).ms / row.bySize.at(largest).floorMs;
        lowRatio = std::min(lowRatio, ratio);
        highRatio = std::max(highRatio, ratio);
    }
    lines << QStringLiteral("- **Layouts and searches** take %1x to %2x the floor at %3; the "
                            "slowest: %4.")
                 .arg(lowRatio, 0, 'f', 2)
                 .arg(highRatio, 0, 'f', 2)
                 .arg(WithCommas(largest))
                 .arg(describe(slowest([](const QString& path) {
                     return path.startsWith(QLatin1String("View >")) ||
                            path.startsWith(QLatin1String("Search"));
                 })));
    lines << QStringLiteral("- **Dialogs**: the slowest to open is %1.")
                 .arg(describe(slowest(
                     [](const QString& path) { return path.contains(QLatin1String(" opened")); })));
    lines << QStringLiteral("- **One-row changes**: %1; %2; %3.")
                 .arg(describe(Find(rows, QStringLiteral("Editor OK: a new"))),
                      describe(Find(rows, QStringLiteral("Editor OK: the displayed"))),
                      describe(Find(rows, QStringLiteral("Edit > Delete"))));
    // Extends describe with the ratios to the other two yardsticks where they were measured;
    // beside is the wording that follows the ratio to the stock tool.
    auto bulk = [&](const QString& start, const QString& beside) {
        const Row* row = Find(rows, start);
        if (!row || !row->bySize.count(largest))
            return QString();
        const Figures& figures = row->bySize.at(largest);
        QString text = describe(row);
        if (figures.oneQueryMs > 0)
            text += QStringLiteral(", %1 the one-query floor")
                        .arg(Ratio(figures.ms, figures.oneQueryMs));
        if (figures.stockMs > 0)
            text += QStringLiteral(", %1 %2").arg(Ratio(figures.ms, figures.stockMs), beside);
        return text;
    };
    lines << QStringLiteral("- **Bulk paths**: %1; %2; %3.")
                 .arg(bulk(QStringLiteral("Lists > Liquor Cabinet: OK"), QString()),
                      bulk(QStringLiteral("File > Export: the three"),
                           QStringLiteral("sqlite3's .mode csv")),
                      bulk(QStringLiteral("File > Export: the drink listing"), QString()));
    lines << QStringLiteral("- **Targets**: %1 of %2 checks met (the met column names each miss).")
                 .arg(met)
                 .arg(met + missed);
    return lines.join(u'\n') + u'\n';
}

// Puts the report between the README's two markers, so that its figures are this run's.
bool WriteIntoReadme(const QString& path, const QString& report)
{
    // The begin marker includes its line break and the end marker does not, so the report starts
    // on a line of its own. The texts must match the README's exactly.
    const QString begin = QStringLiteral("<!-- tapster_bench output: begin -->\n");
    const QString end = QStringLiteral("<!-- tapster_bench output: end -->");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QString text = QString::fromUtf8(file.readAll());
    file.close();
    const auto from = text.indexOf(begin);
    const auto to = text.indexOf(end);
    // A missing end marker gives -1 and is caught by to < from, as is an end marker placed before
    // the begin marker. The README is then left as it was.
    if (from < 0 || to < from)
        return false;
    // Replaces only what lies between the markers, so both remain for the next run. With from at
    // 100, a begin marker of 37 characters and to at 500, it replaces 363 characters starting at
    // 137.
    text.replace(from + begin.size(), to - from - begin.size(), report);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write(text.toUtf8());
    return true;
}

// The parent's run. Returns 0 when done, 1 when measuring or writing the README failed, and 2 for
// unusable sizes. Missed targets do not change the exit code.
int RunAll(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::vector<int> sizes{1000, 10000, 100000};
    int startups = 5;
    QString readme;
    const QStringList args = app.arguments();
    // Options come in pairs of name and value, hence the step of two. A last name without a value
    // is not reached, and an unknown name is passed over together with its value.
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--sizes")) {
            sizes.clear();
            for (QString size : args[i + 1].split(u','))
                sizes.push_back(size.remove(u'_').toInt());
        } else if (args[i] == QLatin1String("--startups")) {
            startups = std::max(1, args[i + 1].toInt());
        } else if (args[i] == QLatin1String("--readme")) {
            readme = args[i + 1];
        }
    }
    // Sorting brings an invalid size to the front, where one comparison finds it, and puts the
    // largest at the back, where Rows, Table and Summary expect it.
    std::sort(sizes.begin(), sizes.end());
    if (sizes.empty() || sizes.front() < 1) {
        std::fprintf(stderr, "usage: tapster_bench [--sizes 1000,10000,100000,1000000] "
                             "[--startups 5] [--readme bench/README.md]\n");
        return 2;
    }

    const QString workDir = QStringLiteral(TAPSTER_BENCH_DIR);
    QDir().mkpath(workDir);
    std::map<int, SizeResult> results;
    QStringList collections;
    try {
        // Declared outside the loop so that one X server serves all sizes; it is gone once the try
        // block is left. An empty display name makes MeasureSize skip the real start-up.
        testing_support::XServer display(QSize(1280, 1024));
        if (display.display().isEmpty())
            std::fprintf(stderr, "No Xvfb: the real start-up is not measured.\n");
        for (int size : sizes) {
            const QString collection =
                QDir(workDir).filePath(QStringLiteral("drinks-%1.mdb").arg(size));
            // Collections stay in workDir between runs under a name with their size, so a later
            // run writes only those that are missing or older than their sources.
            if (!UpToDate(collection, QStringLiteral(TAPSTER_DATA_DIR))) {
                std::fprintf(stderr, "Writing a collection of %d drinks...\n", size);
                bench::WriteDatabase(collection, QStringLiteral(TAPSTER_DATA_DIR), size);
            }
            collections << CollectionFacts(collection);
            std::fprintf(stderr, "Timing %d drinks...\n", size);
            results[size] = MeasureSize(workDir, collection, startups, display.display());
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tapster_bench: %s\n", error.what());
        return 1;
    }

    const std::vector<Row> rows = Rows(sizes, results);
    int met = 0, missed = 0;
    // Has to run before Summary, which reports the two counts that are added up here.
    const QString table = Table(sizes, rows, met, missed);
    QString report =
        QStringLiteral("Tapster on generated collections: median milliseconds; \"(1.20x)\" is the "
                       "time over the floor's, the bare engine on the same SQL in the same "
                       "process, measured right after it.\n"
                       "Machine: %1, %2 threads; %3; Qt %4; SQLite %5.\n\n"
                       "Collections: %6.\n\n")
            .arg(CpuName())
            .arg(QThread::idealThreadCount())
            .arg(QSysInfo::prettyProductName(), QString::fromLatin1(qVersion()),
                 QString::fromLatin1(sqlite3_libversion()), collections.join(QStringLiteral("; ")));
    report += table;
    report += QStringLiteral("\nSummary of this run:\n\n") + Summary(sizes, rows, met, missed);
    std::fputs(qPrintable(report), stdout);
    // The report has already gone to standard output, so a README that cannot be filled costs the
    // exit code but not the figures.
    if (!readme.isEmpty() && !WriteIntoReadme(readme, report)) {
        std::fprintf(stderr, "tapster_bench: %s has no place marked for the report\n",
                     qPrintable(readme));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QElapsedTimer sinceMain;
    // Started before anything else, so that the in-process start-up time counted from main
    // includes making the QApplication.
    sinceMain.start();
    QStringList arguments;
    // Decoded by hand because no application object exists yet, and which kind to make depends on
    // these arguments: a QApplication for a child, a QCoreApplication for the parent.
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // A child needs at least its mode and its folder. A mode name without a folder falls through
    // to RunAll, which ignores it.
    if (argc >= 3 && (arguments[1] == kStartupMode || arguments[1] == kPathsMode ||
                      arguments[1] == kRealStartupMode))
        return RunChild(arguments, argc, argv, sinceMain);
    return RunAll(argc, argv);
}
