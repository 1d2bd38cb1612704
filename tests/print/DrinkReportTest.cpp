// The two report layouts on a small collection: whole reports against golden files of the
// recorded printer calls, the places of a drink's items in each layout, and the failures that
// stop a report. TAPSTER_REGENERATE_GOLDEN=1 rewrites the golden files instead of comparing.
#include "print/DrinkReport.h"
#include "PrintFixture.h"

#include <QDir>
#include <QFile>
#include <map>

using namespace testing_support;
using Call = RecordingPrinter::Call;
using print::ReportLayout;
using print::ReportRequest;

namespace {

// In the order the report list gives them, since the test of the printable drinks builds its
// expected list from this one.
const QStringList kAllDrinks{"Bronx",   "Cuba Libre", "Daiquiri",
                             "Gimlet",  "Kir Royale", "Long Island Iced Tea",
                             "Martini", "Mojito",     "Screwdriver"};

QString GoldenPath(const QString& name)
{
    // TAPSTER_DATA_DIR has to be a string literal, because the preprocessor joins it to the text
    // that follows. The path is worked out without looking at the disk; a missing file shows up
    // when ExpectGolden opens it.
    return QDir(QStringLiteral(TAPSTER_DATA_DIR "/../tests/print/golden"))
        .absoluteFilePath(name + QStringLiteral(".txt"));
}

// Runs whole reports through a page engine that prints on the fixture's recording printer. A test
// calls Print, checks the returned message, then reads the recorded calls or the state the report
// left in the engine.
class DrinkReportTest : public PrintTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the engine takes its glass pictures from
        // mixbook.
        PrintTest::SetUp();
        engine = std::make_unique<print::PageEngine>(printer, mixbook->Glasses());
        // A fixed clock keeps the date line in the page headers the same on each run; with the
        // real time the golden files could not match.
        engine->Now = [] { return kPrintTime; };
    }

    // Runs the report and returns its failure message, empty when it printed.
    QString Print(ReportLayout layout, const QStringList& drinks, bool glasses = true,
                  const QString& title = QStringLiteral("Friday Night"))
    {
        ReportRequest request;
        request.printerIndex = 0;
        request.title = title;
        request.drinks = drinks;
        request.layout = layout;
        request.printGlasses = glasses;
        // The report lives for this call alone, while the engine stays, so a test can still read
        // m_nColumn and m_sngColumnTop after the report has ended.
        print::DrinkReport report(mixbook->m_db.get(), *engine);
        return print::RunReport(report, request);
    }

    // Compares the printer's log with the golden file line by line. The ASSERT macros leave this
    // helper alone, so after a mismatch the calling test still runs its remaining checks.
    void ExpectGolden(const QString& name)
    {
        const QStringList actual = printer.Log();
        QFile file(GoldenPath(name));
        // Rewriting ends here with no comparison, so in this mode a test proves just the checks it
        // makes outside this method.
        if (qEnvironmentVariableIsSet("TAPSTER_REGENERATE_GOLDEN")) {
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write((actual.join(u'\n') + u'\n').toUtf8());
            return;
        }
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        // The file ends with a line break, which would give an extra empty piece; skipping empty
        // parts drops it. It also means that an empty log line could never match, as it would be
        // dropped from this side only.
        const QStringList expected =
            QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
        for (qsizetype i = 0; i < std::max(actual.size(), expected.size()); ++i) {
            ASSERT_EQ(actual.value(i), expected.value(i))
                << name.toStdString() << ".txt line " << i + 1;
        }
    }

    double Width() const { return printer.ScaleWidth(); }
    // Gives a copy of the first recorded text that equals the given one, blanks included. If there
    // is none, the test is marked as failed but goes on with a default Call, so further mismatches
    // may follow from the same cause.
    Call TextOf(const QString& text) const
    {
        for (const Call& call : printer.Texts()) {
            if (call.text == text)
                return call;
        }
        ADD_FAILURE() << "not printed: " << text.toStdString();
        return {};
    }
    // Leaves the printer at the given font size, so it is meant for measuring after a report has
    // ended, not between steps of one. The height is in the scale the printer has at that moment.
    double LineAt(int points)
    {
        printer.SetFontSize(points);
        return printer.TextHeight(QStringLiteral("Xy"));
    }

    // Held by pointer because it can be built only in SetUp, once mixbook is there.
    std::unique_ptr<print::PageEngine> engine;
};

