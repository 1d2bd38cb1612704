// The drink editor on the small collection: loading in both modes, the checks with their
// messages, saves with the list and display they update, failures, and the Edit menu commands.
#include "editor/AddDrink.h"
#include "MixbookFixture.h"
#include "app/Globals.h"
#include "editor/AddIngredient.h"
#include "kit/Layout.h"
#include "search/SelectGlass.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "kit/Controls.h"

using editor::AddDrink;
using editor::AddIngredient;
using namespace testing_support;

namespace {

// Drives the drink editor against a small collection of seven drinks and checks the controls, the
// database, the main window and the recorded messages after each step. OpenToAdd() and
// OpenToEdit() set the mode flag and then share Open(), which builds, loads and shows the editor
// without a modal loop. The tests then fill controls by object name and click buttons, while
// platform supplies the answers to message boxes and keeps what was shown. Dialogs that do run
// modally are operated from timers queued before the click that opens them. The mode and change
// flags are globals, so they are reset around each test.
class AddDrinkTest : public MixbookTest
{
protected:
    void SetUp() override
    {
        MixbookTest::SetUp();
        // These globals outlive a test, so a value left by an earlier one would choose the wrong
        // mode or hide a change.
        g_bEditDrink = 0;
        g_bIngListChanged = 0;
    }
    void TearDown() override
    {
        // The editor was built on the main window, so it goes before the base fixture cleans up.
        owned.reset();
        g_bEditDrink = 0;
        g_bIngListChanged = 0;
        g_bSearchGlass = 0;
        MixbookTest::TearDown();
    }

    // The editor as Edit > Add opens it, shown without exec().
    AddDrink& OpenToAdd()
    {
        g_bEditDrink = 0;
        return Open();
    }
    // The editor as Edit > Edit opens it on a drink the user clicked in the list.
    AddDrink& OpenToEdit(const QString& drink)
    {
        // Both steps matter: loading copies the drink on display, while saving replaces the row
        // selected in the list.
        mixbook->DrinkList->SetListIndex(ListRows().indexOf(drink));
        mixbook->ShowDrink(drink);
        // -1 is the "true" value of these flags, and the editor reads the mode from it.
        g_bEditDrink = -1;
        return Open();
    }
    AddDrink& Open()
    {
        // A test may open the editor twice; the assignment then destroys the previous one, and the
        // plain pointer must be renewed with it.
        owned = std::make_unique<AddDrink>(*mixbook);
        editor = owned.get();
        EXPECT_TRUE(editor->Load());
        editor->show();
        return *editor;
    }

