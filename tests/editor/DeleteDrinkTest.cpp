// Edit > Delete on a loaded main window: the question, the neighbour selected and shown, the
// rows refused, and a failing delete that must leave the drink whole.
#include "editor/DeleteDrink.h"
#include "MixbookFixture.h"
#include "ParamNames.h"

#include <QLineEdit>
#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// Drives the delete command on the window and compares three views of the result: the list rows,
// the drink on display and the tables read through SQL. Select comes before Delete because the
// command works on the current row, while Stored and the helpers built on it query the database
// directly and so catch a window and a file that disagree. platform.messages collects what the
// user was shown, and platform.answers scripts the reply. The derived fixtures add parameters or
// replace the seven-drink collection by a single drink.
class DeleteDrinkTest : public MixbookTest
{
protected:
    // Takes the first row whose text equals the name exactly. The fatal assertion leaves only this
    // helper, so after a missing name the calling test fails but still runs on with the old
    // selection.
    void Select(const QString& name)
    {
        const int row = ListRows().indexOf(name);
        ASSERT_GE(row, 0) << name.toStdString();
        mixbook->DrinkList->SetListIndex(row);
    }
    void Delete() { Trigger(QStringLiteral("EditDelete")); }

    // Reads the row's text from the list control, where a group row is plain "Light Rum", while
    // ListRows gives "+ Light Rum" for the same row. An empty string means that no row is
    // selected.
    QString Selected() const
    {
        const int row = mixbook->DrinkList->ListIndex();
        return row < 0 ? QString() : mixbook->DrinkList->List(row);
    }
    QStringList Stored(const QString& sql, const QString& field = QStringLiteral("Name")) const
    {
        return Column(*mixbook->m_db, sql, field);
    }
    QStringList StoredNames() const
    {
        return Stored(QStringLiteral("SELECT Name FROM Drinks ORDER BY Name"));
    }
    // Counts through the join with Drinks, so lines whose drink row is gone are not counted, and
    // two drinks of one name are counted together. COUNT yields one row even when nothing matches,
    // which is why front() has a value to read.
    int LinesOf(const QString& name) const
    {
        return Stored(QStringLiteral("SELECT COUNT(*) AS n FROM DrinkRel r JOIN Drinks d ON "
                                     "d.ID = r.DrinkID WHERE d.Name = '%1'")
                          .arg(name),
                      QStringLiteral("n"))
            .front()
            .toInt();
    }
};

struct NeighbourCase
{
    const char* deleted;
    const char* selected;
    // Zero-based row after the delete; the counter text shows it plus one.
    int index;
};

// GoogleTest finds this function through the namespace of its argument, so it has to stay beside
// NeighbourCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const NeighbourCase& c, std::ostream* out)
{
    *out << c.deleted;
}

// Adds only the parameter interface, because DeleteDrinkTest already brings the ::testing::Test
// base and TestWithParam would bring a second one.
class DeleteNeighbourTest : public DeleteDrinkTest,
                            public ::testing::WithParamInterface<NeighbourCase>
{
};

