// The search procedure that the text searches and the glass search share: run a search query
// of the current layout and, when it finds drinks, show exactly those in the drink list.
#pragma once

namespace db {
class QueryDef;
class Recordset;
} // namespace db

namespace app {

class Mixbook;

// No rows: beeps and returns false with the list untouched. Rows: refills the list in
// m_sViewMode, shows row 0's drink in the "Names" layout, and returns true.
bool ShowListRows(Mixbook& mixbook, db::Recordset& rows);

// ShowListRows on the query's rows (its parameters already set). Neither recounts nor changes
// the pointer.
bool RunListSearch(Mixbook& mixbook, db::QueryDef& query);

} // namespace app
