// The real printer on a machine without one: its "PDF file" device writes the report to the file
// chosen in the save dialog, and poppler reads back its text and renders its first page.
#include "print/SystemPrinter.h"
#include "PrintFixture.h"
#include "print/DrinkReport.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>

using namespace testing_support;

namespace {

// Holds two printers: the recording one that the shared set-up needs, and the PDF device under
// test, which is installed only for a report.
class SystemPrinterTest : public PrintTest
{
protected:
    void TearDown() override
    {
        // The recording printer is put back first, as the PDF device is a member of this class and
        // is destroyed before the base's members. The current printer must not be left pointing at
        // it.
        print::InstallPrinter(&printer);
        PrintTest::TearDown();
    }

    // Prints every drink on the PDF device and returns the report's failure message.
    QString PrintReport(print::ReportLayout layout)
    {
        print::InstallPrinter(&pdf);
        print::PageEngine engine(pdf, mixbook->Glasses());
        engine.Now = [] { return kPrintTime; };
        print::ReportRequest request;
        // The PDF file is the only device, so its index is 0.
        request.printerIndex = 0;
        request.title = QStringLiteral("Friday Night");
        // Four of the nine drinks are enough: they include the long recipe and the empty one, and
        // the condensed report still fits on one page.
        request.drinks = QStringList{"Bronx", "Kir Royale", "Long Island Iced Tea", "Martini"};
        request.layout = layout;
        print::DrinkReport report(mixbook->m_db.get(), engine);
        // An empty message means success, and also that the user cancelled the save dialog.
        return print::RunReport(report, request);
    }

    // A program that hangs for 30 seconds or ends with an error marks the test as failed, but the
    // output so far is still returned and the caller goes on. The programs must be found on the
    // path.
    static QString Run(const QString& program, const QStringList& arguments)
    {
        QProcess process;
        process.start(program, arguments);
        EXPECT_TRUE(process.waitForFinished(30000)) << program.toStdString();
        EXPECT_EQ(process.exitCode(), 0)
            << program.toStdString() << ": " << process.readAllStandardError().toStdString();
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    // Page 1 as an image at 50 dots per inch.
    QImage RenderFirstPage(const QString& pdfPath)
    {
        // Given without an extension, because pdftoppm adds ".png" itself and, with -singlefile,
        // no page number.
        const QString base = folder.file(QStringLiteral("page1"));
        Run(QStringLiteral("pdftoppm"),
            {"-png", "-r", "50", "-f", "1", "-l", "1", "-singlefile", pdfPath, base});
        return QImage(base + QStringLiteral(".png"));
    }

    // Counts the pixels darker than grey level 200, so faint smoothing at the edges is ignored.
    // The bounds of a QRect are inclusive, hence the <=, and the area must lie within the image.
    static int InkIn(const QImage& image, const QRect& area)
    {
        int ink = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x)
                ink += qGray(image.pixel(x, y)) < 200;
        }
        return ink;
    }

    print::SystemPrinter pdf{false};
};

TEST_F(SystemPrinterTest, TheOnlyDeviceWithoutAPrinterIsThePdfFile)
{
    EXPECT_EQ(pdf.Printers(), QStringList{print::kPdfFileDevice});
    EXPECT_EQ(pdf.DeviceName(), QStringLiteral("PDF file"));
    pdf.SetScaleMode(print::ScaleMode::Inches);
    const double portraitWidth = pdf.ScaleWidth();
    EXPECT_GT(pdf.ScaleHeight(), portraitWidth);
    pdf.SetOrientation(print::Orientation::Landscape);
    EXPECT_DOUBLE_EQ(pdf.ScaleHeight(), portraitWidth);
}

TEST_F(SystemPrinterTest, ThePdfFileHoldsTheReportAsItWasLaidOut)
{
    const QString path = folder.file(QStringLiteral("report.pdf"));
    // The answer has to be queued before printing, since the report asks for the file name while
    // it runs.
    platform.fileAnswers.push_back(path);
    ASSERT_EQ(PrintReport(print::ReportLayout::Condensed), QString());
    EXPECT_EQ(platform.fileDialogTitles, QStringList{QStringLiteral("Print to PDF File")});
    ASSERT_TRUE(QFileInfo::exists(path));

    const QString text = Run(QStringLiteral("pdftotext"), {"-layout", path, "-"});
    // The date is the fixture's fixed print time, written out in the US setting that the fixture
    // makes the default.
    for (const char* expected :
         {"Friday Night", "Saturday, December 05, 1998 - 6:28:54 PM", "Bronx", "1.5 Ounces Gin",
          ".5 Ounce Sweet Vermouth", "Long Island Iced Tea", "Pour in the vodka", "Martini"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    }
    EXPECT_FALSE(text.contains(QStringLiteral("Page 1"))) << "a one-page report has no footer";

    const QImage page = RenderFirstPage(path);
    ASSERT_FALSE(page.isNull());
    EXPECT_GT(page.height(), page.width()) << "the condensed report is portrait";
    // Bronx's glass: 0.5 inch square at three quarters of the printable width, on the name's
    // line, inside the PDF's half-inch margin.
    pdf.SetScaleMode(print::ScaleMode::Inches);
    const int dpi = 50;
    // The half inch added to both coordinates is the margin, as the printer's scale starts inside
    // it. With a printable width of 7.5 inches the left edge would be (0.5 + 5.625) * 50, rounded
    // to 306 pixels; the top is 1.3 * 50 = 65, and the side is 25.
    const QRect glass(qRound((0.5 + 0.75 * pdf.ScaleWidth()) * dpi), qRound((0.5 + 0.8) * dpi),
                      dpi / 2, dpi / 2);
    EXPECT_GT(InkIn(page, glass), 10) << "no glass picture where it belongs";
    // The margin is 25 pixels at this resolution. Only the upper 23 rows are checked, so that
    // rounding at its edge does not count as ink.
    EXPECT_EQ(InkIn(page, QRect(0, 0, page.width(), dpi / 2 - 2)), 0) << "ink in the top margin";
}

TEST_F(SystemPrinterTest, TheBookletTurnsThePdfPageToLandscape)
{
    const QString path = folder.file(QStringLiteral("booklet.pdf"));
    platform.fileAnswers.push_back(path);
    // The same drinks as in the condensed report; only the layout differs, so the turned page
    // comes from it.
    ASSERT_EQ(PrintReport(print::ReportLayout::Booklet), QString());
    const QImage page = RenderFirstPage(path);
    ASSERT_FALSE(page.isNull());
    EXPECT_GT(page.width(), page.height());
}

TEST_F(SystemPrinterTest, CancellingTheSaveDialogWritesNoFileAndIsNoFailure)
{
    // An empty file name stands for the cancelled dialog.
    platform.fileAnswers.push_back(QString());
    EXPECT_EQ(PrintReport(print::ReportLayout::Condensed), QString());
    EXPECT_TRUE(QDir(folder.path()).entryList({QStringLiteral("*.pdf")}).isEmpty());
    // The abandoned document must not leave its page count behind for the next one.
    EXPECT_EQ(pdf.Page(), 1);
}

} // namespace
