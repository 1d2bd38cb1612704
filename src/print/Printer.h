// The printer as the program sees it: a list of installed printers, one current printer shared by
// every printout, and page drawing in twips or inches with a print position that text advances.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <QStringList>
#include <stdexcept>

class QPixmap;
class QRectF;

namespace print {

// A failure of the printer, with a number and a description text as the reports show them.
class PrintError : public std::runtime_error
{
public:
    PrintError(int number, const QString& description);
    int Number() const { return m_number; }
    QString Description() const { return m_description; }

private:
    int m_number;
    QString m_description;
};

enum class Orientation { Portrait, Landscape };
enum class ScaleMode { Twips, Inches };

// The page state and text placement are shared by every device; a device only says what its
// pages measure and puts text and pictures where it is told, in inches from the top left corner
// of the printable area. The document begins with the first drawing or new page.
class Printer
{
public:
    virtual ~Printer();

    // The installed printers' device names, in the platform's order.
    virtual QStringList Printers() const = 0;
    // Makes printer `index` of Printers() the current one; fails for an index outside the list.
    void SetCurrentPrinter(int index);
    virtual QString DeviceName() const = 0;

    Orientation GetOrientation() const { return m_orientation; }
    void SetOrientation(Orientation orientation);

    // Positions and sizes below are in the units of the scale mode (twips when a printer starts).
    ScaleMode GetScaleMode() const { return m_scaleMode; }
    void SetScaleMode(ScaleMode mode) { m_scaleMode = mode; }
    // The printable width and height of the page.
    double ScaleWidth() const;
    double ScaleHeight() const;

    // The print position: where the next text begins; y is the top of the text line.
    double CurrentX() const { return FromInches(m_x); }
    double CurrentY() const { return FromInches(m_y); }
    void SetCurrentX(double x) { m_x = ToInches(x); }
    void SetCurrentY(double y) { m_y = ToInches(y); }

    QString FontName() const { return m_fontName; }
    void SetFontName(const QString& name) { m_fontName = name; }
    int FontSize() const { return m_fontSize; }
    void SetFontSize(int points) { m_fontSize = points; }
    bool FontBold() const { return m_fontBold; }
    void SetFontBold(bool bold) { m_fontBold = bold; }

    // In the current font.
    double TextWidth(const QString& text) const;
    double TextHeight(const QString& text) const;

    // Prints at the print position and moves it to the end of the text, or with a line advance to
    // the start of the next line. Text that would pass the foot of the page goes to a new page.
    void Print(const QString& text, bool lineAdvance = true);
    // Print column n lies n - 1 average character widths right of the left edge; a column left of
    // the print position is reached on the next line.
    void PrintAtColumn(int column, const QString& text, bool lineAdvance = true);
    // Draws the picture scaled into the rectangle; the print position stays.
    void PaintPicture(const QPixmap& picture, double x, double y, double width, double height);

    // The pages of the current document: 1 on the first, raised by each new page.
    int Page() const { return m_page; }
    void NewPage();
    // Ends the document and sends it to the printer; the next output begins a new one.
    void EndDoc();

protected:
    virtual void ChoosePrinter(int index) = 0;
    virtual void ApplyOrientation(Orientation orientation) = 0;
    // The printable area of a page in that orientation, in inches.
    virtual QSizeF PrintableInches(Orientation orientation) const = 0;
    // Metrics in device pixels at DotsPerInch(); by default those of a 1200 dpi device.
    virtual QFontMetricsF Metrics(const QFont& font) const;
    virtual double DotsPerInch() const { return 1200.0; }

    virtual void BeginDocument() = 0;
    // At (x, y) in inches, y being the top of the line.
    virtual void DrawText(double x, double y, const QString& text, const QFont& font) = 0;
    virtual void DrawPicture(const QPixmap& picture, const QRectF& inches) = 0;
    virtual void EjectPage() = 0;
    virtual void EndDocument() = 0;

    // The font that text is printed in: "Arial" is the metric-compatible Liberation Sans.
    QFont CurrentFont() const;

private:
    double ToInches(double value) const;
    double FromInches(double inches) const;
    double LineHeightInches() const;
    void EnsureDocument();

    Orientation m_orientation = Orientation::Portrait;
    ScaleMode m_scaleMode = ScaleMode::Twips;
    double m_x = 0;
    double m_y = 0;
    QString m_fontName = QStringLiteral("Arial");
    int m_fontSize = 10;
    bool m_fontBold = false;
    int m_page = 1;
    bool m_inDocument = false;
};

// The program's current printer: the one the print dialog chose last, at first the system's
// default printer.
Printer& CurrentPrinter();
// Installs a printer as the current one (the caller keeps ownership); nullptr returns to the
// real one.
void InstallPrinter(Printer* printer);

} // namespace print
