// The printed shopping list: title, date, the selected drinks three to a line, the settings
// sentence and the list, on the current printer as it finds it (only the font is set).
#pragma once

#include <QDateTime>
#include <QStringList>

namespace print {
class Printer;
}

namespace lists {

struct ShoppingPrintout
{
    QStringList selectedDrinks;
    QString numDrinks; // as typed
    qint16 unitSystem = 1;
    QStringList shoppingList; // "name<TAB>amount" rows
    QDateTime when;
};

// "Saturday, December 5, 1998 - 6:28:54 PM": the day without a leading zero.
QString ShoppingDateLine(const QDateTime& when);

// Prints one document and ends it. A printer failure ends the document and passes on.
void PrintShoppingList(print::Printer& printer, const ShoppingPrintout& printout);

} // namespace lists
