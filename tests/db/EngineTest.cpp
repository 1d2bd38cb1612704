// The engine layer on real SQLite files: open, parameters and requery, Null fields, table row
// sets with seek and insert, errors, transactions and the read-only guard.
#include "Fixture.h"
#include "ReadLock.h"

#include <QFile>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <sqlite3.h>

using namespace testing_support;

namespace {

// Walks SQLite's own list of the connection's prepared statements; a null statement asks for the
// first one. Finalized statements leave the list, so a count that grows between two calls means
// that statements were prepared and kept.
int StatementCount(db::Database& database)
{
    int count = 0;
    for (sqlite3_stmt* s = sqlite3_next_stmt(database.Handle(), nullptr); s;
         s = sqlite3_next_stmt(database.Handle(), s))
        ++count;
    return count;
}

// Each test gets a new file with two drinks, Martini as ID 1 and Gimlet as ID 2. They have two
// lines each, so DrinkRel starts with 4 rows, and they share Gin, so there are three ingredients.
// The numbers in the tests rest on this.
class EngineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder.createDatabase({
            Drink("Martini", 15, "Stir with ice.",
                  {{"2 Ounces", "Gin"}, {".5 Ounce", "Dry Vermouth"}}),
            Drink("Gimlet", 15, "Shake.", {{"2 Ounces", "Gin"}, {".75 Ounce", "Lime Juice"}}),
        });
        database = folder.open();
    }
    // Declared before the connection, so that the connection is closed first when the fixture is
    // destroyed.
    ProgramFolder folder;
    std::unique_ptr<db::Database> database;
};

TEST_F(EngineTest, OpensAndReadsTheVersion)
{
    EXPECT_EQ(database->Version(), QStringLiteral("3.0"));
    EXPECT_FALSE(database->ReadOnly());
}

