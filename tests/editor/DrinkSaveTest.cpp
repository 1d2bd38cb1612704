// The drink editor's database work without a window: the checks before a save, the lines it
// loads, and the save in one transaction.
#include "editor/DrinkSave.h"
#include "Fixture.h"
#include "db/Engine.h"

#include <gtest/gtest.h>

using namespace editor;
using namespace testing_support;

namespace {

// Calls the check, load and save functions directly on a fresh database of three drinks and reads
// the outcome back with SQL. Loaded builds an editor's input from stored lines, tests change it
// and hand it to SaveDrink, and Query, LinesOf and Everything turn table contents into one string
// so that a whole state is compared at once. Saving an edit removes the drink and stores it again,
// so its ID may change, and tests look rows up by the returned ID. DrinkProblem is the separate
// check of name, line count and glass; SaveDrink does not repeat its name check.
class DrinkSaveTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder.createDatabase({
            Drink("Martini", 15, "Stir.", {{"2 Ounces", "Gin"}, {".5 Ounce", "Dry Vermouth"}}),
            Drink("Gimlet", 15, "Shake.", {{"2 Ounces", "Gin"}, {".75 Ounce", "Lime Juice"}}),
            Drink("Daiquiri", 23, "Shake hard.",
                  {{"2 Ounces", "Light Rum"}, {"1 Ounce", "Lime Juice"}, {"1 Tsp", "Sugar"}}),
        });
        database = folder.open();
    }

    // The statement must name its column v. Rows are joined with semicolons, and no rows give an
    // empty string, which toLongLong turns into 0.
    QString Query(const QString& sql)
    {
        return Column(*database, sql, QStringLiteral("v")).join(u';');
    }
    // Gives 0 for a name no drink has.
    qint64 IdOf(const QString& name)
    {
        return Query(QStringLiteral("SELECT ID AS v FROM Drinks WHERE Name = '%1'").arg(name))
            .toLongLong();
    }
    // "seq amount measure IngID" per line of the drink with that ID.
    QString LinesOf(qint64 id)
    {
        // SQLite writes a real number with its decimal point, so a line reads "1 2 Ounces 2.0 4"
        // if its ingredient has ID 4. This is why the expected texts say 1.0 and 2.0 for whole
        // measures.
        return Query(QStringLiteral("SELECT seq || ' ' || amount || ' ' || measure || ' ' || "
                                    "IngID AS v FROM DrinkRel WHERE DrinkID = %1 ORDER BY seq")
                         .arg(id));
    }
    // Every row of the three tables in one text.
    QString Everything()
    {
        // group_concat folds the rows into a single value. The IDs are part of the text, so a
        // drink stored again with equal contents but another ID counts as a difference.
        return Query(QStringLiteral(
            "SELECT group_concat(x, ';') AS v FROM (SELECT ID || Name || Description || GlassType "
            "AS x FROM Drinks UNION ALL SELECT DrinkID || IngID || seq || amount || measure FROM "
            "DrinkRel UNION ALL SELECT ID || Ingredient FROM Ingredients)"));
    }
    // Only the lines come from the database; description and glass are fixed or passed in, so a
    // caller wanting Daiquiri's own glass passes 23. Each line goes through ComposeIngRow and
    // ReadIngRow, so the save also depends on the text row keeping amount, measure and ID intact.
    DrinkInput Loaded(const QString& name, int glass = 15)
    {
        DrinkInput drink{name, QStringLiteral("Stir."), glass, {}};
        for (const IngRow& row : LoadDrinkLines(*database, name))
            drink.lines.push_back(ReadIngRow(ComposeIngRow(row)));
        return drink;
    }
    // An ingredient ID of 0 marks a line whose ingredient is yet to be created by the save.
    static IngLine NewLine(const QString& amount, double measure, const QString& name)
    {
        return IngLine{amount, measure, 0, name};
    }

    // Declared before the database because members are destroyed in reverse order: the connection
    // closes first and the folder goes after it.
    ProgramFolder folder;
    std::unique_ptr<db::Database> database;
};

