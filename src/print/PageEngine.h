// The page engine of the drink reports: page headers and footers, the page checks of the
// one-column and the two-column booklet layout, word-wrapped recipe lines, and the print picture
// and name of a glass. It draws on a printer set to inch units.
#pragma once

#include <QDateTime>
#include <QPixmap>
#include <QString>
#include <functional>

namespace app {
class ImageList;
}

namespace print {

class Printer;

// The number of characters after the last delim of s; -1 when there is none. A control
// character met first (reading from the end) ends the count one further.
qint16 CharsAfterLast(const QString& s, QChar delim);

// "Saturday, December 05, 1998 - 6:28:54 PM": weekday, month, two-digit day and year, then the
// time in the locale's long time format without its time zone.
QString DateLine(const QDateTime& when);
// "6:28:54 PM": the locale's long time format without its time zone.
QString LongTimeText(const QTime& time);

class PageEngine
{
public:
    PageEngine(Printer& printer, const app::ImageList& glasses);

    Printer& Device() const { return m_printer; }

    // The report title box, read by every page header.
    QString ReportTitle;
    // The time a header prints.
    std::function<QDateTime()> Now = [] { return QDateTime::currentDateTime(); };

    // The booklet's column: 0 in the left half of the page, 1 in the right half.
    qint16 m_nColumn = 0;
    // Where every right half begins: just below the first page's header.
    float m_sngColumnTop = 0;

    // The glass holders SetGlassPict fills.
    QPixmap GlassPict;
    QString GlassName;

    void PrintPageHeader(qint16 titleSize);
    void PrintPageFooter();
    void CheckEndOfPage();
    void CheckAbrvEndOfPage();
    // s word-wrapped to x characters, each line at print column Y, checking the page after each.
    void print_string(const QString& s, qint16 x, qint16 Y);
    // The same at L plus Y blanks, with the booklet's check; L follows the column switch.
    void print_string_x(const QString& s, qint16 x, qint16 Y, double L);
    void SetGlassPict(qint16 nGlass);

private:
    double LineHeight() const;
    bool PageHasRoom() const;
    void PrintCentred(const QString& text);
    void EndPage();

    Printer& m_printer;
    const app::ImageList& m_glasses;
};

} // namespace print
