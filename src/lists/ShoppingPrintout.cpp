// The shopping-list printout.
#include "lists/ShoppingPrintout.h"

#include "lists/Measure.h"
#include "print/PageEngine.h"
#include "print/Printer.h"

#include <QLocale>

namespace lists {

namespace {

// Lays the shopping list out as one printer document: a centred title and date, then the chosen
// drinks, the settings sentence and the ingredient rows, which share the column positions below.
// The page is written from top to bottom with the printer's current font and position, so
// PrintHeading leaves its bold 10-point font on until EndHeading is called. PrintShoppingList
// wraps the run so that a failure part-way still tries to end the document.
constexpr int kColumns[] = {5, 50, 95};

void PrintCentred(print::Printer& printer, const QString& text)
{
    // Half the page less half the text: on a width of 8000, a text of 3000 starts at 4000 - 1500 =
    // 2500. The font must be set first, since the text's width depends on it.
    printer.SetCurrentX(printer.ScaleWidth() / 2 - printer.TextWidth(text) / 2);
    printer.Print(text);
}

void PrintHeading(print::Printer& printer, const QString& heading)
{
    printer.SetFontSize(10);
    printer.SetFontBold(true);
    printer.Print(heading);
}

void EndHeading(print::Printer& printer)
{
    printer.SetFontBold(false);
    printer.SetFontSize(8);
}

QString UnitsSentence(qint16 unitSystem)
{
    switch (unitSystem) {
    case kBar:
        return QStringLiteral("Bar measurements.");
    case kEnglish:
        return QStringLiteral("English measurements.");
    default:
        return QStringLiteral("Metric measurements.");
    }
}

void PrintDocument(print::Printer& printer, const ShoppingPrintout& printout)
{
    printer.SetFontName(QStringLiteral("Arial"));
    printer.SetFontSize(18);
    PrintCentred(printer, QStringLiteral("Tapster for Windows 3.0 Shopping List"));
    printer.SetFontSize(8);
    printer.Print(QString());
    PrintCentred(printer, ShoppingDateLine(printout.when));
    printer.Print(QString());

    PrintHeading(printer, QStringLiteral("Selected Drinks"));
    EndHeading(printer);
    printer.Print(QString());
    // Five drinks take places 0, 1, 2, 0, 1: the third ends its line, and the fifth leaves a line
    // open that the first empty Print after the loop ends.
    for (qsizetype i = 0; i < printout.selectedDrinks.size(); ++i) {
        const qsizetype place = i % std::ssize(kColumns);
        printer.PrintAtColumn(kColumns[place], printout.selectedDrinks[i], false);
        if (place + 1 == std::ssize(kColumns))
            printer.Print(QString());
    }
    printer.Print(QString());
    printer.Print(QString());

    PrintHeading(printer, QStringLiteral("Settings"));
    printer.Print(QString());
    EndHeading(printer);
    printer.PrintAtColumn(kColumns[0], printout.numDrinks + QStringLiteral(" drinks using ") +
                                           UnitsSentence(printout.unitSystem));
    printer.Print(QString());

    PrintHeading(printer, QStringLiteral("Shopping List"));
    EndHeading(printer);
    printer.Print(QString());
    for (const QString& row : printout.shoppingList) {
        // A row without a tab (a file edited by hand) prints as a name alone.
        const qsizetype tab = row.indexOf(u'\t');
        printer.PrintAtColumn(kColumns[0], tab < 0 ? row : row.left(tab), false);
        // This call ends the line, so it is made even for an empty amount. With "Gin", a tab and
        // "2 oz", the tab is at 3: left(3) is the name and mid(4) the amount.
        printer.PrintAtColumn(kColumns[1], tab < 0 ? QString() : row.mid(tab + 1));
    }
    printer.EndDoc();
}

} // namespace

QString ShoppingDateLine(const QDateTime& when)
{
    return QLocale().toString(when.date(), QStringLiteral("dddd, MMMM d, yyyy")) +
           QStringLiteral(" - ") + print::LongTimeText(when.time());
}

void PrintShoppingList(print::Printer& printer, const ShoppingPrintout& printout)
{
    try {
        PrintDocument(printer, printout);
    } catch (...) {
        // Whatever reached the printer goes out as it is; the next printout starts afresh.
        try {
            // A second failure here is swallowed, so that the bare throw below passes on the first
            // one.
            printer.EndDoc();
        } catch (...) {
        }
        throw;
    }
}

} // namespace lists
