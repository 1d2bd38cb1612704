// The drink listing: every drink with lines, in the by-name order, as a text file of records
// (name, recipe, glass, one line per ingredient line, an empty line).
#pragma once

#include "exchange/CsvExport.h"

#include <QString>

namespace db {
class Database;
}

namespace exchange {

// The progress text shown while a drink is listed.
QString ListingStatus(const QString& drinkName);

// Writes the listing to path (relative to the current folder), replacing the file only once
// it is complete. progress is told each drink before it is listed. Returns false when
// progress stopped it. The drink list is read before the file is made; failures after that
// throw ExportError (db::EngineError becomes one too).
bool ExportText(db::Database& database, const QString& path, const ExportProgress& progress);

} // namespace exchange