TEST_F(EngineTest, OpenRefusesMissingAndCorruptFiles)
{
    try {
        db::OpenDatabase(folder.file(QStringLiteral("nothing.mdb")));
        FAIL() << "a missing file opened";
    } catch (const db::EngineError& error) {
        EXPECT_EQ(error.Number(), db::kErrFileNotFound);
    }
    // SQLite by default creates a file that it can't find, so the engine has to rule that out when
    // it opens one.
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("nothing.mdb"))));

    QFile junk(folder.file(QStringLiteral("junk.mdb")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    // Closing flushes the bytes, so the open below sees the full 4096.
    junk.close();
    EXPECT_THROW(db::OpenDatabase(junk.fileName()), db::EngineError);
}

// The row set stays tied to its query: it keeps the old rows when a parameter changes and takes up
// the new value only at Requery. Afterwards it stands on the first new row, with no move needed.
TEST_F(EngineTest, RequeryRerunsThePreparedQueryWithItsNewParameter)
{
    auto lookup = database->OpenQueryDef(QStringLiteral("DrinkLookup"));
    lookup->Parameters(QStringLiteral("DrinkName")) = QStringLiteral("Martini");
    auto rows = lookup->OpenRecordset(db::dbOpenDynaset);
    EXPECT_GT(rows->RecordCount(), 0);
    EXPECT_EQ(Column(*rows, QStringLiteral("Ingredient")),
              QStringList({QStringLiteral("Gin"), QStringLiteral("Dry Vermouth")}));

    lookup->Parameters(QStringLiteral("DrinkName")) = QStringLiteral("Gimlet");
    rows->Requery();
    // Field names are found without regard to case: "name" here and "Name" below are the same
    // column.
    EXPECT_EQ(rows->Fields(QStringLiteral("name")).toText(), QStringLiteral("Gimlet"));
    EXPECT_EQ(Column(*rows, QStringLiteral("amount")),
              QStringList({QStringLiteral("2 Ounces"), QStringLiteral(".75 Ounce")}));

    lookup->Parameters(QStringLiteral("DrinkName")) = QStringLiteral("No Such Drink");
    rows->Requery();
    EXPECT_EQ(rows->RecordCount(), 0);
    // An empty result is at its end at once. Reading a field or moving on from there throws, so
    // callers have to test Eof first.
    EXPECT_TRUE(rows->Eof());
    EXPECT_THROW(rows->Fields(QStringLiteral("Name")), db::EngineError);
    EXPECT_THROW(rows->MoveNext(), db::EngineError);
}

// A row set takes the parameter values at the moment it is opened. Setting Gimlet for the second
// one must not reach the first, not even when the first goes back to its start.
TEST_F(EngineTest, TwoRowSetsOfOneQueryAreIndependent)
{
    auto lookup = database->OpenQueryDef(QStringLiteral("DrinkLookup"));
    lookup->Parameters(QStringLiteral("DrinkName")) = QStringLiteral("Martini");
    auto first = lookup->OpenRecordset();
    lookup->Parameters(QStringLiteral("DrinkName")) = QStringLiteral("Gimlet");
    auto second = lookup->OpenRecordset();
    EXPECT_EQ(first->Fields(QStringLiteral("Name")).toText(), QStringLiteral("Martini"));
    EXPECT_EQ(second->Fields(QStringLiteral("Name")).toText(), QStringLiteral("Gimlet"));
    first->MoveFirst();
    EXPECT_EQ(first->Fields(QStringLiteral("Ingredient")).toText(), QStringLiteral("Gin"));
}

TEST_F(EngineTest, ReopeningWhileTheLastRowsLiveReusesTheirStatements)
{
    auto lookup = database->OpenQueryDef(QStringLiteral("DrinkLookup"));
    lookup->Parameters(QStringLiteral("DrinkName")) = QStringLiteral("Martini");
    auto rows = lookup->OpenRecordset();
    // The right side runs before the assignment frees the old rows, so for a moment two row sets
    // of the query are alive. This second opening brings the statement count to that peak, and
    // only then is it a fair base for the loop.
    rows = lookup->OpenRecordset();
    const int settled = StatementCount(*database);
    for (const char* name : {"Gimlet", "Martini", "Gimlet"}) {
        lookup->Parameters(QStringLiteral("DrinkName")) = QString::fromLatin1(name);
        rows = lookup->OpenRecordset();
        EXPECT_EQ(rows->Fields(QStringLiteral("Name")).toText(), QString::fromLatin1(name));
    }
    EXPECT_EQ(StatementCount(*database), settled);
}

TEST_F(EngineTest, NullFieldsReadAsNull)
{
    database->Execute(QStringLiteral("INSERT INTO Drinks (ID, Name, Description, GlassType) "
                                     "VALUES (50, 'Odd', NULL, 3)"));
    database->Execute(QStringLiteral("INSERT INTO DrinkRel VALUES (50, 1, 1, NULL, NULL)"));
    auto lookup = database->OpenQueryDef(QStringLiteral("DrinkLookup"));
    lookup->Parameters(QStringLiteral("DrinkName")) = QStringLiteral("Odd");
    auto rows = lookup->OpenRecordset();
    // Must come before the field checks, because reading a field at the end of the rows throws.
    ASSERT_FALSE(rows->Eof());
    EXPECT_TRUE(rows->Fields(QStringLiteral("Description")).isNull());
    EXPECT_TRUE(rows->Fields(QStringLiteral("amount")).isNull());
    EXPECT_TRUE(rows->Fields(QStringLiteral("measure")).isNull());
    // As text, Null reads the same as an empty string; only isNull tells them apart.
    EXPECT_EQ(rows->Fields(QStringLiteral("amount")).toText(), QString());
    EXPECT_EQ(rows->Fields(QStringLiteral("GlassType")).toInt(), 3);
}

TEST_F(EngineTest, FieldTextReadsTheStoredTextInPlace)
{
    database->Execute(QStringLiteral("INSERT INTO Drinks (ID, Name, Description, GlassType) "
                                     "VALUES (50, 'Crème Brûlée', NULL, 3)"));
    // OpenRecordset takes a whole SELECT as well as the name of a table or of a stored query.
    auto rows = database->OpenRecordset(
        QStringLiteral("SELECT Name, Description, GlassType FROM Drinks WHERE ID = 50"));
    EXPECT_EQ(rows->FieldText(QStringLiteral("Name")).toString(), QStringLiteral("Crème Brûlée"));
    // Null gives an empty view instead of an error, and here too the case of the field name is
    // ignored.
    EXPECT_EQ(rows->FieldText(QStringLiteral("description")).size(), 0);
    // A number has no stored text of its own, so it is given in its text form.
    EXPECT_EQ(rows->FieldText(QStringLiteral("GlassType")).toString(), QStringLiteral("3"));
    EXPECT_THROW(rows->FieldText(QStringLiteral("Nothing")), db::EngineError);
    // Moving on from the last row is allowed and leaves no current row. Only a further move from
    // there would throw.
    rows->MoveNext();
    EXPECT_THROW(rows->FieldText(QStringLiteral("Name")), db::EngineError);
}

// The searching row set is opened, and has already failed once, before the row exists. A Seek must
// therefore look at the table as it is now and not at a copy taken on opening.
TEST_F(EngineTest, SeekFindsARowStoredThroughAnotherRowSet)
{
    auto drinks = database->OpenRecordset(QStringLiteral("Drinks"), db::dbOpenTable);
    drinks->Index(QStringLiteral("Name"));
    drinks->Seek(QStringLiteral("="), QStringLiteral("Negroni"));
    EXPECT_TRUE(drinks->NoMatch());

    auto writer = database->OpenRecordset(QStringLiteral("Drinks"), db::dbOpenTable);
    // AddNew, SetField and Update belong together in this order: the fields are gathered first and
    // Update stores the row.
    writer->AddNew();
    writer->SetField(QStringLiteral("ID"), 7);
    writer->SetField(QStringLiteral("Name"), QStringLiteral("Negroni"));
    writer->SetField(QStringLiteral("Description"), QStringLiteral("Stir."));
    writer->SetField(QStringLiteral("GlassType"), 4);
    writer->Update();

    // The Name index ignores case, while the field still gives the name as it was stored.
    drinks->Seek(QStringLiteral("="), QStringLiteral("NEGRONI"));
    ASSERT_FALSE(drinks->NoMatch());
    EXPECT_EQ(drinks->Fields(QStringLiteral("ID")).toInt(), 7);
    EXPECT_EQ(drinks->Fields(QStringLiteral("Name")).toText(), QStringLiteral("Negroni"));

    drinks->Index(QStringLiteral("PrimaryKey"));
    EXPECT_THROW(drinks->Fields(QStringLiteral("ID")), db::EngineError)
        << "a new index leaves no current row behind";
    // Seek compares with the key of the chosen index, so the same call now takes an ID instead of
    // a name.
    drinks->Seek(QStringLiteral("="), 7);
    EXPECT_FALSE(drinks->NoMatch());
    EXPECT_EQ(drinks->Fields(QStringLiteral("Name")).toText(), QStringLiteral("Negroni"));

    // The IDs are 1, 2 and 7, so the query gives the highest one and not the number of rows, 3.
    auto max = database->OpenRecordset(QStringLiteral("GetMaxDrinkID"));
    EXPECT_EQ(max->Fields(QStringLiteral("MaxID")).toInt(), 7);
}

TEST_F(EngineTest, TableRowSetReadsInStoredOrder)
{
    // This name would come first in the alphabet but is stored last, which tells stored order from
    // name order.
    database->Execute(QStringLiteral("INSERT INTO Ingredients VALUES (100, 'Aardvark Bitters')"));
    auto table = database->OpenRecordset(QStringLiteral("Ingredients"));
    const QStringList names = Column(*table, QStringLiteral("Ingredient"));
    EXPECT_EQ(names,
              QStringList({QStringLiteral("Gin"), QStringLiteral("Dry Vermouth"),
                           QStringLiteral("Lime Juice"), QStringLiteral("Aardvark Bitters")}));
}

TEST_F(EngineTest, ErrorsSurfaceAsEngineErrors)
{
    EXPECT_THROW(database->OpenQueryDef(QStringLiteral("NoSuchQuery")), db::EngineError);
    EXPECT_THROW(database->OpenRecordset(QStringLiteral("SELECT nonsense FROM nowhere")),
                 db::EngineError);
    // With dbOpenTable the name has to be that of a table.
    EXPECT_THROW(database->OpenRecordset(QStringLiteral("NoSuchTable"), db::dbOpenTable),
                 db::EngineError);
    auto lookup = database->OpenQueryDef(QStringLiteral("DrinkLookup"));
    EXPECT_THROW(lookup->Parameters(QStringLiteral("NotAParameter")) = 1, db::EngineError);
    auto drinks = database->OpenRecordset(QStringLiteral("Drinks"), db::dbOpenTable);
    EXPECT_THROW(drinks->Index(QStringLiteral("NoIndex")), db::EngineError);
    drinks->AddNew();
    // ID 1 belongs to Martini. The clash comes to light in Update, which is why only that call is
    // in the try block.
    drinks->SetField(QStringLiteral("ID"), 1); // the key is taken
    try {
        drinks->Update();
        FAIL() << "a duplicate key was stored";
    } catch (const db::EngineError& error) {
        EXPECT_FALSE(error.Description().isEmpty());
    }
}

TEST_F(EngineTest, ActionQueriesAndTransactions)
{
    {
        db::Transaction transaction(*database);
        auto deleteLines = database->OpenQueryDef(QStringLiteral("DeleteDrinkRel"));
        // Drink 1 owns two of the four lines, so the count below would be 2 if the deletion had
        // survived.
        deleteLines->Parameters(QStringLiteral("lID")) = 1;
        deleteLines->Execute();
        // Left without Commit: undone.
    }
    EXPECT_EQ(Column(*database, QStringLiteral("SELECT COUNT(*) AS n FROM DrinkRel"),
                     QStringLiteral("n")),
              QStringList(QStringLiteral("4")));
    {
        db::Transaction transaction(*database);
        auto deleteDrink = database->OpenQueryDef(QStringLiteral("DeleteDrink"));
        deleteDrink->Parameters(QStringLiteral("lID")) = 1;
        deleteDrink->Execute();
        transaction.Commit();
    }
    EXPECT_EQ(Column(*database, QStringLiteral("SELECT Name FROM Drinks"), QStringLiteral("Name")),
              QStringList(QStringLiteral("Gimlet")));
}

// SQLite leaves a transaction open when its commit fails because the file is busy. The engine has
// to roll back itself, or the connection would stay inside the old transaction and later work
// would join it.
TEST_F(EngineTest, ACommitAReaderBlocksLeavesTheConnectionOutsideEveryTransaction)
{
    const auto deleteDrink = [this](int id) {
        auto deletion = database->OpenQueryDef(QStringLiteral("DeleteDrink"));
        deletion->Parameters(QStringLiteral("lID")) = id;
        deletion->Execute();
    };
    {
        // Declared before the transaction, so the lock is let go only after the transaction object
        // is gone. It ends with this block, which leaves the next commit free to succeed.
        ReadLock reader(folder.databasePath());
        db::Transaction outer(*database);
        {
            db::Transaction inner(*database);
            deleteDrink(1);
            // An inner commit writes nothing to the file, so it passes in spite of the reader.
            // Only the outermost one needs the file to itself, and that one throws.
            inner.Commit();
        }
        EXPECT_THROW(outer.Commit(), db::EngineError);
        // Checked while the outer object still exists: the failed Commit itself must have ended
        // the transaction, not the destructor.
        EXPECT_FALSE(database->InTransaction());
    }
    {
        db::Transaction next(*database);
        deleteDrink(2);
        next.Commit();
    }
    // Reading through a new connection shows what really reached the file. Martini is back, as its
    // deletion was rolled back, and Gimlet is gone.
    database.reset();
    EXPECT_EQ(
        Column(*folder.open(), QStringLiteral("SELECT Name FROM Drinks"), QStringLiteral("Name")),
        QStringList{"Martini"});
}

TEST_F(EngineTest, ABareNameTheFileDoesNotHoldIsNotFound)
{
    // The text of the stored queries lives in a table of the database file, so deleting its row
    // takes the query away.
    database->Execute(QStringLiteral("DELETE FROM StoredQueries WHERE Name = 'ShowAllPL'"));
    // Both ways of opening by name must report the same error number and text, so that callers can
    // handle them alike.
    for (const auto& open : std::vector<std::function<void()>>{
             [this] { database->OpenQueryDef(QStringLiteral("ShowAllPL")); },
             [this] { database->OpenRecordset(QStringLiteral("ShowAllPL")); }}) {
        try {
            open();
            // ADD_FAILURE lets the loop go on to the second way of opening; FAIL would leave the
            // test here.
            ADD_FAILURE() << "opened a query the file lacks";
        } catch (const db::EngineError& error) {
            EXPECT_EQ(error.Number(), db::kErrItemNotFound);
            EXPECT_EQ(error.Description(),
                      QStringLiteral("Item 'ShowAllPL' not found in this collection."));
        }
    }
}

TEST_F(EngineTest, ReadTransactionHoldsOneReadAndCommitsNothingOfItsOwn)
{
    const QString countLines = QStringLiteral("SELECT COUNT(*) AS n FROM DrinkRel");
    {
        db::ReadTransaction reading(*database);
        // SQLite reports 0 while an explicit transaction is open, and another value once each
        // statement commits by itself.
        EXPECT_EQ(sqlite3_get_autocommit(database->Handle()), 0);
        EXPECT_EQ(Column(*database, countLines, QStringLiteral("n")), QStringList("4"));
    }
    EXPECT_NE(sqlite3_get_autocommit(database->Handle()), 0);

    // Inside a write, its end neither commits nor undoes the write.
    {
        db::Transaction transaction(*database);
        database->Execute(QStringLiteral("DELETE FROM DrinkRel"));
        {
            // Inside a write transaction the read joins it: it sees the uncommitted deletion,
            // hence 0 lines, and must leave the transaction open at its end. The 4 lines return
            // when the outer object goes without Commit.
            db::ReadTransaction reading(*database);
            EXPECT_EQ(Column(*database, countLines, QStringLiteral("n")), QStringList("0"));
        }
        EXPECT_EQ(sqlite3_get_autocommit(database->Handle()), 0);
    }
    EXPECT_EQ(Column(*database, countLines, QStringLiteral("n")), QStringList("4"));

    database.reset();
    auto source = db::OpenDatabase(folder.databasePath(), true);
    // A read transaction must also work on a connection opened read-only. Declared after the
    // connection, it ends before the connection closes.
    db::ReadTransaction reading(*source);
    EXPECT_EQ(Column(*source, QStringLiteral("ShowAllName"), QStringLiteral("Name")).size(), 2);
}

TEST_F(EngineTest, ABulkReadGivesItsLargerCacheBackAtItsEnd)
{
    // Asks SQLite for the size on each call, so the test compares the connection's real setting
    // and not a value the engine remembers.
    const auto cacheSize = [this] {
        return database->OpenRecordset(QStringLiteral("PRAGMA cache_size"))
            ->Fields(QStringLiteral("cache_size"))
            .toInt();
    };
    const qint64 before = cacheSize();
    {
        const db::BulkRead bulk(*database);
        // Negative sizes are kibibytes: the bulk cache is larger than the default 2 MB.
        EXPECT_LT(cacheSize(), -2048);
        EXPECT_NE(cacheSize(), before);
    }
    // The end must bring back the size that was in force before, whatever it was.
    EXPECT_EQ(cacheSize(), before);
}

TEST_F(EngineTest, ReadOnlySourceCanOnlyBeRead)
{
    // Closes the writable connection, so that the file is then open for reading only.
    database.reset();
    auto source = db::OpenDatabase(folder.databasePath(), true);
    EXPECT_EQ(Column(*source, QStringLiteral("ShowAllName"), QStringLiteral("Name")).size(), 2);
    EXPECT_THROW(source->Execute(QStringLiteral("DELETE FROM Drinks")), db::EngineError);
    // Statements that can change something are refused through OpenRecordset as well as through
    // Execute. ATTACH is among them, as it would bring a second file into the connection.
    EXPECT_THROW(source->OpenRecordset(QStringLiteral("ATTACH 'x.db' AS x")), db::EngineError);
    EXPECT_THROW(source->Execute(QStringLiteral("CREATE TABLE t (a)")), db::EngineError);
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("x.db"))));
    source.reset();
    EXPECT_EQ(Column(*folder.open(), QStringLiteral("ShowAllName"), QStringLiteral("Name")).size(),
              2);
}

