// The database builder: runs schema.sql, stores each query of queries.sql after checking that
// it prepares, and loads the drinks inside one transaction.
#include "DatabaseBuilder.h"

#include "db/IngredientUnits.h"
#include "db/Value.h"
#include "db/Wildcard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <sqlite3.h>

namespace makedb {

namespace {

// Builds an SQLite file in two committed steps. CreateEmptyDatabase runs the schema and stores the
// named queries; BuildDatabase calls it on a side file, opens that file again, has InsertDrinks
// fill it inside a second transaction and then moves it to the target path. Drinks read from text
// pass through ParseDrinks, which checks amounts with MeasureOfAmount, the same function that
// later gives InsertDrinks the stored measure. Both functions that write a file close the handle
// and delete the unfinished file before they pass an exception on.
QString ReadText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw BuildError("cannot read " + path.toStdString());
    return QString::fromUtf8(file.readAll());
}

void Check(sqlite3* handle, int rc, const char* what)
{
    // DONE and ROW are the normal results of a step, so one check serves both preparing and
    // stepping.
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw BuildError(std::string(what) + ": " + sqlite3_errmsg(handle));
}

void Exec(sqlite3* handle, const QString& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(handle, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        // Copied first, because sqlite3_free releases the buffer that error points to.
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw BuildError("SQL failed: " + message);
    }
}

struct Statement
{
    Statement(sqlite3* handle, const char* sql) : db(handle)
    {
        // If this throws, the destructor does not run, but nothing leaks: a failed prepare leaves
        // stmt null.
        Check(handle, sqlite3_prepare_v2(handle, sql, -1, &stmt, nullptr), sql);
    }
    ~Statement() { sqlite3_finalize(stmt); }
    void Text(int i, const QString& value)
    {
        const QByteArray utf8 = value.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is gone
        // before the statement runs.
        sqlite3_bind_text(stmt, i, utf8.constData(), utf8.size(), SQLITE_TRANSIENT);
    }
    void Run()
    {
        Check(db, sqlite3_step(stmt), sqlite3_sql(stmt));
        // Readies the statement for new values. Bindings survive a reset, so a caller must bind
        // each parameter again or the previous row's value is stored.
        sqlite3_reset(stmt);
    }
    sqlite3* db;
    sqlite3_stmt* stmt = nullptr;
};

qint64 MaxId(sqlite3* handle, const char* table)
{
    // An empty table has a NULL maximum; COALESCE makes it 0, so the first ID given out is 1.
    Statement max(handle, (std::string("SELECT COALESCE(MAX(ID), 0) FROM ") + table).c_str());
    sqlite3_step(max.stmt);
    return sqlite3_column_int64(max.stmt, 0);
}

} // namespace

// Works line by line: Glass, Line and Recipe apply to the drink added last. A repeated Glass or
// Recipe replaces the earlier value, while Line entries add up in order.
std::vector<DrinkData> ParseDrinks(const QString& text)
{
    std::vector<DrinkData> drinks;
    const QStringList lines = text.split(u'\n');
    auto fail = [](int number, const QString& why) {
        throw BuildError(QStringLiteral("drinks line %1: %2").arg(number).arg(why).toStdString());
    };
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        const int number = i + 1;
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // Only the first colon separates, so a recipe may contain others.
        const qsizetype colon = line.indexOf(u':');
        if (colon < 0)
            fail(number, QStringLiteral("expected 'Key: value'"));
        const QString key = line.left(colon);
        const QString value = line.mid(colon + 1).trimmed();
        if (key == QLatin1String("Drink")) {
            if (value.isEmpty())
                fail(number, QStringLiteral("empty drink name"));
            drinks.push_back(DrinkData{value, 0, {}, {}});
            continue;
        }
        if (drinks.empty())
            fail(number, QStringLiteral("'%1' before the first Drink:").arg(key));
        // fail throws, so this is reached only with at least one drink in the list.
        DrinkData& drink = drinks.back();
        if (key == QLatin1String("Glass")) {
            bool ok = false;
            drink.glass = value.toInt(&ok);
            if (!ok)
                fail(number, QStringLiteral("glass is no number"));
        } else if (key == QLatin1String("Line")) {
            const qsizetype bar = value.indexOf(u'|');
            if (bar < 0)
                fail(number, QStringLiteral("expected 'amount | ingredient'"));
            // "1.5 Ounces | Gin" gives the amount "1.5 Ounces" and the ingredient "Gin". A second
            // bar would stay in the ingredient.
            DrinkLine drinkLine{value.left(bar).trimmed(), value.mid(bar + 1).trimmed()};
            if (drinkLine.ingredient.isEmpty())
                fail(number, QStringLiteral("empty ingredient"));
            try {
                // Called for its check alone. The error is raised again with the line number,
                // which MeasureOfAmount cannot know.
                MeasureOfAmount(drinkLine.amount);
            } catch (const BuildError& error) {
                fail(number, QString::fromStdString(error.what()));
            }
            drink.lines.push_back(drinkLine);
        } else if (key == QLatin1String("Recipe")) {
            drink.recipe = value;
        } else {
            fail(number, QStringLiteral("unknown key '%1'").arg(key));
        }
    }
    return drinks;
}

