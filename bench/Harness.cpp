// tapster_bench: times the program's real paths on generated collections of 1,000, 10,000 and
// 100,000 drinks and prints one table. Each size runs in fresh processes of this same program
// (start-ups one per process, so that each peak memory is a start-up's own).
#include "Generator.h"
#include "Measure.h"
#include "ProgramPaths.h"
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

// Runs as parent or child, as main decides from the arguments. The parent, RunAll, writes any
// collection that is out of date, then has MeasureSize start this program again through RunSelf,
// each time on a fresh copy of the collection. The child, RunChild, measures in that folder and
// prints tab-separated lines, which MeasureSize parses back into a SizeResult; the two must agree
// on the order of fields. PrintTable runs only after every size has succeeded, so a failure prints
// no table. Progress and errors go to standard error, apart from the table.
const QString kStartupMode = QStringLiteral("--startup");
const QString kPathsMode = QStringLiteral("--paths");

struct Target
{
    double ms; // 0 for none
    bool queryBound;
};

// The goals at 100,000 drinks, by path; query-bound paths should also stay within 2x of the
// stock tool.
Target TargetOf(const QString& path)
{
    // Tested before the plain ShowDrink prefix, which would match this name too.
    if (path.startsWith(QLatin1String("ShowDrink's lookup")))
        return {1, true};
    // The display's five controls, not the lookup, take most of ShowDrink's time.
    if (path.startsWith(QLatin1String("ShowDrink")))
        return {1, false};
    if (path.startsWith(QLatin1String("Editor")))
        return {20, false};
    // No target time and no ratio, so these always count as met.
    if (path.startsWith(QLatin1String("Edit > Delete")) ||
        path.startsWith(QLatin1String("Lists >")) || path.startsWith(QLatin1String("File >")))
        return {0, false};
    // A path that matches no prefix above lands here, so a new one is held to 300 ms and the ratio
    // unless it gets a case of its own.
    return {300, true};
}

int RunChild(int argc, char** argv, const QElapsedTimer& sinceMain)
{
    // Has to come before QApplication, which picks its platform when built; a platform set by the
    // user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString mode = app.arguments().at(1);
    const QString folder = app.arguments().at(2);
    if (mode == kStartupMode) {
        const bench::StartupTiming timing = bench::MeasureStartup(folder, sinceMain);
        // MeasureSize reads these by position: window time, process time, peak in kilobytes. The
        // row count comes last and isn't read back.
        std::printf("startup\t%f\t%f\t%ld\t%d\n", timing.windowMs, timing.processMs,
                    timing.peakKilobytes, timing.listRows);
        return 0;
    }
    for (const bench::PathTiming& timing : bench::MeasurePaths(folder))
        std::printf("path\t%s\t%d\t%f\t%f\n", qPrintable(timing.path), timing.listRows, timing.ms,
                    timing.stockMs);
    return 0;
}

// The figures for one size. The three start-up vectors get one entry per child process, and paths
// keeps the order in which the child printed them, which PrintTable relies on.
struct SizeResult
{
    std::vector<double> startupWindow, startupProcess;
    std::vector<double> peakMegabytes;
    std::vector<bench::PathTiming> paths;
};

// A fresh program folder holding a copy of the collection, so that writes never reach it.
QString FreshFolder(const QString& workDir, const QString& collection)
{
    const QString folder = QDir(workDir).filePath(QStringLiteral("program"));
    // QFile::copy won't overwrite, so the previous folder goes first. The path is the same for
    // each call with one workDir, so only one child can use it at a time.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    if (!QFile::copy(collection, QDir(folder).filePath(QStringLiteral("DRINKS96.MDB"))))
        throw std::runtime_error("cannot copy " + collection.toStdString());
    return folder;
}

QList<QByteArray> RunSelf(const QString& mode, const QString& folder)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Qt wants a runtime folder of the user's own; without one it says so in every process.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!environment.contains(QStringLiteral("XDG_RUNTIME_DIR"))) {
        // Beside the program folder, not in it, so that FreshFolder's removal leaves it in place.
        const QString runtime = QDir(folder).filePath(QStringLiteral("../runtime"));
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QDir(runtime).absolutePath());
    }
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {mode, folder});
    // -1 waits without a time limit. RunChild catches nothing, so an exception that escapes there
    // ends the child abnormally and is reported here.
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit ||
        child.exitCode() != 0)
        throw std::runtime_error("the measuring process failed: " + mode.toStdString());
    // The last newline leaves an empty final element, which the callers' field checks pass over.
    return child.readAllStandardOutput().split('\n');
}

SizeResult MeasureSize(const QString& workDir, const QString& collection, int startups)
{
    SizeResult result;
    for (int i = 0; i < startups; ++i) {
        for (const QByteArray& line : RunSelf(kStartupMode, FreshFolder(workDir, collection))) {
            const QList<QByteArray> fields = line.split('\t');
            // value(0) gives an empty array where there is no such field, and the size check
            // covers the indexes below; other output is skipped.
            if (fields.value(0) != "startup" || fields.size() < 4)
                continue;
            result.startupWindow.push_back(fields[1].toDouble());
            result.startupProcess.push_back(fields[2].toDouble());
            result.peakMegabytes.push_back(fields[3].toDouble() / 1024);
        }
    }
    for (const QByteArray& line : RunSelf(kPathsMode, FreshFolder(workDir, collection))) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.value(0) != "path" || fields.size() < 5)
            continue;
        result.paths.push_back({QString::fromUtf8(fields[1]), fields[2].toInt(),
                                fields[3].toDouble(), fields[4].toDouble()});
    }
    return result;
}

