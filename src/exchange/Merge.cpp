// The merge's loop and its writes.
#include "exchange/Merge.h"

#include "db/Engine.h"

#include <QElapsedTimer>
#include <sqlite3.h>

namespace exchange {

namespace {

// No text or blob of a source may be longer: the engine refuses it before it is read into
// memory, and the merge reports it as bad data.
constexpr int kMaxSourceValueBytes = 1 << 20;

// At most this long the merged drinks wait for their commit.
constexpr qint64 kBatchMs = 200;

// Copies the drinks of a source database into the target. MergeDrinks opens the source, has a
// DrinkSource step through its drinks, and asks a DrinkMerger whether each name is already stored;
// if not, StoreDrink writes the drink, its lines and any missing ingredients. Each drink has its
// own transaction inside a larger batch, which is committed from time to time and on every way out
// of the loop.
std::unique_ptr<db::Database> OpenSource(const QString& path)
{
    auto source = db::OpenDatabase(path, true);
    // The limit belongs to this connection alone, so the user's own database is not restricted by
    // it.
    sqlite3_limit(source->Handle(), SQLITE_LIMIT_LENGTH, kMaxSourceValueBytes);
    return source;
}

} // namespace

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
                        const MergeProgress& progress)
{
    // Declared before drinks and so destroyed after it: the reader keeps a reference to this
    // database.
    std::unique_ptr<db::Database> source;
    std::unique_ptr<DrinkSource> drinks;
    try {
        // Opening comes before the merger and the first transaction, so a source that fails here
        // leaves the target untouched.
        source = OpenSource(sourcePath);
        drinks = OpenDrinkSource(*source);
    } catch (const db::EngineError&) {
        throw MergeFailed(OpenFailureText(sourcePath));
    }
    DrinkMerger merger(target);
    MergeCounts counts;
    // A commit flushes the disk, so the drinks are committed in batches rather than one by
    // one; each drink still has a savepoint of its own, so a failure drops only that drink,
    // and the drinks stored before it are committed.
    auto batch = std::make_unique<db::Transaction>(target);
    QElapsedTimer sinceCommit;
    sinceCommit.start();
    try {
        while (drinks->Next()) {
            // Name() must come before Drink(), which uses the name it stored. The details of a
            // duplicate are never read, so bad data in them does not end the merge.
            if (merger.HasDrinkNamed(drinks->Name())) {
                ++counts.duplicates;
            } else if (const std::optional<SourceDrink> drink = drinks->Drink()) {
                merger.StoreDrink(*drink);
                ++counts.added;
            }
            counts.createdIngredient = merger.CreatedIngredient();
            if (sinceCommit.elapsed() >= kBatchMs) {
                // Must come before the next line, which creates the new transaction while the old
                // object still exists; uncommitted, the old one would enclose it.
                batch->Commit();
                batch = std::make_unique<db::Transaction>(target);
                sinceCommit.restart();
            }
            // A stop leaves the loop for the final Commit, so the drinks merged so far are kept.
            if (!progress(counts))
                break;
        }
    } catch (...) {
        // Reached for bad source data as well as for a failed write; the batch holds only complete
        // drinks at this point.
        batch->Commit();
        throw;
    }
    batch->Commit();
    return counts;
}

} // namespace exchange
