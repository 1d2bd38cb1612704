// The floor under every row: the bare engine through SQLite's C API on the same file, running
// the row's own SQL from a statement prepared once and reading every column of every row. It
// has the program's wildcard functions and page cache size, and nothing else of the program.
#pragma once

#include "StockSqlite.h"

#include <functional>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace bench {

class Floor
{
public:
    // cacheSize: the program's PRAGMA cache_size.
    Floor(const QString& databasePath, qint64 cacheSize);
    ~Floor();
    Floor(const Floor&) = delete;
    Floor& operator=(const Floor&) = delete;

    // One run of sql with its parameters, prepared now; each call steps it through its rows.
    std::function<void()> Rows(const QString& sql, const SqlParameters& parameters = {});
    // The per-drink loop of a command: the names that namesSql gives, and for each one the
    // statement sql run with the name as its parameter.
    std::function<void()> PerDrink(const QString& namesSql, const QString& sql,
                                   const QString& parameter);
    // Gives the floor's page cache back to the system, so that the program's peak memory is
    // measured without it.
    void ReleaseMemory();
    // Rows the last run read (of the per-drink statement, for PerDrink).
    qint64 LastRows() const { return *m_rows; }

private:
    std::shared_ptr<sqlite3_stmt> Prepare(const QString& sql);

    sqlite3* m_handle = nullptr;
    std::shared_ptr<qint64> m_rows = std::make_shared<qint64>(0);
};

} // namespace bench
