// The ingredient-entry dialog's OK.
#include "editor/IngredientEntry.h"

#include "db/Value.h"
#include "editor/IngRow.h"

#include <QRegularExpression>
#include <cmath>

namespace editor {

// Turns the dialog's inputs into one composed row or a message, without touching widgets or the
// database. EnterIngredient settles the ingredient first, a typed name going before the selected
// choice, then the amount and its measure, and last the column widths. A typed name takes the ID
// of the choice with exactly that name, the last one if several match, or 0 for a new ingredient.
qint64 MatchTypedName(const QStringList& choices, const QString& typedName)
{
    qint64 id = 0;
    for (const QString& choice : choices) {
        if (IngListItemName(choice) == typedName)
            id = IngListItemId(choice);
    }
    return id;
}

bool ReadAmount(const QString& text, double* value)
{
    // The whole text must be one number, since LeadingNumber would ignore what follows it. "1.",
    // ".5" and "1e2" pass; "1 1/2" and empty text do not.
    static const QRegularExpression number(
        QStringLiteral("^\\s*[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?\\s*$"));
    if (!number.match(text).hasMatch())
        return false;
    *value = db::LeadingNumber(text);
    return *value != 0.0 && std::isfinite(*value);
}

EnteredLine EnterIngredient(const IngredientEntry& entry)
{
    IngRow row;
    if (!entry.typedName.isEmpty()) {
        row.name = entry.typedName;
        row.ingredientId = MatchTypedName(entry.choices, entry.typedName);
    } else if (entry.selectedChoice >= 0 && entry.selectedChoice < entry.choices.size()) {
        const QString& choice = entry.choices.at(entry.selectedChoice);
        row.name = IngListItemName(choice);
        row.ingredientId = IngListItemId(choice);
    } else {
        return {{}, QStringLiteral("Please type the name of the ingredient.")};
    }

    double value = 0.0;
    // Unreadable text and a value MeasureText has no measure for both end in the same message.
    const std::optional<QString> measure =
        ReadAmount(entry.amountText, &value) ? MeasureText(value, *entry.unit) : std::nullopt;
    if (!measure)
        return {{}, QStringLiteral("Please enter a valid Amount")};

    const QString word = UnitWord(*entry.unit, value);
    // The amount stays as typed: "1.5" with the word "Ounces" and Gin gives the amount "1.5
    // Ounces" and the display "1.5 Ounces Gin".
    row.amount = entry.amountText + u' ' + word;
    row.display = row.amount + u' ' + row.name;
    row.measure = *measure;
    if (!IngRowFits(row))
        return {{},
                QStringLiteral("This ingredient line is too long: the amount, the unit and the "
                               "ingredient's name come to %1 characters, and the drink editor "
                               "holds at most %2.  Please shorten the name or the amount.")
                    .arg(row.display.size())
                    .arg(kIngRowDisplayWidth)};
    return {ComposeIngRow(row), {}};
}

} // namespace editor
