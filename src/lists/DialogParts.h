// Labels and buttons placed in twips, as the liquor cabinet and the shopping list make them.
#pragma once

#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace lists {

QLabel* MakeLabel(QWidget* parent, const QString& text, int left, int top, int width, int height);
QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption, int left,
                        int top, int width, int height);

} // namespace lists
