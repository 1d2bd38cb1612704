// The page engine on the recording printer: headers and footers, the one-column and the booklet
// page checks, wrapped lines that meet the end of a page or half page, and the glass holders.
#include "print/PageEngine.h"
#include "RecordingPrinter.h"
#include "art/Pictures.h"

#include <QLocale>
#include <gtest/gtest.h>

using testing_support::RecordingPrinter;
using Call = RecordingPrinter::Call;

namespace {

// The constants belong together: 18:28:54 is the 6:28:54 PM of the date line, and a change of one
// needs a change of the other.
const QDateTime kPrintTime(QDate(1998, 12, 5), QTime(18, 28, 54));
const QString kDateLine = QStringLiteral("Saturday, December 05, 1998 - 6:28:54 PM");
const QString kFooterLine = QStringLiteral("Printed By Tapster for Windows 3.0");

// Drives the page engine directly, without a report or a database. A test puts the printer's
// position near a limit, calls one engine method and reads what was recorded on which page.
class PageEngineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The expected date line has English day and month names. The default locale belongs to
        // the whole process, so TearDown sets it back to the system's.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // In inches the printer's positions can be compared directly with W and H.
        printer.SetScaleMode(print::ScaleMode::Inches);
        printer.SetFontSize(10);
        engine.Now = [] { return kPrintTime; };
    }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    // Height of one line at a size. The printer's own size is put back, because the engine takes
    // the body size from the printer and a measurement must not change it between two steps.
    double LineAt(int points)
    {
        const int size = printer.FontSize();
        printer.SetFontSize(points);
        const double height = printer.TextHeight(QStringLiteral("Xy"));
        printer.SetFontSize(size);
        return height;
    }
    double WidthAt(int points, const QString& text)
    {
        const int size = printer.FontSize();
        printer.SetFontSize(points);
        const double width = printer.TextWidth(text);
        printer.SetFontSize(size);
        return width;
    }
    // Left edge of a centred text: a text 2 inches wide on the 6 inch page starts at 3 - 1 = 2.
    double Centred(int points, const QString& text) { return W / 2 - WidthAt(points, text) / 2; }

    // Members are initialised in the order they are declared: the printer needs W and H, and the
    // engine needs the printer and the glasses, so the order has to stay.
    const double W = 6.0;
    const double H = 4.0;
    RecordingPrinter printer{{QStringLiteral("Recorder")}, QSizeF(W, H)};
    app::ImageList glasses = app::ImageList::GlassPictures();
    print::PageEngine engine{printer, glasses};
};

TEST_F(PageEngineTest, TheDateLineNamesTheDayAndMonthInFullAndTheTimeWithSeconds)
{
    EXPECT_EQ(print::DateLine(kPrintTime), kDateLine);
    // The day has two digits and so have minutes and seconds, but the hour has no leading zero:
    // 9:05:07, not 09:05:07.
    EXPECT_EQ(print::DateLine(QDateTime(QDate(2021, 3, 1), QTime(9, 5, 7))),
              QStringLiteral("Monday, March 01, 2021 - 9:05:07 AM"));
}

TEST_F(PageEngineTest, TheHeaderCentresTheTitleAndTheDateBelowABlankLine)
{
    engine.ReportTitle = QStringLiteral("Friday Night");
    engine.PrintPageHeader(14);
    const auto texts = printer.Texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, QStringLiteral(" "));
    EXPECT_EQ(texts[0].fontSize, 14);
    EXPECT_EQ(texts[0].inches.topLeft(), QPointF(0, 0));
    EXPECT_EQ(texts[1].text, QStringLiteral("Friday Night"));
    EXPECT_EQ(texts[1].fontSize, 14);
    EXPECT_DOUBLE_EQ(texts[1].inches.x(), Centred(14, QStringLiteral("Friday Night")));
    EXPECT_DOUBLE_EQ(texts[1].inches.y(), LineAt(14));
    EXPECT_EQ(texts[2].text, kDateLine);
    EXPECT_EQ(texts[2].fontSize, 8);
    EXPECT_DOUBLE_EQ(texts[2].inches.x(), Centred(8, kDateLine));
    EXPECT_DOUBLE_EQ(texts[2].inches.y(), 2 * LineAt(14));
    // Two lines at 14 points for the blank and the title, and three at 8 points for the date and
    // the two empty lines below it.
    EXPECT_DOUBLE_EQ(printer.CurrentY(), 2 * LineAt(14) + 3 * LineAt(8));
    // The header leaves its small size behind, so whoever prints it directly has to set the body
    // size again.
    EXPECT_EQ(printer.FontSize(), 8);
}

