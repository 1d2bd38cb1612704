// The page engine of the drink reports.
#include "print/PageEngine.h"

#include "art/Pictures.h"
#include "db/GlassTypes.h"
#include "db/Value.h"
#include "print/Printer.h"

#include <QLocale>
#include <QRegularExpression>

namespace print {

namespace {

// Lays out report text line by line on a printer that it only refers to. Each page check asks for
// room for four more lines; if there is none, it moves to the right half of a booklet page, or
// ends the page with a footer and opens the next with a header. Both recipe printers share one
// word wrapper, which takes a callback to print a line and another to check the page, so a column
// switch can move the left edge between two lines.
QString WithoutLeadingBlanks(const QString& text)
{
    qsizetype start = 0;
    while (start < text.size() && text[start] == u' ')
        ++start;
    return text.mid(start);
}

// Breaks s into lines of at most x characters, at the last blank that fits, or after the x-th
// character where no blank does. Each pass takes at least one character, so every text ends.
void WrapLines(QString s, qint16 x, bool checkShortText,
               const std::function<void(const QString&)>& printLine,
               const std::function<void()>& checkPage)
{
    // Line breaks and tabs in the text become blanks, so a carriage return with a line feed leaves
    // two.
    for (QChar& c : s) {
        if (c.unicode() < 32)
            c = u' ';
    }
    // A short text is printed as it stands, and an empty one still takes a line. print_string
    // passes false here, so its caller has to check the page afterwards.
    if (s.size() <= x) {
        printLine(s);
        if (checkShortText)
            checkPage();
        return;
    }
    QString rest = s;
    while (rest.size() > x) {
        // The leading blanks must go first: a trimmed window would otherwise start further in than
        // rest, and cutting rest by the line's length would miss the break.
        rest = WithoutLeadingBlanks(rest);
        if (rest.size() <= x)
            break;
        // One character past the width, so that a blank right after it can be the break.
        const QString window = db::TrimBlanks(rest.left(x + 1));
        // With x = 10, "Pour over crushed ice" gives the window "Pour over c". One character
        // follows the last blank, so the line is "Pour over " and rest begins at "crushed".
        const qint16 after = CharsAfterLast(window, u' ');
        QString line;
        if (after <= 0) {
            line = window.left(x);
            rest = rest.mid(x);
        } else {
            line = window.left(window.size() - after);
            rest = rest.mid(line.size());
        }
        printLine(line);
        checkPage();
    }
    if (!rest.isEmpty()) {
        printLine(rest);
        checkPage();
    }
}

} // namespace

qint16 CharsAfterLast(const QString& s, QChar delim)
{
    qint16 count = 0;
    for (qsizetype i = s.size() - 1; i >= 0; --i, ++count) {
        if (s[i] == delim)
            return count;
        // Searching "ab", a tab and "cd" for a blank passes two characters, meets the tab and
        // returns 3.
        if (s[i].unicode() < 32)
            return ++count;
    }
    return -1;
}

QString LongTimeText(const QTime& time)
{
    const QLocale locale;
    // Matches a run of t only where it stands as a word. One blank replaces it, so that its
    // neighbours do not run together, and trimming removes that blank at either end.
    static const QRegularExpression timeZone(QStringLiteral("\\s*\\bt+\\b\\s*"));
    const QString timeFormat =
        locale.timeFormat(QLocale::LongFormat).replace(timeZone, QStringLiteral(" ")).trimmed();
    return locale.toString(time, timeFormat);
}

QString DateLine(const QDateTime& when)
{
    return QLocale().toString(when.date(), QStringLiteral("dddd, MMMM dd, yyyy")) +
           QStringLiteral(" - ") + LongTimeText(when.time());
}

PageEngine::PageEngine(Printer& printer, const app::ImageList& glasses)
    : m_printer(printer), m_glasses(glasses)
{
}

// Measured in the font now set, so the room that the page checks demand grows with the font size.
double PageEngine::LineHeight() const
{
    return m_printer.TextHeight(QStringLiteral("Xy"));
}

bool PageEngine::PageHasRoom() const
{
    // On a page 11 high with lines of 0.2, there is room down to 10.2.
    return m_printer.CurrentY() <= m_printer.ScaleHeight() - 4 * LineHeight();
}

void PageEngine::PrintCentred(const QString& text)
{
    m_printer.SetCurrentX(m_printer.ScaleWidth() / 2 - m_printer.TextWidth(text) / 2);
    m_printer.Print(text);
}

void PageEngine::PrintPageHeader(qint16 titleSize)
{
    m_printer.SetFontSize(titleSize);
    m_printer.Print(QStringLiteral(" "));
    if (!ReportTitle.isEmpty())
        PrintCentred(ReportTitle);
    m_printer.SetFontSize(8);
    PrintCentred(DateLine(Now()));
    m_printer.Print(QString());
    m_printer.Print(QString());
}

void PageEngine::PrintPageFooter()
{
    m_printer.SetCurrentY(m_printer.ScaleHeight() - 2 * LineHeight());
    // Not centred: the page number starts half its own width right of the page's centre.
    const QString page = QStringLiteral("Page ") + QString::number(m_printer.Page());
    m_printer.SetCurrentX(m_printer.ScaleWidth() / 2 + m_printer.TextWidth(page) / 2);
    m_printer.Print(page);
    m_printer.SetFontSize(8);
    PrintCentred(QStringLiteral("Printed By Tapster for Windows 3.0"));
}

void PageEngine::EndPage()
{
    // The footer is left out when the text has already reached the last two lines.
    if (m_printer.CurrentY() < m_printer.ScaleHeight() - 2 * LineHeight())
        PrintPageFooter();
    m_printer.NewPage();
    PrintPageHeader(14);
}

void PageEngine::CheckEndOfPage()
{
    // Kept because the header that EndPage prints leaves the font at 8, while the caller is still
    // in the middle of its text.
    const int size = m_printer.FontSize();
    if (PageHasRoom())
        return;
    EndPage();
    m_printer.SetFontSize(size);
}

void PageEngine::CheckAbrvEndOfPage()
{
    const int size = m_printer.FontSize();
    if (PageHasRoom())
        return;
    // A full left half only moves back up to the stored top; the page itself ends when the right
    // half is full too.
    if (m_nColumn != 1) {
        m_nColumn = 1;
        m_printer.SetCurrentY(m_sngColumnTop);
        return;
    }
    EndPage();
    m_printer.SetFontSize(size);
    m_nColumn = 0;
}

void PageEngine::print_string(const QString& s, qint16 x, qint16 Y)
{
    WrapLines(
        s, x, false, [this, Y](const QString& line) { m_printer.PrintAtColumn(Y, line); },
        [this] { CheckEndOfPage(); });
}

void PageEngine::print_string_x(const QString& s, qint16 x, qint16 Y, double L)
{
    // The indent is the printed width of Y blanks in the current font, added once before the first
    // line.
    L += m_printer.TextWidth(QString(Y, u' '));
    qint16 column = m_nColumn;
    WrapLines(
        s, x, true,
        [this, &L](const QString& line) {
            m_printer.SetCurrentX(L);
            m_printer.Print(line);
        },
        [this, &L, &column] {
            CheckAbrvEndOfPage();
            if (m_nColumn != column) {
                const double half = m_printer.ScaleWidth() / 2;
                // Both callbacks hold L by reference, so the next line uses the new edge. With a
                // ScaleWidth of 10, an L of 0.3 becomes 5.3 in the right half and 0.3 again on the
                // next page.
                L += m_nColumn == 1 ? half : -half;
                column = m_nColumn;
            }
        });
}

void PageEngine::SetGlassPict(qint16 nGlass)
{
    // Replaced before both lookups, so that the picture and the name always belong to the same
    // glass.
    if (nGlass < 1 || nGlass > db::kUnknownGlass)
        nGlass = db::kUnknownGlass;
    GlassPict = m_glasses.Picture(nGlass + 24);
    GlassName = db::GlassTypeName(nGlass);
}

} // namespace print
