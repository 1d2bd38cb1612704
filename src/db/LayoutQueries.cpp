// The stored queries of the layouts.
#include "db/LayoutQueries.h"

namespace db {

// Picks stored query names by view mode, compared exactly and with letter case. LayoutQuery adds a
// suffix to the caller's family, so "NameSearch" with "Liquors" gives "NameSearchByPL";
// ShowAllQuery returns fixed names.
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

} // namespace db
