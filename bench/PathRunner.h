// The harness's timer over one loaded main window: a command with what runs before it off the
// clock, and the stock tool on its stored query beside it.
#pragma once

#include "Floor.h"
#include "Measure.h"
#include "ProgramPaths.h"
#include "StockSqlite.h"
#include "app/Mixbook.h"
#include "kit/Platform.h"

#include <functional>

namespace bench {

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

struct TimedPath
{
    TimedPath(QString name, std::function<void()> run)
        : path(std::move(name)), command(std::move(run))
    {
    }
    QString path;
    std::function<void()> command;
    QString storedQuery; // its SQL, run by the floor and the stock tool with the same parameters
    SqlParameters parameters;
    std::function<void()> floor;    // the floor's form of the path, where not its stored query
    std::function<void()> oneQuery; // the same answer from the floor in one query
    std::function<double()> stock;  // the stock tool's time, where not on its stored query
    std::function<void()> prepare;  // before each run, off the clock
    Repeats repeats;
    bool settle = true; // the events that the command leaves behind run on the clock
    // The command opens a modal dialog: timed until the dialog is shown and painted, then
    // closed off the clock.
    bool opensDialog = false;
};

class PathRunner
{
public:
    explicit PathRunner(const QString& programFolder);

    app::Mixbook& Mixbook() { return m_mixbook; }

    // Times a command; its stored query, when it has one, is timed in the stock tool too.
    void Time(const TimedPath& timed);
    // A row that this size leaves out, shown empty in the table.
    void Skip(const QString& path);

    std::vector<PathTiming> Timings() const { return m_timings; }

    QString DatabasePath() const { return m_databasePath; }
    Floor& BareEngine() { return *m_floor; }
    QString StoredSql(const QString& name);

private:
    QString m_databasePath;
    app::Mixbook m_mixbook;
    std::unique_ptr<Floor> m_floor;
    std::vector<PathTiming> m_timings;
};

// The Lists menu's two dialogs, File > Export, File > Merge and File > Print. collection is an
// untouched copy of the database, for the merges' fresh targets.
void TimeListsAndFiles(PathRunner& runner, const QString& collection);

} // namespace bench