TEST_F(DrinkSaveTest, LoadedLinesKeepTheirOrderAmountsMeasuresAndIngredientIds)
{
    // The lower-case name finds the stored "Daiquiri", so loading ignores letter case just as the
    // name check does.
    const std::vector<IngRow> rows = LoadDrinkLines(*database, QStringLiteral("daiquiri"));
    ASSERT_EQ(rows.size(), 3u);
    const qint64 rum = Query(QStringLiteral("SELECT ID AS v FROM Ingredients WHERE Ingredient = "
                                            "'Light Rum'"))
                           .toLongLong();
    EXPECT_EQ(rows[0].display, QStringLiteral("2 Ounces Light Rum"));
    EXPECT_EQ(rows[0].amount, QStringLiteral("2 Ounces"));
    EXPECT_EQ(rows[0].measure, QStringLiteral("2"));
    EXPECT_EQ(rows[0].ingredientId, rum);
    EXPECT_EQ(rows[2].display, QStringLiteral("1 Tsp Sugar"));
    // The measure is the amount in ounces, as text: one teaspoon is an eighth of an ounce.
    EXPECT_EQ(rows[2].measure, QStringLiteral("0.125"));
    // An unknown name yields no lines and no exception.
    EXPECT_TRUE(LoadDrinkLines(*database, QStringLiteral("Nothing")).empty());
}

TEST_F(DrinkSaveTest, AStoredLineWithoutAmountOrMeasureLoadsAsEmptyAndZero)
{
    database->Execute(QStringLiteral("UPDATE DrinkRel SET amount = NULL, measure = NULL WHERE "
                                     "seq = 2 AND DrinkID = %1")
                          .arg(IdOf(QStringLiteral("Martini"))));
    const std::vector<IngRow> rows = LoadDrinkLines(*database, QStringLiteral("Martini"));
    ASSERT_EQ(rows.size(), 2u);
    // The blank that separates amount and name stays even when the amount is empty, hence the
    // leading space.
    EXPECT_EQ(rows[1].display, QStringLiteral(" Dry Vermouth"));
    EXPECT_EQ(rows[1].amount, QString());
    EXPECT_EQ(rows[1].measure, QStringLiteral("0"));
}

TEST_F(DrinkSaveTest, StoredLinesTooLongForTheRowAreShortenedForShowOrRefused)
{
    const qint64 martini = IdOf(QStringLiteral("Martini"));
    database->Execute(QStringLiteral("UPDATE DrinkRel SET amount = '%1' WHERE seq = 1 AND "
                                     "DrinkID = %2")
                          .arg(QString(140, u'a'))
                          .arg(martini));
    const std::vector<IngRow> rows = LoadDrinkLines(*database, QStringLiteral("Martini"));
    // The full text has 140 + 1 + 3 = 144 characters for a display column of 100, so it is cut to
    // 97 and three dots. Only the display is shortened.
    EXPECT_EQ(rows[0].display, QString(97, u'a') + QStringLiteral("..."));
    // The amount has its own column of 150 characters, so all 140 survive the way through the row
    // and a later save would not store the shortened text.
    EXPECT_EQ(ReadIngRow(ComposeIngRow(rows[0])).amount, QString(140, u'a'));

    database->Execute(QStringLiteral("UPDATE DrinkRel SET amount = '%1' WHERE seq = 1 AND "
                                     "DrinkID = %2")
                          .arg(QString(151, u'a'))
                          .arg(martini));
    // 151 characters are one more than the amount column holds. Cutting here would change what is
    // saved, so loading throws instead.
    EXPECT_THROW(LoadDrinkLines(*database, QStringLiteral("Martini")), LineTooLong);
}