// Splits at the first blank, so "1.5 Ounces" gives the number 1.5 and the word "Ounces", then
// checks number, word and singular or plural form in turn. The result is the text from MeasureText
// read back as a number.
double MeasureOfAmount(const QString& amount)
{
    const qsizetype blank = amount.indexOf(u' ');
    bool ok = false;
    // Without a blank, or with one at the very start, ok stays false and the amount is refused
    // below.
    const double number = blank > 0 ? db::LeadingNumber(amount.left(blank), &ok) : 0.0;
    const QString numberText = amount.left(blank);
    // The whole part before the blank must be a plain decimal: "1.5", "2." and ".5" match, "1/2"
    // and "1e3" do not.
    static const QRegularExpression plain(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    if (!ok || !plain.match(numberText).hasMatch())
        throw BuildError("amount '" + amount.toStdString() + "' does not start with a number");
    const editor::IngredientUnit* unit = editor::FindUnitByWord(amount.mid(blank + 1));
    if (!unit)
        throw BuildError("amount '" + amount.toStdString() + "' has no known unit word");
    if (editor::UnitWord(*unit, number) != amount.mid(blank + 1))
        throw BuildError("amount '" + amount.toStdString() + "' has the wrong singular/plural");
    const std::optional<QString> measure = editor::MeasureText(number, *unit);
    if (!measure)
        throw BuildError("amount '" + amount.toStdString() + "' is too large");
    return measure->toDouble();
}

void CreateEmptyDatabase(const QString& path, const QString& dataDir)
{
    if (QFileInfo::exists(path))
        throw BuildError("refusing to overwrite " + path.toStdString());
    // Both files are read before the database is created, so an unreadable one leaves no file
    // behind.
    const QString schema = ReadText(QDir(dataDir).filePath(QStringLiteral("schema.sql")));
    const QString queries = ReadText(QDir(dataDir).filePath(QStringLiteral("queries.sql")));

    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &handle,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        // SQLite can hand out a handle even when opening fails, and that handle must be closed
        // too.
        sqlite3_close_v2(handle);
        throw BuildError("cannot create " + path.toStdString());
    }
    // Must come before the queries are checked, since a query that calls an unregistered function
    // does not prepare.
    db::RegisterWildcardFunction(handle);
    try {
        Exec(handle, QStringLiteral("BEGIN"));
        Exec(handle, schema);
        // Can be prepared only after the schema has run, because the new file has no StoredQueries
        // table before that.
        Statement insert(handle, "INSERT INTO StoredQueries (Name, SQL) VALUES (?1, ?2)");
        // Multiline mode lets ^ and $ match at each line, so a header counts only when it stands
        // alone on its line.
        static const QRegularExpression header(QStringLiteral("^-- query: (\\w+)\\s*$"),
                                               QRegularExpression::MultilineOption);
        auto match = header.globalMatch(queries);
        std::vector<std::pair<QString, qsizetype>> starts;
        while (match.hasNext()) {
            const auto m = match.next();
            // Keeps the name and the offset just behind the header, where the query's SQL begins.
            starts.emplace_back(m.captured(1), m.capturedEnd());
        }
        for (size_t i = 0; i < starts.size(); ++i) {
            // A query ends where the next header begins. Only the end of that header is kept, so
            // its start is found by searching backwards from there; the last query runs to the end
            // of the text.
            const qsizetype end =
                i + 1 < starts.size()
                    ? queries.lastIndexOf(QStringLiteral("-- query:"), starts[i + 1].second - 1)
                    : queries.size();
            const QString sql = queries.mid(starts[i].second, end - starts[i].second).trimmed();
            sqlite3_stmt* probe = nullptr;
            const QByteArray utf8 = sql.toUtf8();
            const char* tail = nullptr;
            // The query is compiled but not run. That checks its syntax and that its tables and
            // columns exist in the schema created above.
            if (sqlite3_prepare_v2(handle, utf8.constData(), utf8.size(), &probe, &tail) !=
                SQLITE_OK) {
                const std::string message = sqlite3_errmsg(handle);
                sqlite3_finalize(probe);
                throw BuildError("query " + starts[i].first.toStdString() + ": " + message);
            }
            sqlite3_finalize(probe);
            // The program runs a stored query's first statement only: a second one (or a
            // mistyped header that merged two blocks) would be lost without a word.
            sqlite3_stmt* second = nullptr;
            // tail points just behind the first statement. Blanks and comments there compile to no
            // statement, so second stays null and they are accepted.
            sqlite3_prepare_v2(handle, tail, -1, &second, nullptr);
            const bool more = second != nullptr;
            sqlite3_finalize(second);
            if (more)
                throw BuildError("query " + starts[i].first.toStdString() +
                                 " holds more than one statement");
            insert.Text(1, starts[i].first);
            insert.Text(2, sql);
            insert.Run();
        }
        Exec(handle, QStringLiteral("COMMIT"));
    } catch (...) {
        // Closing drops the open transaction. The file can be removed because this call created
        // it: an existing one was refused at the start.
        sqlite3_close_v2(handle);
        QFile::remove(path);
        throw;
    }
    sqlite3_close_v2(handle);
}