TEST_F(PageEngineTest, WithoutATitleTheHeaderIsTheBlankLineTheDateAndTwoEmptyLines)
{
    engine.PrintPageHeader(12);
    EXPECT_EQ(printer.TextsOf(), (QStringList{QStringLiteral(" "), kDateLine}));
    // Without a title its line is left out altogether, and the date moves up to the second line.
    EXPECT_DOUBLE_EQ(printer.Texts()[1].inches.y(), LineAt(12));
    EXPECT_DOUBLE_EQ(printer.CurrentY(), LineAt(12) + 3 * LineAt(8));
}

TEST_F(PageEngineTest, APageWithRoomForFourLinesGoesOn)
{
    // Exactly four body lines from the bottom is the last position that still counts as room; the
    // limit itself belongs to the page.
    printer.SetCurrentY(H - 4 * LineAt(10));
    engine.CheckEndOfPage();
    engine.CheckAbrvEndOfPage();
    EXPECT_TRUE(printer.calls.empty());
    EXPECT_EQ(engine.m_nColumn, 0);
}

TEST_F(PageEngineTest, AFullPageGetsItsFooterAndTheNextPageItsHeader)
{
    engine.ReportTitle = QStringLiteral("Party");
    const double TH = LineAt(10);
    // A hundredth of an inch past that limit is enough to end the page.
    printer.SetCurrentY(H - 4 * TH + 0.01);
    engine.CheckEndOfPage();

    const auto footer = printer.Texts(1);
    ASSERT_EQ(footer.size(), 2u);
    EXPECT_EQ(footer[0].text, QStringLiteral("Page 1"));
    EXPECT_EQ(footer[0].fontSize, 10) << "the page number is in the body's size";
    EXPECT_DOUBLE_EQ(footer[0].inches.x(), W / 2 + WidthAt(10, QStringLiteral("Page 1")) / 2)
        << "the page number starts half its width right of the centre";
    // The footer lines are placed by the body's line height: two lines from the bottom for the
    // page number and one for the product line, although the latter is printed at 8 points.
    EXPECT_DOUBLE_EQ(footer[0].inches.y(), H - 2 * TH);
    EXPECT_EQ(footer[1].text, kFooterLine);
    EXPECT_EQ(footer[1].fontSize, 8);
    EXPECT_DOUBLE_EQ(footer[1].inches.x(), Centred(8, kFooterLine));
    EXPECT_DOUBLE_EQ(footer[1].inches.y(), H - TH);

    EXPECT_EQ(printer.Count(Call::NewPage), 1);
    EXPECT_EQ(printer.TextsOf(2),
              (QStringList{QStringLiteral(" "), QStringLiteral("Party"), kDateLine}));
    EXPECT_EQ(printer.Texts(2)[1].fontSize, 14);
    EXPECT_EQ(printer.FontSize(), 10) << "the check gives back the body size";
    // The body of the new page goes on directly below its header.
    EXPECT_DOUBLE_EQ(printer.CurrentY(), 2 * LineAt(14) + 3 * LineAt(8));
}

