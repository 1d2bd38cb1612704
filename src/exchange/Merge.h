// The merge of a source drink database into the user's: each source drink whose name the
// user's database lacks is stored with its lines, creating the ingredients it lacks; a name
// already there is a duplicate and left alone.
#pragma once

#include "exchange/MergeSource.h"

#include <QString>
#include <functional>
#include <memory>

namespace db {
class Database;
class QueryDef;
class Recordset;
} // namespace db

namespace exchange {

struct MergeCounts
{
    int added = 0;
    int duplicates = 0;
    bool createdIngredient = false;
};

// Told the counts after each source drink; returning false ends the merge after that drink.
using MergeProgress = std::function<bool(const MergeCounts&)>;

// A merge that failed after it began: its message, and the counts of the drinks of it that
// the user's file holds.
class MergeFailedPartway : public MergeFailed
{
public:
    MergeFailedPartway(const QString& text, const MergeCounts& storedCounts);
    MergeCounts stored;
};

QString OpenFailureText(const QString& source);
// The end message; a merge that added nothing says so.
QString MergeResultText(const MergeCounts& counts);

// The writes of a merge into the user's database. Its row sets and queries are opened once;
// the new IDs are still read afresh for each new row.
class DrinkMerger
{
public:
    explicit DrinkMerger(db::Database& target);
    ~DrinkMerger();

    // Whether a drink of that name is stored, as the index Name compares names.
    bool HasDrinkNamed(const QString& name);
    // Stores the drink, its lines and the ingredients it lacks in one transaction under the
    // largest drink ID plus one: all of it, or on a failure nothing (MergeFailed).
    void StoreDrink(const SourceDrink& drink);
    bool CreatedIngredient() const { return m_createdIngredient; }

    void InsertDrinkRecord(qint64 lID, const QString& sName, const QString& sDesc, qint16 nGlass);
    // One line of a drink; an ingredient that is not stored yet is created.
    void AddIngredient(qint64 DrinkID, int seq, const QString& Ing, const QString& amount,
                       double measure);

private:
    static qint64 NextId(db::QueryDef& maxQuery);

    db::Database& m_target;
    std::unique_ptr<db::Recordset> m_drinksByName;
    std::unique_ptr<db::Recordset> m_drinks;
    std::unique_ptr<db::Recordset> m_drinkRel;
    std::unique_ptr<db::Recordset> m_ingredients;
    std::unique_ptr<db::QueryDef> m_maxDrinkId;
    std::unique_ptr<db::QueryDef> m_maxIngId;
    bool m_createdIngredient = false;
};

// Opens the source read-only and merges its drinks into target; the counts it returns are of
// drinks in the file. A source that cannot be opened throws MergeFailed with OpenFailureText and
// writes nothing; a later failure throws MergeFailedPartway and keeps every drink stored before
// it. keepReading is asked every few microseconds while one source query runs; false ends the
// merge as progress's false does, without the unfinished drink. The source is never written.
MergeCounts MergeDrinks(db::Database& target, const QString& sourcePath,
                        const MergeProgress& progress,
                        const std::function<bool()>& keepReading = {});

} // namespace exchange
