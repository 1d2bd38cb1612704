// The drink listing.
#include "exchange/TextExport.h"

#include "db/Engine.h"
#include "db/GlassTypes.h"
#include "exchange/OutputFile.h"

namespace exchange {

namespace {

// Walks the recordset of names and runs one parameter query again for each, turning its rows into
// a record of the listing. WriteDrink takes the drink's own fields from the first row, then moves
// that same recordset to its end for the ingredient lines. The commit comes after the loop, so a
// stop or a throw on the way leaves the target as it was.
void WriteDrink(OutputFile& file, db::Recordset& lines)
{
    const QString name = lines.Fields(QStringLiteral("Name")).toText();
    const db::Value description = lines.Fields(QStringLiteral("Description"));
    const db::Value glass = lines.Fields(QStringLiteral("GlassType"));
    if (glass.isNull())
        throw ExportError(
            QStringLiteral("Invalid use of Null: the drink '%1' has no glass type.").arg(name));
    file.WriteLine(name);
    file.WriteLine(description.isNull() ? QStringLiteral("Null") : description.toText());
    file.WriteLine(db::GlassTypeName(static_cast<qint16>(glass.toInt())));
    for (; !lines.Eof(); lines.MoveNext())
        file.WriteLine(lines.Fields(QStringLiteral("amount")).toText() + u' ' +
                       lines.Fields(QStringLiteral("Ingredient")).toText());
    file.WriteLine(QString());
}

} // namespace

QString ListingStatus(const QString& drinkName)
{
    return QStringLiteral("Exporting Drink '") + drinkName + QStringLiteral("'.");
}

bool ExportText(db::Database& database, const QString& path, const ExportProgress& progress)
{
    // Opened outside the try, so a failure here still leaves as db::EngineError.
    auto drinks = database.OpenRecordset(QStringLiteral("ShowAllName"), db::dbOpenDynaset);
    try {
        OutputFile file(path);
        if (!drinks->Eof()) {
            auto lookup = database.OpenQueryDef(QStringLiteral("DrinkLookup"));
            for (; !drinks->Eof(); drinks->MoveNext()) {
                const QString name = drinks->Fields(QStringLiteral("Name")).toText();
                // Returning destroys the uncommitted OutputFile, and its QSaveFile discards the
                // temporary.
                if (!progress(ListingStatus(name)))
                    return false;
                lookup->Parameters(QStringLiteral("DrinkName")) = name;
                auto lines = lookup->OpenRecordset(db::dbOpenDynaset);
                // A name without rows gets no record, so WriteDrink can read the first row
                // untested.
                if (!lines->Eof())
                    WriteDrink(file, *lines);
            }
        }
        file.Commit();
    } catch (const db::EngineError& error) {
        throw ExportError(error.Description());
    }
    return true;
}

} // namespace exchange