TEST_P(DeleteNeighbourTest, RemovesTheDrinkAndShowsTheRowThatTookItsPlace)
{
    const NeighbourCase& c = GetParam();
    const QString name = QString::fromLatin1(c.deleted);
    const QStringList ingredientsBefore =
        Stored(QStringLiteral("SELECT Ingredient FROM Ingredients ORDER BY ID"),
               QStringLiteral("Ingredient"));
    Select(name);
    Delete();

    // Fatal, since front() on an empty list of messages would be undefined.
    ASSERT_EQ(platform.messages.size(), 1u);
    const ShownMessage& question = platform.messages.front();
    EXPECT_EQ(question.text, QStringLiteral("Are you sure you want to delete '%1' from the drink "
                                            "list?  This cannot be undone.")
                                 .arg(name));
    EXPECT_EQ(question.title, QStringLiteral("Delete Drink"));
    EXPECT_EQ(question.buttons, app::MessageButtons::YesNo);
    EXPECT_EQ(question.icon, app::MessageIcon::Stop);

    EXPECT_FALSE(ListRows().contains(name));
    EXPECT_EQ(ListRows().size(), 6);
    // The index stays the same unless the last row went. Gimlet is row 3 of 0 to 6, and Martini
    // slides up into row 3; Screwdriver is row 6, which no longer exists among six rows, so the
    // selection falls back to row 5, Mojito.
    EXPECT_EQ(mixbook->DrinkList->ListIndex(), c.index);
    EXPECT_EQ(Selected(), QString::fromLatin1(c.selected));
    EXPECT_EQ(mixbook->DrinkName->text(), QString::fromLatin1(c.selected));
    EXPECT_EQ(Counter(), QStringLiteral("Drink %1 of 6").arg(c.index + 1));
    EXPECT_FALSE(StoredNames().contains(name));
    EXPECT_EQ(LinesOf(name), 0);
    // LinesOf cannot see lines left behind without a drink, as its join drops them; this query
    // looks for exactly those.
    EXPECT_EQ(Stored(QStringLiteral("SELECT COUNT(*) AS n FROM DrinkRel WHERE DrinkID NOT IN "
                                    "(SELECT ID FROM Drinks)"),
                     QStringLiteral("n")),
              QStringList({"0"}));
    EXPECT_EQ(Stored(QStringLiteral("SELECT Ingredient FROM Ingredients ORDER BY ID"),
                     QStringLiteral("Ingredient")),
              ingredientsBefore)
        << "ingredients are never deleted";
}

// By name: Bronx, Cuba Libre, Daiquiri, Gimlet, Martini, Mojito, Screwdriver.
INSTANTIATE_TEST_SUITE_P(Rows, DeleteNeighbourTest,
                         ::testing::Values(NeighbourCase{"Bronx", "Cuba Libre", 0},
                                           NeighbourCase{"Gimlet", "Martini", 3},
                                           NeighbourCase{"Screwdriver", "Mojito", 5}),
                         ReadableName());

TEST_F(DeleteDrinkTest, NoKeepsEverything)
{
    Select(QStringLiteral("Gimlet"));
    // Has to be scripted: the tests that leave answers alone see the delete go ahead.
    platform.answers = {app::MessageAnswer::No};
    const QStringList rows = ListRows();
    const QString shown = mixbook->DrinkName->text();
    Delete();
    EXPECT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(ListRows(), rows);
    EXPECT_EQ(Selected(), QStringLiteral("Gimlet"));
    EXPECT_EQ(mixbook->DrinkName->text(), shown);
    EXPECT_TRUE(StoredNames().contains(QStringLiteral("Gimlet")));
}

TEST_F(DeleteDrinkTest, GroupRowsAreRefusedWithoutAWord)
{
    Trigger(QStringLiteral("mnuSortPrimary"));
    const QStringList rows = ListRows();
    // Makes sure row 0 really is a group row, otherwise the missing question below would prove
    // nothing about groups.
    ASSERT_TRUE(rows.front().startsWith(QStringLiteral("+ ")));
    mixbook->DrinkList->SetListIndex(0);
    Delete();
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(ListRows(), rows);
    EXPECT_EQ(StoredNames().size(), 7);
}

TEST_F(DeleteDrinkTest, InAGroupedLayoutAGroupNeighbourIsSelectedAndTheDisplayKeepsItsDrink)
{
    Trigger(QStringLiteral("mnuSortPrimary"));
    ASSERT_EQ(ListRows(),
              QStringList({"+ Gin", "Bronx", "Gimlet", "Martini", "+ Light Rum", "Cuba Libre",
                           "Daiquiri", "Mojito", "+ Vodka", "Screwdriver"}));
    Select(QStringLiteral("Martini"));
    // Puts Martini on display explicitly, so that the last check tells a display left alone from
    // one that followed the selection.
    mixbook->ShowDrink(QStringLiteral("Martini"));
    Delete();
    // Martini was row 3. Once it is gone the heading of the next group moves into row 3 and is
    // selected there, but it names no drink that could be shown.
    EXPECT_EQ(Selected(), QStringLiteral("Light Rum")) << "the next row is a group row";
    EXPECT_EQ(mixbook->DrinkName->text(), QStringLiteral("Martini"));
}

