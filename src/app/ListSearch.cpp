// The shared search procedure.
#include "app/ListSearch.h"

#include "app/Mixbook.h"
#include "kit/Platform.h"

namespace app {

QString LayoutQuery(const QString& family, const QString& viewMode)
{
    if (viewMode == QLatin1String("Names"))
        return family + QStringLiteral("ByName");
    if (viewMode == QLatin1String("Liquors"))
        return family + QStringLiteral("ByPL");
    if (viewMode == QLatin1String("Glasses"))
        return family + QStringLiteral("ByGlass");
    return QString();
}

QString ShowAllQuery(const QString& viewMode)
{
    if (viewMode == QLatin1String("Names"))
        return QStringLiteral("ShowAllName");
    if (viewMode == QLatin1String("Liquors"))
        return QStringLiteral("ShowAllPL");
    if (viewMode == QLatin1String("Glasses"))
        return QStringLiteral("ShowAllGlass");
    return QString();
}

bool ShowListRows(Mixbook& mixbook, db::Recordset& rows)
{
    if (rows.RecordCount() == 0) {
        Platform::Current().Beep();
        return false;
    }
    mixbook.FillDrinkList(rows, mixbook.m_sViewMode);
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
