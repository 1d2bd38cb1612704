// The units of an ingredient line: the word written after the amount and its size in
// US fluid ounces (0 for counted units such as a wedge).
#pragma once

#include <QString>
#include <optional>
#include <span>

namespace editor {

struct IngredientUnit
{
    const char* option;   // the option button's object name
    const char* caption;  // the option button's caption
    const char* singular; // word for an amount up to 1
    const char* plural;   // word for an amount above 1
    double ounces;
};

std::span<const IngredientUnit> IngredientUnits();

QString UnitWord(const IngredientUnit& unit, double amount);

// The quantity in US fluid ounces as a line stores it: the product is kept in single precision
// and written with at most 7 significant digits, so 1.5 Fifths reads back as exactly 38.4.
// Nothing when single precision cannot hold the product.
std::optional<QString> MeasureText(double amount, const IngredientUnit& unit);

// The unit whose singular or plural word this is, or nullptr.
const IngredientUnit* FindUnitByWord(QStringView word);

} // namespace editor