// WAL mode is recorded in the database file, so it outlasts the connection that set it. An
// ordinary connection that reads such a file makes -wal and -shm files beside it, which must not
// happen to a source that is only read.
TEST_F(EngineTest, ReadingAWalSourceLeavesNothingBesideIt)
{
    database->Execute(QStringLiteral("PRAGMA journal_mode=WAL"));
    database.reset();
    // Clears whatever the closing connection may have left, so a file found at the end can only
    // come from the read.
    QFile::remove(folder.databasePath() + "-wal");
    QFile::remove(folder.databasePath() + "-shm");
    // In an SQLite URI file name, # and ? end the path. A path passed on in that form without
    // escaping would name another file.
    const QString spaced = folder.file(QStringLiteral("a source #1?.mdb"));
    ASSERT_TRUE(QFile::rename(folder.databasePath(), spaced));
    {
        auto source = db::OpenDatabase(spaced, true);
        EXPECT_EQ(Column(*source, QStringLiteral("ShowAllName"), QStringLiteral("Name")).size(), 2);
    }
    EXPECT_FALSE(QFile::exists(spaced + "-wal"));
    EXPECT_FALSE(QFile::exists(spaced + "-shm"));
}

TEST_F(EngineTest, RepeatedInsertsReuseOneStatement)
{
    auto statements = [this] { return StatementCount(*database); };
    auto lines = database->OpenRecordset(QStringLiteral("DrinkRel"), db::dbOpenTable);
    int afterFirst = 0;
    for (int seq = 3; seq <= 5; ++seq) {
        lines->AddNew();
        lines->SetField(QStringLiteral("DrinkID"), 2);
        lines->SetField(QStringLiteral("IngID"), 1);
        lines->SetField(QStringLiteral("seq"), seq);
        lines->SetField(QStringLiteral("amount"), QStringLiteral("1 Dash"));
        lines->SetField(QStringLiteral("measure"), 0.03125);
        lines->Update();
        // The first insert may prepare its statement. The later ones must only bind new values to
        // it, so the count is taken here.
        if (seq == 3)
            afterFirst = statements();
    }
    EXPECT_EQ(statements(), afterFirst) << "each insert prepared a statement of its own";
    lines->AddNew();
    lines->SetField(QStringLiteral("DrinkID"), 2);
    EXPECT_THROW(lines->Update(), db::EngineError) << "IngID and seq may not be Null";
    EXPECT_EQ(Column(*database, QStringLiteral("SELECT seq FROM DrinkRel WHERE DrinkID = 2"),
                     QStringLiteral("seq")),
              QStringList({"1", "2", "3", "4", "5"}));
}