TEST_F(PageEngineTest, APositionAlreadyInTheFooterAreaGetsNoFooterButANewPage)
{
    // Two lines from the bottom is where the page number would go, so a footer here could run into
    // text already printed.
    printer.SetCurrentY(H - 2 * LineAt(10));
    engine.CheckEndOfPage();
    EXPECT_TRUE(printer.Texts(1).empty());
    EXPECT_EQ(printer.Count(Call::NewPage), 1);
    EXPECT_EQ(printer.TextsOf(2), (QStringList{QStringLiteral(" "), kDateLine}));
    EXPECT_EQ(printer.Page(), 2);
}

TEST_F(PageEngineTest, TheBookletGoesToTheRightHalfFirstAndThenToTheNextPage)
{
    printer.SetFontSize(8);
    // 0.75 has an exact float value, so the position can be compared as a double below.
    engine.m_sngColumnTop = 0.75f;
    // Some position away from the edge, to show that the change of half moves the printer down the
    // page only and leaves the horizontal position alone.
    printer.SetCurrentX(1.5);
    printer.SetCurrentY(H - 3 * LineAt(8));
    engine.CheckAbrvEndOfPage();
    EXPECT_EQ(engine.m_nColumn, 1);
    EXPECT_DOUBLE_EQ(printer.CurrentY(), 0.75);
    EXPECT_EQ(printer.CurrentX(), 1.5);
    EXPECT_EQ(printer.FontSize(), 8);
    EXPECT_TRUE(printer.calls.empty()) << "no footer and no page at the end of the left half";

    // The same height as before, but now in the right half, so this time the page ends and the
    // column goes back to 0.
    printer.SetCurrentY(H - 3 * LineAt(8));
    engine.CheckAbrvEndOfPage();
    EXPECT_EQ(engine.m_nColumn, 0);
    EXPECT_EQ(printer.TextsOf(1), (QStringList{QStringLiteral("Page 1"), kFooterLine}));
    EXPECT_EQ(printer.Count(Call::NewPage), 1);
    EXPECT_EQ(printer.Texts(2)[0].fontSize, 14) << "later pages have the large header";
    EXPECT_EQ(printer.FontSize(), 8);
}

TEST_F(PageEngineTest, WrappedBookletLinesFollowTheColumnAcrossHalvesAndPages)
{
    printer.SetFontSize(8);
    engine.m_sngColumnTop = 3.0f;
    const double TH = LineAt(8);
    // The first line starts just above five lines from the bottom and the second just above four,
    // which is still allowed; the third would start past the limit. The extra 0.001 keeps rounding
    // from deciding.
    printer.SetCurrentY(H - 5 * TH - 0.001);
    // Three-letter words at width 4: one word to a line.
    engine.print_string_x(QStringLiteral("aaa bbb ccc ddd eee fff ggg hhh"), 4, 4, 0.0);

    const double indent = WidthAt(8, QStringLiteral("    "));
    const auto texts = printer.Texts();
    QStringList placed;
    for (const Call& text : texts) {
        // Leaves out footers and headers: both footer lines start with a capital P, which none of
        // the lower-case words does.
        if (text.text.startsWith(u'P') || text.text == u' ' || text.text == kDateLine)
            continue;
        // The indent puts a line of the right half past the centre, so a strict comparison tells
        // the halves apart.
        const bool right = text.inches.x() > W / 2;
        EXPECT_NEAR(text.inches.x(), indent + (right ? W / 2 : 0), 1e-9) << text.text.toStdString();
        // Gives entries such as "ccc p1 R". The text is trimmed because a wrapped line keeps the
        // blank it was broken at.
        placed << QStringLiteral("%1 p%2 %3")
                      .arg(text.text.trimmed())
                      .arg(text.page)
                      .arg(right ? "R" : "L");
    }
    // Left half: two lines fit above the limit; the right half starts at the column top and
    // holds as many lines as fit from there; then the next page's left half.
    const int rightLines = static_cast<int>((H - 4 * TH - 3.0) / TH) + 1;
    // The count above is the number of line starts from 3.0 down to four lines from the bottom,
    // both included. With lines of 0.125 inch the limit is 3.5, so 0.5 / 0.125 + 1 = 5 lines fit.
    // Six words remain after the left half, so fewer than six leaves some for page 2.
    ASSERT_LT(rightLines, 6) << "the right half must fill too";
    QStringList expected{QStringLiteral("aaa p1 L"), QStringLiteral("bbb p1 L")};
    const QStringList words{"ccc", "ddd", "eee", "fff", "ggg", "hhh"};
    int word = 0;
    for (; word < rightLines && word < words.size(); ++word)
        expected << words[word] + QStringLiteral(" p1 R");
    // Goes on from the word where the right half was full.
    for (; word < words.size(); ++word)
        expected << words[word] + QStringLiteral(" p2 L");
    EXPECT_EQ(placed, expected);
    // Text 2 is "ccc", as going over to the right half prints nothing of its own.
    EXPECT_DOUBLE_EQ(texts[2].inches.y(), 3.0) << "the right half begins at the column top";
}

