// The drink list's layouts and counter.
#include "app/ListLayout.h"

#include "db/Engine.h"
#include "db/GlassTypes.h"

namespace app {

// Turns ordered rows into heading and drink calls in one forward pass from the current row,
// leaving rows at Eof. A key is compared only with the one before it, so the rows must arrive
// grouped: Gin, Gin, Rum gives two headings, Gin, Rum, Gin gives three. A layout other than Names
// or Glasses is grouped by Ingredient.
void LayOutRows(db::Recordset& rows, const QString& layout,
                const std::function<void(QUtf8StringView heading)>& addHeading,
                const std::function<void(QUtf8StringView drink)>& addDrink)
{
    const QString name = QStringLiteral("Name");
    if (layout == QLatin1String("Names")) {
        for (; !rows.Eof(); rows.MoveNext())
            addDrink(rows.FieldText(name));
        return;
    }
    const bool byGlass = layout == QLatin1String("Glasses");
    const QString keyField = byGlass ? QStringLiteral("GlassType") : QStringLiteral("Ingredient");
    // Lets the first row open a heading even if its key equals the starting value, glass 0 or an
    // empty ingredient.
    bool first = true;
    QByteArray liquor;
    int glass = 0;
    for (; !rows.Eof(); rows.MoveNext()) {
        if (byGlass) {
            const int key = static_cast<qint16>(rows.Fields(keyField).toInt());
            if (first || key != glass) {
                glass = key;
                addHeading(QUtf8StringView(db::GlassTypeName(glass).toUtf8()));
            }
        } else {
            const QUtf8StringView key = rows.FieldText(keyField);
            if (first || QByteArrayView(key.data(), key.size()) != QByteArrayView(liquor)) {
                liquor = QByteArray(key.data(), key.size());
                addHeading(key);
            }
        }
        first = false;
        addDrink(rows.FieldText(name));
    }
}

QString DrinkCaption(int drinks, int place)
{
    return place > 0 ? QStringLiteral("Drink %1 of %2").arg(place).arg(drinks)
                     : QStringLiteral("%1 Drinks").arg(drinks);
}

} // namespace app