TEST_F(DrinkSaveTest, ChecksComeInOrderWithTheirMessages)
{
    // The message quotes the name as typed, not as stored.
    const QString exists = QStringLiteral("A drink with the name 'MARTINI' already exists in the "
                                          "drink list.  Please use a different name.");
    // An empty message means that the save may go on. The early rows break several rules at once
    // to pin the order: name missing, name taken, no ingredient, no glass. A glass is accepted as
    // a number from 1 to 24 with or without a leading blank, so " 24" passes while " 0", "25" and
    // "Text1" do not. A name of blanks alone counts as entered.
    struct Case
    {
        const char* name;
        int lines;
        const char* glass;
        bool editMode;
        // The name the edited drink was opened under. It excuses a match with that drink only, so
        // "MARTINI" passes for Martini but not for Gimlet, nor for a name no drink has.
        const char* origName;
        QString message;
    } cases[] = {
        {"", 0, "", false, "", QStringLiteral("You must enter a drink name.")},
        {"", 2, " 7", true, "Martini", QStringLiteral("You must enter a drink name.")},
        {"MARTINI", 0, "", false, "", exists},
        {"New", 0, "", false, "",
         QStringLiteral("You must enter at least one ingredient for you drink.")},
        {"New", 1, "", false, "", QStringLiteral("Please select a glass type.")},
        {"New", 1, " 0", false, "", QStringLiteral("Please select a glass type.")},
        {"New", 1, "25", false, "", QStringLiteral("Please select a glass type.")},
        {"New", 1, "Text1", false, "", QStringLiteral("Please select a glass type.")},
        {"New", 1, " 24", false, "", QString()},
        {"New", 1, " 7", false, "", QString()},
        {"  ", 1, "1", false, "", QString()},
        // Editing: the drink's own name passes, also in another letter case; another's not.
        {"Martini", 1, "15", true, "Martini", QString()},
        {"MARTINI", 1, "15", true, "Martini", QString()},
        {"MARTINI", 1, "15", true, "Gimlet", exists},
        {"Sidecar", 1, "15", true, "Martini", QString()},
        {"MARTINI", 1, "15", true, "Vanished", exists},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "/" + c.glass + "/" + c.origName);
        EXPECT_EQ(DrinkProblem(*database, QString::fromLatin1(c.name), c.lines,
                               QString::fromLatin1(c.glass), c.editMode,
                               QString::fromLatin1(c.origName)),
                  c.message);
    }
}

TEST_F(DrinkSaveTest, ARenameOntoATwinThatDiffersOnlyInLetterCaseIsRefused)
{
    // Two drinks whose names differ only in case, as a hand-edited or older file may hold.
    database->Execute(QStringLiteral("INSERT INTO Drinks VALUES (101, 'ZTwin', 'Stir.', 15);"
                                     "INSERT INTO Drinks VALUES (102, 'ztwin', 'Stir.', 15);"));
    struct Case
    {
        const char* name;
        const char* origName;
        // Matching ignores case, so one twin's name always meets the other twin too. Renaming
        // ztwin to ZTWIN is therefore refused, although Martini to MARTINI passes when there is
        // only one. Only a name equal to the original to the letter is let through despite the
        // twin.
        bool refused;
    } cases[] = {
        {"ZTwin", "ztwin", true},
        {"ztwin", "ZTwin", true},
        {"ZTWIN", "ztwin", true},
        // Saving a twin under the name it is stored under renames nothing.
        {"ztwin", "ztwin", false},
        {"ZTwin", "ZTwin", false},
        {"Twin", "ztwin", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.origName) + " -> " + c.name);
        const QString name = QString::fromLatin1(c.name);
        EXPECT_EQ(DrinkProblem(*database, name, 1, QStringLiteral(" 15"), true,
                               QString::fromLatin1(c.origName)),
                  c.refused ? QStringLiteral("A drink with the name '%1' already exists in the "
                                             "drink list.  Please use a different name.")
                                  .arg(name)
                            : QString());
    }
}