// A group goes with its last drink, so that no empty group reads as a drink: the counter stays
// right and Delete cannot be asked about a drink that is not there.
TEST_F(DeleteDrinkTest, AGroupGoesWithItsLastDrink)
{
    Trigger(QStringLiteral("mnuSortGlass"));
    ASSERT_EQ(ListRows(), QStringList({"+ Collins Glass", "Mojito", "+ Highball Glass",
                                       "Cuba Libre", "Screwdriver", "+ Cocktail Glass", "Bronx",
                                       "Gimlet", "Martini", "+ Coupette Glass", "Daiquiri"}));
    // The first group: the next group's row takes the place of both.
    Select(QStringLiteral("Mojito"));
    mixbook->ShowDrink(QStringLiteral("Mojito"));
    Delete();
    EXPECT_EQ(ListRows(),
              QStringList({"+ Highball Glass", "Cuba Libre", "Screwdriver", "+ Cocktail Glass",
                           "Bronx", "Gimlet", "Martini", "+ Coupette Glass", "Daiquiri"}));
    EXPECT_EQ(Selected(), QStringLiteral("Highball Glass"));
    EXPECT_EQ(mixbook->DrinkName->text(), QStringLiteral("Mojito"));
    // With a group row selected there is no drink position to give, so the counter shows the total
    // alone.
    EXPECT_EQ(Counter(), QStringLiteral("6 Drinks"));

    // The last group: the drink above it is selected and shown.
    Select(QStringLiteral("Daiquiri"));
    Delete();
    EXPECT_EQ(ListRows(), QStringList({"+ Highball Glass", "Cuba Libre", "Screwdriver",
                                       "+ Cocktail Glass", "Bronx", "Gimlet", "Martini"}));
    // Daiquiri was row 8 under its heading in row 7. Both go, no row follows, and the last
    // remaining row, 6, is Martini.
    EXPECT_EQ(Selected(), QStringLiteral("Martini"));
    EXPECT_EQ(mixbook->DrinkName->text(), QStringLiteral("Martini"));
    // The counter numbers drinks and skips headings: Martini is row 6 of the list but the fifth
    // drink.
    EXPECT_EQ(Counter(), QStringLiteral("Drink 5 of 5"));

    // A group that keeps a drink stays.
    Select(QStringLiteral("Cuba Libre"));
    Delete();
    EXPECT_EQ(ListRows(), QStringList({"+ Highball Glass", "Screwdriver", "+ Cocktail Glass",
                                       "Bronx", "Gimlet", "Martini"}));
    EXPECT_EQ(Selected(), QStringLiteral("Screwdriver"));
    EXPECT_EQ(StoredNames(), QStringList({"Bronx", "Gimlet", "Martini", "Screwdriver"}));
}

TEST_F(DeleteDrinkTest, ANameNoDrinkHasLeavesTheRow)
{
    // Removes the drink behind the window's back, so the list still holds a row for it. The lines
    // go first because their subquery needs the Drinks row to find the ID.
    mixbook->m_db->Execute(QStringLiteral(
        "DELETE FROM DrinkRel WHERE DrinkID = (SELECT ID FROM Drinks WHERE Name = 'Gimlet');"
        "DELETE FROM Drinks WHERE Name = 'Gimlet'"));
    Select(QStringLiteral("Gimlet"));
    const QStringList rows = ListRows();
    Delete();
    EXPECT_EQ(platform.messages.size(), 1u) << "only the question";
    EXPECT_EQ(ListRows(), rows);
    EXPECT_EQ(Selected(), QStringLiteral("Gimlet"));
}

TEST_F(DeleteDrinkTest, OfTwoDrinksOfOneNameOnlyTheFirstFoundIsDeleted)
{
    mixbook->m_db->Execute(
        QStringLiteral("INSERT INTO Drinks VALUES (100, 'Martini', 'Dry.', 15);"
                       "INSERT INTO DrinkRel VALUES (100, 1, 1, '3 Ounces', 3)"));
    // The list was filled before the insert; sorting by name again brings the second Martini into
    // it.
    Trigger(QStringLiteral("mnuSortName"));
    ASSERT_EQ(ListRows().count(QStringLiteral("Martini")), 2);
    const QString firstId =
        Stored(QStringLiteral("SELECT MIN(ID) AS ID FROM Drinks WHERE Name = 'Martini'"),
               QStringLiteral("ID"))
            .front();
    Select(QStringLiteral("Martini"));
    Delete();
    EXPECT_EQ(ListRows().count(QStringLiteral("Martini")), 1);
    // The twin added with ID 100 must be the one that remains, so the delete took the one with the
    // smaller ID and not both matches.
    EXPECT_EQ(Stored(QStringLiteral("SELECT ID FROM Drinks WHERE Name = 'Martini'"),
                     QStringLiteral("ID")),
              QStringList({"100"}));
    EXPECT_NE(firstId, QStringLiteral("100"));
    // The twin was given a single line, so a count of 1 means that the lines of the deleted
    // Martini went and the twin's stayed.
    EXPECT_EQ(LinesOf(QStringLiteral("Martini")), 1);
}

