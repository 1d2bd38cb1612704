// The two drink reports of the print dialog: the condensed one-column layout on portrait pages
// and the two-column booklet on landscape pages, each drink read through DrinkLookup.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

namespace db {
class Database;
class QueryDef;
class Recordset;
} // namespace db

namespace print {

class PageEngine;
struct LayoutValues;

enum class ReportLayout { Condensed, Booklet };

// What the print dialog asks for.
struct ReportRequest
{
    int printerIndex = -1; // row of the printer list; -1 when none is chosen
    QString title;
    QStringList drinks; // the chosen names, in the list's order
    ReportLayout layout = ReportLayout::Condensed;
    bool printGlasses = true;
};

class DrinkReport
{
public:
    // database may be null (no drink database): every drink is then passed over.
    DrinkReport(db::Database* database, PageEngine& engine);
    ~DrinkReport();
    PageEngine& Engine() const { return m_engine; }

    // Opens the lookup rows of that drink into m_dsDrink; none when no drink has the name.
    void SetCurDrink(const QString& sDrink);
    std::unique_ptr<db::Recordset> m_dsDrink;

    // Print the report on the request's printer, which becomes the current printer. A failure
    // passes to the caller with the document left open.
    void PrintCondensed(const ReportRequest& request);
    void PrintAbbrev(const ReportRequest& request);

private:
    void PrintReport(const ReportRequest& request, const LayoutValues& layout);
    void PrintDrink(const LayoutValues& layout, bool printGlasses);
    double ColumnOffset(const LayoutValues& layout) const;
    void CheckPage(const LayoutValues& layout);

    db::Database* m_database;
    PageEngine& m_engine;
    std::unique_ptr<db::QueryDef> m_lookup;
};

// The drinks the print dialog offers: every drink by name, in an order that ignores case (names
// that differ only in case keep the database's order). None without a database.
QStringList PrintableDrinks(db::Database* database);

// Runs the report of the request's layout under its failure trap. Returns the message to show,
// or an empty text when the report printed. The pages laid out before a failure are printed.
QString RunReport(DrinkReport& report, const ReportRequest& request);

// "There was an error during printing.  Error Number: 482,  Description: Printer error"
QString PrintFailureMessage(int number, const QString& description);

} // namespace print