// A collection is written again when the schema, the queries or the starter drinks changed.
bool UpToDate(const QString& collection, const QString& dataDir)
{
    const QFileInfo file(collection);
    if (!file.exists())
        return false;
    // Only files directly in dataDir count. An equal time passes as up to date, and one newer file
    // is enough to have the collection written again.
    for (const QFileInfo& source : QDir(dataDir).entryInfoList(QDir::Files)) {
        if (source.lastModified() > file.lastModified())
            return false;
    }
    return true;
}

QString WithCommas(int n)
{
    return QLocale(QLocale::English).toString(n);
}

// What a collection holds, for the table's heading.
QString CollectionFacts(const QString& collection)
{
    auto database = db::OpenDatabase(collection, true);
    auto count = [&](const char* table) {
        return WithCommas(static_cast<int>(
            database->OpenRecordset(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(table))
                ->Fields(QStringLiteral("n"))
                .toInt()));
    };
    return QStringLiteral("%1 drinks, %2 ingredients, %3 lines, %4 MB")
        .arg(count("Drinks"), count("Ingredients"), count("DrinkRel"))
        .arg(QFileInfo(collection).size() / 1048576.0, 0, 'f', 1);
}

QString Milliseconds(double ms)
{
    // 9.87 prints as 9.870 and 12.34 as 12.3.
    return ms < 10 ? QString::number(ms, 'f', 3) : QString::number(ms, 'f', 1);
}

QString CpuName()
{
    QFile info(QStringLiteral("/proc/cpuinfo"));
    if (info.open(QIODevice::ReadOnly)) {
        // Takes the first processor's name; where the file or the line is absent, the architecture
        // is given instead.
        for (const QByteArray& line : info.readAll().split('\n')) {
            if (line.startsWith("model name"))
                return QString::fromUtf8(line.mid(line.indexOf(':') + 1).trimmed());
        }
    }
    return QSysInfo::currentCpuArchitecture();
}

void PrintTable(const std::vector<int>& sizes, const std::map<int, SizeResult>& results)
{
    // sizes must be non-empty and ascending, as RunAll leaves it, with a result for each. Targets
    // are judged at the largest size run, even where that isn't 100,000.
    const int largest = sizes.back();
    QString header = QStringLiteral("| Path | Target |");
    QString rule = QStringLiteral("|---|---|");
    for (int size : sizes) {
        header += QStringLiteral(" %1 |").arg(WithCommas(size));
        rule += QStringLiteral("---:|");
    }
    header += QStringLiteral(" sqlite3 at %1 | rows at %1 | met |").arg(WithCommas(largest));
    rule += QStringLiteral("---:|---:|:---:|");
    std::printf("%s\n%s\n", qPrintable(header), qPrintable(rule));

    auto print = [&](const QString& path, const QString& target, const QStringList& cells,
                     const QString& stock, const QString& rows, bool met) {
        std::printf("| %s | %s | %s | %s | %s | %s |\n", qPrintable(path), qPrintable(target),
                    qPrintable(cells.join(QStringLiteral(" | "))), qPrintable(stock),
                    qPrintable(rows), met ? "yes" : "**no**");
    };

    QStringList window, process, memory;
    for (int size : sizes) {
        const SizeResult& result = results.at(size);
        window << Milliseconds(bench::Median(result.startupWindow));
        process << Milliseconds(bench::Median(result.startupProcess));
        memory << QString::number(bench::Median(result.peakMegabytes), 'f', 1);
    }
    const SizeResult& last = results.at(largest);
    // The limit stands in the text and again in the comparison, so both have to change together;
    // the same goes for the two rows below.
    print(QStringLiteral("Start-up: window made, loaded, shown (ms)"), QStringLiteral("< 1000"),
          window, QString(), QString(), bench::Median(last.startupWindow) < 1000);
    print(QStringLiteral("Start-up: from main() (ms)"), QStringLiteral("< 1000"), process,
          QString(), QString(), bench::Median(last.startupProcess) < 1000);
    print(QStringLiteral("Peak memory after start-up, VmHWM (MB)"), QStringLiteral("< 200"), memory,
          QString(), QString(), bench::Median(last.peakMegabytes) < 200);

    // Rows pair up by index, not by name, so each size has to report the same paths in the same
    // order. A size with fewer paths gets blank cells.
    for (size_t i = 0; i < last.paths.size(); ++i) {
        const bench::PathTiming& big = last.paths[i];
        const Target target = TargetOf(big.path);
        QStringList cells;
        for (int size : sizes) {
            const auto& paths = results.at(size).paths;
            if (i >= paths.size()) {
                cells << QString();
                continue;
            }
            const bench::PathTiming& timing = paths[i];
            if (timing.ms < 0) {
                cells << QStringLiteral("-");
                continue;
            }
            QString cell = Milliseconds(timing.ms);
            // 12 ms against 10 ms prints "12.0 (1.20x)"; without a positive sqlite3 time there is
            // nothing to divide by.
            if (timing.stockMs > 0)
                cell += QStringLiteral(" (%1x)").arg(timing.ms / timing.stockMs, 0, 'f', 2);
            cells << cell;
        }
        // 24 ms against 10 ms fails and 20 ms passes; with no positive sqlite3 time the ratio
        // isn't held against the path.
        const bool withinRatio =
            !target.queryBound || big.stockMs <= 0 || big.ms <= 2 * big.stockMs;
        const QString goal =
            target.ms > 0
                ? QStringLiteral("< %1%2").arg(target.ms).arg(target.queryBound ? ", 2x" : "")
                : QStringLiteral("-");
        // The target is a strict limit: exactly 300 ms misses a target of 300. A target of 0
        // leaves only the ratio to decide.
        print(big.path, goal, cells, big.stockMs >= 0 ? Milliseconds(big.stockMs) : QString(),
              WithCommas(big.listRows), (target.ms == 0 || big.ms < target.ms) && withinRatio);
    }
}