TEST_F(DeleteDrinkTest, AFailingDeleteLeavesTheDrinkWholeAndSaysWhy)
{
    // The trigger stops the delete on Drinks only. Lines already removed from DrinkRel by then
    // would return only through a rollback, which the count of 3 below checks.
    mixbook->m_db->Execute(QStringLiteral(
        "CREATE TRIGGER keep BEFORE DELETE ON Drinks BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    Select(QStringLiteral("Cuba Libre"));
    const QStringList rows = ListRows();
    Delete();
    // The question comes first and the error message second.
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_TRUE(
        platform.LastMessage().contains(QStringLiteral("'Cuba Libre' could not be deleted")))
        << platform.LastMessage().toStdString();
    EXPECT_TRUE(platform.LastMessage().contains(QStringLiteral("locked")));
    EXPECT_EQ(LinesOf(QStringLiteral("Cuba Libre")), 3);
    EXPECT_TRUE(StoredNames().contains(QStringLiteral("Cuba Libre")));
    EXPECT_EQ(ListRows(), rows);
    EXPECT_EQ(Selected(), QStringLiteral("Cuba Libre"));

    // The connection is usable again once the cause is gone.
    mixbook->m_db->Execute(QStringLiteral("DROP TRIGGER keep"));
    // No new Select is needed, because the failed attempt left Cuba Libre selected.
    Delete();
    EXPECT_FALSE(ListRows().contains(QStringLiteral("Cuba Libre")));
    EXPECT_EQ(LinesOf(QStringLiteral("Cuba Libre")), 0);
}

TEST_F(DeleteDrinkTest, DeleteDrinkByNameTellsWhetherItFoundTheDrink)
{
    // Called directly on the database, so there is no question. A name without a drink gives false
    // and changes no row; "mojito" finds the stored "Mojito".
    EXPECT_FALSE(editor::DeleteDrinkByName(*mixbook->m_db, QStringLiteral("Negroni")));
    EXPECT_EQ(StoredNames().size(), 7);
    EXPECT_TRUE(editor::DeleteDrinkByName(*mixbook->m_db, QStringLiteral("mojito")))
        << "names compare without regard to case";
    EXPECT_FALSE(StoredNames().contains(QStringLiteral("Mojito")));
}

class DeleteOnlyDrinkTest : public DeleteDrinkTest
{
protected:
    // Overrides the collection the fixture is built from, so that the only row has no neighbour on
    // either side.
    std::vector<makedb::DrinkData> drinks() override
    {
        return {Drink("Martini", 15, "Stir.", {{"2 Ounces", "Gin"}})};
    }
};

TEST_F(DeleteOnlyDrinkTest, LeavesAnEmptyListAndTheDisplayAsItWas)
{
    Select(QStringLiteral("Martini"));
    Delete();
    EXPECT_TRUE(ListRows().isEmpty());
    EXPECT_EQ(mixbook->DrinkList->ListIndex(), -1);
    // There is no drink left to show in its place, so the display keeps the deleted one while the
    // selection becomes -1.
    EXPECT_EQ(mixbook->DrinkName->text(), QStringLiteral("Martini"));
    EXPECT_EQ(Counter(), QStringLiteral("0 Drinks"));
    EXPECT_TRUE(StoredNames().isEmpty());

    Delete();
    // Messages add up over the test: the 1 is the question of the first Delete, and the second
    // adds none.
    EXPECT_EQ(platform.messages.size(), 1u) << "no row, no question";
}

} // namespace
