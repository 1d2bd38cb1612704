// The drink database as comma-separated values: the field forms, the three tables' layouts and
// the writing of "DRINKS.CSV", "DRINKING.CSV" and "INGREDNT.CSV" into a folder.
#pragma once

#include <QString>
#include <functional>
#include <vector>

namespace db {
class Database;
class Recordset;
class Value;
} // namespace db

namespace exchange {

// Told each row's progress text; returning false stops the export, which then replaces no file.
using ExportProgress = std::function<bool(const QString& status)>;

// A number in decimal with a leading blank or minus sign, a point whatever the locale, no zero
// before the point (" .5", "-1.25"), at most 15 significant digits; Null gives nothing.
QString CsvNumber(const db::Value& value);
// The value between double quotes with blanks cut at both ends and nothing escaped; Null gives
// nothing.
QString CsvText(const db::Value& value);

enum class CsvForm { Number, Text };

struct CsvField
{
    QString column;
    CsvForm form;
};

struct CsvTable
{
    QString table;
    QString fileName;
    QString progressEnding; // after "Exporting Line " and the line number
    std::vector<CsvField> fields;
};

// Drinks, DrinkRel, Ingredients, in the order they are written.
const std::vector<CsvTable>& CsvTables();

// The current row's fields in their forms, joined by commas.
QString CsvLine(const db::Recordset& row, const CsvTable& table);

// The question asked before the files are written, naming the folder.
QString CsvQuestion(const QString& folder);

// Writes one file per table that has rows, in the table's stored order; a table without rows
// leaves its file alone. No file is replaced unless every file was written whole. Returns
// false when progress stopped it. Throws ExportError, also for a failure of the database.
bool ExportCSV(db::Database& database, const QString& folder, const ExportProgress& progress);

} // namespace exchange
