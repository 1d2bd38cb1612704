// The condensed and the booklet report.
#include "print/DrinkReport.h"

#include "db/Engine.h"
#include "print/PageEngine.h"
#include "print/Printer.h"

#include <algorithm>

namespace print {

// What sets the two layouts apart.
struct LayoutValues
{
    Orientation orientation;
    qint16 titleSize;
    bool booklet;
    int nameSize;
    int bodySize;
    // Positions from the column's left edge, in parts of the page width.
    double glassLeft;
    // 0.5 and 0.25 both mean the middle of a column, because a booklet column is only half the
    // page wide.
    double secondIngredient;
    // Serves as both width and height of the glass picture, which is therefore painted square.
    double pictureInches;
};

namespace {

// Counted in characters and not measured, so the printed width of a full line varies with its
// letters.
constexpr qint16 kWrapWidth = 70;
constexpr qint16 kRecipeIndent = 4;

const LayoutValues kCondensed{Orientation::Portrait, 14, false, 14, 10, 0.75, 0.5, 0.5};
const LayoutValues kBooklet{Orientation::Landscape, 12, true, 10, 8, 0.375, 0.25, 0.25};

// A Null where the report needs a value stops it, as a type mismatch would.
db::Value Required(const db::Value& value)
{
    // Thrown in the middle of a drink, this leaves the document open; RunReport catches it and
    // ends the document.
    if (value.isNull())
        throw PrintError(94, QStringLiteral("Invalid use of Null"));
    return value;
}

} // namespace

DrinkReport::DrinkReport(db::Database* database, PageEngine& engine)
    : m_database(database), m_engine(engine)
{
}

DrinkReport::~DrinkReport() = default;

// The old rows are let go before the shared query receives its next parameter. Without a database
// m_dsDrink stays null, which is why PrintReport tests the pointer before it asks for Eof.
void DrinkReport::SetCurDrink(const QString& sDrink)
{
    m_dsDrink.reset();
    if (!m_database)
        return;
    // Prepared once for the report: the lookup runs again for every drink.
    if (!m_lookup)
        m_lookup = m_database->OpenQueryDef(QStringLiteral("DrinkLookup"));
    m_lookup->Parameters(QStringLiteral("DrinkName")) = db::Value(sDrink);
    m_dsDrink = m_lookup->OpenRecordset(db::dbOpenDynaset);
}

void DrinkReport::PrintCondensed(const ReportRequest& request)
{
    PrintReport(request, kCondensed);
}

void DrinkReport::PrintAbbrev(const ReportRequest& request)
{
    PrintReport(request, kBooklet);
}

// Worked out afresh at each use, because a page check between two lines can switch the column.
// With a ScaleWidth of 10 the right half starts at 5; the condensed layout always gets 0.
double DrinkReport::ColumnOffset(const LayoutValues& layout) const
{
    return layout.booklet && m_engine.m_nColumn == 1 ? m_engine.Device().ScaleWidth() / 2 : 0.0;
}

void DrinkReport::CheckPage(const LayoutValues& layout)
{
    if (layout.booklet)
        m_engine.CheckAbrvEndOfPage();
    else
        m_engine.CheckEndOfPage();
}

void DrinkReport::PrintReport(const ReportRequest& request, const LayoutValues& layout)
{
    Printer& printer = m_engine.Device();
    printer.SetCurrentPrinter(request.printerIndex);
    printer.SetOrientation(layout.orientation);
    // The engine is passed in and can serve several reports, so a run that ended in the right half
    // would otherwise start the next one there.
    if (layout.booklet)
        m_engine.m_nColumn = 0;
    printer.SetScaleMode(ScaleMode::Inches);
    printer.SetFontName(QStringLiteral("Arial"));
    m_engine.ReportTitle = request.title;
    m_engine.PrintPageHeader(layout.titleSize);
    if (layout.booklet)
        m_engine.m_sngColumnTop = static_cast<float>(printer.CurrentY());

    for (const QString& drink : request.drinks) {
        // A name whose lookup gives no row is skipped without an error, so a request with no match
        // still prints its page header.
        SetCurDrink(drink);
        if (m_dsDrink && !m_dsDrink->Eof())
            PrintDrink(layout, request.printGlasses);
    }
    m_dsDrink.reset();
    printer.EndDoc();
}

// Needs m_dsDrink to stand on a row. The name, glass and recipe come from the first row, then the
// loop walks that row and the rest for the ingredients.
void DrinkReport::PrintDrink(const LayoutValues& layout, bool printGlasses)
{
    Printer& printer = m_engine.Device();
    db::Recordset& rows = *m_dsDrink;
    const double width = printer.ScaleWidth();
    // Read now because the ingredient loop moves the rows to their end before the recipe is
    // printed.
    const db::Value recipe = rows.Fields(QStringLiteral("Description"));

    printer.SetFontSize(layout.nameSize);
    printer.SetFontBold(true);
    const double nameTop = printer.CurrentY();
    printer.SetCurrentX(ColumnOffset(layout));
    printer.Print(rows.Fields(QStringLiteral("Name")).toText());
    printer.SetFontBold(false);
    // The glass stands on the name's line.
    printer.SetCurrentY(nameTop);

    // In the right half of a booklet page 10 wide, this is 5 + 0.375 * 10 = 8.75.
    printer.SetCurrentX(ColumnOffset(layout) + layout.glassLeft * width);
    printer.SetFontSize(layout.bodySize);
    m_engine.SetGlassPict(
        static_cast<qint16>(Required(rows.Fields(QStringLiteral("GlassType"))).toInt()));
    if (printGlasses) {
        printer.PaintPicture(m_engine.GlassPict, printer.CurrentX(), printer.CurrentY(),
                             layout.pictureInches, layout.pictureInches);
    } else {
        printer.Print(m_engine.GlassName);
    }
    for (int i = 0; i < 2; ++i) {
        printer.Print(QString());
        CheckPage(layout);
    }

    // Ingredient lines two to a line: the first at the column's edge, the second further right.
    int line = 0;
    for (; !rows.Eof(); rows.MoveNext()) {
        const QString text = rows.Fields(QStringLiteral("amount")).toText() + u' ' +
                             rows.Fields(QStringLiteral("Ingredient")).toText();
        // Counting starts at 1: an odd ingredient leaves its line open by passing false, and the
        // even one after it ends the line.
        if (++line % 2 == 1) {
            printer.SetCurrentX(ColumnOffset(layout));
            printer.Print(text + QStringLiteral("    "), false);
        } else {
            printer.SetCurrentX(ColumnOffset(layout) + layout.secondIngredient * width);
            printer.Print(text);
        }
        CheckPage(layout);
    }
    // An odd number of ingredients, say 3, leaves the last line open; the empty Print ends it
    // before the blank line that follows.
    if (line % 2 == 1) {
        printer.Print(QString());
        CheckPage(layout);
    }
    printer.Print(QString());
    CheckPage(layout);

    const QString recipeText = Required(recipe).toText();
    // The offset is only the starting edge: print_string_x shifts it itself when the column
    // changes part-way through the recipe.
    if (layout.booklet)
        m_engine.print_string_x(recipeText, kWrapWidth, kRecipeIndent, ColumnOffset(layout));
    else
        m_engine.print_string(recipeText, kWrapWidth, kRecipeIndent);
    CheckPage(layout);
    printer.Print(QString());
    CheckPage(layout);
}

QString PrintFailureMessage(int number, const QString& description)
{
    // The description is put in last, so a percent sign followed by a digit inside it is not taken
    // for a place marker.
    return QStringLiteral("There was an error during printing.  Error Number: %1,  Description: %2")
        .arg(number)
        .arg(description);
}

QStringList PrintableDrinks(db::Database* database)
{
    QStringList names;
    if (!database)
        return names;
    auto rows = database->OpenRecordset(QStringLiteral("ShowAllName"));
    for (; !rows->Eof(); rows->MoveNext())
        names << rows->Fields(QStringLiteral("Name")).toText();
    // ShowAllName's order is nearly always the list's already; one pass finds out.
    const auto before = [](const QString& a, const QString& b) {
        // Strictly less, as both algorithms require: equal names must not count as standing before
        // each other.
        return a.compare(b, Qt::CaseInsensitive) < 0;
    };
    if (!std::is_sorted(names.begin(), names.end(), before))
        std::stable_sort(names.begin(), names.end(), before);
    return names;
}

QString RunReport(DrinkReport& report, const ReportRequest& request)
{
    QString message;
    try {
        if (request.layout == ReportLayout::Condensed)
            report.PrintCondensed(request);
        else
            report.PrintAbbrev(request);
        // Still empty here, which is how the caller recognises success.
        return message;
    } catch (const PrintError& error) {
        message = PrintFailureMessage(error.Number(), error.Description());
    } catch (const db::EngineError& error) {
        message = PrintFailureMessage(error.Number(), error.Description());
    } catch (const std::exception& error) {
        message = PrintFailureMessage(0, QString::fromUtf8(error.what()));
    }
    // Reached only after a failure, since a finished report has already returned. The rows are
    // released, then EndDoc closes the document that PrintReport left open.
    report.m_dsDrink.reset();
    try {
        report.Engine().Device().EndDoc();
    } catch (const std::exception&) {
        // The report's own failure is the one to tell.
    }
    return message;
}

} // namespace print