// Reads the number at the start of a text after skipping spaces, and ignores what follows. "2e2x"
// gives 200 because an exponent counts, "1 1/2" gives 1 because a fraction does not, and a text
// that starts with no number gives 0.
TEST(ValueTest, LeadingNumbers)
{
    const std::pair<const char*, double> cases[] = {
        {"12 Ounces", 12}, {" 1.5", 1.5}, {".5 Dash", 0.5}, {"-1", -1}, {"abc", 0},
        {"", 0},           {"2e2x", 200}, {"1 1/2", 1},     {"7.", 7},
    };
    for (const auto& [text, number] : cases)
        EXPECT_DOUBLE_EQ(db::LeadingNumber(QString::fromUtf8(text)), number) << text;
    // Starts as true, so the check shows that the call wrote to it. The flag is what tells "no
    // number" from a real 0.
    bool ok = true;
    db::LeadingNumber(u"x1", &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(db::Value(QStringLiteral(" 38.4")).toDouble(), 38.4);
    EXPECT_EQ(db::Value().toText(), QString());
    EXPECT_EQ(db::Value(2.6).toInt(), 3);
}

// Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. Converting a double outside the
// integer's range is undefined in C++, so such values have to be caught before the cast: they stop
// at the nearest limit, and a value that is not a number becomes 0.
TEST(ValueTest, RealsReadAsIntegersRoundAndStayInsideTheRange)
{
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    constexpr qint64 kMin = std::numeric_limits<qint64>::min();
    const std::pair<db::Value, qint64> cases[] = {
        {2.5, 3},
        {-2.5, -3},
        {-2.6, -3},
        {1e18, 1000000000000000000},
        {1e300, kMax},
        {-1e300, kMin},
        {std::numeric_limits<double>::infinity(), kMax},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {QStringLiteral("1e300"), kMax},
        {QStringLiteral("-9.3e18"), kMin},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(value.toInt(), expected) << value.toText().toStdString();
}

} // namespace
