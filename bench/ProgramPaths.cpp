// The timed paths: each is the menu command's or procedure's own code on a loaded main window,
// with the events it leaves behind let run, and beside it the stock tool on the same SQL.
#include "ProgramPaths.h"

#include "Measure.h"
#include "StockSqlite.h"
#include "app/Mixbook.h"
#include "app/Platform.h"

#include <QDir>

namespace bench {

namespace {

// Message boxes answer Yes at once and nothing beeps: a benchmark waits for no one.
class SilentPlatform : public app::Platform
{
public:
    SilentPlatform() { Install(this); }
    ~SilentPlatform() override { Install(nullptr); }
    app::MessageAnswer ShowMessage(QWidget*, const QString&, app::MessageButtons buttons,
                                   app::MessageIcon, const QString&) override
    {
        return buttons == app::MessageButtons::YesNo ? app::MessageAnswer::Yes
                                                     : app::MessageAnswer::Ok;
    }
    void Beep() override {}
    QString GetOpenFileName(QWidget*, const QString&, const QString&, const QString&) override
    {
        return {};
    }
    QString GetSaveFileName(QWidget*, const QString&, const QString&, const QString&) override
    {
        return {};
    }
    void StartHelp(const QString&, int, bool) override {}
};

QString DatabasePath(const QString& programFolder)
{
    return QDir(programFolder).filePath(app::kDatabaseFile);
}

class PathRunner
{
public:
    explicit PathRunner(const QString& programFolder)
        : m_databasePath(DatabasePath(programFolder)), m_mixbook(programFolder)
    {
        m_mixbook.Load();
        m_mixbook.show();
        Settle();
    }

    app::Mixbook& Mixbook() { return m_mixbook; }

    // Times a command that leaves the list filled; its stored query, when it has one, is
    // timed in the stock tool too.
    void Time(const QString& path, const std::function<void()>& command,
              const QString& storedQuery = {}, const SqlParameters& parameters = {},
              Repeats repeats = {}, const std::function<void()>& prepare = {})
    {
        PathTiming timing;
        timing.path = path;
        timing.ms = MedianMilliseconds(
            [&] {
                command();
                Settle();
            },
            repeats, prepare);
        timing.listRows = m_mixbook.DrinkList->ListCount();
        if (!storedQuery.isEmpty())
            timing.stockMs =
                StockQueryMilliseconds(m_databasePath, WithoutWildMatch(StoredSql(storedQuery)),
                                       WithoutWildMatch(parameters));
        m_timings.push_back(timing);
    }

    std::vector<PathTiming> Timings() const { return m_timings; }

private:
    QString StoredSql(const QString& name)
    {
        auto rows = m_mixbook.m_db->OpenRecordset(
            QStringLiteral("SELECT SQL FROM StoredQueries WHERE Name = '%1'").arg(name));
        return rows->Eof() ? QString() : rows->Fields(QStringLiteral("SQL")).toText();
    }

    QString m_databasePath;
    app::Mixbook m_mixbook;
    std::vector<PathTiming> m_timings;
};

} // namespace

StartupTiming MeasureStartup(const QString& programFolder, const QElapsedTimer& sinceMain)
{
    SilentPlatform platform;
    QElapsedTimer clock;
    clock.start();
    app::Mixbook mixbook(programFolder);
    mixbook.Load();
    mixbook.show();
    Settle();
    StartupTiming timing;
    timing.windowMs = clock.nsecsElapsed() / 1e6;
    timing.processMs = sinceMain.nsecsElapsed() / 1e6;
    timing.peakKilobytes = PeakResidentKilobytes();
    timing.listRows = mixbook.DrinkList->ListCount();
    return timing;
}

std::vector<PathTiming> MeasurePaths(const QString& programFolder)
{
    SilentPlatform platform;
    PathRunner runner(programFolder);
    app::Mixbook& mixbook = runner.Mixbook();

    runner.Time(
        QStringLiteral("View > By Name"), [&] { mixbook.ViewByName(); },
        QStringLiteral("ShowAllName"));
    runner.Time(
        QStringLiteral("View > By Liquor"), [&] { mixbook.ViewByLiquor(); },
        QStringLiteral("ShowAllPL"));
    runner.Time(
        QStringLiteral("View > By Glassware"), [&] { mixbook.ViewByGlassware(); },
        QStringLiteral("ShowAllGlass"));

    const struct
    {
        const char* layout;
        void (app::Mixbook::*view)();
        const char* query;
    } layouts[] = {{"Names", &app::Mixbook::ViewByName, "ShowAllName"},
                   {"Liquors", &app::Mixbook::ViewByLiquor, "ShowAllPL"},
                   {"Glasses", &app::Mixbook::ViewByGlassware, "ShowAllGlass"}};
    for (const auto& layout : layouts) {
        (mixbook.*layout.view)();
        Settle();
        runner.Time(
            QStringLiteral("Search > Show All Drinks (%1)").arg(layout.layout),
            [&] { mixbook.ShowAllDrinks(); }, QString::fromLatin1(layout.query));
    }

    mixbook.ViewByName();
    Settle();
    const QString middle = mixbook.DrinkList->List(mixbook.DrinkList->ListCount() / 2);
    runner.Time(
        QStringLiteral("ShowDrink (a drink in the middle)"), [&] { mixbook.ShowDrink(middle); },
        QStringLiteral("DrinkLookup"), {{QStringLiteral(":DrinkName"), middle}},
        Repeats{50, 2000, 300});
    return runner.Timings();
}

} // namespace bench
