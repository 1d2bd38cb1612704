// The timed paths of the Lists menu and of File > Export, Merge and Print: each dialog made on
// the main window as its menu command makes it, its controls set off the clock, its button
// clicked on it.
#include "Generator.h"
#include "PathRunner.h"

#include "db/Engine.h"
#include "exchange/DrinkExport.h"
#include "exchange/DrinkMerge.h"
#include "kit/OutlineList.h"
#include "lists/CabinetCheck.h"
#include "lists/ShopList.h"
#include "lists/SortedList.h"
#include "lists/Stock.h"
#include "print/PrintDrinks.h"
#include "print/Printer.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <algorithm>
#include <sqlite3.h>
#include <stdexcept>

namespace bench {

namespace {

// Lays reports out in the real fonts' metrics and draws nothing, so that a report is timed
// without the cost of writing a PDF.
class NullPrinter : public print::Printer
{
public:
    // Installing in the constructor and uninstalling in the destructor ties the printer to one
    // scope: from the nullptr on, no printer is installed, so the object has to outlive whatever
    // prints through it.
    NullPrinter() { print::InstallPrinter(this); }
    ~NullPrinter() override { print::InstallPrinter(nullptr); }
    QStringList Printers() const override { return {DeviceName()}; }
    QString DeviceName() const override { return QStringLiteral("Null"); }

protected:
    void ChoosePrinter(int) override {}
    void ApplyOrientation(print::Orientation) override {}
    QSizeF PrintableInches(print::Orientation orientation) const override
    {
        return orientation == print::Orientation::Portrait ? QSizeF(8.0, 10.5) : QSizeF(10.5, 8.0);
    }
    void BeginDocument() override {}
    void DrawText(double, double, const QString&, const QFont&) override {}
    void DrawPicture(const QPixmap&, const QRectF&) override {}
    void EjectPage() override {}
    void EndDocument() override {}
};

// SQL on a file outside the program's engine, for making merge sources.
void RunSql(const QString& path, const QString& sql)
{
    sqlite3* handle = nullptr;
    // SQLite hands back a handle even when opening fails, short of memory running out, so the
    // error text can be read from it and it still has to be closed.
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &handle,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    char* error = nullptr;
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(handle, sql.toUtf8().constData(), nullptr, nullptr, &error);
    // The text is copied into a string first, because both possible sources belong to SQLite and
    // are gone after the free and the close below.
    const std::string message = error ? error : sqlite3_errmsg(handle);
    sqlite3_free(error);
    sqlite3_close_v2(handle);
    if (rc != SQLITE_OK)
        throw std::runtime_error("making a merge source: " + message);
}

// Makes an SQL string literal by doubling each single quote: a folder named Bob's becomes
// 'Bob''s'. The inner QString(text) is a copy, since replace() changes the string it is called on.
QString Quoted(const QString& text)
{
    return u'\'' + QString(text).replace(u'\'', QLatin1String("''")) + u'\'';
}

// A current-format source of 1,000 drinks taken evenly from the collection, with their lines
// and all its ingredients; every second one renamed, so that half its names are the
// collection's.
void MakeCurrentSource(const QString& collection, const QString& path)
{
    QFile::remove(path);
    WriteDatabase(path, QStringLiteral(TAPSTER_DATA_DIR), 1);
    // The step between drinks is total / 1000 in whole numbers, at least 1. With 25,000 drinks it
    // is 25 and n = 1, 26, 51 and so on are taken; with 2,500 it is 2, which matches 1,250 rows,
    // and LIMIT keeps the first 1,000; with 600 all are taken. IDs are copied unchanged, so the
    // DrinkRel rows still point at their drinks and ingredients. COMMIT comes before DETACH
    // because SQLite does not detach a database inside a transaction.
    RunSql(path, QStringLiteral(
                     "ATTACH %1 AS c; BEGIN; DELETE FROM DrinkRel; DELETE FROM Drinks; "
                     "DELETE FROM Ingredients; "
                     "INSERT INTO Ingredients SELECT * FROM c.Ingredients; "
                     "INSERT INTO Drinks SELECT * FROM c.Drinks WHERE ID IN (SELECT ID FROM "
                     "(SELECT ID, ROW_NUMBER() OVER (ORDER BY ID) AS n, COUNT(*) OVER () AS "
                     "total FROM c.Drinks) WHERE (n - 1) % MAX(total / 1000, 1) = 0 ORDER BY n "
                     "LIMIT 1000); "
                     "INSERT INTO DrinkRel SELECT * FROM c.DrinkRel WHERE DrinkID IN "
                     "(SELECT ID FROM main.Drinks); "
                     "UPDATE Drinks SET Name = Name || ' Reserve' WHERE ID IN (SELECT ID FROM "
                     "(SELECT ID, ROW_NUMBER() OVER (ORDER BY ID) AS n FROM Drinks) "
                     "WHERE n % 2 = 0); COMMIT; DETACH c;")
                     .arg(Quoted(collection)));
}

// The same drinks in the flat format: one POURS11 row each, its first six lines in the slots.
void MakeFlatSource(const QString& currentSource, const QString& path)
{
    QFile::remove(path);
    // The column list and the value list are built side by side and must agree in number and
    // order, as the INSERT names no columns: 3 for the drink plus 6 slots of 3 makes 21. Slot 1
    // has column names of its own, so the loop adds columns from slot 2 on but values from slot 1
    // on.
    QString columns = QStringLiteral("Name TEXT, Description TEXT, GlassType INTEGER, "
                                     "PrimaryLiquor TEXT, PrimaryAmount TEXT, Measure1 REAL");
    QString slotValues;
    for (int slot = 1; slot <= 6; ++slot) {
        if (slot > 1)
            columns += QStringLiteral(", Ing%1 TEXT, Amt%1 TEXT, Measure%1 REAL").arg(slot);
        // Each slot takes the line at offset slot - 1 in seq order, so slot 3 reads OFFSET 2. A
        // drink with only two lines gets NULL there, because a scalar subquery without a row
        // yields NULL.
        for (const char* field : {"i.Ingredient", "r.amount", "r.measure"})
            slotValues +=
                QStringLiteral(", (SELECT %1 FROM s.DrinkRel AS r JOIN s.Ingredients AS i "
                               "ON i.ID = r.IngID WHERE r.DrinkID = d.ID ORDER BY r.seq "
                               "LIMIT 1 OFFSET %2)")
                    .arg(QLatin1String(field))
                    .arg(slot - 1);
    }
    // slotValues begins with a comma, hence no separator before %3. The three texts go into one
    // arg() call, which fills the places in a single pass and so never reads a % inside the path
    // as a place marker.
    RunSql(path, QStringLiteral("ATTACH %1 AS s; CREATE TABLE DatabaseInfo (Property TEXT "
                                "PRIMARY KEY, Value TEXT); INSERT INTO DatabaseInfo VALUES "
                                "('Version', '2.0'); CREATE TABLE POURS11 (%2); "
                                "INSERT INTO POURS11 SELECT d.Name, COALESCE(d.Description, ''), "
                                "d.GlassType%3 FROM s.Drinks AS d ORDER BY d.ID; DETACH s;")
                     .arg(Quoted(currentSource), columns, slotValues));
}

// OK with the 25 ingredients that most lines use on hand, chosen afresh in each run.
void TimeCabinet(PathRunner& runner)
{
    app::Mixbook& mixbook = runner.Mixbook();
    mixbook.ViewByName();
    Settle();
    std::vector<qint32> common;
    // The second sort key, IngID, settles ties in the count, so the same collection gives the same
    // 25 ingredients each time.
    auto rows = mixbook.m_db->OpenRecordset(QStringLiteral(
        "SELECT IngID FROM DrinkRel GROUP BY IngID ORDER BY COUNT(*) DESC, IngID LIMIT 25"));
    for (; !rows->Eof(); rows->MoveNext())
        common.push_back(static_cast<qint32>(rows->Fields(QStringLiteral("IngID")).toInt()));
    // The query returns them by frequency, but the binary search in prepare needs them in
    // ascending order.
    std::sort(common.begin(), common.end());

    lists::Stock stock(mixbook);
    // The closures hold stock, common and the rest by reference. That works because runner.Time()
    // runs them before this function returns.
    TimedPath check(QStringLiteral("Lists > Liquor Cabinet: OK, 25 common ingredients on hand"),
                    [&] { stock.Ok->click(); });
    check.floor = runner.BareEngine().PerDrink(runner.StoredSql(QStringLiteral("ShowAllName")),
                                               runner.StoredSql(QStringLiteral("IngLookup")),
                                               QStringLiteral(":DrinkName"));
    QStringList ids;
    for (qint32 id : common)
        ids << QString::number(id);
    // A drink stays when no line of it uses an ingredient outside the list. With 3 and 7 on hand,
    // a drink of 3 and 7 is kept and one of 3 and 9 is not; a drink without lines is kept too.
    check.oneQuery = runner.BareEngine().Rows(
        QStringLiteral("SELECT Name FROM Drinks AS d WHERE NOT EXISTS (SELECT 1 FROM DrinkRel AS "
                       "r WHERE r.DrinkID = d.ID AND r.IngID NOT IN (%1)) "
                       "ORDER BY Name COLLATE NOCASE, ID")
            .arg(ids.join(u',')));
    check.prepare = [&] {
        // In Qt, show() does nothing on a window that is already visible, so hiding it first makes
        // every run start with a real showing.
        stock.hide();
        stock.show();
        stock.Selected->Clear();
        const std::vector<qint32> ids = lists::OnHandIds(stock.Possible->Items());
        QList<int> onHand;
        // An ID's position in the vector serves as its row number in Possible, so the two must be
        // in the same order. This ids is the vector just read, not the string list of the
        // enclosing function.
        for (int row = 0; row < static_cast<int>(ids.size()); ++row) {
            if (std::binary_search(common.begin(), common.end(), ids[row]))
                onHand << row;
        }
        stock.Possible->MoveRowsTo(onHand, *stock.Selected);
    };
    runner.Time(check);
}

// Times one button on two selections. The 50 drinks come first, since AddAll then fills the
// selection for the second timing and nothing here empties it again.
void TimeShoppingList(PathRunner& runner)
{
    app::Mixbook& mixbook = runner.Mixbook();
    mixbook.ViewByName();
    Settle();
    lists::ShopList shop(mixbook);
    shop.show();
    Settle();
    const int drinks = shop.SourceList->ListCount();
    QList<int> chosen;
    // Whole-number spacing over the list: with 1,000 drinks the rows are 0, 20, 40 up to 980. The
    // rows are distinct only from 50 drinks up.
    for (int i = 0; i < 50; ++i)
        chosen << i * drinks / 50;
    shop.SourceList->MoveRowsTo(chosen, *shop.SelectedList);
    const auto make = [&] { shop.MakeList->click(); };
    runner.Time(TimedPath(QStringLiteral("Lists > Shopping List: Make List, 50 drinks"), make));

    const QString every = QStringLiteral("Lists > Shopping List: Make List, every drink");
    // Exactly 10,000 drinks are still timed; above that the path gets an empty row, so the table
    // keeps its place.
    if (drinks > 10000) {
        runner.Skip(every);
        return;
    }
    shop.AddAll->click();
    runner.Time(TimedPath(every, make));
}

// Both exports use the same dialog and the same OK button. Only the option set in each prepare
// decides which one a click performs, so it is set again before every run.
void TimeExport(PathRunner& runner)
{
    auto& dialog = runner.Mixbook().FindOrCreate<exchange::DrinkExport>();
    // The CSV files go to the program folder, the benchmark's own copy; the listing to a
    // folder of its own.
    TimedPath csv(QStringLiteral("File > Export: the three CSV files"),
                  [&] { dialog.OK->click(); });
    csv.prepare = [&] {
        dialog.show();
        dialog.optComma->setChecked(true);
    };
    const QStringList tables{QStringLiteral("Drinks"), QStringLiteral("DrinkRel"),
                             QStringLiteral("Ingredients")};
    std::vector<std::function<void()>> reads;
    for (const QString& table : tables)
        reads.push_back(runner.BareEngine().Rows(QStringLiteral("SELECT * FROM ") + table));
    // The floor's time is the sum of three full table reads. The queries are built once, outside
    // the timed closure, which keeps its own copy of them.
    csv.floor = [reads] {
        for (const auto& read : reads)
            read();
    };
    // The folder is deleted with this object, so it is declared here to last through both timings:
    // the stock tool writes its CSV files there and the program its listing.
    QTemporaryDir folder;
    csv.stock = [&] { return StockCsvMilliseconds(runner.DatabasePath(), folder.path(), tables); };
    runner.Time(csv);

    TimedPath text(QStringLiteral("File > Export: the drink listing"), [&] { dialog.OK->click(); });
    text.prepare = [&] {
        dialog.show();
        dialog.optText->setChecked(true);
        dialog.FileName->setText(folder.filePath(QStringLiteral("DRINKS.TXT")));
    };
    text.floor = runner.BareEngine().PerDrink(runner.StoredSql(QStringLiteral("ShowAllName")),
                                              runner.StoredSql(QStringLiteral("DrinkLookup")),
                                              QStringLiteral(":DrinkName"));
    // The inner join leaves out drinks without lines, while the left join keeps a line whose
    // ingredient is not in Ingredients. Sorting by ID after the name keeps the lines of two drinks
    // with equal names apart.
    text.oneQuery = runner.BareEngine().Rows(QStringLiteral(
        "SELECT d.Name, d.GlassType, d.Description, i.Ingredient, r.amount, r.measure, r.IngID "
        "FROM Drinks AS d JOIN DrinkRel AS r ON r.DrinkID = d.ID "
        "LEFT JOIN Ingredients AS i ON i.ID = r.IngID "
        "ORDER BY d.Name COLLATE NOCASE, d.ID, r.seq, r.rowid"));
    runner.Time(text);
}

// Each run merges into a fresh copy of the collection, on a main window of its own made and
// loaded off the clock.
void TimeMerge(PathRunner& runner, const QString& collection, const QString& source,
               const QString& name)
{
    // Declared before target, so that the window is destroyed before its folder is removed.
    QTemporaryDir folder;
    std::unique_ptr<app::Mixbook> target;
    exchange::DrinkMerge* dialog = nullptr;
    // The pointer is still null here. The closure refers to the variable itself, so each click
    // goes to the dialog that the latest prepare() stored.
    TimedPath merge(name, [&] { dialog->OK->click(); });
    merge.prepare = [&] {
        // The previous run's window goes before its database file is removed, and the file must be
        // removed because QFile::copy() refuses to overwrite.
        target.reset();
        const QString file = QDir(folder.path()).filePath(app::kDatabaseFile);
        QFile::remove(file);
        if (!QFile::copy(collection, file))
            throw std::runtime_error("cannot copy the collection for a merge");
        target = std::make_unique<app::Mixbook>(folder.path());
        target->Load();
        target->show();
        Settle();
        dialog = &target->FindOrCreate<exchange::DrinkMerge>();
        dialog->show();
        dialog->Source->setText(source);
    };
    runner.Time(merge);
}

// The condensed and the booklet report of 100 drinks spread over the list, with their glasses.
void TimePrint(PathRunner& runner)
{
    // Comes before the dialog so that it is destroyed after it, and stays installed through both
    // reports.
    NullPrinter printer;
    auto dialog = std::make_unique<print::PrintDrinks>(runner.Mixbook());
    for (QRadioButton* layout : {dialog->Condensed, dialog->Abbrev}) {
        TimedPath report(QStringLiteral("File > Print: %1, 100 drinks")
                             .arg(layout == dialog->Condensed ? QStringLiteral("condensed")
                                                              : QStringLiteral("booklet")),
                         [&] { dialog->Done->click(); });
        report.prepare = [&] {
            dialog->show();
            QListWidget* list = dialog->PrintDrinkList;
            // Spreads the choice evenly: with 25,000 drinks the rows are 0, 250, 500 and so on.
            // The list must not be empty, since item() returns null for a row that does not exist.
            for (int i = 0; i < 100; ++i)
                list->item(i * list->count() / 100)->setSelected(true);
            layout->setChecked(true);
        };
        runner.Time(report);
    }
}

} // namespace

// The cabinet, shopping list, export and print paths run on the runner's window, the merges on
// windows of their own.
void TimeListsAndFiles(PathRunner& runner, const QString& collection)
{
    TimeCabinet(runner);
    TimeShoppingList(runner);
    TimeExport(runner);

    QTemporaryDir sources;
    const QString current = sources.filePath(QStringLiteral("CURRENT.MDB"));
    const QString flat = sources.filePath(QStringLiteral("FLAT.MDB"));
    // The flat source is read out of the current-format one, so this order is fixed. Both files
    // last until sources goes out of scope, after the merges.
    MakeCurrentSource(collection, current);
    MakeFlatSource(current, flat);
    TimeMerge(runner, collection, current,
              QStringLiteral("File > Merge: 1,000 drinks, half of them new"));
    TimeMerge(runner, collection, flat,
              QStringLiteral("File > Merge: the same from a flat-format source"));

    runner.Mixbook().ViewByName();
    Settle();
    TimePrint(runner);
}

} // namespace bench