TEST_F(DrinkReportTest, TheCondensedReportMatchesItsGoldenFile)
{
    // An assertion rather than an expectation, so that a failed report is neither compared nor
    // written out as the new golden file.
    ASSERT_EQ(Print(ReportLayout::Condensed, kAllDrinks), QString());
    ExpectGolden(QStringLiteral("condensed"));
    // Guards the sample itself: it runs after a rewrite too, so a collection that has come to fit
    // on one page is noticed.
    EXPECT_GE(printer.Count(Call::NewPage), 1) << "the golden file should show a page break";
}

TEST_F(DrinkReportTest, TheCondensedReportWithoutPicturesMatchesItsGoldenFile)
{
    // The empty title covers a second variation at once: the header then leaves out the title
    // line.
    ASSERT_EQ(Print(ReportLayout::Condensed, kAllDrinks, false, QString()), QString());
    ExpectGolden(QStringLiteral("condensed-no-pictures"));
    EXPECT_EQ(printer.Count(Call::Picture), 0);
}

TEST_F(DrinkReportTest, TheBookletMatchesItsGoldenFile)
{
    ASSERT_EQ(Print(ReportLayout::Booklet, kAllDrinks), QString());
    ExpectGolden(QStringLiteral("booklet"));
    // The column is 1 while the engine is in the right half, so this says that the report ended
    // there.
    EXPECT_EQ(engine->m_nColumn, 1) << "the golden file should show the right half";
}

TEST_F(DrinkReportTest, NothingChosenPrintsOnePageWithTheHeaderAlone)
{
    ASSERT_EQ(Print(ReportLayout::Condensed, {}), QString());
    const QStringList log = printer.Log();
    // Two set-up calls, three header texts and the end of the document make six; a footer, a
    // picture or a second page would raise the number.
    ASSERT_EQ(log.size(), 6);
    EXPECT_EQ(log.mid(0, 2), (QStringList{QStringLiteral("printer \"Recorder\""),
                                          QStringLiteral("orientation portrait")}));
    EXPECT_EQ(log.last(), QStringLiteral("end of document"));
    EXPECT_EQ(printer.TextsOf(), (QStringList{QStringLiteral(" "), QStringLiteral("Friday Night"),
                                              print::DateLine(kPrintTime)}));
}

