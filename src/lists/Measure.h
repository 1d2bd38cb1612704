// The shopping list's unit systems: a total in US fluid ounces written as a sum of bar, English
// or metric units, largest first (" 1 Pint,  9 Ounces").
#pragma once

#include <QString>

namespace lists {

enum UnitSystem : qint16 { kBar = 1, kEnglish = 2, kMetric = 3 };

// The amount text of a finite total; empty when no unit applies (0, or not above the smallest
// unit in Bar and English). Metric always ends with its millilitres, " 0 ml" included. A total
// of more whole largest units than a 32-bit count holds shows that count alone.
QString ConvertMeasure(float amount, qint16 unitSystem);

} // namespace lists
