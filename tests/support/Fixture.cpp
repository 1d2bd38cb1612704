// Test fixtures.
#include "Fixture.h"

#include <QFile>
#include <QScopeGuard>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace testing_support {

ProgramFolder::ProgramFolder()
{
    // QTemporaryDir reports a failure only through isValid, so it is checked before a test uses
    // the path.
    if (!m_dir.isValid())
        throw std::runtime_error("cannot make a temporary folder");
}

void ProgramFolder::createDatabase(const std::vector<makedb::DrinkData>& drinks)
{
    makedb::CreateEmptyDatabase(databasePath(), QStringLiteral(TAPSTER_DATA_DIR));
    if (drinks.empty())
        return;
    sqlite3* handle = nullptr;
    // Without the create flag a missing file is an error here, so a wrong path can't quietly yield
    // an empty database.
    const int rc = sqlite3_open_v2(databasePath().toUtf8().constData(), &handle,
                                   SQLITE_OPEN_READWRITE, nullptr);
    // Stands before the check of rc because SQLite usually hands out a handle even when opening
    // fails, and that one must be closed too. It also closes the handle if InsertDrinks throws.
    const auto close = qScopeGuard([handle] { sqlite3_close_v2(handle); });
    if (rc != SQLITE_OK)
        throw std::runtime_error("cannot open the fixture database");
    makedb::InsertDrinks(handle, drinks);
}

void ProgramFolder::copyShippedDatabase()
{
    // QFile::copy doesn't overwrite, so this throws when the folder already has a database.
    if (!QFile::copy(QStringLiteral(TAPSTER_SHIPPED_DB), databasePath()))
        throw std::runtime_error("cannot copy the shipped database");
    // The copy takes over the permissions of its source, so one made from a read-only file could
    // not be written to.
    QFile::setPermissions(databasePath(), QFile::ReadOwner | QFile::WriteOwner);
}

std::unique_ptr<db::Database> ProgramFolder::open() const
{
    return db::OpenDatabase(databasePath());
}

makedb::DrinkData Drink(const QString& name, int glass, const QString& recipe,
                        std::vector<makedb::DrinkLine> lines)
{
    return makedb::DrinkData{name, glass, recipe, std::move(lines)};
}

// Reads from the current row to the end and leaves the recordset there, so a second call on it
// gives an empty list.
QStringList Column(db::Recordset& rows, const QString& field)
{
    QStringList values;
    for (; !rows.Eof(); rows.MoveNext())
        values << rows.Fields(field).toText();
    return values;
}

QStringList Column(db::Database& database, const QString& sql, const QString& field)
{
    auto rows = database.OpenRecordset(sql);
    return Column(*rows, field);
}

QStringList Column(db::Database& database, const QString& query, const QString& parameter,
                   const db::Value& value, const QString& field)
{
    auto definition = database.OpenQueryDef(query);
    // The parameter must be set before the recordset is opened, since that runs the query. The
    // definition stays alive until the rows are read.
    definition->Parameters(parameter) = value;
    auto rows = definition->OpenRecordset();
    return Column(*rows, field);
}

} // namespace testing_support
