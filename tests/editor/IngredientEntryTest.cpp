// The ingredient-entry dialog: the line its OK builds from name, amount and unit, and the
// dialog's list, activation and OK on a fixture database.
#include "editor/IngredientEntry.h"
#include "MixbookFixture.h"
#include "app/Globals.h"
#include "editor/AddIngredient.h"
#include "editor/IngRow.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace editor;
using namespace testing_support;

namespace {

// Tests the entry rules first as a plain function and then through the dialog's controls. Enter
// gathers typed name, choices, selected row, amount and unit for EnterIngredient, which returns
// either a message or a row of fixed columns: 100 characters of display, 150 of amount, 50 of
// measure, 50 of ingredient ID, then the name. ReadIngRow turns such a row back into values.
// AddIngredientTest presses the dialog's buttons with a list widget as the target, and the global
// g_bIngListChanged decides whether an opening reloads the choices. Unit throws on an unknown
// option, so a misspelt one fails its test.
const IngredientUnit& Unit(const char* option)
{
    for (const IngredientUnit& unit : IngredientUnits()) {
        if (qstrcmp(unit.option, option) == 0)
            return unit;
    }
    throw std::logic_error("no such unit");
}

// Gin stands here twice, as ID 1 and ID 9, to show which of two equal names is taken.
const QStringList kChoices = {ComposeIngListItem(QStringLiteral("Gin"), 1),
                              ComposeIngListItem(QStringLiteral("Vodka"), 2),
                              ComposeIngListItem(QStringLiteral("Gin"), 9)};

// By default row 0 is selected, so an empty typed name means Gin with ID 1.
EnteredLine Enter(const QString& typed, const QString& amount, const char* unit = "Ounce",
                  int selected = 0, const QStringList& choices = kChoices)
{
    return EnterIngredient({typed, choices, selected, amount, &Unit(unit)});
}

struct AmountCase
{
    const char* amount;
    const char* unit;
    const char* display;
    const char* amountText;
    const char* measureColumns; // columns 251-300, trimmed of trailing blanks
};

TEST(IngredientEntryTest, AmountAndUnitGiveTheWordsAndTheMeasureInOunces)
{
    // The unit takes its plural only for amounts above 1, so .5 and -1 stay singular and 1.5 does
    // not. The measure is amount times ounces per unit: half a dash is 0.5 x 0.03125 = 0.015625.
    // Its first column is kept for the sign, hence the blank before positive numbers. The amount
    // stays as typed, so "1.50" keeps its zero and " 2 " its blanks.
    const AmountCase cases[] = {
        {"1", "Ounce", "1 Ounce Gin", "1 Ounce", " 1"},
        {".5", "Dash", ".5 Dash Gin", ".5 Dash", " 0.015625"},
        {"2", "Wedge", "2 Wedges Gin", "2 Wedges", " 0"},
        {"1.5", "Fifth", "1.5 Fifths Gin", "1.5 Fifths", " 38.4"},
        {"-1", "Ounce", "-1 Ounce Gin", "-1 Ounce", "-1"},
        {"-1", "Wedge", "-1 Wedge Gin", "-1 Wedge", " 0"},
        {"1.50", "Jigger", "1.50 Jiggers Gin", "1.50 Jiggers", " 2.25"},
        {"3", "Teaspoon", "3 Tsps Gin", "3 Tsps", " 0.375"},
        {"1", "Liter", "1 Liter Gin", "1 Liter", " 33.8"},
        {"1e1", "Ounce", "1e1 Ounces Gin", "1e1 Ounces", " 10"},
        // The largest measures single precision holds; a counted unit's measure is always 0.
        {"3.4e38", "Ounce", "3.4e38 Ounces Gin", "3.4e38 Ounces", " 3.4e+38"},
        {"-3.4e38", "Ounce", "-3.4e38 Ounce Gin", "-3.4e38 Ounce", "-3.4e+38"},
        {"1e39", "Wedge", "1e39 Wedges Gin", "1e39 Wedges", " 0"},
        {" 2 ", "Tablespoon", " 2  Tblsps Gin", " 2  Tblsps", " 1"},
    };
    for (const AmountCase& c : cases) {
        SCOPED_TRACE(std::string(c.amount) + " " + c.unit);
        const EnteredLine line = Enter(QString(), QString::fromLatin1(c.amount), c.unit);
        ASSERT_TRUE(line.message.isEmpty()) << line.message.toStdString();
        EXPECT_EQ(line.row.left(100).trimmed(), QString::fromLatin1(c.display).trimmed());
        // The comparison above trims both sides; this one also pins the leading blank of " 2 ".
        EXPECT_TRUE(line.row.left(100).startsWith(QString::fromLatin1(c.display)));
        EXPECT_EQ(line.row.mid(100, 150), QString::fromLatin1(c.amountText).leftJustified(150));
        EXPECT_EQ(line.row.mid(250, 50), QString::fromLatin1(c.measureColumns).leftJustified(50));
        EXPECT_EQ(line.row.mid(300, 50).trimmed(), QStringLiteral("1"));
    }
    // Compared exactly: a single-precision 38.4 widened to double would be about 38.4000015 and
    // fail here.
    EXPECT_EQ(ReadIngRow(Enter(QString(), QStringLiteral("1.5"), "Fifth").row).measure, 38.4);
}

TEST(IngredientEntryTest, AnAmountThatIsNoNumberOrZeroIsRefused)
{
    // The whole text has to be one number with a decimal point, so fractions, a decimal comma and
    // trailing letters are refused. "1e999" is written like a number but overflows even double
    // precision.
    for (const char* amount :
         {"0", "0.0", "abc", "", " ", "1 1/2", "1,5", ".", "-", "2x", "1e999"}) {
        SCOPED_TRACE(amount);
        const EnteredLine line = Enter(QString(), QString::fromLatin1(amount));
        EXPECT_EQ(line.message, QStringLiteral("Please enter a valid Amount"));
        EXPECT_TRUE(line.row.isEmpty());
    }
}

TEST(IngredientEntryTest, AnAmountWhoseMeasureSinglePrecisionCannotHoldIsRefused)
{
    const QString oneWithSixtyZeros = u'1' + QString(60, u'0');
    // The limit applies to the product, not the amount: 1e38 would fit by itself, but 1e38 liters
    // are 3.38e39 ounces, above the maximum of about 3.4e38. The long number shows that plain
    // digits are caught as well as exponents.
    const std::pair<QString, const char*> cases[] = {
        {"1e39", "Ounce"},  {"3.5e38", "Ounce"},        {"1e38", "Liter"},
        {"-1e39", "Ounce"}, {oneWithSixtyZeros, "Cup"},
    };
    for (const auto& [amount, unit] : cases) {
        SCOPED_TRACE(amount.toStdString() + " " + unit);
        const EnteredLine line = Enter(QString(), amount, unit);
        EXPECT_EQ(line.message, QStringLiteral("Please enter a valid Amount"));
        EXPECT_TRUE(line.row.isEmpty());
    }
}

TEST(IngredientEntryTest, ATypedNameMatchesAListedOneOnlyToTheLetterAndTheLastEqualRowWins)
{
    struct Case
    {
        const char* typed;
        // 0 stands for an ingredient not in the list.
        qint64 id;
        const char* name;
    } cases[] = {
        {"Gin", 9, "Gin"},     // the later of two equal rows
        {"Vodka", 2, "Vodka"}, // the typed name wins over the selected Gin
        {"gin", 0, "gin"},     // letter case counts: a new ingredient
        {" Gin", 0, " Gin"},   // the typed text is not trimmed
        {"Gin ", 0, "Gin "},   {"Rum", 0, "Rum"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const EnteredLine line = Enter(QString::fromLatin1(c.typed), QStringLiteral("1"));
        ASSERT_TRUE(line.message.isEmpty());
        EXPECT_EQ(ReadIngRow(line.row).ingredientId, c.id);
        // The name is the last field and has no padding, so the blank at the end of "Gin " can be
        // checked here, while in the display column it would merge with the fill.
        EXPECT_EQ(line.row.mid(350), QString::fromLatin1(c.name));
        EXPECT_EQ(line.row.left(100).trimmed(),
                  (QStringLiteral("1 Ounce ") + QString::fromLatin1(c.name)).trimmed());
    }
}

TEST(IngredientEntryTest, WithoutATypedNameTheSelectedRowGivesNameAndId)
{
    const EnteredLine line = Enter(QString(), QStringLiteral("2"), "Ounce", 1);
    EXPECT_EQ(line.row.left(100).trimmed(), QStringLiteral("2 Ounces Vodka"));
    EXPECT_EQ(ReadIngRow(line.row).ingredientId, 2);

    // With no typed name, no choices and selection -1 there is nothing to name the ingredient, so
    // a message comes back and no row.
    const EnteredLine nothing = Enter(QString(), QStringLiteral("2"), "Ounce", -1, {});
    EXPECT_TRUE(nothing.row.isEmpty());
    EXPECT_FALSE(nothing.message.isEmpty());
}

TEST(IngredientEntryTest, ALineTooLongForItsColumnsIsRefusedNotCut)
{
    // "1 Ounce " and the name: 8 + 92 characters fit exactly, one more does not.
    const EnteredLine fits = Enter(QString(92, u'n'), QStringLiteral("1"));
    ASSERT_TRUE(fits.message.isEmpty());
    EXPECT_EQ(fits.row.left(100), QStringLiteral("1 Ounce ") + QString(92, u'n'));

    // 8 + 93 = 101 characters, and the message gives that length.
    const EnteredLine tooLong = Enter(QString(93, u'n'), QStringLiteral("1"));
    EXPECT_TRUE(tooLong.row.isEmpty());
    EXPECT_TRUE(tooLong.message.contains(QStringLiteral("101"))) << tooLong.message.toStdString();
    // 120 digits overrun the display column, and their value is also beyond single precision; only
    // the missing row is checked, not which rule refused it.
    EXPECT_TRUE(Enter(QStringLiteral("Gin"), QString(120, u'1')).row.isEmpty());
}

// The dialog itself on the small collection.
class AddIngredientTest : public MixbookTest
{
protected:
    void SetUp() override
    {
        MixbookTest::SetUp();
        // The flag is global to the process, so it is cleared before and after each test; a value
        // left set would make another test's dialog reload its list.
        g_bIngListChanged = 0;
    }
    void TearDown() override
    {
        g_bIngListChanged = 0;
        MixbookTest::TearDown();
    }

    // Returns the same dialog on each call within a test, since it is looked up before being
    // created. The target has to be set before OK is pressed, as that is where the line goes.
    AddIngredient& Dialog()
    {
        auto& dialog = mixbook->FindOrCreate<AddIngredient>();
        dialog.SetTargetList(&target);
        return dialog;
    }
    template <class T> T* Control(QWidget& dialog, const char* name)
    {
        return dialog.findChild<T*>(QString::fromLatin1(name));
    }
    // Each item's text carries both name and ID; only the name part is returned, in list order.
    QStringList Choices(QWidget& dialog)
    {
        QStringList names;
        auto* list = Control<QComboBox>(dialog, "cmbIng");
        for (int i = 0; i < list->count(); ++i)
            names << IngListItemName(list->itemText(i));
        return names;
    }

    // A member and not a local of Dialog(), because the dialog is handed its address and uses it
    // later, on OK.
    QListWidget target;
};

TEST_F(AddIngredientTest, LoadsOnceAndListsEveryIngredientWithItsId)
{
    AddIngredient& dialog = Dialog();
    EXPECT_EQ(&dialog, &Dialog());
    dialog.show();
    EXPECT_EQ(Choices(dialog),
              Column(*mixbook->m_db, QStringLiteral("GetIngList"), QStringLiteral("Ingredient")));
    auto* list = Control<QComboBox>(dialog, "cmbIng");
    const QStringList ids =
        Column(*mixbook->m_db, QStringLiteral("GetIngList"), QStringLiteral("ID"));
    // Checks the IDs row by row against the same query, so a name paired with a neighbour's ID
    // would show up.
    for (int i = 0; i < list->count(); ++i)
        EXPECT_EQ(QString::number(IngListItemId(list->itemText(i))), ids.at(i));
}

TEST_F(AddIngredientTest, EveryOpeningEmptiesTheEntryAndReloadsOnlyWhenTold)
{
    AddIngredient& dialog = Dialog();
    dialog.show();
    Control<QLineEdit>(dialog, "IngName")->setText(QStringLiteral("Rum"));
    Control<QLineEdit>(dialog, "IngAmount")->setText(QStringLiteral("2"));
    Control<QComboBox>(dialog, "cmbIng")->setCurrentIndex(3);
    Control<QRadioButton>(dialog, "Wedge")->setChecked(true);
    // Closes the dialog without adding a line, leaving every control changed for the next opening
    // to reset.
    Control<QPushButton>(dialog, "Command1")->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(target.count() == 0);

    // Added behind the dialog's back, with a name that sorts first, so a reload would be seen in
    // row 0.
    mixbook->m_db->Execute(QStringLiteral("INSERT INTO Ingredients VALUES (500, 'Aardvark Rum')"));
    dialog.show();
    EXPECT_TRUE(Control<QLineEdit>(dialog, "IngName")->text().isEmpty());
    EXPECT_TRUE(Control<QLineEdit>(dialog, "IngAmount")->text().isEmpty());
    EXPECT_EQ(Control<QComboBox>(dialog, "cmbIng")->currentIndex(), 0);
    EXPECT_TRUE(Control<QRadioButton>(dialog, "Ounce")->isChecked());
    EXPECT_EQ(dialog.focusWidget(), Control<QLineEdit>(dialog, "IngAmount"));
    // The entry was emptied but the choices were not read again, as the flag is still 0.
    EXPECT_FALSE(Choices(dialog).contains(QStringLiteral("Aardvark Rum")));
    dialog.hide();

    // Any nonzero value would count as true in a plain test of the flag; here -1 asks for the
    // reload, and the opening sets it back to 0.
    g_bIngListChanged = -1;
    dialog.show();
    EXPECT_EQ(Choices(dialog).value(0), QStringLiteral("Aardvark Rum"));
    EXPECT_EQ(g_bIngListChanged, 0);
}

TEST_F(AddIngredientTest, OkAppendsTheLineToTheEditorsListAndHides)
{
    target.addItem(QStringLiteral("first"));
    AddIngredient& dialog = Dialog();
    dialog.show();
    Control<QLineEdit>(dialog, "IngAmount")->setText(QStringLiteral("1.5"));
    Control<QRadioButton>(dialog, "Fifth")->setChecked(true);
    Control<QPushButton>(dialog, "Done")->click();
    EXPECT_FALSE(dialog.isVisible());
    ASSERT_EQ(target.count(), 2);
    // No name was typed, so OK takes the selected row, which is row 0 after an opening.
    const QString first = IngListItemName(Control<QComboBox>(dialog, "cmbIng")->itemText(0));
    EXPECT_EQ(target.item(1)->text().left(100).trimmed(), QStringLiteral("1.5 Fifths ") + first);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(AddIngredientTest, ARefusedAmountKeepsTheDialogOpenWithItsEntry)
{
    AddIngredient& dialog = Dialog();
    dialog.show();
    Control<QLineEdit>(dialog, "IngName")->setText(QStringLiteral("Rum"));
    Control<QLineEdit>(dialog, "IngAmount")->setText(QStringLiteral("1 1/2"));
    Control<QRadioButton>(dialog, "Cup")->setChecked(true);
    Control<QPushButton>(dialog, "Done")->click();
    EXPECT_EQ(platform.LastMessage(), QStringLiteral("Please enter a valid Amount"));
    EXPECT_EQ(platform.messages.back().title, QStringLiteral("Tapster"));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(Control<QLineEdit>(dialog, "IngName")->text(), QStringLiteral("Rum"));
    EXPECT_EQ(Control<QLineEdit>(dialog, "IngAmount")->text(), QStringLiteral("1 1/2"));
    EXPECT_TRUE(Control<QRadioButton>(dialog, "Cup")->isChecked());
    // The refused entry must not reach the list, and the dialog stays as it was so that the amount
    // can be corrected.
    EXPECT_EQ(target.count(), 0);
}

TEST_F(AddIngredientTest, F1OpensItsHelpTopic)
{
    AddIngredient& dialog = Dialog();
    dialog.show();
    dialog.activateWindow();
    // Activation arrives through the event loop, so the test waits for it before sending the key.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &dialog; }));
    QTest::keyClick(&dialog, Qt::Key_F1);
    ASSERT_EQ(platform.helpStarts.size(), 1u);
    EXPECT_EQ(platform.helpStarts[0].topic, 301);
    EXPECT_TRUE(platform.helpStarts[0].file.endsWith(QStringLiteral("tapster.hlp")));
}

} // namespace
