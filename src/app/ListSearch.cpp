// The shared search procedure.
#include "app/ListSearch.h"

#include "app/Mixbook.h"
#include "kit/Platform.h"

namespace app {

// Refuses an empty result before touching the list, so row 0 exists when it is read below.
// RunListSearch opens the query and hands its rows here.
bool ShowListRows(Mixbook& mixbook, db::Recordset& rows)
{
    if (rows.RecordCount() == 0) {
        Platform::Current().Beep();
        return false;
    }
    mixbook.FillDrinkList(rows, mixbook.m_sViewMode);
    // In the other layouts row 0 is a heading, not a drink.
    if (mixbook.m_sViewMode == QLatin1String("Names"))
        mixbook.ShowDrink(mixbook.DrinkList->List(0));
    return true;
}

bool RunListSearch(Mixbook& mixbook, db::QueryDef& query)
{
    auto rows = query.OpenRecordset(db::dbOpenDynaset);
    return ShowListRows(mixbook, *rows);
}

} // namespace app
