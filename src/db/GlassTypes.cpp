// Display names of the glasses.
#include "db/GlassTypes.h"

#include <array>

namespace db {

// Turns a one-based glass number into its display name through a fixed table, so 1 gives "Collins
// Glass" and 23 "Coupette Glass".
QString GlassTypeName(int nGlass)
{
    static const std::array<const char*, 23> names = {
        "Collins Glass",     "Shot Glass",      "Highball Glass",   "Old Fashioned Glass",
        "Beer Mug",          "Pilsner Glass",   "Irish Coffee Cup", "Pousse-Cafe Glass",
        "Parfait Glass",     "Red Wine Glass",  "White Wine Glass", "Sherry Glass",
        "Champagne Flute",   "Brandy Snifter",  "Cocktail Glass",   "Cordial Glass",
        "Whisky Sour Glass", "Mason Jar",       "Punch Bowl",       "Pitcher",
        "Hurricane Glass",   "Margarita Glass", "Coupette Glass"};
    // The array index is not bounds-checked, so this test keeps 0, negatives and kUnknownGlass
    // (24) away from it.
    if (nGlass >= 1 && nGlass <= 23)
        return QString::fromLatin1(names[nGlass - 1]);
    return QStringLiteral("Unknown Glass Type");
}

} // namespace db
