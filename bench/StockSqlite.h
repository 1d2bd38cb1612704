// Times a query in the stock sqlite3 command-line tool on the same file, as the yardstick for
// the program's query-bound paths.
#pragma once

#include "db/Value.h"

#include <QStringList>
#include <utility>
#include <vector>

namespace bench {

using SqlParameters = std::vector<std::pair<QString, db::Value>>; // ":name", value

struct StockQuery
{
    QString sql;
    SqlParameters parameters;
};

// The query as the stock tool can run it: WildMatch(x, :p) is ours, so it becomes x LIKE :p,
// and the pattern in :p has its * and ? turned into LIKE's % and _; the range bounds
// WildMatchFrom(:p) and WildMatchBefore(:p) become '' and X'', the range of all text.
StockQuery WithoutWildMatch(const QString& sql, const SqlParameters& parameters);

// Milliseconds for one run of sql, its rows written to /dev/null: the tool's time for many
// runs in one process less its time with none, so its start-up is not counted.
// Negative when the tool cannot be run.
double StockQueryMilliseconds(const QString& databasePath, const StockQuery& query);

// Milliseconds for the tool's .mode csv writing each table whole to its own file in folder.
double StockCsvMilliseconds(const QString& databasePath, const QString& folder,
                            const QStringList& tables);

} // namespace bench