// Opens no transaction, so the caller should: without one each insert commits by itself, and a
// failure midway leaves some of the drinks stored.
void InsertDrinks(sqlite3* handle, const std::vector<DrinkData>& drinks)
{
    Statement drinkInsert(handle, "INSERT INTO Drinks (ID, Name, Description, GlassType) "
                                  "VALUES (?1, ?2, ?3, ?4)");
    Statement ingredientInsert(handle, "INSERT INTO Ingredients (ID, Ingredient) VALUES (?1, ?2)");
    Statement lineInsert(handle, "INSERT INTO DrinkRel (DrinkID, IngID, seq, amount, measure) "
                                 "VALUES (?1, ?2, ?3, ?4, ?5)");
    // Keyed by the case-folded name, so "gin" and "Gin" share one row, spelled as it was first
    // stored.
    QHash<QString, qint64> ingredientIds;
    {
        Statement existing(handle, "SELECT ID, Ingredient FROM Ingredients");
        while (sqlite3_step(existing.stmt) == SQLITE_ROW) {
            const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(existing.stmt, 1));
            ingredientIds.insert(QString::fromUtf8(name).toCaseFolded(),
                                 sqlite3_column_int64(existing.stmt, 0));
        }
    }
    // Both maxima are read once and counted on from here: with 40 as the largest stored ID, the
    // new rows get 41, 42 and so on.
    qint64 nextDrink = MaxId(handle, "Drinks") + 1;
    qint64 nextIngredient = MaxId(handle, "Ingredients") + 1;
    for (const DrinkData& drink : drinks) {
        const qint64 drinkId = nextDrink++;
        sqlite3_bind_int64(drinkInsert.stmt, 1, drinkId);
        drinkInsert.Text(2, drink.name);
        drinkInsert.Text(3, drink.recipe);
        sqlite3_bind_int(drinkInsert.stmt, 4, drink.glass);
        drinkInsert.Run();
        // Starts again at 1 for each drink and keeps the order of its lines.
        int seq = 1;
        for (const DrinkLine& line : drink.lines) {
            const QString key = line.ingredient.toCaseFolded();
            auto found = ingredientIds.find(key);
            if (found == ingredientIds.end()) {
                // The new ingredient is stored before the DrinkRel row that refers to it, and
                // found then points to its ID just as for a known one.
                found = ingredientIds.insert(key, nextIngredient++);
                sqlite3_bind_int64(ingredientInsert.stmt, 1, found.value());
                ingredientInsert.Text(2, line.ingredient);
                ingredientInsert.Run();
            }
            sqlite3_bind_int64(lineInsert.stmt, 1, drinkId);
            sqlite3_bind_int64(lineInsert.stmt, 2, found.value());
            sqlite3_bind_int(lineInsert.stmt, 3, seq++);
            lineInsert.Text(4, line.amount);
            // Drinks that did not come from ParseDrinks are checked only here, so a bad amount can
            // still throw after rows have been written.
            sqlite3_bind_double(lineInsert.stmt, 5, MeasureOfAmount(line.amount));
            lineInsert.Run();
        }
    }
}

std::vector<DrinkData> ReadStarterDrinks(const QString& dataDir)
{
    return ParseDrinks(ReadText(QDir(dataDir).filePath(QStringLiteral("drinks.txt"))));
}

void BuildDatabase(const QString& path, const QString& dataDir)
{
    // The drinks are parsed before the other overload touches a file, so a mistake in the text
    // leaves an existing database as it was.
    BuildDatabase(path, dataDir, ReadStarterDrinks(dataDir));
}

void BuildDatabase(const QString& path, const QString& dataDir,
                   const std::vector<DrinkData>& drinks)
{
    // The side file lies in the target's own directory, so the final rename stays within one
    // directory.
    const QString partial = path + QStringLiteral(".partial");
    // A side file left by an interrupted run would make CreateEmptyDatabase refuse.
    QFile::remove(partial);
    CreateEmptyDatabase(partial, dataDir);
    sqlite3* handle = nullptr;
    sqlite3_open_v2(partial.toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE, nullptr);
    try {
        Exec(handle, QStringLiteral("BEGIN"));
        InsertDrinks(handle, drinks);
        Exec(handle, QStringLiteral("COMMIT"));
        // SQLite does not allow VACUUM inside a transaction, so it has to follow the COMMIT.
        Exec(handle, QStringLiteral("VACUUM"));
    } catch (...) {
        sqlite3_close_v2(handle);
        QFile::remove(partial);
        throw;
    }
    sqlite3_close_v2(handle);
    // QFile::rename does not overwrite, so the old database must go first. By now the new one is
    // filled and its handle closed.
    QFile::remove(path);
    if (!QFile::rename(partial, path))
        throw BuildError("cannot move the new database to " + path.toStdString());
}

} // namespace makedb