    // Finds a control by object name at any depth below the editor. It uses EXPECT because ASSERT
    // can only stand in functions returning void.
    template <class T> T* Get(const char* name) const
    {
        T* control = editor->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    void Click(const char* button) { Get<QPushButton>(button)->click(); }
    void Fill(const QString& name, const QString& glass, const QString& recipe)
    {
        Get<QLineEdit>("txtName")->setText(name);
        Get<QLineEdit>("GlassNum")->setText(glass);
        Get<app::TextBox>("txtDesc")->SetText(recipe);
    }

    // Enters a line through the ingredient dialog, as Add Ingredient does.
    void AddLine(const QString& name, const QString& amount, const char* unit = "Ounce")
    {
        // The click below does not return until the ingredient dialog closes, so the work is
        // queued first and runs inside the dialog's own event loop. Queued after the click, it
        // would come too late.
        QTimer::singleShot(0, mixbook.get(), [this, name, amount, unit] {
            auto& entry = mixbook->FindOrCreate<AddIngredient>();
            entry.findChild<QLineEdit*>(QStringLiteral("IngName"))->setText(name);
            entry.findChild<QLineEdit*>(QStringLiteral("IngAmount"))->setText(amount);
            entry.findChild<QRadioButton*>(QString::fromLatin1(unit))->setChecked(true);
            entry.findChild<QPushButton*>(QStringLiteral("Done"))->click();
            // If Done leaves the dialog open, it is closed here; otherwise the click on addIng
            // would never return.
            if (entry.isVisible())
                entry.reject();
        });
        Click("addIng");
    }
    // What the ingredient list shows: each row's display text.
    QStringList Lines() const
    {
        QStringList lines;
        auto* list = editor->findChild<QListWidget*>(QStringLiteral("lstIng"));
        // Only the first 100 characters of a row are compared, without their padding.
        for (int i = 0; i < list->count(); ++i)
            lines << list->item(i)->text().left(100).trimmed();
        return lines;
    }
    // A cleared editor shows picture 24, the one for no chosen glass. The pictures are compared as
    // images because QPixmap has no content comparison.
    bool EditorIsEmpty() const
    {
        return Get<QLineEdit>("txtName")->text().isEmpty() && Lines().isEmpty() &&
               Get<QLineEdit>("GlassNum")->text().isEmpty() &&
               Get<app::TextBox>("txtDesc")->Text().isEmpty() &&
               Get<QLabel>("Holder")->pixmap().toImage() ==
                   mixbook->Glasses().Picture(24).toImage();
    }

    // Returns the rows of the column aliased v joined by semicolons, so three rows read "a;b;c"
    // and no rows give an empty string.
    QString Query(const QString& sql) const
    {
        return Column(*mixbook->m_db, sql, QStringLiteral("v")).join(u';');
    }
    // The count comes back as text, so tests compare it with strings such as "7".
    QString Count(const char* table) const
    {
        return Query(QStringLiteral("SELECT count(*) AS v FROM %1").arg(QLatin1String(table)));
    }
    // Gives each line as "seq amount measure ingredient-ID" in stored order, for example "1 2
    // Ounces 2.0 5". In SQLite a NULL in any part would make the whole line NULL. The drink's name
    // is placed in the SQL as it is, so it must not contain an apostrophe.
    QString LinesOf(const QString& drink) const
    {
        return Query(QStringLiteral("SELECT r.seq || ' ' || r.amount || ' ' || r.measure || ' ' "
                                    "|| r.IngID AS v FROM DrinkRel r JOIN Drinks d ON d.ID = "
                                    "r.DrinkID WHERE d.Name = '%1' ORDER BY r.seq")
                         .arg(drink));
    }
    // An empty result means no such drink, which the tests use as their check for absence.
    QString IdOf(const QString& drink) const
    {
        return Query(QStringLiteral("SELECT ID AS v FROM Drinks WHERE Name = '%1'").arg(drink));
    }

    std::unique_ptr<AddDrink> owned;
    // The editor under test: the one Open() made, or the one a menu command runs.
    AddDrink* editor = nullptr;
};

TEST_F(AddDrinkTest, OpensAtItsOwnPlaceWithTheUnchosenGlass)
{
    OpenToAdd();
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Add a Drink"));
    EXPECT_EQ(editor->size(), QSize(app::TwipsToPixels(6465), app::TwipsToPixels(4815)));
    // The expected place is relative to the primary screen's corner, which need not be (0, 0) with
    // several screens.
    const QPoint origin = QGuiApplication::primaryScreen()->geometry().topLeft();
    EXPECT_EQ(editor->pos(), origin + QPoint(app::TwipsToPixels(4920), app::TwipsToPixels(3000)));
    EXPECT_TRUE(EditorIsEmpty());
    EXPECT_TRUE(Get<QPushButton>("addIng")->isDefault());
    // The glass number is kept in a line edit that the user never sees; the tests write to it
    // directly.
    EXPECT_FALSE(Get<QLineEdit>("GlassNum")->isVisible());
}

TEST_F(AddDrinkTest, EditModeCopiesTheDisplayedDrinkWithItsStoredLines)
{
    OpenToEdit(QStringLiteral("Martini"));
    EXPECT_EQ(Get<QLineEdit>("txtName")->text(), QStringLiteral("Martini"));
    EXPECT_EQ(Get<QLineEdit>("GlassNum")->text(), QStringLiteral("15"));
    EXPECT_EQ(Get<app::TextBox>("txtDesc")->Text(), QStringLiteral("Stir with ice and strain."));
    // The editor must show the same glass picture as the main window.
    EXPECT_EQ(Get<QLabel>("Holder")->pixmap().toImage(), mixbook->Holder->pixmap().toImage());
    EXPECT_EQ(Lines(),
              QStringList({"2 Ounces Gin", ".5 Ounce Dry Vermouth", "1 Peice Green Olive"}));
}

TEST_F(AddDrinkTest, AStoredLineWithoutAmountOrMeasureIsStoredAgainAsEmptyAndZero)
{
    // Clears the third Martini line directly in the database, before the editor loads it.
    mixbook->m_db->Execute(QStringLiteral("UPDATE DrinkRel SET amount = NULL, measure = NULL "
                                          "WHERE seq = 3 AND DrinkID = (SELECT ID FROM Drinks "
                                          "WHERE Name = 'Martini')"));
    OpenToEdit(QStringLiteral("Martini"));
    // Read without Lines(), whose trimming would hide the leading blank left by the empty amount.
    // The 13 characters are that blank, the 11 of the name and one more blank.
    EXPECT_EQ(Get<QListWidget>("lstIng")->item(2)->text().left(13),
              QStringLiteral(" Green Olive "));
    Click("OK");
    const QString olive = Query(QStringLiteral("SELECT ID AS v FROM Ingredients WHERE Ingredient "
                                               "= 'Green Olive'"));
    // Two blanks after the 3 enclose an empty amount, and the measure is 0.0. Had either column
    // been stored as NULL, this text would be missing.
    EXPECT_TRUE(LinesOf(QStringLiteral("Martini")).endsWith(QStringLiteral(";3  0.0 ") + olive));
}

TEST_F(AddDrinkTest, ADrinkWithAnAmountTooLongForTheEditorIsNotOpened)
{
    // Puts an amount of 151 characters into the first line.
    mixbook->m_db->Execute(QStringLiteral("UPDATE DrinkRel SET amount = '%1' WHERE seq = 1 AND "
                                          "DrinkID = (SELECT ID FROM Drinks WHERE Name = "
                                          "'Martini')")
                               .arg(QString(151, u'9')));
    mixbook->ShowDrink(QStringLiteral("Martini"));
    g_bEditDrink = -1;
    // Built by hand because Open() expects Load() to succeed. A refused load returns false after
    // showing its message.
    AddDrink refused(*mixbook);
    EXPECT_FALSE(refused.Load());
    EXPECT_TRUE(platform.LastMessage().startsWith(QStringLiteral("The drink 'Martini' cannot be "
                                                                 "edited here")));
}

TEST_F(AddDrinkTest, ANameTheListHoldsIsRefusedAndNothingIsWritten)
{
    OpenToAdd();
    AddLine(QStringLiteral("Gin"), QStringLiteral("2"));
    // The name differs from the stored "Martini" only in its capital, which must be enough for a
    // clash.
    Fill(QStringLiteral("martini"), QStringLiteral(" 15"), QStringLiteral("Stir."));
    // Taken just before the save, so that any row written by the refused save would show.
    const QString drinks = Count("Drinks"), lines = Count("DrinkRel");
    Click("OK");
    // ASSERT, because messages[0] is read below.
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.LastMessage(), QStringLiteral("A drink with the name 'martini' already "
                                                     "exists in the drink list.  Please use a "
                                                     "different name."));
    EXPECT_EQ(platform.messages[0].title, QStringLiteral("Tapster"));
    EXPECT_EQ(platform.messages[0].icon, app::MessageIcon::None);
    EXPECT_EQ(Count("Drinks"), drinks);
    EXPECT_EQ(Count("DrinkRel"), lines);
    EXPECT_TRUE(editor->isVisible());
    // The user's entries must survive the refusal, down to the blank in front of the glass number.
    EXPECT_EQ(Get<QLineEdit>("txtName")->text(), QStringLiteral("martini"));
    EXPECT_EQ(Lines(), QStringList({"2 Ounces Gin"}));
    EXPECT_EQ(Get<QLineEdit>("GlassNum")->text(), QStringLiteral(" 15"));
    EXPECT_EQ(Get<app::TextBox>("txtDesc")->Text(), QStringLiteral("Stir."));
}

TEST_F(AddDrinkTest, EachCheckStopsTheSaveWithItsMessageAndAnEmptyRecipeIsAskedAbout)
{
    // Each step supplies only what the last message asked for, which fixes the order of the
    // checks: name, ingredients, glass, then recipe.
    OpenToAdd();
    Click("OK");
    EXPECT_EQ(platform.LastMessage(), QStringLiteral("You must enter a drink name."));
    Fill(QStringLiteral("Sidecar"), QString(), QString());
    Click("OK");
    EXPECT_EQ(platform.LastMessage(),
              QStringLiteral("You must enter at least one ingredient for you drink."));
    AddLine(QStringLiteral("Cognac"), QStringLiteral("2"));
    Click("OK");
    EXPECT_EQ(platform.LastMessage(), QStringLiteral("Please select a glass type."));
    Get<QLineEdit>("GlassNum")->setText(QStringLiteral(" 7"));

    // Yes means the user wants to write a recipe, so the save stops and the editor keeps its
    // contents.
    platform.answers = {app::MessageAnswer::Yes};
    Click("OK");
    EXPECT_EQ(platform.LastMessage(),
              QStringLiteral("Do you want to enter a recipe or description for this drink?"));
    EXPECT_EQ(platform.messages.back().buttons, app::MessageButtons::YesNo);
    EXPECT_TRUE(IdOf(QStringLiteral("Sidecar")).isEmpty());
    EXPECT_EQ(Get<QLineEdit>("txtName")->text(), QStringLiteral("Sidecar"));

    // No saves the drink with an empty description.
    platform.answers = {app::MessageAnswer::No};
    Click("OK");
    // The brackets make the empty text visible, and they also rule out NULL, which would turn the
    // whole result into NULL. The glass typed as " 7" is stored as 7.
    EXPECT_EQ(Query(QStringLiteral("SELECT '[' || Description || ']' || GlassType AS v FROM "
                                   "Drinks WHERE Name = 'Sidecar'")),
              QStringLiteral("[]7"));
    // Name, ingredients, glass, and the recipe question asked twice make five.
    EXPECT_EQ(platform.messages.size(), 5u);
}

TEST_F(AddDrinkTest, AnAddedDrinkEndsTheListSelectedAndShownAndTheEditorWaitsForTheNext)
{
    OpenToAdd();
    AddLine(QStringLiteral("Cognac"), QStringLiteral("2"));
    AddLine(QStringLiteral("Cointreau"), QStringLiteral(".75"));
    Fill(QStringLiteral("Sidecar"), QStringLiteral(" 15"), QStringLiteral("Shake.\nStrain."));
    Click("OK");
    EXPECT_TRUE(platform.messages.empty()) << platform.LastMessage().toStdString();

    EXPECT_EQ(ListRows().size(), 8);
    // A new drink goes to the end of the list, not into alphabetical place. Row 7 is the eighth,
    // as rows count from 0.
    EXPECT_EQ(ListRows().last(), QStringLiteral("Sidecar"));
    EXPECT_EQ(mixbook->DrinkList->ListIndex(), 7);
    EXPECT_EQ(mixbook->DrinkName->text(), QStringLiteral("Sidecar"));
    EXPECT_EQ(mixbook->Ingredients->Text(),
              QStringLiteral("2 Ounces Cognac\r\n.75 Ounce Cointreau\r\n"));
    // The line break entered as \n is stored as \r\n.
    EXPECT_EQ(Query(QStringLiteral("SELECT Description AS v FROM Drinks WHERE Name = 'Sidecar'")),
              QStringLiteral("Shake.\r\nStrain."));
    // This save raises the flag; storing Martini again without new ingredients leaves it at 0, as
    // a later test checks.
    EXPECT_EQ(g_bIngListChanged, -1);

    EXPECT_TRUE(editor->isVisible());
    // In add mode a save clears the editor and leaves it open. With the name empty again, Cancel
    // closes it without a question.
    EXPECT_TRUE(EditorIsEmpty());
    Click("Cancel");
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(AddDrinkTest, ANameOfAnyLengthIsStoredWhole)
{
    OpenToAdd();
    AddLine(QStringLiteral("Gin"), QStringLiteral("2"));
    // Five characters and 40000 more give the 40005 expected below.
    const QString name = QStringLiteral("Long ") + QString(40000, u'x');
    Fill(name, QStringLiteral("15"), QStringLiteral("Stir."));
    // A QLineEdit holds 32767 characters by default, so this fails if the control keeps that limit
    // and cuts the name.
    EXPECT_EQ(Get<QLineEdit>("txtName")->text().size(), name.size());
    Click("OK");
    EXPECT_TRUE(platform.messages.empty()) << platform.LastMessage().left(100).toStdString();
    EXPECT_EQ(
        Query(QStringLiteral("SELECT length(Name) AS v FROM Drinks WHERE Name LIKE 'Long %'")),
        QStringLiteral("40005"));
    // A plain comparison keeps the 40000 characters out of a failure report.
    EXPECT_TRUE(ListRows().last() == name);
    Click("Cancel");
}

TEST_F(AddDrinkTest, TypedNamesThatMatchNoListedIngredientBecomeNewIngredients)
{
    // New rows are recognised by IDs above this one.
    const qint64 max = Query(QStringLiteral("SELECT MAX(ID) AS v FROM Ingredients")).toLongLong();
    OpenToAdd();
    // "gin " does not match the listed "Gin", so it becomes an ingredient of its own, while the
    // exact "Gin" further down uses the existing row.
    AddLine(QStringLiteral("gin "), QStringLiteral("2"));
    AddLine(QStringLiteral("Falernum"), QStringLiteral("1"), "Teaspoon");
    AddLine(QStringLiteral("Falernum"), QStringLiteral("2"), "Dash");
    AddLine(QStringLiteral("Gin"), QStringLiteral("1"));
    Fill(QStringLiteral("Test Drink"), QStringLiteral(" 3"), QStringLiteral("Stir."));
    Click("OK");
    // Falernum appears twice because each unmatched line adds its own ingredient, even when an
    // earlier line of the same drink has the same name.
    EXPECT_EQ(
        Query(QStringLiteral("SELECT ID || ' ' || Ingredient AS v FROM Ingredients WHERE "
                             "ID > %1 ORDER BY ID")
                  .arg(max)),
        QStringLiteral("%1 gin;%2 Falernum;%3 Falernum").arg(max + 1).arg(max + 2).arg(max + 3));
    // After the save both "gin" and "Gin" exist; the binary comparison picks the capitalised one
    // whatever the column's own rule is.
    const QString gin = Query(QStringLiteral("SELECT ID AS v FROM Ingredients WHERE Ingredient = "
                                             "'Gin' COLLATE BINARY"));
    // The measures are in ounces: one teaspoon is 0.125, and two dashes are 2 * 0.03125 = 0.0625.
    EXPECT_EQ(LinesOf(QStringLiteral("Test Drink")),
              QStringLiteral("1 2 Ounces 2.0 %1;2 1 Tsp 0.125 %2;3 2 Dashes 0.0625 %3;"
                             "4 1 Ounce 1.0 %4")
                  .arg(max + 1)
                  .arg(max + 2)
                  .arg(max + 3)
                  .arg(gin));
}

TEST_F(AddDrinkTest, AnEditedDrinkIsStoredAgainInPlaceOfItsRowAndTheEditorCloses)
{
    const qint64 max = Query(QStringLiteral("SELECT MAX(ID) AS v FROM Drinks")).toLongLong();
    const QStringList rows = ListRows();
    const QString ingredients = Count("Ingredients");
    OpenToEdit(QStringLiteral("Martini"));
    // If Martini already had the highest ID, deleting its row could free that ID for reuse, and
    // the check for max + 1 would prove nothing.
    ASSERT_NE(IdOf(QStringLiteral("Martini")).toLongLong(), max);
    // Rows count from 0, so this is the second line, Dry Vermouth.
    Get<QListWidget>("lstIng")->setCurrentRow(1);
    Click("delIng");
    EXPECT_EQ(Lines(), QStringList({"2 Ounces Gin", "1 Peice Green Olive"}));
    Click("OK");

    EXPECT_TRUE(platform.messages.empty()) << platform.LastMessage().toStdString();
    EXPECT_FALSE(editor->isVisible());
    // Unlike adding, saving an edit closes the dialog, with Accepted as its result.
    EXPECT_EQ(editor->result(), QDialog::Accepted);
    // The drink gets a new ID, so an edit stores a new row and does not update the old one.
    EXPECT_EQ(IdOf(QStringLiteral("Martini")).toLongLong(), max + 1);
    const QString gin = Query(QStringLiteral("SELECT ID AS v FROM Ingredients WHERE Ingredient = "
                                             "'Gin'"));
    const QString olive = Query(QStringLiteral("SELECT ID AS v FROM Ingredients WHERE Ingredient "
                                               "= 'Green Olive'"));
    // The olive moves from position 3 to 2: lines are numbered afresh without a gap. A "Peice"
    // counts as no ounces.
    EXPECT_EQ(LinesOf(QStringLiteral("Martini")),
              QStringLiteral("1 2 Ounces 2.0 %1;2 1 Peice 0.0 %2").arg(gin, olive));
    // The vermouth stays in the ingredient table although this drink no longer uses it.
    EXPECT_EQ(Count("Ingredients"), ingredients);
    EXPECT_EQ(g_bIngListChanged, 0);
    // The list still has its old order, with the drink in its old row.
    EXPECT_EQ(ListRows(), rows);
    EXPECT_EQ(mixbook->DrinkList->ListIndex(), rows.indexOf(QStringLiteral("Martini")));
    EXPECT_EQ(mixbook->Ingredients->Text(),
              QStringLiteral("2 Ounces Gin\r\n1 Peice Green Olive\r\n"));
}

TEST_F(AddDrinkTest, RemoveIngredientWithoutASelectedLineChangesNothing)
{
    OpenToEdit(QStringLiteral("Martini"));
    // Qt's clearSelection() leaves the current item alone, so the button has to go by the
    // selection.
    Get<QListWidget>("lstIng")->clearSelection();
    Click("delIng");
    EXPECT_EQ(Lines().size(), 3);
}

TEST_F(AddDrinkTest, RenamingOntoAnotherDrinksNameIsRefusedButItsOwnLetterCaseMayChange)
{
    OpenToEdit(QStringLiteral("Martini"));
    const QString martini = IdOf(QStringLiteral("Martini"));
    // Another drink is already called Gimlet, and a different capital does not make the name free.
    Get<QLineEdit>("txtName")->setText(QStringLiteral("gimlet"));
    Click("OK");
    EXPECT_EQ(platform.LastMessage(), QStringLiteral("A drink with the name 'gimlet' already "
                                                     "exists in the drink list.  Please use a "
                                                     "different name."));
    // Since every stored edit brings a new ID, the unchanged one shows that nothing was written.
    EXPECT_EQ(IdOf(QStringLiteral("Martini")), martini);
    EXPECT_EQ(Count("Drinks"), QStringLiteral("7"));
    EXPECT_TRUE(editor->isVisible());

    // The only match is now the drink being edited, so this is no clash.
    Get<QLineEdit>("txtName")->setText(QStringLiteral("MARTINI"));
    Click("OK");
    // Still the one message from the refusal, so the second save went through silently.
    EXPECT_EQ(platform.messages.size(), 1u);
    // LIKE ignores the case of ASCII letters in SQLite, so the row is found under either spelling
    // and the result shows which one is stored.
    EXPECT_EQ(Query(QStringLiteral("SELECT Name AS v FROM Drinks WHERE Name LIKE 'martini'")),
              QStringLiteral("MARTINI"));
    EXPECT_EQ(mixbook->DrinkList->List(mixbook->DrinkList->ListIndex()), QStringLiteral("MARTINI"));
}

TEST_F(AddDrinkTest, AFailedSaveKeepsTheDrinkTheListTheDisplayAndTheEditor)
{
    OpenToEdit(QStringLiteral("Martini"));
    // Everything a save can change is noted here and compared after the failure.
    const QString id = IdOf(QStringLiteral("Martini"));
    const QString lines = LinesOf(QStringLiteral("Martini"));
    const QStringList rows = ListRows();
    const int selected = mixbook->DrinkList->ListIndex();
    const QString shown = mixbook->Ingredients->Text();
    const QString ingredients = Count("Ingredients");
    // The trigger lets the first line in and fails on the second, so the save breaks halfway.
    // ABORT undoes only the failing statement; the earlier ones disappear only if the whole save
    // is rolled back.
    mixbook->m_db->Execute(QStringLiteral("CREATE TRIGGER fail BEFORE INSERT ON DrinkRel WHEN "
                                          "NEW.seq = 2 BEGIN SELECT RAISE(ABORT, 'disk full'); "
                                          "END"));
    AddLine(QStringLiteral("Orange Bitters"), QStringLiteral("1"), "Dash");
    Get<QLineEdit>("txtName")->setText(QStringLiteral("Wet Martini"));
    Click("OK");

    ASSERT_EQ(platform.messages.size(), 1u);
    // The message must give both the database's reason and the name the user tried to save.
    EXPECT_TRUE(platform.LastMessage().contains(QStringLiteral("disk full")));
    EXPECT_TRUE(platform.LastMessage().contains(QStringLiteral("Wet Martini")));
    EXPECT_EQ(IdOf(QStringLiteral("Martini")), id);
    EXPECT_EQ(LinesOf(QStringLiteral("Martini")), lines);
    EXPECT_TRUE(IdOf(QStringLiteral("Wet Martini")).isEmpty());
    // An ingredient row added by the failed save would show up here.
    EXPECT_EQ(Count("Ingredients"), ingredients);
    // The flag must not announce ingredients that were rolled back.
    EXPECT_EQ(g_bIngListChanged, 0);
    EXPECT_EQ(ListRows(), rows);
    EXPECT_EQ(mixbook->DrinkList->ListIndex(), selected);
    EXPECT_EQ(mixbook->DrinkName->text(), QStringLiteral("Martini"));
    EXPECT_EQ(mixbook->Ingredients->Text(), shown);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(Get<QLineEdit>("txtName")->text(), QStringLiteral("Wet Martini"));
    // The three loaded lines and the added bitters are still there for another attempt.
    EXPECT_EQ(Lines().size(), 4);

    // Once the fault is gone the same contents save, under the new name, in the old row.
    mixbook->m_db->Execute(QStringLiteral("DROP TRIGGER fail"));
    Click("OK");
    EXPECT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(IdOf(QStringLiteral("Martini")).isEmpty());
    // Three semicolons separate four lines, so the added one was stored too.
    EXPECT_EQ(LinesOf(QStringLiteral("Wet Martini")).count(u';'), 3);
    EXPECT_EQ(mixbook->DrinkList->List(selected), QStringLiteral("Wet Martini"));
}

TEST_F(AddDrinkTest, EditingWithNoSelectedRowAddsTheDrinkAtTheEnd)
{
    OpenToEdit(QStringLiteral("Martini"));
    // The selection is lost after loading, so the save has no row to replace and appends one,
    // taking the list from seven to eight.
    mixbook->DrinkList->SetListIndex(-1);
    Click("OK");
    EXPECT_EQ(ListRows().size(), 8);
    EXPECT_EQ(ListRows().last(), QStringLiteral("Martini"));
    EXPECT_EQ(mixbook->DrinkList->ListIndex(), 7);
}

TEST_F(AddDrinkTest, CancelAsksOnlyWhenANameWasTyped)
{
    OpenToAdd();
    // Only a typed name brings up the question; an ingredient line alone is dropped silently.
    AddLine(QStringLiteral("Gin"), QStringLiteral("1"));
    Click("Cancel");
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(platform.messages.empty());

    OpenToAdd();
    Get<QLineEdit>("txtName")->setText(QStringLiteral("Half"));
    platform.answers = {app::MessageAnswer::No};
    // Escape must go through the same question as the Cancel button instead of closing the dialog
    // at once.
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(platform.LastMessage(), QStringLiteral("Are you sure you want to cancel?"));
    EXPECT_EQ(platform.messages.back().buttons, app::MessageButtons::YesNo);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(Get<QLineEdit>("txtName")->text(), QStringLiteral("Half"));
    platform.answers = {app::MessageAnswer::Yes};
    Click("Cancel");
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(Count("Drinks"), QStringLiteral("7"));
}

TEST_F(AddDrinkTest, TheGlassDialogPicksTheGlassIntoTheEditor)
{
    OpenToAdd();
    // A value left over from elsewhere; the callback checks that the editor has reset it by the
    // time the picker is open.
    g_bSearchGlass = -1;
    // Queued before the click because the picker, too, holds the click until it closes.
    QTimer::singleShot(0, mixbook.get(), [this] {
        auto& picker = mixbook->FindOrCreate<search::SelectGlass>();
        EXPECT_EQ(g_bSearchGlass, 0);
        EXPECT_EQ(picker.windowTitle(), QStringLiteral("Select Glassware"));
        picker.GlassButton(5)->click();
        picker.Done->click();
    });
    Click("getGlassType");
    // The picker writes the number with a leading blank, which is why other tests fill in " 15" or
    // " 7".
    EXPECT_EQ(Get<QLineEdit>("GlassNum")->text(), QStringLiteral(" 5"));
    auto* holder = Get<QLabel>("Holder");
    EXPECT_EQ(holder->pixmap().toImage(), mixbook->Glasses().Picture(5).toImage());
    auto* well = Get<QWidget>("GlassWell");
    // The picture is centred in its frame. Each width is halved separately, so the rounding has to
    // match the editor's.
    EXPECT_EQ(holder->x(), well->width() / 2 - holder->width() / 2);
}

TEST_F(AddDrinkTest, TheRightButtonOverTheListOrThePictureOpensTheirDialogs)
{
    OpenToAdd();
    // Notes and closes whatever dialog the editor opens.
    QStringList shown;
    // A repeating timer, because two dialogs open one after the other and each blocks its mouse
    // event until it is closed.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, mixbook.get(), [this, &shown] {
        for (QDialog* dialog : mixbook->findChildren<QDialog*>()) {
            // The editor is itself a visible dialog and must be neither noted nor closed.
            if (dialog->isVisible() && dialog != editor) {
                shown << dialog->objectName();
                dialog->reject();
            }
        }
    });
    closer.start(5);
    // Item views receive mouse events on their viewport, not on the list widget.
    QTest::mouseRelease(Get<QListWidget>("lstIng")->viewport(), Qt::RightButton, {}, QPoint(5, 5));
    QTest::mouseRelease(Get<QLabel>("Holder"), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(Get<QLabel>("Holder"), Qt::RightButton, {}, QPoint(5, 5));
    closer.stop();
    // Just two names, so the left button over the picture opened nothing.
    EXPECT_EQ(shown, QStringList({"AddIngredient", "SelectGlass"}));
}

// The Edit menu, with the editor run modally as the user sees it.
TEST_F(AddDrinkTest, EditAddRunsTheEditorModallyThenDiscardsItAndRecounts)
{
    // The menu command returns only when its editor closes, so the session is queued first. The
    // callback points editor at the dialog the command made, which lets the helpers work on it.
    QTimer::singleShot(0, mixbook.get(), [this] {
        editor = mixbook->findChild<AddDrink*>();
        AddLine(QStringLiteral("Gin"), QStringLiteral("2"));
        Fill(QStringLiteral("Gin Neat"), QStringLiteral(" 2"), QStringLiteral("Pour."));
        Click("OK");
        // OK leaves the editor open in add mode; without Cancel the menu command would never
        // return.
        Click("Cancel");
    });
    Trigger(QStringLiteral("EditAdd"));
    // The command destroys its editor, so the pointer set in the callback is no longer valid and
    // the next callback looks it up again.
    EXPECT_EQ(mixbook->findChild<AddDrink*>(), nullptr);
    EXPECT_EQ(Counter(), QStringLiteral("Drink 8 of 8"));
    EXPECT_FALSE(IdOf(QStringLiteral("Gin Neat")).isEmpty());
    EXPECT_TRUE(platform.messages.empty());

    // The drink just added is still selected and shown, so the edit command opens on it. Here OK
    // alone ends the dialog.
    QTimer::singleShot(0, mixbook.get(), [this] {
        editor = mixbook->findChild<AddDrink*>();
        EXPECT_EQ(g_bEditDrink, -1);
        EXPECT_EQ(Get<QLineEdit>("txtName")->text(), QStringLiteral("Gin Neat"));
        Click("OK");
    });
    Trigger(QStringLiteral("EditEdit"));
    // The command puts the mode flag back once the editor has closed.
    EXPECT_EQ(g_bEditDrink, 0);
    EXPECT_EQ(mixbook->findChild<AddDrink*>(), nullptr);
    EXPECT_EQ(ListRows().last(), QStringLiteral("Gin Neat"));
}

TEST_F(AddDrinkTest, TheEditCommandsRefuseTheGroupedLayouts)
{
    mixbook->ViewByLiquor();
    // A marker text: if it is still there afterwards, the command did not rewrite the counter.
    mixbook->DrinkCount->SetCaption(QStringLiteral("stale"));
    Trigger(QStringLiteral("EditEdit"));
    EXPECT_EQ(platform.LastMessage(),
              QStringLiteral("You can only edit drinks when you are in 'View by Name' mode."));
    // A refused edit leaves the counter alone, whereas the refused add below recounts and replaces
    // the marker.
    EXPECT_EQ(Counter(), QStringLiteral("stale"));
    EXPECT_EQ(g_bEditDrink, 0);

    mixbook->ViewByGlassware();
    mixbook->DrinkCount->SetCaption(QStringLiteral("stale"));
    // No timer is needed, as the refusal comes before any editor is opened.
    Trigger(QStringLiteral("EditAdd"));
    EXPECT_EQ(platform.LastMessage(),
              QStringLiteral("You can only add drinks when you are in 'View by Name' mode."));
    EXPECT_EQ(platform.messages.back().title, QStringLiteral("Tapster"));
    EXPECT_EQ(Counter(), QStringLiteral("7 Drinks"));
    EXPECT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(mixbook->findChild<AddDrink*>(), nullptr);
}

} // namespace
