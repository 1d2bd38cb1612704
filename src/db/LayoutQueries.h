// The stored queries that list drinks in each layout of the drink list ("Names", "Liquors",
// "Glasses").
#pragma once

#include <QString>

namespace db {

// The stored query of a search family ("NameSearch", "GlassSearch", ...) for a layout:
// family + "ByName", "ByPL" or "ByGlass"; empty for a view mode that is none of the three.
QString LayoutQuery(const QString& family, const QString& viewMode);

// The stored query that lists every drink in a layout; empty for a view mode that is none of
// the three.
QString ShowAllQuery(const QString& viewMode);

} // namespace db
