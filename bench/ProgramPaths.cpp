// The timed paths: each is the menu command's or procedure's own code on a loaded main window,
// with the events it leaves behind let run, and beside it the stock tool on the same SQL.
#include "ProgramPaths.h"

#include "PathRunner.h"
#include "app/Globals.h"
#include "editor/AddDrink.h"
#include "editor/IngRow.h"
#include "kit/Controls.h"
#include "main/ProgramCommands.h"
#include "search/SelectGlass.h"
#include "search/TextSearch.h"
#include "search/TextSearchDialog.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace bench {

namespace {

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
        TimedPath search(
            QStringLiteral("%1 \"%2\", %3")
                .arg(form.caption, text,
                     matchAll ? QStringLiteral("contains") : QStringLiteral("first letters")),
            [&] {
                dialog.template findChild<QPushButton*>(QStringLiteral("OK"))->click();
                mixbook.SetDrinkIndex();
            });
        search.storedQuery = form.queryFamily + QStringLiteral("ByName");
        search.parameters = {{u':' + form.parameter, search::SearchPattern(text, matchAll)}};
        search.prepare = [&] {
            dialog.show();
            dialog.template findChild<QRadioButton*>(option)->setChecked(true);
            dialog.template findChild<QLineEdit*>(QStringLiteral("SearchText"))->setText(text);
        };
        runner.Time(search);
    }
}

void TimeGlassSearch(PathRunner& runner, int glass)
{
    app::Mixbook& mixbook = runner.Mixbook();
    auto& dialog = mixbook.FindOrCreate<search::SelectGlass>();
    TimedPath search(QStringLiteral("Search > By Glassware, glass %1").arg(glass), [&] {
        dialog.Done->click();
        mixbook.SetDrinkIndex();
    });
    search.storedQuery = QStringLiteral("GlassSearchByName");
    search.parameters = {{QStringLiteral(":nGlass"), glass}};
    search.prepare = [&] {
        g_bSearchGlass = -1;
        dialog.show();
        dialog.GlassButton(glass)->click();
    };
    runner.Time(search);
    g_bSearchGlass = 0;
}

// The drink editor's OK, as Edit > Add and Edit > Edit open it: made and loaded afresh for each
// run, then timed from the OK click through the save, the list's update and the display.
void TimeEditorSaves(PathRunner& runner)
{
    app::Mixbook& mixbook = runner.Mixbook();
    mixbook.ViewByName();
    Settle();
    std::unique_ptr<editor::AddDrink> dialog;
    auto click = [&] { dialog->findChild<QPushButton*>(QStringLiteral("OK"))->click(); };
    auto open = [&](int editMode) {
        dialog.reset();
        g_bEditDrink = editMode;
        dialog = std::make_unique<editor::AddDrink>(mixbook);
        dialog->Load();
        dialog->show();
    };

    // Lines of stored ingredients, as the ingredient dialog gives them when picked from its list.
    std::vector<editor::IngRow> rows;
    auto stored = mixbook.m_db->OpenRecordset(QStringLiteral(
        "SELECT ID, Ingredient FROM Ingredients WHERE Ingredient IN ('Gin', 'Lemon Juice', "
        "'Simple Syrup', 'Club Soda') ORDER BY ID"));
    for (; !stored->Eof(); stored->MoveNext()) {
        const QString ingredient = stored->Fields(QStringLiteral("Ingredient")).toText();
        rows.push_back({QStringLiteral("1 Ounce ") + ingredient, QStringLiteral("1 Ounce"),
                        QStringLiteral("1"), stored->Fields(QStringLiteral("ID")).toInt(),
                        ingredient});
    }

    int added = 0;
    TimedPath add(QStringLiteral("Editor OK: a new drink of 4 lines"), click);
    add.prepare = [&] {
        open(0);
        dialog->findChild<QLineEdit*>(QStringLiteral("txtName"))
            ->setText(QStringLiteral("Bench Fizz %1").arg(++added));
        dialog->findChild<app::TextBox*>(QStringLiteral("txtDesc"))
            ->SetText(QStringLiteral("Shake with ice and strain into a chilled glass."));
        dialog->findChild<QLineEdit*>(QStringLiteral("GlassNum"))->setText(QStringLiteral("15"));
        auto* lines = dialog->findChild<QListWidget*>(QStringLiteral("lstIng"));
        for (const editor::IngRow& row : rows)
            lines->addItem(editor::ComposeIngRow(row));
    };
    runner.Time(add);

    TimedPath edit(QStringLiteral("Editor OK: the displayed drink edited"), click);
    edit.prepare = [&] {
        const int middle = mixbook.DrinkList->ListCount() / 2;
        mixbook.DrinkList->SetListIndex(middle);
        mixbook.ShowDrink(mixbook.DrinkList->List(middle));
        open(-1);
    };
    runner.Time(edit);
    dialog.reset();
    g_bEditDrink = 0;
}

// Each run deletes the drink of a row in the middle of the full list.
void TimeDelete(PathRunner& runner)
{
    app::Mixbook& mixbook = runner.Mixbook();
    mixbook.ViewByName();
    Settle();
    QAction* deleteItem = mixbook.MenuItem(QStringLiteral("EditDelete"));
    TimedPath deletion(QStringLiteral("Edit > Delete"), [&] { deleteItem->trigger(); });
    deletion.prepare = [&] { mixbook.DrinkList->SetListIndex(mixbook.DrinkList->ListCount() / 2); };
    runner.Time(deletion);
}

