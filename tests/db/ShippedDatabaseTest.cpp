// The shipped "DRINKS96.MDB" itself: a sound file with the starter collection and its queries.
#include "Fixture.h"

#include "DatabaseBuilder.h"
#include "db/IngredientUnits.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace testing_support;

namespace {

class ShippedDatabase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder.copyShippedDatabase();
        database = folder.open();
    }
    qint64 Count(const QString& sql)
    {
        return database->OpenRecordset(sql)->Fields(QStringLiteral("n")).toInt();
    }
    ProgramFolder folder;
    std::unique_ptr<db::Database> database;
};

TEST_F(ShippedDatabase, IsSoundAndHoldsTheQueries)
{
    EXPECT_EQ(Column(*database, QStringLiteral("PRAGMA integrity_check"),
                     QStringLiteral("integrity_check")),
              QStringList({"ok"}));
    EXPECT_EQ(database->Version(), QStringLiteral("3.0"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) AS n FROM StoredQueries")), 27);
    auto names = database->OpenRecordset(QStringLiteral("SELECT Name FROM StoredQueries"));
    for (; !names->Eof(); names->MoveNext())
        EXPECT_NO_THROW(database->OpenQueryDef(names->Fields(QStringLiteral("Name")).toText()));
}

TEST_F(ShippedDatabase, HoldsTheStarterCollection)
{
    EXPECT_GE(Count(QStringLiteral("SELECT COUNT(*) AS n FROM Drinks")), 200);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) AS n FROM Drinks d WHERE NOT EXISTS "
                                   "(SELECT 1 FROM DrinkRel r WHERE r.DrinkID = d.ID)")),
              0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) AS n FROM Drinks WHERE GlassType NOT "
                                   "BETWEEN 1 AND 24 OR Name IS NULL OR Description IS NULL")),
              0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(DISTINCT GlassType) AS n FROM Drinks")), 24);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) AS n FROM (SELECT 1 FROM Drinks GROUP BY "
                                   "lower(trim(Name)) HAVING COUNT(*) > 1)")),
              0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) AS n FROM DrinkRel r WHERE NOT EXISTS "
                                   "(SELECT 1 FROM Ingredients i WHERE i.ID = r.IngID)")),
              0);
}

TEST_F(ShippedDatabase, IngredientNamesAreDistinctBeyondCaseAndBlanks)
{
    QSet<QString> seen;
    auto rows = database->OpenRecordset(QStringLiteral("GetIngList"));
    for (; !rows->Eof(); rows->MoveNext()) {
        const QString name = rows->Fields(QStringLiteral("Ingredient")).toText();
        EXPECT_EQ(name, name.trimmed());
        QString key = name.toCaseFolded();
        key.remove(u' ');
        EXPECT_FALSE(seen.contains(key)) << name.toStdString();
        seen.insert(key);
    }
}

TEST_F(ShippedDatabase, EveryMeasureIsItsAmountInOunces)
{
    QSet<QString> words;
    auto rows = database->OpenRecordset(QStringLiteral("SELECT amount, measure FROM DrinkRel"));
    for (; !rows->Eof(); rows->MoveNext()) {
        const QString amount = rows->Fields(QStringLiteral("amount")).toText();
        const double measure = rows->Fields(QStringLiteral("measure")).toDouble();
        const QString word = amount.section(u' ', 1);
        const editor::IngredientUnit* unit = editor::FindUnitByWord(word);
        ASSERT_NE(unit, nullptr) << amount.toStdString();
        words.insert(QString::fromLatin1(unit->option));
        const double number = db::LeadingNumber(amount);
        EXPECT_EQ(editor::UnitWord(*unit, number), word) << amount.toStdString();
        EXPECT_NEAR(measure, number * unit->ounces, 1e-5) << amount.toStdString();
    }
    EXPECT_EQ(words.size(), static_cast<qsizetype>(editor::IngredientUnits().size()));
}

} // namespace