int RunAll(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::vector<int> sizes{1000, 10000, 100000};
    int startups = 5;
    const QStringList args = app.arguments();
    // Options come in pairs: an unknown name is skipped with its value, and a last name without a
    // value is ignored.
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--sizes")) {
            sizes.clear();
            // Text that isn't a number becomes 0, which sorts to the front and brings up the usage
            // message.
            for (const QString& size : args[i + 1].split(u','))
                sizes.push_back(size.toInt());
        } else if (args[i] == QLatin1String("--startups")) {
            // At least one start-up, so that the medians have a value to work on.
            startups = std::max(1, args[i + 1].toInt());
        }
    }
    // The check below reads the smallest size from the front, and PrintTable the largest from the
    // back.
    std::sort(sizes.begin(), sizes.end());
    if (sizes.empty() || sizes.front() < 1) {
        std::fprintf(stderr, "usage: tapster_bench [--sizes 1000,10000,100000] [--startups 5]\n");
        return 2;
    }

    const QString workDir = QStringLiteral(TAPSTER_BENCH_DIR);
    QDir().mkpath(workDir);
    std::map<int, SizeResult> results;
    QStringList collections;
    try {
        for (int size : sizes) {
            // The size is in the name, so later runs find the file and can use it again.
            const QString collection =
                QDir(workDir).filePath(QStringLiteral("drinks-%1.mdb").arg(size));
            if (!UpToDate(collection, QStringLiteral(TAPSTER_DATA_DIR))) {
                std::fprintf(stderr, "Writing a collection of %d drinks...\n", size);
                bench::WriteDatabase(collection, QStringLiteral(TAPSTER_DATA_DIR), size);
            }
            collections << CollectionFacts(collection);
            std::fprintf(stderr, "Timing %d drinks...\n", size);
            results[size] = MeasureSize(workDir, collection, startups);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tapster_bench: %s\n", error.what());
        return 1;
    }

    std::printf("Tapster on generated collections: median milliseconds; \"(1.20x)\" is the time "
                "over the stock sqlite3 tool's for the same SQL on the same file.\n");
    std::printf("Machine: %s, %d threads; %s; Qt %s; SQLite %s.\n\n", qPrintable(CpuName()),
                QThread::idealThreadCount(), qPrintable(QSysInfo::prettyProductName()), qVersion(),
                sqlite3_libversion());
    std::printf("Collections: %s.\n\n", qPrintable(collections.join(QStringLiteral("; "))));
    PrintTable(sizes, results);
    // This is a printf format, so %% prints one percent sign; the single %s takes the largest
    // size.
    std::printf(
        "\nEach path is the program's own code on a main window shown on the offscreen platform, "
        "timed with the events it leaves behind (the list's layout, the repaint) unless its name "
        "says otherwise; searches from their OK click, the editor from its OK click.\n"
        "sqlite3: the stored query's SQL run in the stock tool with its rows written to "
        "/dev/null, less the tool's own start-up; WildMatch(x, p) is ours, so it runs there as "
        "x LIKE p with * and ? turned into %% and _, and WildMatchFrom(p) and WildMatchBefore(p) "
        "as '' and X'' (all text).\n"
        "met: the time under its target and, for query-bound paths, within 2x of sqlite3, at "
        "%s drinks.\n",
        qPrintable(WithCommas(sizes.back())));
    // A missed target shows only in the table's met column and doesn't change the exit code.
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Started before all else, so that a child's time from main() takes in the building of
    // QApplication.
    QElapsedTimer sinceMain;
    sinceMain.start();
    // The count alone doesn't tell a child: "--sizes 1000" also makes argc 3, so the mode is
    // checked too.
    if (argc == 3 && (argv[1] == kStartupMode || argv[1] == kPathsMode))
        return RunChild(argc, argv, sinceMain);
    return RunAll(argc, argv);
}
