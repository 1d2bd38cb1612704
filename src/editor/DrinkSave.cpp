// The drink editor's reads and writes.
#include "editor/DrinkSave.h"

#include "db/Engine.h"
#include "editor/DeleteDrink.h"

#include <QLocale>

namespace editor {

namespace {

// Reads a stored drink into editor rows, checks an entered drink and writes it back through the
// database's named queries and tables. SaveDrink repeats none of the checks in DrinkProblem, so a
// caller must run those first. In edit mode both find the edited drink by origName through
// GetDrinkID and take its first match, so they mean the same record. An edit replaces the drink
// instead of updating it: the old one is deleted and a new one written with its lines, all inside
// one transaction.
const QString kEllipsis = QStringLiteral("...");

// One more than the MaxID the query reports, so 41 gives 42. Nothing is reserved: the row must be
// written before the same query is asked again, or two rows would get one ID.
qint64 NextId(db::Database& database, const QString& maxQuery)
{
    // An empty table gives a Null MaxID, so its first row gets ID 1.
    auto rows = database.OpenRecordset(maxQuery, db::dbOpenSnapshot);
    const db::Value max = rows->Eof() ? db::Value() : rows->Fields(QStringLiteral("MaxID"));
    return (max.isNull() ? 0 : max.toInt()) + 1;
}

// The result may hold several rows. NameOfAnotherDrink walks through them, whereas
// DeleteDrinkByName takes only the first.
std::unique_ptr<db::Recordset> DrinksNamed(db::Database& database, const QString& name)
{
    auto query = database.OpenQueryDef(QStringLiteral("GetDrinkID"));
    query->Parameters(QStringLiteral("sName")) = name;
    return query->OpenRecordset(db::dbOpenSnapshot);
}

bool HasLookupRows(db::Database& database, const QString& name)
{
    auto lookup = database.OpenQueryDef(QStringLiteral("DrinkLookup"));
    lookup->Parameters(QStringLiteral("DrinkName")) = name;
    return lookup->OpenRecordset(db::dbOpenSnapshot)->RecordCount() > 0;
}

// True when a rename gives the drink stored under origName a name that finds another stored
// drink; the names compare as the stored queries compare them, so twins that differ in letter
// case count too. A name left exactly as it was renames nothing.
bool NameOfAnotherDrink(db::Database& database, const QString& name, const QString& origName)
{
    if (name == origName)
        return false;
    // Only the first match counts as the edited drink, because that is the one SaveDrink will
    // delete.
    auto edited = DrinksNamed(database, origName);
    const bool editedStored = !edited->Eof();
    const qint64 editedId = editedStored ? edited->Fields(QStringLiteral("ID")).toInt() : 0;
    // If the edited drink has ID 7, changing "gin fizz" to "Gin Fizz" may find only ID 7 and
    // passes, while a further match with ID 9 makes the name taken. When nothing is stored under
    // origName, the first namesake is enough.
    for (auto namesakes = DrinksNamed(database, name); !namesakes->Eof(); namesakes->MoveNext()) {
        if (!editedStored || namesakes->Fields(QStringLiteral("ID")).toInt() != editedId)
            return true;
    }
    return false;
}

} // namespace

LineTooLong::LineTooLong(const QString& amountText)
    : std::runtime_error("ingredient line too long"), amount(amountText)
{
}

std::vector<IngRow> LoadDrinkLines(db::Database& database, const QString& drinkName)
{
    auto lookup = database.OpenQueryDef(QStringLiteral("DrinkLookup"));
    lookup->Parameters(QStringLiteral("DrinkName")) = drinkName;
    std::vector<IngRow> rows;
    for (auto lines = lookup->OpenRecordset(db::dbOpenSnapshot); !lines->Eof(); lines->MoveNext()) {
        IngRow row;
        row.amount = lines->Fields(QStringLiteral("amount")).toText();
        row.name = lines->Fields(QStringLiteral("Ingredient")).toText();
        // The shortest digits that read back as the same double, so loading and saving a drink
        // again does not shift its measure; 0.1 stays "0.1".
        row.measure = QString::number(lines->Fields(QStringLiteral("measure")).toDouble(), 'g',
                                      QLocale::FloatingPointShortest);
        row.ingredientId = lines->Fields(QStringLiteral("ID")).toInt();
        row.display = row.amount + u' ' + row.name;
        // A display of 120 characters keeps its first 97 and gets the three dots, which makes
        // exactly 100.
        if (row.display.size() > kIngRowDisplayWidth)
            row.display = row.display.left(kIngRowDisplayWidth - kEllipsis.size()) + kEllipsis;
        // The display has been cut to its width by now and cannot be the cause, so the exception
        // carries the amount text.
        if (!IngRowFits(row))
            throw LineTooLong(row.amount);
        rows.push_back(row);
    }
    return rows;
}

int GlassNumber(const QString& glassNumText)
{
    // Rounds to the nearest whole number, so "23.6" counts as glass 24. Text without a number
    // gives 0, which DrinkProblem refuses as no glass chosen.
    return qRound(db::LeadingNumber(glassNumText));
}

QString DrinkProblem(db::Database& database, const QString& name, int lineCount,
                     const QString& glassNumText, bool editMode, const QString& origName)
{
    if (name.isEmpty())
        return QStringLiteral("You must enter a drink name.");
    // An edited drink finds itself under its own name and must be left out of the comparison; a
    // new drink has no stored record, so one lookup row is enough to refuse the name.
    const bool taken =
        editMode ? NameOfAnotherDrink(database, name, origName) : HasLookupRows(database, name);
    if (taken)
        return QStringLiteral("A drink with the name '%1' already exists in the drink list.  "
                              "Please use a different name.")
            .arg(name);
    if (lineCount == 0)
        return QStringLiteral("You must enter at least one ingredient for you drink.");
    const int glass = GlassNumber(glassNumText);
    if (glass < 1 || glass > 24)
        return QStringLiteral("Please select a glass type.");
    return QString();
}

SavedDrink SaveDrink(db::Database& database, const DrinkInput& drink, bool editMode,
                     const QString& origName)
{
    // Opened before the deletion, so that a failure in a later insert brings the old drink back
    // too.
    db::Transaction transaction(database);
    // The edited drink goes as Edit > Delete takes a drink away; nested, it is undone with
    // the rest of the save.
    if (editMode)
        DeleteDrinkByName(database, origName);

    SavedDrink saved;
    // Read after the deletion, so a freed highest ID is given out again: editing drink 42, the
    // highest, stores it as 42 once more. Editing a lower one gives it a new ID, which the caller
    // learns from the result.
    saved.drinkId = NextId(database, QStringLiteral("GetMaxDrinkID"));
    auto drinks = database.OpenRecordset(QStringLiteral("Drinks"), db::dbOpenTable);
    drinks->Index(QStringLiteral("PrimaryKey"));
    drinks->AddNew();
    drinks->SetField(QStringLiteral("ID"), saved.drinkId);
    drinks->SetField(QStringLiteral("Name"), drink.name);
    drinks->SetField(QStringLiteral("Description"), drink.description);
    drinks->SetField(QStringLiteral("GlassType"), drink.glass);
    drinks->Update();
    drinks->Close();

    // Queried once and then counted up here: with 80 as the highest stored ID, two new ingredients
    // get 81 and 82.
    qint64 nextIngredientId = NextId(database, QStringLiteral("GetMaxIngID"));
    auto ingredients = database.OpenRecordset(QStringLiteral("Ingredients"), db::dbOpenTable);
    ingredients->Index(QStringLiteral("PrimaryKey"));
    auto lines = database.OpenRecordset(QStringLiteral("DrinkRel"), db::dbOpenTable);
    lines->Index(QStringLiteral("DrinkID"));
    int seq = 0;
    for (const IngLine& line : drink.lines) {
        qint64 ingredientId = line.ingredientId;
        // Every line that carries no ID makes an ingredient of its own, even under a name
        // that is already stored: the user typed it as new.
        if (ingredientId == 0) {
            ingredientId = nextIngredientId++;
            ingredients->AddNew();
            ingredients->SetField(QStringLiteral("ID"), ingredientId);
            ingredients->SetField(QStringLiteral("Ingredient"), line.name.trimmed());
            ingredients->Update();
            saved.createdIngredient = true;
        }
        lines->AddNew();
        lines->SetField(QStringLiteral("DrinkID"), saved.drinkId);
        lines->SetField(QStringLiteral("IngID"), ingredientId);
        // Numbers the lines from 1 in the order of drink.lines, which keeps the recipe order in
        // the table.
        lines->SetField(QStringLiteral("seq"), ++seq);
        lines->SetField(QStringLiteral("amount"), line.amount.trimmed());
        lines->SetField(QStringLiteral("measure"), line.measure);
        lines->Update();
    }
    lines->Close();
    ingredients->Close();
    transaction.Commit();
    return saved;
}

} // namespace editor
