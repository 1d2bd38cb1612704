// Builds drink database files from the text sources in data/: the schema, the stored queries
// and a collection of drinks. Used at build time, and by tests and benchmarks for their fixtures.
#pragma once

#include <QString>
#include <stdexcept>
#include <vector>

struct sqlite3;

namespace makedb {

struct DrinkLine
{
    QString amount;     // "1.5 Ounces"
    QString ingredient; // "Gin"
};

struct DrinkData
{
    QString name;
    int glass = 0;
    QString recipe;
    std::vector<DrinkLine> lines;
};

class BuildError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Parses the drinks text format (Drink:, Glass:, Line: amount | ingredient, Recipe:).
std::vector<DrinkData> ParseDrinks(const QString& text);

// The stored quantity of an amount text such as "1.5 Fifths": the number times the unit's size,
// in US fluid ounces; throws for an amount that is no number followed by a known unit word.
double MeasureOfAmount(const QString& amount);

// Creates a new file at path with the tables, indexes, format version and stored queries read
// from dataDir (schema.sql, queries.sql), and no drinks. Fails if the file exists.
void CreateEmptyDatabase(const QString& path, const QString& dataDir);

// Adds drinks with their lines; ingredients are created by name as they first appear (names
// compared without regard to case), IDs continue after the largest stored ones.
void InsertDrinks(sqlite3* handle, const std::vector<DrinkData>& drinks);

// The starter collection, dataDir's drinks.txt.
std::vector<DrinkData> ReadStarterDrinks(const QString& dataDir);

// Builds the complete database at path with these drinks (the starter collection when none
// are given), replacing it only once the new file is whole.
void BuildDatabase(const QString& path, const QString& dataDir,
                   const std::vector<DrinkData>& drinks);
void BuildDatabase(const QString& path, const QString& dataDir);

} // namespace makedb
