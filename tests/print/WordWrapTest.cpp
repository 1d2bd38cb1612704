// The word-break function and the wrapping of recipe texts into lines of a fixed width.
#include "RecordingPrinter.h"
#include "art/Pictures.h"
#include "print/PageEngine.h"

#include <gtest/gtest.h>

using testing_support::RecordingPrinter;

namespace {

// The result is counted from the end of the text. Without the delimiter it is -1, and 0 means the
// text ends in it, so callers can tell the two apart. In "Gin and\tRum" the three letters of Rum
// are passed and the tab makes it 4, although the last blank lies 7 characters from the end.
TEST(CharsAfterLastTest, CountsTheCharactersAfterTheLastDelimiter)
{
    struct Case
    {
        QString text;
        QChar delim;
        qint16 expected;
    };
    const Case cases[] = {
        {QString(), u' ', -1},
        {QStringLiteral("Martini"), u' ', -1},
        {QStringLiteral("Dry Martini "), u' ', 0},
        {QStringLiteral("Dry Martini"), u' ', 7},
        {QStringLiteral("Shake it hard"), u' ', 4},
        {QStringLiteral(" Gin"), u' ', 3},
        {QStringLiteral("Gin,Rum"), u',', 3},
        // A control character met before any delimiter ends the count one further.
        {QStringLiteral("Gin and\tRum"), u' ', 4},
        {QStringLiteral("Rum\r\n"), u' ', 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(print::CharsAfterLast(c.text, c.delim), c.expected) << c.text.toStdString();
}

// The printer measures in inches at a fixed font size, so the positions read back in the tests are
// inches too.
class WordWrapTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        printer.SetScaleMode(print::ScaleMode::Inches);
        printer.SetFontSize(10);
    }

    RecordingPrinter printer{{QStringLiteral("Recorder")}, QSizeF(20.0, 40.0)};
    app::ImageList glasses = app::ImageList::GlassPictures();
    // Built from printer and glasses, so it must stay declared after both: members are initialised
    // in the order of their declaration.
    print::PageEngine engine{printer, glasses};
};

// Width 8 cuts "abc defg hij" after "abc defg". The last blank there has four characters behind
// it, so the line ends as "abc " and the remaining "defg hij" fits whole. The blank stays at the
// end of the line it closes.
TEST_F(WordWrapTest, LinesBreakAtTheLastBlankThatFitsOrAfterTheWidthWithoutOne)
{
    const QString longWord(75, u'x');
    struct Case
    {
        qint16 width;
        QString text;
        QStringList lines;
    };
    // Leading blanks vanish only where the text is longer than the width: "   abc defg hij" loses
    // three, while "  ab" keeps its two. A control character becomes one blank each, so "\r\n"
    // leaves two.
    const Case cases[] = {
        {8, QStringLiteral("abc defg hij"), {QStringLiteral("abc "), QStringLiteral("defg hij")}},
        {8, QStringLiteral("abcd efgh"), {QStringLiteral("abcd "), QStringLiteral("efgh")}},
        // A word that ends at the width and is followed by a blank still goes to the next line.
        {8, QStringLiteral("ab abcde fg"), {QStringLiteral("ab "), QStringLiteral("abcde fg")}},
        {8, QStringLiteral("abcdefgh ijk"), {QStringLiteral("abcdefgh"), QStringLiteral(" ijk")}},
        {70, longWord, {longWord.left(70), longWord.mid(70)}},
        {70, QStringLiteral("Stir.\r\nStrain.\tServe."), {QStringLiteral("Stir.  Strain. Serve.")}},
        {8,
         QStringLiteral("   abc defg hij"),
         {QStringLiteral("abc "), QStringLiteral("defg hij")}},
        {8, QStringLiteral("  ab"), {QStringLiteral("  ab")}},
        {8, QStringLiteral("abcdefgh"), {QStringLiteral("abcdefgh")}},
        {1, QStringLiteral("a b"), {QStringLiteral("a"), QStringLiteral("b")}},
    };
    for (const Case& c : cases) {
        // TextsOf reads the recorded calls, so they are cleared before each of the two print
        // functions; both must wrap alike.
        printer.calls.clear();
        engine.print_string(c.text, c.width, 4);
        EXPECT_EQ(printer.TextsOf(), c.lines) << c.width << " " << c.text.toStdString();
        printer.calls.clear();
        engine.print_string_x(c.text, c.width, 4, 1.0);
        EXPECT_EQ(printer.TextsOf(), c.lines) << c.width << " " << c.text.toStdString();
    }
}

// Widths of 8 to 70 move the breaks through the same recipe. At 8, "vermouth" and "bitters," fill
// a whole line.
TEST_F(WordWrapTest, NoCharacterIsLostOrPrintedTwice)
{
    const QString recipe = QStringLiteral(
        "  Fill a shaker with ice, add the gin, the vermouth and a dash of bitters, stir for a "
        "full minute until very cold, and strain into a chilled glass; garnish with a twist of "
        "lemon peel or an olive on a pick.   ");
    for (qint16 width : {8, 20, 33, 70}) {
        printer.calls.clear();
        engine.print_string(recipe, width, 4);
        QString joined;
        for (const QString& line : printer.TextsOf()) {
            EXPECT_LE(line.size(), width) << line.toStdString();
            joined += line;
        }
        // Blanks are left out on both sides because wrapping may drop them at the start of a line;
        // every other character must come through once and in order.
        EXPECT_EQ(QString(joined).remove(u' '), QString(recipe).remove(u' ')) << width;
    }
}

TEST_F(WordWrapTest, LinesStartAtTheirColumnOrAtTheEdgePlusTheIndent)
{
    // The probe finds where column 4 lies in inches. It is cleared and the vertical position set
    // back to 0, so that the first wrapped line starts at the top.
    printer.PrintAtColumn(4, QStringLiteral("probe"));
    const double column4 = printer.Texts().back().inches.x();
    printer.calls.clear();
    printer.SetCurrentY(0);
    engine.print_string(QStringLiteral("abc defg hij"), 8, 4);
    engine.print_string_x(QStringLiteral("abc defg hij"), 8, 4, 2.0);
    const auto texts = printer.Texts();
    ASSERT_EQ(texts.size(), 4u);
    const double line = printer.TextHeight(QStringLiteral("Xy"));
    EXPECT_EQ(texts[0].inches.x(), column4);
    EXPECT_EQ(texts[1].inches.x(), column4);
    EXPECT_DOUBLE_EQ(texts[1].inches.y(), line);
    // For print_string_x the 4 is an indent of four blanks added to the edge at 2.0 inches, not a
    // print column.
    const double indented = 2.0 + printer.TextWidth(QStringLiteral("    "));
    EXPECT_DOUBLE_EQ(texts[2].inches.x(), indented);
    EXPECT_DOUBLE_EQ(texts[3].inches.x(), indented);
    // Each call prints two lines and the second goes on below the first, so the fourth text stands
    // three line heights down.
    EXPECT_DOUBLE_EQ(texts[3].inches.y(), 3 * line);
}

} // namespace
