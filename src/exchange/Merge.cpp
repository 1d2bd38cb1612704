// The merge's loop and its writes.
#include "exchange/Merge.h"

#include "db/Engine.h"

#include <QElapsedTimer>
#include <optional>

namespace exchange {

namespace {

// No text or blob of a source may be longer: the engine refuses it before it is read into
// memory, and the merge reports it as bad data.
constexpr int kMaxSourceValueBytes = 1 << 20;

// No statement of a source may take more of the engine's steps: 250 times what a stored query
// takes on a collection of 100,000 drinks, four times a drink's lookup among a million drinks
// without indexes; a query that never ends reaches it in a few seconds.
constexpr qint64 kMaxSourceStatementWork = 100'000'000;

// At most this long the merged drinks wait for their commit.
constexpr qint64 kBatchMs = 200;

// Moves to the next source drink and merges it; false after the last one.
bool MergeNextDrink(DrinkSource& drinks, DrinkMerger& merger, MergeCounts& counts)
{
    if (!drinks.Next())
        return false;
    if (merger.HasDrinkNamed(drinks.Name())) {
        ++counts.duplicates;
    } else if (const std::optional<SourceDrink> drink = drinks.Drink()) {
        merger.StoreDrink(*drink);
        ++counts.added;
    }
    counts.createdIngredient = merger.CreatedIngredient();
    return true;
}

QString CommitFailureText(const MergeCounts& stored, const QString& description)
{
    return QStringLiteral("Your drink database could not store the last drinks of this merge, "
                          "and none of them was kept: %1\n\nDrinks of this merge stored before "
                          "it:")
               .arg(description) +
           db::SignedNumberText(stored.added);
}

} // namespace

MergeFailedPartway::MergeFailedPartway(const QString& text, const MergeCounts& storedCounts)
    : MergeFailed(text), stored(storedCounts)
{
}

QString OpenFailureText(const QString& source)
{
    return QStringLiteral("The source database '") + source +
           QStringLiteral("' either does not exist or is not a valid Tapster database.");
}

QString MergeResultText(const MergeCounts& counts)
{
    if (counts.added == 0)
        return QStringLiteral("There were no new drinks added to the database.");
    return QStringLiteral("There were ") + db::SignedNumberText(counts.added) +
           QStringLiteral(" new drinks added to the database.");
}

DrinkMerger::DrinkMerger(db::Database& target) : m_target(target)
{
    // Drinks is opened twice: this row set only seeks by name, and m_drinks only adds rows, so
    // neither disturbs the other's index or position.
    m_drinksByName = target.OpenRecordset(QStringLiteral("Drinks"), db::dbOpenTable);
    m_drinksByName->Index(QStringLiteral("Name"));
    m_drinks = target.OpenRecordset(QStringLiteral("Drinks"), db::dbOpenTable);
    m_drinks->Index(QStringLiteral("PrimaryKey"));
    m_drinkRel = target.OpenRecordset(QStringLiteral("DrinkRel"), db::dbOpenTable);
    m_drinkRel->Index(QStringLiteral("DrinkID"));
    m_ingredients = target.OpenRecordset(QStringLiteral("Ingredients"), db::dbOpenTable);
    m_ingredients->Index(QStringLiteral("Ingredient"));
    m_maxDrinkId = target.OpenQueryDef(QStringLiteral("GetMaxDrinkID"));
    m_maxIngId = target.OpenQueryDef(QStringLiteral("GetMaxIngID"));
}

DrinkMerger::~DrinkMerger() = default;

bool DrinkMerger::HasDrinkNamed(const QString& name)
{
    m_drinksByName->Seek(QStringLiteral("="), name);
    return !m_drinksByName->NoMatch();
}

qint64 DrinkMerger::NextId(db::QueryDef& maxQuery)
{
    // An empty table gives a Null MaxID, so its first row gets ID 1, as in the drink editor.
    auto rows = maxQuery.OpenRecordset(db::dbOpenSnapshot);
    // A result without rows counts like a Null. A MaxID of 41 gives 42; unused numbers below the
    // largest are not filled.
    const db::Value max = rows->Eof() ? db::Value() : rows->Fields(QStringLiteral("MaxID"));
    return (max.isNull() ? 0 : max.toInt()) + 1;
}

void DrinkMerger::StoreDrink(const SourceDrink& drink)
{
    const bool createdBefore = m_createdIngredient;
    try {
        db::Transaction transaction(m_target);
        const qint64 id = NextId(*m_maxDrinkId);
        InsertDrinkRecord(id, drink.name, drink.description, drink.glass);
        for (const SourceLine& line : drink.lines)
            AddIngredient(id, line.seq, line.ingredient, line.amount, line.measure);
        // An exception before this line destroys the transaction uncommitted, which drops the
        // drink together with its lines and new ingredients.
        transaction.Commit();
    } catch (const db::EngineError& error) {
        m_createdIngredient = createdBefore;
        throw MergeFailed(QStringLiteral("The drink '%1' could not be added to your drink "
                                         "database, and nothing of it was stored. %2")
                              .arg(ShownName(drink.name), error.Description()));
    }
}

void DrinkMerger::InsertDrinkRecord(qint64 lID, const QString& sName, const QString& sDesc,
                                    qint16 nGlass)
{
    m_drinks->AddNew();
    m_drinks->SetField(QStringLiteral("ID"), lID);
    m_drinks->SetField(QStringLiteral("Name"), sName);
    m_drinks->SetField(QStringLiteral("Description"), sDesc);
    m_drinks->SetField(QStringLiteral("GlassType"), static_cast<int>(nGlass));
    m_drinks->Update();
}

void DrinkMerger::AddIngredient(qint64 DrinkID, int seq, const QString& Ing, const QString& amount,
                                double measure)
{
    m_ingredients->Seek(QStringLiteral("="), Ing);
    qint64 ingredientId;
    if (!m_ingredients->NoMatch()) {
        ingredientId = m_ingredients->Fields(QStringLiteral("ID")).toInt();
    } else {
        // Read after earlier new ingredients were stored, so two in one drink get different IDs,
        // such as 58 and then 59.
        ingredientId = NextId(*m_maxIngId);
        m_ingredients->AddNew();
        m_ingredients->SetField(QStringLiteral("ID"), ingredientId);
        m_ingredients->SetField(QStringLiteral("Ingredient"), Ing);
        m_ingredients->Update();
        // Set only once Update has succeeded. The ingredient is stored before the DrinkRel row
        // that refers to its ID.
        m_createdIngredient = true;
    }
    m_drinkRel->AddNew();
    m_drinkRel->SetField(QStringLiteral("DrinkID"), DrinkID);
    m_drinkRel->SetField(QStringLiteral("IngID"), ingredientId);
    m_drinkRel->SetField(QStringLiteral("seq"), seq);
    m_drinkRel->SetField(QStringLiteral("amount"), amount);
    m_drinkRel->SetField(QStringLiteral("measure"), measure);
    m_drinkRel->Update();
}

MergeCounts MergeDrinks(db::Database& target, const QString& sourcePath,
                        const MergeProgress& progress, const std::function<bool()>& keepReading)
{
    std::unique_ptr<db::Database> source;
    std::unique_ptr<DrinkSource> drinks;
    try {
        source = db::OpenDatabase(sourcePath, true);
        source->Guard(kMaxSourceValueBytes, kMaxSourceStatementWork, keepReading);
        drinks = OpenDrinkSource(*source);
    } catch (const db::EngineError& error) {
        if (error.Number() == db::kErrCancelled)
            return {};
        throw MergeFailed(OpenFailureText(sourcePath));
    }
    DrinkMerger merger(target);
    MergeCounts counts;
    // What the file holds of this merge: the counts at the last commit.
    MergeCounts stored;
    // A commit flushes the disk, so the drinks are committed in batches rather than one by
    // one; each drink still has a savepoint of its own, so a failure drops only that drink,
    // and the drinks stored before it are committed.
    auto batch = std::make_unique<db::Transaction>(target);
    const auto commit = [&] {
        try {
            batch->Commit();
        } catch (const db::EngineError& error) {
            throw MergeFailedPartway(CommitFailureText(stored, error.Description()), stored);
        }
        stored = counts;
    };
    QElapsedTimer sinceCommit;
    sinceCommit.start();
    std::optional<QString> failure;
    for (;;) {
        try {
            if (!MergeNextDrink(*drinks, merger, counts))
                break;
        } catch (const MergeFailed& error) {
            failure = error.Text();
            break;
        } catch (const db::EngineError& error) {
            // Stopped inside a source query: as between two drinks.
            if (error.Number() != db::kErrCancelled)
                failure = error.Description();
            break;
        }
        if (sinceCommit.elapsed() >= kBatchMs) {
            commit();
            batch = std::make_unique<db::Transaction>(target);
            sinceCommit.restart();
        }
        if (!progress(counts))
            break;
    }
    commit();
    if (failure)
        throw MergeFailedPartway(*failure, stored);
    return counts;
}

} // namespace exchange
