// The real printer over QPrinter and QPainter.
#include "print/SystemPrinter.h"

#include "kit/Platform.h"

#include <QDir>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <cups/cups.h>

namespace print {

namespace {

QPageLayout::Orientation PageOrientation(Orientation orientation)
{
    return orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

PrintError PrinterFailure()
{
    return PrintError(482, QStringLiteral("Printer error"));
}

} // namespace

// Collects the device names, picks the starting device and builds its QPrinter. The list is never
// left empty: with no installed printer, or with installedPrinters false, it holds the PDF device
// alone, so an index of 0 is valid.
SystemPrinter::SystemPrinter(bool installedPrinters)
{
    if (installedPrinters)
        m_devices = QPrinterInfo::availablePrinterNames();
    if (m_devices.isEmpty())
        m_devices << kPdfFileDevice;
    // indexOf gives -1 when the system default is not in the list, as with the PDF device alone;
    // max turns that into 0, the first entry.
    m_current =
        std::max(0, static_cast<int>(m_devices.indexOf(QPrinterInfo::defaultPrinterName())));
    MakeDevice();
}

SystemPrinter::~SystemPrinter()
{
    if (m_painter.isActive())
        m_painter.end();
}

bool SystemPrinter::IsPdfFile() const
{
    return DeviceName() == kPdfFileDevice;
}

// Replaces the QPrinter with a new one for the current device. m_current must be set first,
// because DeviceName() and IsPdfFile() read it.
void SystemPrinter::MakeDevice()
{
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (IsPdfFile()) {
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        // A file has no unprintable edge; leave one as paper from a printer would have.
        m_printer->setPageMargins(QMarginsF(0.5, 0.5, 0.5, 0.5), QPageLayout::Inch);
    } else {
        m_printer->setPrinterName(DeviceName());
    }
    // A new QPrinter knows nothing of the orientation chosen earlier, so the one kept in the base
    // class is applied again.
    m_printer->setPageOrientation(PageOrientation(GetOrientation()));
}

void SystemPrinter::ChoosePrinter(int index)
{
    if (index == m_current)
        return;
    m_current = index;
    MakeDevice();
}

void SystemPrinter::ApplyOrientation(Orientation orientation)
{
    m_printer->setPageOrientation(PageOrientation(orientation));
}

QSizeF SystemPrinter::PrintableInches(Orientation orientation) const
{
    // pageLayout() returns a copy, so asking about the other orientation leaves the printer as it
    // is. With half-inch margins, an 8.5 by 11 inch page gives 7.5 by 10 in portrait and 10 by 7.5
    // in landscape.
    QPageLayout layout = m_printer->pageLayout();
    layout.setOrientation(PageOrientation(orientation));
    return layout.paintRect(QPageLayout::Inch).size();
}

QFontMetricsF SystemPrinter::Metrics(const QFont& font) const
{
    return QFontMetricsF(font, m_printer.get());
}

double SystemPrinter::DotsPerInch() const
{
    return m_printer->resolution();
}

void SystemPrinter::BeginDocument()
{
    if (IsPdfFile()) {
        const QString path = app::Platform::Current().GetSaveFileName(
            nullptr, QStringLiteral("Print to PDF File"), QStringLiteral("PDF Files (*.pdf)"),
            QDir::homePath());
        // Cancel: the document is laid out as usual and goes nowhere.
        if (path.isEmpty())
            return;
        // The file name has to be set before begin(), which opens the output.
        m_printer->setOutputFileName(path);
    }
    if (!m_painter.begin(m_printer.get()))
        throw PrinterFailure();
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform);
    m_painter.setRenderHint(QPainter::Antialiasing);
}

void SystemPrinter::DrawText(double x, double y, const QString& text, const QFont& font)
{
    if (!m_painter.isActive())
        return;
    m_painter.setFont(font);
    const double dpi = DotsPerInch();
    // QPainter places text by its baseline, while y is the top of the line, so the ascent is
    // added. At 1200 dpi, y = 1 with an ascent of 150 pixels puts the baseline at 1350.
    m_painter.drawText(QPointF(x * dpi, y * dpi + Metrics(font).ascent()), text);
}

void SystemPrinter::DrawPicture(const QPixmap& picture, const QRectF& inches)
{
    if (!m_painter.isActive())
        return;
    const double dpi = DotsPerInch();
    const QRectF target(inches.x() * dpi, inches.y() * dpi, inches.width() * dpi,
                        inches.height() * dpi);
    m_painter.drawPixmap(target, picture, QRectF(picture.rect()));
}

void SystemPrinter::EjectPage()
{
    // The painter is tested first: after a cancelled file dialog no document was begun, and
    // newPage() must not be asked for a page.
    if (m_painter.isActive() && !m_printer->newPage())
        throw PrinterFailure();
}

void SystemPrinter::EndDocument()
{
    // A PDF document cancelled at the file dialog ends here quietly, without an error.
    if (!m_painter.isActive())
        return;
    if (!m_painter.end())
        throw PrinterFailure();
    // Qt hands the finished document to CUPS as its last call and ignores the answer, so a job
    // the queue refused or broke off shows only in CUPS's last status.
    if (!IsPdfFile() && cupsLastError() >= IPP_STATUS_REDIRECTION_OTHER_SITE)
        throw PrintError(482, QString::fromUtf8(cupsLastErrorString()));
}

} // namespace print
