// The unit tables and the conversion.
#include "lists/Measure.h"

#include "db/Value.h"

#include <cmath>
#include <limits>
#include <span>

namespace lists {

namespace {

// Writes an amount in fluid ounces as counts of ever smaller units. UnitsOf picks the table, and
// ConvertMeasure walks it once, taking whole units off the remainder until the last entry rounds
// what is left. The tables must therefore run from the largest unit to the smallest, with a size
// of 0 in last place.
struct Unit
{
    double size; // US fluid ounces; 0 for metric's millilitres, which take what is left
    const char* one;
    const char* many;
};

constexpr Unit kBarUnits[] = {
    {25.6, " Fifth", " Fifths"},
    {16, " Pint", " Pints"},
    {1, " Ounce", " Ounces"},
    {0.03125, " Dash", " Dashes"},
};
constexpr Unit kEnglishUnits[] = {
    {128, " Gallon", " Gallons"}, {32, " Quart", " Quarts"}, {16, " Pint", " Pints"},
    {8, " Cup", " Cups"},         {1, " Ounce", " Ounces"},  {0.5, " Tbsp.", " Tbsp."},
    {0.125, " Tsp.", " Tsp."},
};
constexpr Unit kMetricUnits[] = {
    {33.8, " Liter", " Liters"},
    {0, " ml", " ml"},
};
constexpr double kMillilitresPerOunce = 29.6;

std::span<const Unit> UnitsOf(qint16 unitSystem)
{
    switch (unitSystem) {
    case kBar:
        return kBarUnits;
    case kEnglish:
        return kEnglishUnits;
    case kMetric:
        return kMetricUnits;
    }
    // An unknown system has no units, so its amount text is empty.
    return {};
}

// Rounds to the nearest integer, halves to even.
double RoundHalfEven(double value)
{
    return std::nearbyint(value);
}

} // namespace

QString ConvertMeasure(float amount, qint16 unitSystem)
{
    const std::span<const Unit> units = UnitsOf(unitSystem);
    float remainder = amount;
    QString result;
    // A count is a whole number of any size, written in decimal digits.
    auto write = [&result](double count, const Unit& unit) {
        if (!result.isEmpty())
            result += QStringLiteral(", ");
        result += db::SignedNumberText(db::DecimalText(count));
        result += QLatin1String(count == 1 ? unit.one : unit.many);
    };
    for (size_t i = 0; i < units.size(); ++i) {
        const Unit& unit = units[i];
        const bool last = i + 1 == units.size();
        if (unit.size == 0) {
            write(RoundHalfEven(remainder * kMillilitresPerOunce), unit);
            break;
        }
        // Strictly greater, in single precision: exactly one unit is written in the next one.
        if (!(remainder > static_cast<float>(unit.size)))
            continue;
        if (last) {
            write(RoundHalfEven(remainder / unit.size), unit);
            break;
        }
        const double count = std::floor(remainder / unit.size);
        write(count, unit);
        // Past a 32-bit count a single-precision total steps by more than a hundred of this
        // unit, so smaller units would only show its rounding.
        if (count > std::numeric_limits<qint32>::max())
            break;
        remainder = static_cast<float>(remainder - count * unit.size);
    }
    return result;
}

} // namespace lists
