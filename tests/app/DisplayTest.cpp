// The drink display: ShowDrink over odd stored rows, DrawGlass, picture centring, the counter,
// window centring and the hover hints.
#include "MixbookFixture.h"

#include "db/GlassTypes.h"
#include "kit/Layout.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

using namespace testing_support;

namespace {

// Checks how a stored drink reaches the main window's controls, and the smaller rules around that
// display. SetUp adds four odd drinks to a real database, and the ShowDrink tests compare the
// texts and the glass picture that the window then holds. Input that ShowDrink or DrawGlass cannot
// use leaves controls as they were, so some tests show a good drink first and then look for what
// remains of it. The glass names, both centring rules and the counter are tested without those
// rows.
class DisplayTest : public MixbookTest
{
protected:
    void SetUp() override
    {
        // The base's SetUp runs first because the inserts go through mixbook. Drink 100 has an
        // empty, a NULL and a normal amount and a NULL recipe; drinks 101 to 103 are there for
        // their glass numbers 24, 25 and -1.
        MixbookTest::SetUp();
        mixbook->m_db->Execute("INSERT INTO Drinks VALUES (100, 'Odd Lines', NULL, 0);"
                               "INSERT INTO DrinkRel VALUES (100, 1, 1, '', 0);"
                               "INSERT INTO DrinkRel VALUES (100, 2, 2, NULL, NULL);"
                               "INSERT INTO DrinkRel VALUES (100, 3, 3, '1 Dash', 0.03125);"
                               "INSERT INTO Drinks VALUES (101, 'Glass 24', 'x', 24);"
                               "INSERT INTO DrinkRel VALUES (101, 1, 1, '1 Ounce', 1);"
                               "INSERT INTO Drinks VALUES (102, 'Glass 25', 'y', 25);"
                               "INSERT INTO DrinkRel VALUES (102, 1, 1, '1 Ounce', 1);"
                               "INSERT INTO Drinks VALUES (103, 'Glass -1', 'z', -1);"
                               "INSERT INTO DrinkRel VALUES (103, 1, 1, '1 Ounce', 1);");
    }
};

TEST_F(DisplayTest, EmptyAndNullAmountsShowTheNameAloneAndNullRecipeIsEmpty)
{
    // Asked for in lower case: the lookup must ignore case, and the title must come from the row.
    mixbook->ShowDrink("odd lines");
    EXPECT_EQ(mixbook->DrinkName->text(), "Odd Lines") << "the stored name, not the one passed";
    EXPECT_EQ(mixbook->Ingredients->Text(), "Gin\r\nDry Vermouth\r\n1 Dash Green Olive\r\n");
    EXPECT_EQ(mixbook->Description->Text(), QString());
    EXPECT_EQ(mixbook->GlassType->text(), "0");
    EXPECT_EQ(mixbook->GlassName->text(), "Unknown Glass Type");
    // Glass 0 is drawn with picture 24, while the number label still shows the stored 0.
    EXPECT_EQ(mixbook->Holder->pixmap().toImage(), mixbook->Glasses().Picture(24).toImage());
}

TEST_F(DisplayTest, GlassNumbersOutOfRangeKeepThePreviousPicture)
{
    // 24 has a picture but no name of its own, so it is drawn and called unknown. 25 is already
    // out of range.
    mixbook->ShowDrink("Glass 24");
    EXPECT_EQ(mixbook->GlassType->text(), "24");
    EXPECT_EQ(mixbook->GlassName->text(), "Unknown Glass Type");
    // Gives the window a known glass, so that the loop can tell a kept picture and name from new
    // ones.
    mixbook->ShowDrink("Mojito");
    const QImage collins = mixbook->Holder->pixmap().toImage();
    for (const char* name : {"Glass 25", "Glass -1"}) {
        mixbook->ShowDrink(name);
        EXPECT_EQ(mixbook->DrinkName->text(), name);
        // The number label does follow the row: "Glass 25" without its first six characters is
        // "25". Only the name and the picture stay.
        EXPECT_EQ(mixbook->GlassType->text(), QString(name).mid(6));
        EXPECT_EQ(mixbook->GlassName->text(), "Collins Glass");
        EXPECT_EQ(mixbook->Holder->pixmap().toImage(), collins);
    }
}

TEST_F(DisplayTest, UnknownNameLeavesTheDisplayAsItWas)
{
    mixbook->ShowDrink("Daiquiri");
    mixbook->ShowDrink("No Such Drink");
    EXPECT_EQ(mixbook->DrinkName->text(), "Daiquiri");
    EXPECT_EQ(mixbook->GlassName->text(), "Coupette Glass");
    // Showing the same drink again must replace the ingredients; if the lines were appended, the
    // three would appear twice.
    mixbook->ShowDrink("Daiquiri");
    EXPECT_EQ(mixbook->Ingredients->Text(),
              "2 Ounces Light Rum\r\n1 Ounce Lime Juice\r\n.5 Ounce Simple Syrup\r\n");
}

TEST_F(DisplayTest, DrawGlassChangesTheCallersZeroOnly)
{
    // DrawGlass takes its argument by reference and turns 0 into 24. A valid 7 and an out-of-range
    // 30 come back unchanged, and 30 also leaves the name that 7 set.
    int zero = 0, seven = 7, outside = 30;
    mixbook->DrawGlass(zero);
    EXPECT_EQ(zero, 24);
    mixbook->DrawGlass(seven);
    EXPECT_EQ(seven, 7);
    EXPECT_EQ(mixbook->GlassName->text(), "Irish Coffee Cup");
    mixbook->DrawGlass(outside);
    EXPECT_EQ(outside, 30);
    EXPECT_EQ(mixbook->GlassName->text(), "Irish Coffee Cup");
}

TEST(GlassTable, NamesAndUnknowns)
{
    EXPECT_EQ(db::GlassTypeName(23), "Coupette Glass");
    EXPECT_EQ(db::GlassTypeName(1), "Collins Glass");
    EXPECT_EQ(db::GlassTypeName(17), "Whisky Sour Glass");
    for (int n : {0, 24, 25, -1})
        EXPECT_EQ(db::GlassTypeName(n), "Unknown Glass Type");
}

TEST(CenterGlassPicture, CentresByTheWidthsAfterThePictureIsSetAndKeepsTheTop)
{
    QWidget panel;
    panel.resize(200, 150);
    QLabel image(&panel);
    image.setFrameStyle(QFrame::Box | QFrame::Plain);
    image.move(3, 17);
    // The wide picture goes first. Its control is 112 wide, so both gaps are 44; the next is 42
    // wide with gaps of 79. Centring the second by the old width would put it at 44 and leave 114
    // on the right.
    for (int width : {110, 40}) {
        QPixmap picture(width, 30);
        picture.fill(Qt::red);
        app::CenterGlassPicture(picture, &image, &panel);
        EXPECT_EQ(image.width(), width + 2) << "the control takes the picture's size";
        const int leftGap = image.x(), rightGap = panel.width() - image.x() - image.width();
        EXPECT_EQ(leftGap, rightGap);
        EXPECT_EQ(image.y(), 17);
    }
}

TEST(CenterForm, TheRuleInTwips)
{
    struct Case
    {
        QSize screen, window;
        QPoint place;
    };
    // Each axis is worked out alone: half of the space left over, but at least 100. A width of
    // 9600 on 19200 gives 4800; 25000 would give -2900 and so becomes 100.
    const Case cases[] = {
        {{19200, 14400}, {9600, 7200}, {4800, 3600}},
        {{19200, 14400}, {19000, 14000}, {100, 200}}, // exactly screen - 200 wide: 100
        {{19200, 14400}, {25000, 7200}, {100, 3600}}, // wider than the screen
        {{19200, 14400}, {9600, 16000}, {4800, 100}}, // taller than the screen
        {{19200, 14400}, {19100, 14300}, {100, 100}}, // would leave 50 twips
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::CenteredPosition(c.screen, c.window), c.place);
}

TEST_F(DisplayTest, HoverHintsAreSetOnlyWhenTheTextDiffers)
{
    QSignalSpy writes(mixbook->StatusBar, &app::Panel3D::captionChanged);
    auto move = [](QWidget* widget) {
        QMouseEvent event(QEvent::MouseMove, QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)),
                          Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    };
    move(mixbook->Holder);
    move(mixbook->Holder);
    // The glass name shares its hint with the picture, so this third move must not write the
    // caption again.
    move(mixbook->GlassName);
    EXPECT_EQ(mixbook->StatusBar->Caption(), "Glassware");
    EXPECT_EQ(writes.count(), 1);
    const std::pair<QWidget*, const char*> hints[] = {
        {mixbook->GlassWell, "Glass Type"},
        {mixbook->DrinkName, "Drink Name"},
        {mixbook->Ingredients->viewport(), "Ingredients"},
        {mixbook->Description->viewport(), "Recipe"},
        {mixbook->DrinkList->viewport(), "Drink List"},
    };
    // Scrolling controls get their mouse events on the viewport, so the moves go there. Five new
    // texts after the first write make six.
    for (const auto& [widget, hint] : hints) {
        move(widget);
        EXPECT_EQ(mixbook->StatusBar->Caption(), hint);
    }
    EXPECT_EQ(writes.count(), 6);
}