TEST_F(DrinkReportTest, EachLayoutPlacesTheNameGlassIngredientsAndRecipeByThePageWidth)
{
    // What differs between the layouts. glassLeft and secondLeft are fractions of the page width,
    // while pictureSize is in inches and does not grow with the page.
    struct Case
    {
        ReportLayout layout;
        QString orientation;
        int nameSize, bodySize;
        double glassLeft, pictureSize, secondLeft;
    };
    // The booklet's drinks have half the page, so its fractions are half the condensed ones: the
    // glass at 0.375 instead of 0.75 and the second ingredient at 0.25 instead of 0.5.
    const Case cases[] = {
        {ReportLayout::Condensed, QStringLiteral("portrait"), 14, 10, 0.75, 0.5, 0.5},
        {ReportLayout::Booklet, QStringLiteral("landscape"), 10, 8, 0.375, 0.25, 0.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation.toStdString());
        // Both cases print on the same recorder, and TextOf returns the first match. Without this
        // the second case would measure the first report.
        printer.calls.clear();
        ASSERT_EQ(Print(c.layout, {QStringLiteral("Martini")}), QString());
        // The first call chooses the printer and the second sets the orientation.
        EXPECT_EQ(printer.calls[1].text, c.orientation);
        // Read after the report has run, so that it is the width in the orientation the report has
        // set.
        const double W = Width();
        const double body = LineAt(c.bodySize);

        const Call name = TextOf(QStringLiteral("Martini"));
        EXPECT_EQ(name.inches.x(), 0.0);
        EXPECT_EQ(name.fontSize, c.nameSize);
        EXPECT_TRUE(name.bold);

        const auto picture =
            std::find_if(printer.calls.begin(), printer.calls.end(),
                         [](const Call& call) { return call.kind == Call::Picture; });
        // Has to stop the test here, as the lines below read through the iterator.
        ASSERT_NE(picture, printer.calls.end());
        // The Martini has glass 15, whose print picture is number 39.
        EXPECT_EQ(picture->text, QStringLiteral("Glasses(39)"));
        EXPECT_EQ(picture->inches,
                  QRectF(c.glassLeft * W, name.inches.y(), c.pictureSize, c.pictureSize));

        // The spacing is part of the expected text: an ingredient in the left place ends in four
        // blanks, one in the right place has none.
        const Call first = TextOf(QStringLiteral("2 Ounces Gin    "));
        const Call second = TextOf(QStringLiteral(".5 Ounce Dry Vermouth"));
        const Call third = TextOf(QStringLiteral("1 Peice Green Olive    "));
        EXPECT_EQ(first.fontSize, c.bodySize);
        EXPECT_FALSE(first.bold);
        EXPECT_EQ(first.inches.x(), 0.0);
        EXPECT_DOUBLE_EQ(first.inches.y(), name.inches.y() + 2 * body)
            << "with pictures the lines start two body lines below the name";
        // Ingredients go in pairs: the second shares the first one's line, and the third starts a
        // new line at the left edge.
        EXPECT_DOUBLE_EQ(second.inches.x(), c.secondLeft * W);
        EXPECT_EQ(second.inches.y(), first.inches.y());
        EXPECT_EQ(third.inches.x(), 0.0);
        EXPECT_DOUBLE_EQ(third.inches.y(), first.inches.y() + body);

        // An odd line count ends its line, then one empty line before the recipe.
        const Call recipe = TextOf(QStringLiteral("Stir with ice and strain."));
        EXPECT_DOUBLE_EQ(recipe.inches.y(), third.inches.y() + 2 * body);
        // The recipe is indented, unlike the name and the left ingredients, which stand at 0.
        EXPECT_GT(recipe.inches.x(), 0.0);
        EXPECT_EQ(recipe.fontSize, c.bodySize);
    }
}

TEST_F(DrinkReportTest, WithoutPicturesTheGlassNameStandsOnTheNameLine)
{
    ASSERT_EQ(Print(ReportLayout::Condensed, {QStringLiteral("Martini")}, false), QString());
    const Call name = TextOf(QStringLiteral("Martini"));
    const Call glass = TextOf(QStringLiteral("Cocktail Glass"));
    EXPECT_EQ(glass.inches.y(), name.inches.y());
    // The name of the glass takes the place where the picture would start.
    EXPECT_DOUBLE_EQ(glass.inches.x(), 0.75 * Width());
    EXPECT_EQ(glass.fontSize, 10);
    // Three body lines below the name, where the layout with pictures has two.
    EXPECT_DOUBLE_EQ(TextOf(QStringLiteral("2 Ounces Gin    ")).inches.y(),
                     name.inches.y() + 3 * LineAt(10));
}

TEST_F(DrinkReportTest, AOneLineDrinkWithAnEmptyRecipeLeavesItsEmptyLines)
{
    ASSERT_EQ(
        Print(ReportLayout::Condensed, {QStringLiteral("Kir Royale"), QStringLiteral("Martini")}),
        QString());
    // The drink has this single ingredient, so the line ends with its right place unused.
    const Call line = TextOf(QStringLiteral(".5 Ounce Creme de Cassis    "));
    // The line's own advance, the empty line, the empty recipe and the line after it.
    EXPECT_DOUBLE_EQ(TextOf(QStringLiteral("Martini")).inches.y(),
                     line.inches.y() + 4 * LineAt(10));
}

TEST_F(DrinkReportTest, AMissingAmountLeavesTheLineStartingWithItsBlank)
{
    // The amount and its unit are one field, so a Null removes both and leaves the blank that
    // separates them from the ingredient. A Null here does not stop the report, unlike one in the
    // recipe or the glass.
    mixbook->m_db->Execute(
        QStringLiteral("UPDATE DrinkRel SET amount = NULL WHERE seq = 3 AND "
                       "DrinkID = (SELECT ID FROM Drinks WHERE Name = 'Martini')"));
    ASSERT_EQ(Print(ReportLayout::Condensed, {QStringLiteral("Martini")}), QString());
    // Called for its check alone: it fails the test when the text was not printed.
    TextOf(QStringLiteral(" Green Olive    "));
}

