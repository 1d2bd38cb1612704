// The page state shared by every printer, and the program's current printer.
#include "print/Printer.h"

#include "print/SystemPrinter.h"

#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QRectF>

namespace print {

namespace {

// Print positions are kept in inches whatever the scale mode. Twips appear only in values passed
// through ToInches and FromInches: 720 twips are 0.5 inch.
constexpr double kTwipsPerInch = 1440.0;
// A column at the print position starts no new line, and a line that ends at the foot of the
// page still fits, whatever the rounding of the sums that led there.
constexpr double kTolerance = 1e-9;

// The installed printer belongs to its caller and is not deleted here. The system printer is
// created on first use and owned by this file.
Printer* g_installed = nullptr;
SystemPrinter* g_system = nullptr;

// The real printer goes with the application, before Qt's printing support is torn down.
void DeleteSystemPrinter()
{
    delete g_system;
    g_system = nullptr;
}

} // namespace

PrintError::PrintError(int number, const QString& description)
    : std::runtime_error(description.toStdString()), m_number(number), m_description(description)
{
}

Printer::~Printer() = default;

void Printer::SetCurrentPrinter(int index)
{
    // The box's -1 for no choice fails here, before the device is asked. With three printers, 0 to
    // 2 pass.
    if (index < 0 || index >= Printers().size())
        throw PrintError(9, QStringLiteral("Subscript out of range"));
    ChoosePrinter(index);
}

void Printer::SetOrientation(Orientation orientation)
{
    // Stored before the device is told, so that the page measures already follow the new
    // orientation.
    m_orientation = orientation;
    ApplyOrientation(orientation);
}

double Printer::ScaleWidth() const
{
    return FromInches(PrintableInches(m_orientation).width());
}

double Printer::ScaleHeight() const
{
    return FromInches(PrintableInches(m_orientation).height());
}

double Printer::ToInches(double value) const
{
    return m_scaleMode == ScaleMode::Inches ? value : value / kTwipsPerInch;
}

double Printer::FromInches(double inches) const
{
    return m_scaleMode == ScaleMode::Inches ? inches : inches * kTwipsPerInch;
}

QFont Printer::CurrentFont() const
{
    const bool arial = m_fontName.compare(QStringLiteral("Arial"), Qt::CaseInsensitive) == 0;
    QFont font(arial ? QStringLiteral("Liberation Sans") : m_fontName);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(m_fontSize);
    font.setBold(m_fontBold);
    // Unhinted outlines measure the same at every resolution, so layouts do not move with it.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QFontMetricsF Printer::Metrics(const QFont& font) const
{
    // One pixel is enough, as the image only lends its resolution to the metrics. 1200 dots per
    // inch come to 47244 per metre.
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = qRound(1200.0 / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return QFontMetricsF(font, &device);
}

double Printer::TextWidth(const QString& text) const
{
    // An advance of 600 pixels at 1200 dpi is 0.5 inch, or 720 in twips.
    return FromInches(Metrics(CurrentFont()).horizontalAdvance(text) / DotsPerInch());
}

double Printer::LineHeightInches() const
{
    return Metrics(CurrentFont()).height() / DotsPerInch();
}

// The text plays no part: the answer is one line of the current font.
double Printer::TextHeight(const QString&) const
{
    return FromInches(LineHeightInches());
}

void Printer::EnsureDocument()
{
    if (m_inDocument)
        return;
    BeginDocument();
    // Set only after BeginDocument returns, so a failed start is tried again at the next output.
    m_inDocument = true;
}

void Printer::Print(const QString& text, bool lineAdvance)
{
    const double lineHeight = LineHeightInches();
    if (!text.isEmpty()) {
        // At the top of a page the text is drawn even if its line is taller than the page, since a
        // new page would give it no more room.
        if (m_y > 0 && m_y + lineHeight > PrintableInches(m_orientation).height() + kTolerance) {
            // NewPage sets x to 0; the text has to keep its column on the new page.
            const double x = m_x;
            NewPage();
            m_x = x;
        }
        EnsureDocument();
        DrawText(m_x, m_y, text, CurrentFont());
        m_x += Metrics(CurrentFont()).horizontalAdvance(text) / DotsPerInch();
    }
    if (lineAdvance) {
        m_x = 0;
        // May pass the foot of the page. The next text that is not empty then starts the new page.
        m_y += lineHeight;
    }
}

void Printer::PrintAtColumn(int column, const QString& text, bool lineAdvance)
{
    // With an average width of 100 pixels at 1200 dpi, column 13 lies 12 * 100 / 1200 = 1 inch
    // from the left.
    const double columnX = (column - 1) * Metrics(CurrentFont()).averageCharWidth() / DotsPerInch();
    if (m_x > columnX + kTolerance)
        Print(QString());
    m_x = columnX;
    Print(text, lineAdvance);
}

void Printer::PaintPicture(const QPixmap& picture, double x, double y, double width, double height)
{
    EnsureDocument();
    DrawPicture(picture, QRectF(ToInches(x), ToInches(y), ToInches(width), ToInches(height)));
}

void Printer::NewPage()
{
    // Without a document one is begun, so its first page goes out empty and the next is page 2.
    EnsureDocument();
    EjectPage();
    ++m_page;
    m_x = 0;
    m_y = 0;
}

void Printer::EndDoc()
{
    if (m_inDocument) {
        // Cleared before the device ends the document, so that after a failure there the next
        // output begins a new one.
        m_inDocument = false;
        EndDocument();
    }
    // Reset even when no document was begun, because the position can move without one. Font,
    // scale mode and orientation carry over.
    m_page = 1;
    m_x = 0;
    m_y = 0;
}

Printer& CurrentPrinter()
{
    if (g_installed)
        return *g_installed;
    if (!g_system) {
        g_system = new SystemPrinter;
        qAddPostRoutine(DeleteSystemPrinter);
    }
    return *g_system;
}

void InstallPrinter(Printer* printer)
{
    g_installed = printer;
}

} // namespace print