TEST(SetDrinkIndex, CountsDrinkRowsOnly)
{
    ProgramFolder folder;
    RecordingPlatform platform;
    app::Mixbook mixbook(folder.path());
    app::OutlineList& list = *mixbook.DrinkList;
    mixbook.SetDrinkIndex();
    EXPECT_EQ(mixbook.DrinkCount->Caption(), "0 Drinks");

    // Two groups of three drinks and two: the fifth drink stands at row 6.
    for (const char* text : {"G1", "a", "b", "c", "G2", "d", "e"})
        list.AddItem(text);
    // Indent 2 marks a drink row; rows 0 and 4 keep the default and count as groups.
    for (int row : {1, 2, 3, 5, 6})
        list.SetIndent(row, 2);
    list.SetListIndex(-1);
    mixbook.SetDrinkIndex();
    EXPECT_EQ(mixbook.DrinkCount->Caption(), "5 Drinks");
    // Row 4 is the group G2, so the caption gives the total just as it does with no selection.
    list.SetListIndex(4);
    mixbook.SetDrinkIndex();
    EXPECT_EQ(mixbook.DrinkCount->Caption(), "5 Drinks");
    list.SetListIndex(6);
    mixbook.SetDrinkIndex();
    EXPECT_EQ(mixbook.DrinkCount->Caption(), "Drink 5 of 5");
}

} // namespace