TEST_F(DrinkReportTest, ANameThatIsNotFoundIsPassedOver)
{
    ASSERT_EQ(
        Print(ReportLayout::Condensed, {QStringLiteral("No Such Drink"), QStringLiteral("Gimlet")}),
        QString());
    const QStringList texts = printer.TextsOf();
    EXPECT_FALSE(texts.contains(QStringLiteral("No Such Drink")));
    // Texts 0 to 2 are the header's blank, title and date, so text 3 is the first thing printed
    // for a drink. The unknown name left nothing before it.
    EXPECT_EQ(texts.value(3), QStringLiteral("Gimlet"));
}

TEST_F(DrinkReportTest, TheDialogIsOfferedEveryDrinkInAnOrderThatIgnoresCase)
{
    mixbook->m_db->Execute(QStringLiteral("INSERT INTO Drinks (ID, Name, Description, GlassType) "
                                          "VALUES (900, 'cosmopolitan', '', 3)"));
    QStringList expected = kAllDrinks;
    // Ignoring case, "cosmopolitan" falls between "Bronx" and "Cuba Libre". An order by character
    // codes would put its small c after "Screwdriver".
    expected.insert(1, QStringLiteral("cosmopolitan"));
    EXPECT_EQ(print::PrintableDrinks(mixbook->m_db.get()), expected);
    // No database gives an empty list, not a failure.
    EXPECT_TRUE(print::PrintableDrinks(nullptr).isEmpty());
}

TEST_F(DrinkReportTest, TheBookletsRightHalfAndLaterPagesFollowTheColumnTop)
{
    // Turned to landscape this is a page 8 inches wide and 3 high, low enough for nine drinks to
    // fill both halves and go on to another page.
    printer.SetPortraitInches(QSizeF(3.0, 8.0));
    ASSERT_EQ(Print(ReportLayout::Booklet, kAllDrinks), QString());
    ASSERT_GE(printer.Count(Call::NewPage), 1);
    const double W = Width();
    const auto texts = printer.Texts();
    EXPECT_EQ(texts[1].fontSize, 12) << "the first page's title";
    // Still the value from the first page, although the report has gone on to pages whose header
    // is taller.
    const float columnTop = engine->m_sngColumnTop;
    // Two lines at 12 points for the blank and the title, then three at 8 points for the date and
    // two empty lines. The member is a float, hence the comparison in float precision.
    EXPECT_FLOAT_EQ(columnTop, static_cast<float>(LineAt(12) * 2 + LineAt(8) * 3));

    // Each page's right half starts at the column top (its first text may follow the empty lines
    // between drinks), and the names stand at the edge of their half.
    std::map<int, Call> firstOnRight;
    for (const Call& text : texts) {
        // The page number starts right of the centre, so on a page with an empty right half it
        // would pass for that half's first text.
        const bool footer = text.text.startsWith(QStringLiteral("Page ")) ||
                            text.text.startsWith(QStringLiteral("Printed By"));
        if (text.inches.x() >= W / 2 && !footer && !firstOnRight.count(text.page))
            firstOnRight.emplace(text.page, text);
        // Bold marks the drink names. Both positions are compared exactly, as a name has no indent
        // in its half.
        if (text.bold) {
            EXPECT_TRUE(text.inches.x() == 0.0 || text.inches.x() == W / 2)
                << text.text.toStdString();
        }
        // Height 0 belongs to the header's opening blank, so its font size tells which header the
        // page was given.
        if (text.page > 1 && text.inches.y() == 0.0) {
            EXPECT_EQ(text.fontSize, 14) << "later pages have the large title";
        }
    }
    ASSERT_GE(firstOnRight.size(), 2u) << "both pages should use their right half";
    const double body = LineAt(8);
    for (const auto& [page, text] : firstOnRight) {
        // The small allowance covers the rounding of the column top to float, as the recorded
        // position is a double.
        EXPECT_GE(text.inches.y() + 1e-6, columnTop) << "page " << page;
        // Lets the half begin with up to two empty lines but not three.
        EXPECT_LT(text.inches.y(), columnTop + 2.5 * body) << "page " << page;
    }
}