TEST_F(DrinkSaveTest, AnEditedDrinkIsStoredAgainUnderTheLargestRemainingIdPlusOne)
{
    const qint64 max = Query(QStringLiteral("SELECT MAX(ID) AS v FROM Drinks")).toLongLong();
    const qint64 daiquiri = IdOf(QStringLiteral("Daiquiri"));
    // The expected IDs below rest on this. If the largest ID is 3, removing Daiquiri leaves 2 and
    // it returns as 3; removing Martini leaves 3, so Martini becomes 4.
    ASSERT_EQ(daiquiri, max) << "the fixture's last drink holds the largest ID";
    const QString ingredients = Query(QStringLiteral("SELECT count(*) AS v FROM Ingredients"));

    // The drink with the largest ID gets the same one back; any other the next one.
    EXPECT_EQ(SaveDrink(*database, Loaded(QStringLiteral("Daiquiri"), 23), true,
                        QStringLiteral("Daiquiri"))
                  .drinkId,
              max);
    DrinkInput martini = Loaded(QStringLiteral("Martini"));
    // Drops the gin line and doubles the vermouth line, so the save has to renumber from 1 and
    // accept the same ingredient twice.
    martini.lines.erase(martini.lines.begin());
    martini.lines.push_back(martini.lines.front());
    const SavedDrink saved = SaveDrink(*database, martini, true, QStringLiteral("Martini"));
    EXPECT_EQ(saved.drinkId, max + 1);
    EXPECT_FALSE(saved.createdIngredient);
    EXPECT_EQ(Query(QStringLiteral("SELECT count(*) AS v FROM Drinks WHERE Name = 'Martini'")),
              QStringLiteral("1"));
    const qint64 vermouth = martini.lines.front().ingredientId;
    // The sequence number comes from the position in the list. The amount keeps its text ".5
    // Ounce" while the measure is stored as the number 0.5.
    EXPECT_EQ(LinesOf(saved.drinkId),
              QStringLiteral("1 .5 Ounce 0.5 %1;2 .5 Ounce 0.5 %1").arg(vermouth));
    // Lines that already carry an ingredient ID create nothing, and dropping a line removes no
    // ingredient.
    EXPECT_EQ(Query(QStringLiteral("SELECT count(*) AS v FROM Ingredients")), ingredients);
}

TEST_F(DrinkSaveTest, NewLinesCreateAnIngredientEachWithConsecutiveIdsAndTrimmedNames)
{
    const qint64 maxIngredient =
        Query(QStringLiteral("SELECT MAX(ID) AS v FROM Ingredients")).toLongLong();
    // Two new lines name the same ingredient once trimmed, and the third refers to an existing
    // one. Each new line still gets its own ingredient, so with a largest ID of 5 the two become 6
    // and 7.
    DrinkInput drink{QStringLiteral(" Sidecar "),
                     QString(),
                     14,
                     {NewLine(QStringLiteral(" 1 Ounce "), 1, QStringLiteral("  Cointreau ")),
                      NewLine(QStringLiteral("1 Ounce"), 1, QStringLiteral("Cointreau")),
                      ReadIngRow(ComposeIngRow(LoadDrinkLines(*database, "Martini")[0]))}};
    const SavedDrink saved = SaveDrink(*database, drink, false, QString());
    EXPECT_TRUE(saved.createdIngredient);
    EXPECT_EQ(
        Query(QStringLiteral("SELECT ID || ' ' || Ingredient AS v FROM Ingredients WHERE "
                             "ID > %1 ORDER BY ID")
                  .arg(maxIngredient)),
        QStringLiteral("%1 Cointreau;%2 Cointreau").arg(maxIngredient + 1).arg(maxIngredient + 2));
    // The drink's name keeps its blanks, unlike ingredient names and amounts. The description must
    // be stored as empty text: a NULL would make the whole joined value NULL in SQL.
    EXPECT_EQ(Query(QStringLiteral("SELECT Name || '|' || Description || '|' || GlassType AS v "
                                   "FROM Drinks WHERE ID = %1")
                        .arg(saved.drinkId)),
              QStringLiteral(" Sidecar ||14"));
    EXPECT_EQ(LinesOf(saved.drinkId), QStringLiteral("1 1 Ounce 1.0 %1;2 1 Ounce 1.0 %2;3 2 Ounces "
                                                     "2.0 %3")
                                          .arg(maxIngredient + 1)
                                          .arg(maxIngredient + 2)
                                          .arg(drink.lines[2].ingredientId));
}

