// The printed shopping list on the recording printer: a whole printout against its golden file
// of printer calls, the drinks three to a line, the printer's own orientation and scale, and the
// Print button. TAPSTER_REGENERATE_GOLDEN=1 rewrites the golden file instead of comparing.
#include "lists/ShoppingPrintout.h"
#include "MixbookFixture.h"
#include "RecordingPrinter.h"
#include "lists/Measure.h"
#include "lists/ShopList.h"
#include "lists/SortedList.h"
#include "print/DrinkReport.h"

#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace testing_support;
using Call = RecordingPrinter::Call;
using lists::ShoppingPrintout;

namespace {

// A fixed moment, so the date line comes out the same in each run: with the US locale below it
// prints as "Saturday, December 5, 1998 - 6:28:54 PM".
const QDateTime kWhen(QDate(1998, 12, 5), QTime(18, 28, 54));

// Dates and times as a US desktop writes them, whatever this machine's setting.
class UsLocale
{
public:
    // The default locale is process-wide, so it has to be set before anything is printed and put
    // back afterwards, or later tests in the same program would format dates the US way too.
    UsLocale() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    ~UsLocale() { QLocale::setDefault(QLocale::system()); }
};

// The count "2" and the Bar units are fixed here and not derived from the drinks passed in, so the
// settings line reads "2 drinks using Bar measurements." even for an empty list.
ShoppingPrintout Printout(QStringList drinks, QStringList rows = {})
{
    return {std::move(drinks), QStringLiteral("2"), lists::kBar, std::move(rows), kWhen};
}

// Returns the first text call whose whole text equals the wanted one. The pointer leads into
// printer.calls, so it is void once that list is cleared or grows. A miss records a failure
// without ending the test and yields null.
const Call* Find(const RecordingPrinter& printer, const QString& text)
{
    for (const Call& call : printer.calls) {
        if (call.kind == Call::Text && call.text == text)
            return &call;
    }
    ADD_FAILURE() << "not printed: " << text.toStdString();
    return nullptr;
}

class ShoppingPrintoutTest : public ::testing::Test
{
protected:
    UsLocale locale;
    RecordingPrinter printer;
};

TEST_F(ShoppingPrintoutTest, APrintoutMatchesItsGoldenFile)
{
    // Four drinks run over into a second line, and the rows cover the shapes a list row can take:
    // name and amounts parted by a tab, a tab with nothing after it, and no tab at all.
    lists::PrintShoppingList(printer, Printout({"Bronx", "Cuba Libre", "Gimlet", "Martini"},
                                               {"Gin\t 1 Fifth,  14 Ounces,  13 Dashes", "Lime\t",
                                                "Orange Juice\t 8 Ounces", "Typed by hand"}));
    const QString actual = printer.Log().join(u'\n') + u'\n';
    QFile golden(QStringLiteral(TAPSTER_DATA_DIR "/../tests/lists/golden/shopping-list.txt"));
    // Being set is enough, whatever the value, even an empty one. Such a run returns before the
    // comparison, so its pass says nothing about the printout.
    if (qEnvironmentVariableIsSet("TAPSTER_REGENERATE_GOLDEN")) {
        ASSERT_TRUE(golden.open(QIODevice::WriteOnly | QIODevice::Truncate));
        golden.write(actual.toUtf8());
        return;
    }
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << golden.fileName().toStdString();
    // The file is read without text mode, so line ends are compared as stored: the golden file
    // must keep bare line feeds.
    EXPECT_EQ(actual, QString::fromUtf8(golden.readAll()));
}

TEST_F(ShoppingPrintoutTest, DrinksStandThreeToALineAtColumnsFiveFiftyAndNinetyFive)
{
    lists::PrintShoppingList(printer, Printout({"A", "B", "C", "D"}));
    const Call* a = Find(printer, QStringLiteral("A"));
    const Call* b = Find(printer, QStringLiteral("B"));
    const Call* c = Find(printer, QStringLiteral("C"));
    const Call* d = Find(printer, QStringLiteral("D"));
    ASSERT_TRUE(a && b && c && d);
    EXPECT_EQ(a->inches.y(), b->inches.y());
    EXPECT_EQ(a->inches.y(), c->inches.y());
    EXPECT_GT(d->inches.y(), a->inches.y());
    EXPECT_DOUBLE_EQ(d->inches.x(), a->inches.x()) << "the fourth starts the next line";
    // Column n lies n - 1 average character widths in.
    const double average = (b->inches.x() - a->inches.x()) / 45;
    // Columns 5 and 50 are 45 widths apart, which gives the average. With 0.05 inch, A stands at
    // 0.2, B at 2.45 and C at 4.7. An average of zero would let the two checks below pass with all
    // drinks on one spot.
    EXPECT_GT(average, 0.0);
    EXPECT_NEAR(a->inches.x(), 4 * average, 1e-9);
    EXPECT_NEAR(c->inches.x(), 94 * average, 1e-9);
}

TEST_F(ShoppingPrintoutTest, ThreeDrinksLeaveTwoBlankLinesAndFourLeaveOne)
{
    // Clearing the calls first keeps Find from picking up "Settings" from the printout before.
    auto gapBeforeSettings = [this](const QStringList& drinks) {
        printer.calls.clear();
        lists::PrintShoppingList(printer, Printout(drinks));
        return Find(printer, QStringLiteral("Settings"))->inches.y() -
               Find(printer, drinks.last())->inches.y();
    };
    // The height depends on the current font, so the size is set before measuring. The result is
    // in twips, 1440 to the inch, while the recorded positions are in inches.
    printer.SetFontSize(8);
    const double line = printer.TextHeight(QStringLiteral("Xy")) / 1440;
    // A distance of three lines means two blank ones between. The fourth drink opens a second line
    // and uses up one of them, hence two below.
    EXPECT_NEAR(gapBeforeSettings({"A", "B", "C"}), 3 * line, 1e-9);
    EXPECT_NEAR(gapBeforeSettings({"A", "B", "C", "D"}), 2 * line, 1e-9);
}

TEST_F(ShoppingPrintoutTest, NothingSelectedStillPrintsTheHeadingsAndTheSettings)
{
    lists::PrintShoppingList(printer, Printout({}));
    EXPECT_EQ(printer.TextsOf(),
              (QStringList{"Tapster for Windows 3.0 Shopping List",
                           "Saturday, December 5, 1998 - 6:28:54 PM", "Selected Drinks", "Settings",
                           "2 drinks using Bar measurements.", "Shopping List"}));
    EXPECT_EQ(printer.Log().last(), QStringLiteral("end of document"));
    EXPECT_EQ(printer.FontName(), QStringLiteral("Arial"));
}

TEST_F(ShoppingPrintoutTest, ThePrinterKeepsItsOrientationAndAnyScaleGivesTheSameLayout)
{
    printer.SetOrientation(print::Orientation::Landscape);
    // Setting the orientation above may itself be recorded, so the count is taken here, and an
    // unchanged count proves that printing sets none.
    const int orientationCalls = printer.Count(Call::Orientation);
    lists::PrintShoppingList(printer, Printout({"Bronx"}, {"Gin\t 2 Ounces"}));
    EXPECT_EQ(printer.Count(Call::Orientation), orientationCalls);
    EXPECT_EQ(printer.GetOrientation(), print::Orientation::Landscape);
    const QStringList twips = printer.Log();

    printer.calls.clear();
    printer.SetScaleMode(print::ScaleMode::Inches);
    lists::PrintShoppingList(printer, Printout({"Bronx"}, {"Gin\t 2 Ounces"}));
    // The first log can begin with calls from the setup, so the second is held against its tail:
    // with 21 entries before and 20 now, mid(1) is compared.
    EXPECT_EQ(printer.Log(), twips.mid(twips.size() - printer.Log().size()));

    // The title is centred on the landscape width.
    const Call* title = Find(printer, QStringLiteral("Tapster for Windows 3.0 Shopping List"));
    // The width must be measured in the title's own size. The printer now works in inches, like
    // the recorded position: a 5 inch title on an 11 inch page starts at 3, and 3 + 2.5 is half of
    // 11.
    printer.SetFontSize(18);
    const double width = printer.TextWidth(title->text);
    EXPECT_NEAR(title->inches.x() + width / 2, printer.ScaleWidth() / 2, 1e-9);
}

// The Print button prints the dialog as it stands at that moment.
class ShopListPrintTest : public MixbookTest
{
protected:
    UsLocale locale;
    RecordingPrinter printer;
};

TEST_F(ShopListPrintTest, PrintReportsTheCountAndUnitsShownWhenItIsPressed)
{
    lists::ShopList dialog(*mixbook);
    dialog.SourceList->SetSelected(3, true);
    QTest::mouseClick(dialog.Add, Qt::LeftButton);
    QTest::mouseClick(dialog.MakeList, Qt::LeftButton);
    // Count and units change after the list was made. The settings line follows them, but the rows
    // keep their amounts in ounces and dashes.
    dialog.NumDrinks->setText(QStringLiteral("3"));
    dialog.Metric->setChecked(true);
    QTest::mouseClick(dialog.Print, Qt::LeftButton);

    const QStringList texts = printer.TextsOf();
    ASSERT_EQ(texts.size(), 11);
    EXPECT_EQ(texts.mid(2, 3), (QStringList{"Selected Drinks", "Gimlet", "Settings"}));
    EXPECT_EQ(texts.mid(5), (QStringList{"3 drinks using Metric measurements.", "Shopping List",
                                         "Gin", " 2 Ounces", "Lime Juice", " 24 Dashes"}));
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(ShopListPrintTest, APrinterFailureIsShownAsPrintingShowsItAndEndsTheDocument)
{
    lists::ShopList dialog(*mixbook);
    // The recorder fails at this text, in the middle of the document, and the log must still close
    // with the end of the document.
    printer.failOnText = QStringLiteral("Settings");
    QTest::mouseClick(dialog.Print, Qt::LeftButton);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(printer.Log().last(), QStringLiteral("end of document"));
    EXPECT_EQ(platform.LastMessage(),
              print::PrintFailureMessage(482, QStringLiteral("Printer error")));

    // Cleared so that the second failure can come from the refused document alone; its own reason
    // then takes the place of the general one in the message.
    printer.failOnText.clear();
    printer.refuseDocument = QStringLiteral("Destination \"Recorder\" is not accepting jobs.");
    QTest::mouseClick(dialog.Print, Qt::LeftButton);
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.LastMessage(), print::PrintFailureMessage(482, printer.refuseDocument));
}

} // namespace
