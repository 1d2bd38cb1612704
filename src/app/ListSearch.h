// The search procedure that the text searches and the glass search share: run a search query
// of the current layout and, when it finds drinks, show exactly those in the drink list.
#pragma once

#include <QString>

namespace db {
class QueryDef;
class Recordset;
} // namespace db

namespace app {

class Mixbook;

// The stored query of a search family ("NameSearch", "GlassSearch", ...) for a layout:
// family + "ByName", "ByPL" or "ByGlass"; empty for a view mode that is none of the three.
QString LayoutQuery(const QString& family, const QString& viewMode);

// The stored query that lists every drink in a layout; empty for a view mode that is none of
// the three.
QString ShowAllQuery(const QString& viewMode);

// No rows: beeps and returns false with the list untouched. Rows: refills the list in
// m_sViewMode, shows row 0's drink in the "Names" layout, and returns true.
bool ShowListRows(Mixbook& mixbook, db::Recordset& rows);

// ShowListRows on the query's rows (its parameters already set). Neither recounts nor changes
// the pointer.
bool RunListSearch(Mixbook& mixbook, db::QueryDef& query);

} // namespace app