TEST_F(DrinkSaveTest, TheFirstRowsOfEmptyTablesGetIdOne)
{
    database.reset();
    ProgramFolder empty;
    // Without drinks the tables have no rows, and the largest ID of no rows is NULL in SQL rather
    // than 0, which makes the first ID a case of its own.
    empty.createDatabase();
    database = empty.open();
    DrinkInput drink{QStringLiteral("Only"),
                     QStringLiteral("Pour."),
                     2,
                     {NewLine(QStringLiteral("1 Ounce"), 1, QStringLiteral("Rum"))}};
    EXPECT_EQ(SaveDrink(*database, drink, false, QString()).drinkId, 1);
    EXPECT_EQ(Query(QStringLiteral("SELECT ID AS v FROM Ingredients")), QStringLiteral("1"));

    // Editing the only drink empties the table before the new ID is read.
    drink.lines[0].ingredientId = 1;
    // Still 1, because the old drink is deleted first; taking the largest ID before the delete
    // would give 2.
    EXPECT_EQ(SaveDrink(*database, drink, true, QStringLiteral("Only")).drinkId, 1);
    EXPECT_EQ(LinesOf(1), QStringLiteral("1 1 Ounce 1.0 1"));
}

TEST_F(DrinkSaveTest, EditingADrinkThatIsGoneStoresItAsNew)
{
    DrinkInput drink = Loaded(QStringLiteral("Martini"));
    drink.name = QStringLiteral("Martini");
    // No drink is called "Vanished", so nothing is removed and the insert adds a second Martini
    // beside the stored one.
    const SavedDrink saved = SaveDrink(*database, drink, true, QStringLiteral("Vanished"));
    EXPECT_EQ(Query(QStringLiteral("SELECT count(*) AS v FROM Drinks WHERE Name = 'Martini'")),
              QStringLiteral("2"));
    // One semicolon joins two lines, the number Martini was loaded with.
    EXPECT_EQ(LinesOf(saved.drinkId).count(u';'), 1);
}

TEST_F(DrinkSaveTest, AFailingWriteLeavesTheDatabaseAsItWas)
{
    const qint64 martini = IdOf(QStringLiteral("Martini"));
    const QString before = Everything();
    // Lets the first line in and stops at the second, so the failure comes in the middle of the
    // writing, when there is something to undo.
    database->Execute(QStringLiteral("CREATE TRIGGER fail BEFORE INSERT ON DrinkRel WHEN NEW.seq "
                                     "= 2 BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    DrinkInput drink = Loaded(QStringLiteral("Martini"));
    // A new ingredient in front makes the save write to Ingredients as well, so the rollback has
    // to cover all three tables.
    drink.lines.insert(drink.lines.begin(),
                       NewLine(QStringLiteral("1 Dash"), 0.03125, QStringLiteral("Bitters")));
    // Written as try and catch because the text of the error is checked too, which EXPECT_THROW
    // alone would not allow.
    try {
        SaveDrink(*database, drink, true, QStringLiteral("Martini"));
        FAIL() << "the save went through";
    } catch (const db::EngineError& error) {
        EXPECT_TRUE(error.Description().contains(QStringLiteral("disk full")));
    }
    // Even the ID is the old one, so the drink was never really replaced.
    EXPECT_EQ(IdOf(QStringLiteral("Martini")), martini);
    EXPECT_EQ(Everything(), before);

    // The connection is usable again and the next save stands.
    database->Execute(QStringLiteral("DROP TRIGGER fail"));
    EXPECT_NO_THROW(SaveDrink(*database, drink, true, QStringLiteral("Martini")));
    // A leftover Bitters from the failed save would make this 2, since a line without an ID
    // creates its ingredient without looking for an equal name.
    EXPECT_EQ(Query(QStringLiteral("SELECT count(*) AS v FROM Ingredients WHERE Ingredient = "
                                   "'Bitters'")),
              QStringLiteral("1"));
}

} // namespace
