// The unit table of ingredient lines.
#include "db/IngredientUnits.h"

#include <array>
#include <cmath>
#include <limits>

namespace editor {

// Keeps one fixed table of units and answers from it. The table goes out as a span, and
// FindUnitByWord walks that span in table order; UnitWord and MeasureText then work from a single
// entry and an amount.
std::span<const IngredientUnit> IngredientUnits()
{
    static const std::array<IngredientUnit, 15> units = {{
        {"Dash", "Dash", "Dash", "Dashes", 0.03125},
        {"Teaspoon", "Teaspoon", "Tsp", "Tsps", 0.125},
        {"Tablespoon", "Tablespoon", "Tblsp", "Tblsps", 0.5},
        {"Ounce", "Ounce (shot)", "Ounce", "Ounces", 1.0},
        {"Jigger", "Jigger", "Jigger", "Jiggers", 1.5},
        {"Cup", "Cup", "Cup", "Cups", 8.0},
        {"Pint", "Pint", "Pint", "Pints", 16.0},
        {"Fifth", "Fifth (750 ml)", "Fifth", "Fifths", 25.6},
        {"Quart", "Quart", "Quart", "Quarts", 32.0},
        {"Liter", "Liter", "Liter", "Liters", 33.8},
        {"Part", "Part", "Part", "Parts", 0.0},
        {"Peice", "Peice", "Peice", "Peices", 0.0},
        {"Wedge", "Wedge", "Wedge", "Wedges", 0.0},
        {"Slice", "Slice", "Slice", "Slices", 0.0},
        {"Sprig", "Sprig", "Sprig", "Sprigs", 0.0},
    }};
    // The array is static, so the span and the pointers FindUnitByWord returns stay valid after
    // the call.
    return units;
}

QString UnitWord(const IngredientUnit& unit, double amount)
{
    return QString::fromLatin1(amount > 1.0 ? unit.plural : unit.singular);
}

std::optional<QString> MeasureText(double amount, const IngredientUnit& unit)
{
    const double product = amount * unit.ounces;
    // Written as a negated test so that NaN, which fails every comparison, is refused too. It must
    // come before the cast.
    if (!(std::fabs(product) <= std::numeric_limits<float>::max()))
        return std::nullopt;
    const float measure = static_cast<float>(product);
    return QString::number(static_cast<double>(measure), 'g', 7);
}

const IngredientUnit* FindUnitByWord(QStringView word)
{
    for (const IngredientUnit& unit : IngredientUnits()) {
        // Exact, case-sensitive match: "Tsps" is found, "tsps" and the caption "Teaspoon" are not.
        if (word == QLatin1String(unit.singular) || word == QLatin1String(unit.plural))
            return &unit;
    }
    return nullptr;
}

} // namespace editor
