// Labels and buttons of the two list dialogs.
#include "lists/DialogParts.h"

#include "app/Layout.h"

#include <QLabel>
#include <QPushButton>

namespace lists {

// Creates labels and push buttons as children of the given parent, which thereby owns and deletes
// them; a button also gets an object name, separate from its caption, by which it can be looked
// up.
QLabel* MakeLabel(QWidget* parent, const QString& text, int left, int top, int width, int height)
{
    auto* label = new QLabel(text, parent);
    app::PlaceTwips(label, left, top, width, height);
    return label;
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption, int left,
                        int top, int width, int height)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    app::PlaceTwips(button, left, top, width, height);
    return button;
}

} // namespace lists
