// Test fixtures: a fresh program folder per test with a database made from data/'s schema and
// queries and a few drinks of the test's own, or a copy of the shipped one.
#pragma once

#include "DatabaseBuilder.h"
#include "db/Engine.h"

#include <QTemporaryDir>
#include <memory>

#include <ostream>

// Readable QString values in test failures.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace testing_support {

class ProgramFolder
{
public:
    ProgramFolder();
    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }
    QString databasePath() const { return file(QStringLiteral("DRINKS96.MDB")); }

    // DRINKS96.MDB with the real schema and stored queries, holding these drinks.
    void createDatabase(const std::vector<makedb::DrinkData>& drinks = {});
    void copyShippedDatabase();
    std::unique_ptr<db::Database> open() const;

private:
    QTemporaryDir m_dir;
};

// A drink in one line: Drink("Martini", 15, "Stir.", {{"2 Ounces", "Gin"}}).
makedb::DrinkData Drink(const QString& name, int glass, const QString& recipe,
                        std::vector<makedb::DrinkLine> lines);

// All values of one column of a query's rows, as text.
QStringList Column(db::Recordset& rows, const QString& field);
QStringList Column(db::Database& database, const QString& sql, const QString& field);
// The same of a stored query run with one parameter set to value.
QStringList Column(db::Database& database, const QString& query, const QString& parameter,
                   const db::Value& value, const QString& field);

} // namespace testing_support
