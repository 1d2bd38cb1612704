// The timed paths: each is the menu command's or procedure's own code on a loaded main window,
// with the events it leaves behind let run, and beside it the stock tool on the same SQL.
#include "ProgramPaths.h"

#include "Measure.h"
#include "StockSqlite.h"
#include "app/Globals.h"
#include "app/Mixbook.h"
#include "app/Platform.h"
#include "search/SelectGlass.h"
#include "search/TextSearch.h"
#include "search/TextSearchDialog.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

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
            timing.stockMs = StockQueryMilliseconds(
                m_databasePath, WithoutWildMatch(StoredSql(storedQuery), parameters));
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

// The Search menu's dialog, driven as the user does: the dialog shown, the text typed and the
// option chosen, then OK, after which the menu command recounts. Timed from the OK click.
template <class Dialog>
void TimeTextSearch(PathRunner& runner, const search::TextSearchForm& form, const char* contains,
                    const char* firstLetters)
{
    app::Mixbook& mixbook = runner.Mixbook();
    auto& dialog = mixbook.FindOrCreate<Dialog>();
    for (const bool matchAll : {true, false}) {
        const QString text = QString::fromLatin1(matchAll ? contains : firstLetters);
        const QString option = matchAll ? QStringLiteral("MatchAll") : QStringLiteral("MatchFirst");
        runner.Time(
            QStringLiteral("%1 \"%2\", %3")
                .arg(form.caption, text,
                     matchAll ? QStringLiteral("contains") : QStringLiteral("first letters")),
            [&] {
                dialog.template findChild<QPushButton*>(QStringLiteral("OK"))->click();
                mixbook.SetDrinkIndex();
            },
            form.queryFamily + QStringLiteral("ByName"),
            {{u':' + form.parameter, search::SearchPattern(text, matchAll)}}, {},
            [&] {
                dialog.show();
                dialog.template findChild<QRadioButton*>(option)->setChecked(true);
                dialog.template findChild<QLineEdit*>(QStringLiteral("SearchText"))->setText(text);
            });
    }
}

void TimeGlassSearch(PathRunner& runner, int glass)
{
    app::Mixbook& mixbook = runner.Mixbook();
    auto& dialog = mixbook.FindOrCreate<search::SelectGlass>();
    runner.Time(
        QStringLiteral("Search > By Glassware, glass %1").arg(glass),
        [&] {
            dialog.Done->click();
            mixbook.SetDrinkIndex();
        },
        QStringLiteral("GlassSearchByName"), {{QStringLiteral(":nGlass"), glass}}, {},
        [&] {
            g_bSearchGlass = -1;
            dialog.show();
            dialog.Option1(glass)->click();
        });
    g_bSearchGlass = 0;
}

// Each run deletes the drink of a row in the middle of the full list.
void TimeDelete(PathRunner& runner)
{
    app::Mixbook& mixbook = runner.Mixbook();
    mixbook.ViewByName();
    Settle();
    QAction* deleteItem = mixbook.MenuItem(QStringLiteral("EditDelete"));
    runner.Time(
        QStringLiteral("Edit > Delete"), [&] { deleteItem->trigger(); }, {}, {}, {},
        [&] { mixbook.DrinkList->SetListIndex(mixbook.DrinkList->ListCount() / 2); });
}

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

    TimeTextSearch<search::NameSearch>(runner, search::kNameSearch, "sour", "golden");
    TimeTextSearch<search::IngSearch>(runner, search::kIngSearch, "gin", "lime");
    TimeTextSearch<search::DescSearch>(runner, search::kDescSearch, "shake", "stir");
    TimeTextSearch<search::SearchAllFields>(runner, search::kSearchAllFields, "orange", "mint");
    TimeGlassSearch(runner, 15);
    TimeDelete(runner);
    return runner.Timings();
}

} // namespace bench
