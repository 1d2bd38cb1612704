// Large drink collections for the benchmark, made from the starter collection's ingredients,
// amounts, glasses and recipes, and written as a complete drink database.
#pragma once

#include "DatabaseBuilder.h"

#include <QString>
#include <vector>

namespace bench {

// count drinks with unique names, 2 to 7 lines each over a few hundred ingredients (the
// starter's and variants of them), and recipes from a few words to several hundred characters.
// The same starter, count and seed always give the same drinks.
std::vector<makedb::DrinkData> GenerateDrinks(const std::vector<makedb::DrinkData>& starter,
                                              int count, unsigned seed = 1996);

// Writes a drink database with count generated drinks at path, from dataDir's schema, queries
// and starter collection; the file appears only once it is whole.
void WriteDatabase(const QString& path, const QString& dataDir, int count);

} // namespace bench