// The menu commands that open a dialog over the collection, each timed until its dialog is
// shown and painted.
void TimeDialogOpenings(PathRunner& runner)
{
    app::Mixbook& mixbook = runner.Mixbook();
    mixbook.ViewByName();
    Settle();
    const int middle = mixbook.DrinkList->ListCount() / 2;
    mixbook.DrinkList->SetListIndex(middle);
    mixbook.ShowDrink(mixbook.DrinkList->List(middle));
    const struct
    {
        const char* path;
        const char* item;
        const char* query; // what the dialog reads of the collection
    } openings[] = {
        {"File > Print: the dialog opened", "FilePrint", "ShowAllName"},
        {"Lists > Shopping List: the dialog opened", "ShoppingList", "ShowAllName"},
        {"Lists > Liquor Cabinet: the dialog opened", "LiquorCabinet", "GetIngList"},
        {"Edit > Edit: the editor opened on the displayed drink", "EditEdit", "GetIngList"},
        {"File > Merge: the dialog opened", "Merge", ""},
    };
    for (const auto& opening : openings) {
        QAction* item = mixbook.MenuItem(QString::fromLatin1(opening.item));
        TimedPath open(QString::fromLatin1(opening.path), [item] { item->trigger(); });
        open.opensDialog = true;
        open.storedQuery = QString::fromLatin1(opening.query);
        runner.Time(open);
    }
}

} // namespace

StartupTiming MeasureStartup(const QString& programFolder, const QElapsedTimer& sinceMain)
{
    SilentPlatform platform;
    QElapsedTimer clock;
    clock.start();
    app::Mixbook mixbook(programFolder);
    tapster::InstallCommands(mixbook);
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
    // The merges need the collection as it was, before the commands below write to it.
    const QString collection = QDir(programFolder).filePath(QStringLiteral("../collection.mdb"));
    QFile::remove(collection);
    if (!QFile::copy(QDir(programFolder).filePath(app::kDatabaseFile), collection))
        throw std::runtime_error("cannot copy the collection");
    PathRunner runner(programFolder);
    app::Mixbook& mixbook = runner.Mixbook();

    const struct
    {
        const char* layout;
        void (app::Mixbook::*view)();
        const char* query;
    } layouts[] = {{"Name", &app::Mixbook::ViewByName, "ShowAllName"},
                   {"Liquor", &app::Mixbook::ViewByLiquor, "ShowAllPL"},
                   {"Glassware", &app::Mixbook::ViewByGlassware, "ShowAllGlass"}};
    for (const auto& layout : layouts) {
        TimedPath view(QStringLiteral("View > By %1").arg(layout.layout),
                       [&] { (mixbook.*layout.view)(); });
        view.storedQuery = QString::fromLatin1(layout.query);
        runner.Time(view);
    }
    for (const auto& layout : layouts) {
        (mixbook.*layout.view)();
        Settle();
        TimedPath showAll(QStringLiteral("Search > Show All Drinks, by %1").arg(layout.layout),
                          [&] { mixbook.ShowAllDrinks(); });
        showAll.storedQuery = QString::fromLatin1(layout.query);
        runner.Time(showAll);
    }

    // Two neighbours in turn, so that every run changes what the display shows.
    mixbook.ViewByName();
    Settle();
    const int middle = mixbook.DrinkList->ListCount() / 2;
    const QString drinks[] = {mixbook.DrinkList->List(middle), mixbook.DrinkList->List(middle + 1)};
    int shown = 0;
    for (const bool settle : {false, true}) {
        TimedPath show(settle ? QStringLiteral("ShowDrink and the repaint it causes")
                              : QStringLiteral("ShowDrink (a drink in the middle)"),
                       [&] { mixbook.ShowDrink(drinks[++shown % 2]); });
        show.storedQuery = QStringLiteral("DrinkLookup");
        show.parameters = {{QStringLiteral(":DrinkName"), drinks[0]}};
        show.repeats = Repeats{50, 2000, 300};
        show.settle = settle;
        runner.Time(show);
    }

    // The query-bound part of ShowDrink: its prepared lookup run again and its rows read.
    TimedPath lookup(QStringLiteral("ShowDrink's lookup alone"), [&] {
        mixbook.m_qdDrinkLookup->Parameters(QStringLiteral("DrinkName")) = drinks[++shown % 2];
        db::Recordset& lines = *mixbook.m_ds;
        for (lines.Requery(); !lines.Eof(); lines.MoveNext()) {
            for (const char* field : {"Name", "GlassType", "Description", "Ingredient", "amount"})
                lines.Fields(QString::fromLatin1(field));
        }
    });
    lookup.storedQuery = QStringLiteral("DrinkLookup");
    lookup.parameters = {{QStringLiteral(":DrinkName"), drinks[0]}};
    lookup.repeats = Repeats{50, 2000, 300};
    lookup.settle = false;
    runner.Time(lookup);

    TimeTextSearch<search::NameSearch>(runner, search::kNameSearch, "sour", "golden");
    TimeTextSearch<search::IngSearch>(runner, search::kIngSearch, "gin", "lime");
    TimeTextSearch<search::DescSearch>(runner, search::kDescSearch, "shake", "stir");
    TimeTextSearch<search::SearchAllFields>(runner, search::kSearchAllFields, "orange", "mint");
    TimeGlassSearch(runner, 15);
    TimeEditorSaves(runner);
    TimeDelete(runner);
    TimeListsAndFiles(runner, collection);
    // Last: the print dialog stays made, with its list of every drink, as the program keeps it.
    TimeDialogOpenings(runner);
    return runner.Timings();
}

} // namespace bench