TEST_F(PageEngineTest, AWrappedRecipeContinuesBelowTheNextPagesHeader)
{
    const double TH = LineAt(10);
    // The same start as in the booklet test, so two lines fit here as well; with one column the
    // third goes straight to the next page.
    printer.SetCurrentY(H - 5 * TH - 0.001);
    engine.print_string(QStringLiteral("aaa bbb ccc ddd"), 4, 4);
    EXPECT_EQ(printer.TextsOf(1), (QStringList{QStringLiteral("aaa "), QStringLiteral("bbb "),
                                               QStringLiteral("Page 1"), kFooterLine}));
    EXPECT_EQ(printer.TextsOf(2), (QStringList{QStringLiteral(" "), kDateLine,
                                               QStringLiteral("ccc "), QStringLiteral("ddd")}));
    // Index 2 follows the header's blank and date. There is no title, so the header takes one line
    // at 14 points and three at 8.
    EXPECT_DOUBLE_EQ(printer.Texts(2)[2].inches.y(), LineAt(14) + 3 * LineAt(8));
    // The header ends at 8 points, so the rest of the recipe shows that the body size was restored
    // in the middle of the text.
    EXPECT_EQ(printer.Texts(2)[2].fontSize, 10);
}

TEST_F(PageEngineTest, EachGlassHasItsPrintPictureAndNameAndOtherNumbersAreUnknown)
{
    struct Case
    {
        qint16 glass;
        int picture;
        QString name;
    };
    // In the rows with a known glass the picture is the glass number plus 24, as 15 gives 39. The
    // numbers on both sides of the range 1 to 23 share picture 48 and the unknown name.
    const Case cases[] = {
        {1, 25, QStringLiteral("Collins Glass")},
        {15, 39, QStringLiteral("Cocktail Glass")},
        {23, 47, QStringLiteral("Coupette Glass")},
        {24, 48, QStringLiteral("Unknown Glass Type")},
        {0, 48, QStringLiteral("Unknown Glass Type")},
        {25, 48, QStringLiteral("Unknown Glass Type")},
        {-1, 48, QStringLiteral("Unknown Glass Type")},
    };
    for (const Case& c : cases) {
        engine.SetGlassPict(c.glass);
        EXPECT_EQ(engine.GlassName, c.name) << c.glass;
        // Copies of a pixmap share their cache key, so this tells whether the engine took that
        // very picture from the list, without comparing pixels.
        EXPECT_EQ(engine.GlassPict.cacheKey(), glasses.Picture(c.picture).cacheKey()) << c.glass;
    }
    EXPECT_EQ(glasses.Picture(48).toImage().pixelColor(0, 0), QColor(Qt::white))
        << "print pictures are on white";
}

} // namespace