TEST_F(DrinkReportTest, AFailureStopsTheReportAtOnceWithItsNumberAndDescription)
{
    // An empty setup runs no SQL, and an empty failOnText lets the printer accept all texts.
    struct Case
    {
        QString name;
        QString setup; // SQL run first
        QString failOnText;
        QString message;
        QString lastText; // the last text printed before the failure
    };
    const QString martini = QStringLiteral("(SELECT ID FROM Drinks WHERE Name = 'Martini')");
    // The last text shows how far a drink gets before each failure. The glass is read after the
    // name is printed, the recipe after the ingredients, and the text the printer refuses is not
    // recorded, so "Martini" stays the last one there.
    const Case cases[] = {
        {QStringLiteral("recipe is Null"),
         QStringLiteral("UPDATE Drinks SET Description = NULL WHERE ID = ") + martini, QString(),
         QStringLiteral("There was an error during printing.  Error Number: 94,  Description: "
                        "Invalid use of Null"),
         QStringLiteral("1 Peice Green Olive    ")},
        {QStringLiteral("glass is Null"),
         QStringLiteral("UPDATE Drinks SET GlassType = NULL WHERE ID = ") + martini, QString(),
         QStringLiteral("There was an error during printing.  Error Number: 94,  Description: "
                        "Invalid use of Null"),
         QStringLiteral("Martini")},
        {QStringLiteral("printer fails"), QString(), QStringLiteral("2 Ounces Gin    "),
         QStringLiteral("There was an error during printing.  Error Number: 482,  Description: "
                        "Printer error"),
         QStringLiteral("Martini")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        printer.calls.clear();
        if (!c.setup.isEmpty())
            mixbook->m_db->Execute(c.setup);
        printer.failOnText = c.failOnText;
        // The Mojito behind the failing drink has sound data, so its absence shows that the report
        // stops and does not skip to the next drink.
        EXPECT_EQ(
            Print(ReportLayout::Condensed, {QStringLiteral("Martini"), QStringLiteral("Mojito")}),
            c.message);
        EXPECT_EQ(printer.TextsOf().constLast(), c.lastText);
        EXPECT_FALSE(printer.TextsOf().contains(QStringLiteral("Mojito")));
        // The document is ended after a failure as well; otherwise the next report would continue
        // on its pages.
        EXPECT_EQ(printer.calls.back().kind, Call::EndDoc) << "the pages so far are printed";
        EXPECT_EQ(printer.Page(), 1) << "the next report is a document of its own";
        printer.failOnText.clear();
        // The cases share one database, so the row gets its recipe and glass back before the next
        // case breaks something else.
        mixbook->m_db->Execute(QStringLiteral("UPDATE Drinks SET Description = 'Stir with ice and "
                                              "strain.', GlassType = 15 WHERE ID = ") +
                               martini);
    }
}

TEST_F(DrinkReportTest, AnEngineFailureIsReportedWithTheEnginesNumberAndText)
{
    // The report needs this stored query to read a drink, so without it the failure comes from the
    // database engine and not from the report or the printer.
    mixbook->m_db->Execute(QStringLiteral("DELETE FROM StoredQueries WHERE Name = 'DrinkLookup'"));
    const QString message = Print(ReportLayout::Booklet, {QStringLiteral("Martini")});
    try {
        // Provokes the same failure directly and takes the expected number and description from
        // it, so the test does not depend on the engine's wording.
        mixbook->m_db->OpenQueryDef(QStringLiteral("DrinkLookup"));
        FAIL() << "the query is still there";
    } catch (const db::EngineError& error) {
        EXPECT_EQ(message, print::PrintFailureMessage(error.Number(), error.Description()));
        EXPECT_TRUE(message.startsWith(
            QStringLiteral("There was an error during printing.  Error Number: ")));
    }
}

} // namespace
