// The page state every printer shares, read through the recording printer: the print position
// that text advances, print columns, the automatic new page, pages and documents, the scale.
#include "RecordingPrinter.h"

#include <gtest/gtest.h>

using testing_support::RecordingPrinter;
using Call = RecordingPrinter::Call;

namespace {

// Works on the recording printer alone, without a main window. Its page is 6 by 4 inches, and the
// scale is set to inches because a new printer counts in twips.
class PrinterTest : public ::testing::Test
{
protected:
    void SetUp() override { printer.SetScaleMode(print::ScaleMode::Inches); }

    RecordingPrinter printer{{QStringLiteral("Laser"), QStringLiteral("Inkjet")}, QSizeF(6.0, 4.0)};
};

TEST_F(PrinterTest, TextAdvancesThePrintPositionAlongTheLineOrToTheNextLine)
{
    printer.SetCurrentX(1.0);
    printer.SetCurrentY(0.5);
    // The second argument keeps the position on the line, just behind the text, so that the next
    // text continues there.
    printer.Print(QStringLiteral("Gin "), false);
    EXPECT_DOUBLE_EQ(printer.CurrentX(), 1.0 + printer.TextWidth(QStringLiteral("Gin ")));
    EXPECT_DOUBLE_EQ(printer.CurrentY(), 0.5);
    printer.Print(QStringLiteral("and tonic"));
    // A line advance returns to the left edge, not to the 1.0 where the line began.
    EXPECT_EQ(printer.CurrentX(), 0.0);
    EXPECT_DOUBLE_EQ(printer.CurrentY(), 0.5 + printer.TextHeight(QStringLiteral("Xy")));
    // An empty text still moves down a line. The position is now two lines below 0.5, although
    // only two texts were recorded.
    printer.Print(QString());
    EXPECT_DOUBLE_EQ(printer.CurrentY(), 0.5 + 2 * printer.TextHeight(QStringLiteral("Xy")));

    const auto texts = printer.Texts();
    ASSERT_EQ(texts.size(), 2u) << "an empty line draws nothing";
    EXPECT_DOUBLE_EQ(texts[1].inches.x(), 1.0 + printer.TextWidth(QStringLiteral("Gin ")));
}

TEST_F(PrinterTest, LargerTypeIsWiderAndTaller)
{
    printer.SetFontSize(8);
    const double width8 = printer.TextWidth(QStringLiteral("Martini"));
    const double height8 = printer.TextHeight(QStringLiteral("Xy"));
    printer.SetFontSize(14);
    // Widths and heights need not grow exactly with the type size, so the ratio of 1.75 may be off
    // by 0.05.
    EXPECT_NEAR(printer.TextWidth(QStringLiteral("Martini")) / width8, 14.0 / 8.0, 0.05);
    EXPECT_NEAR(printer.TextHeight(QStringLiteral("Xy")) / height8, 14.0 / 8.0, 0.05);
    printer.SetFontBold(true);
    EXPECT_GT(printer.TextWidth(QStringLiteral("Martini")), width8 * 14.0 / 8.0);
}

TEST_F(PrinterTest, PrintColumnsAreAverageCharacterWidthsAndALeftColumnStartsANewLine)
{
    // Columns count from 1, so column 2 lies one column width from the left edge and its position
    // gives the width itself.
    printer.PrintAtColumn(2, QStringLiteral("a"), false);
    const double oneWidth = printer.Texts().back().inches.x();
    EXPECT_GT(oneWidth, 0.0);
    // Column 11 is ten widths from the edge and lies to the right of "a", so no new line is
    // needed.
    printer.PrintAtColumn(11, QStringLiteral("b"), false);
    EXPECT_NEAR(printer.Texts().back().inches.x(), 10 * oneWidth, 1e-9);
    EXPECT_EQ(printer.Texts().back().inches.y(), 0.0) << "a column to the right stays on the line";

    // Column 5 lies left of where "b" ended, so the text moves down to the second line. Having no
    // false argument, it then advances to the third.
    printer.PrintAtColumn(5, QStringLiteral("c"));
    EXPECT_NEAR(printer.Texts().back().inches.x(), 4 * oneWidth, 1e-9);
    EXPECT_DOUBLE_EQ(printer.Texts().back().inches.y(), printer.TextHeight(QStringLiteral("Xy")));

    // The position is already at the left edge of the third line. Column 1 is not to the left of
    // it, so the text stays there, at two line heights.
    printer.PrintAtColumn(1, QStringLiteral("d"));
    EXPECT_EQ(printer.Texts().back().inches.x(), 0.0);
    EXPECT_DOUBLE_EQ(printer.Texts().back().inches.y(),
                     2 * printer.TextHeight(QStringLiteral("Xy")))
        << "a column at the print position after a line advance needs no further line";
}

TEST_F(PrinterTest, TextThatWouldPassTheFootOfThePageGoesToTheTopOfTheNext)
{
    // Sizes whose sums round past the page height without a tolerance.
    printer.SetPortraitInches(QSizeF(8.0, 3.0));
    printer.SetFontSize(8);
    const double line = printer.TextHeight(QStringLiteral("Xy"));
    // Leaves room for exactly two lines, the second of which ends right at the 3-inch foot.
    // Rounding must not push that one to the next page.
    printer.SetCurrentY(3.0 - 2 * line);
    printer.Print(QStringLiteral("fits"));
    printer.Print(QStringLiteral("fits at the foot"));
    EXPECT_EQ(printer.Page(), 1);
    // The automatic new page resets only the vertical position; the text keeps its 2.0 inches from
    // the left.
    printer.SetCurrentX(2.0);
    printer.Print(QStringLiteral("does not fit"));
    EXPECT_EQ(printer.Page(), 2);
    const Call last = printer.Texts().back();
    EXPECT_EQ(last.page, 2);
    EXPECT_EQ(last.inches.y(), 0.0);
    EXPECT_EQ(last.inches.x(), 2.0);
}

TEST_F(PrinterTest, PagesCountWithinADocumentAndTheNextDocumentStartsAtPageOne)
{
    // Nothing has been printed yet, so ending the document must leave no record.
    printer.EndDoc();
    EXPECT_TRUE(printer.calls.empty()) << "a document without output is not sent";

    printer.Print(QStringLiteral("one"));
    printer.NewPage();
    EXPECT_EQ(printer.Page(), 2);
    EXPECT_EQ(printer.CurrentY(), 0.0);
    printer.Print(QStringLiteral("two"));
    printer.EndDoc();
    // Ending the document puts the count back to 1 from page 2.
    EXPECT_EQ(printer.Page(), 1);
    EXPECT_EQ(printer.Log(), (QStringList{QStringLiteral("text 0.000 0.000 10 \"one\""),
                                          QStringLiteral("new page"),
                                          QStringLiteral("text 0.000 0.000 10 \"two\""),
                                          QStringLiteral("end of document")}));
}

TEST_F(PrinterTest, TheScaleIsTwipsUntilSetToInchesAndLandscapeTurnsThePage)
{
    // A second printer is needed because the set-up has already switched the fixture's one to
    // inches.
    RecordingPrinter fresh({QStringLiteral("Laser")}, QSizeF(6.0, 4.0));
    EXPECT_EQ(fresh.GetScaleMode(), print::ScaleMode::Twips);
    EXPECT_DOUBLE_EQ(fresh.ScaleWidth(), 6.0 * 1440);
    // 720 twips are half an inch. Changing the scale converts the position and does not keep the
    // bare number, so it reads 0.5 afterwards.
    fresh.SetCurrentY(720);
    fresh.SetScaleMode(print::ScaleMode::Inches);
    EXPECT_DOUBLE_EQ(fresh.CurrentY(), 0.5);
    fresh.SetOrientation(print::Orientation::Landscape);
    // Landscape swaps the sides: the 6 by 4 page becomes 4 wide and 6 high.
    EXPECT_DOUBLE_EQ(fresh.ScaleWidth(), 4.0);
    EXPECT_DOUBLE_EQ(fresh.ScaleHeight(), 6.0);
}

TEST_F(PrinterTest, APrinterIsChosenByItsIndexInTheList)
{
    printer.SetCurrentPrinter(1);
    EXPECT_EQ(printer.DeviceName(), QStringLiteral("Inkjet"));
    // The two nearest indexes outside the list, whose valid ones are 0 and 1.
    for (int index : {-1, 2}) {
        try {
            printer.SetCurrentPrinter(index);
            // Reached only when no error was thrown, which is a failure for either index.
            ADD_FAILURE() << "index " << index << " was taken";
        } catch (const print::PrintError& error) {
            EXPECT_EQ(error.Number(), 9);
            EXPECT_EQ(error.Description(), QStringLiteral("Subscript out of range"));
        }
    }
    // A refused index leaves the earlier choice in force.
    EXPECT_EQ(printer.DeviceName(), QStringLiteral("Inkjet"));
    // The fixture never installs its printer; constructing it was enough to make it the current
    // one.
    EXPECT_EQ(&print::CurrentPrinter(), &printer);
}

} // namespace
