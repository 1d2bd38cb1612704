// Window geometry in twips (1440 to the inch, at the screen's logical DPI), the fonts the
// windows name, window centring, and the busy pointer.
#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

class QLabel;
class QPushButton;
class QWidget;

namespace app {

int TwipsToPixels(int twips);
int PixelsToTwips(int pixels);
QRect TwipsRect(int left, int top, int width, int height);
// Places a child at (left, top) with a size, all in twips.
void PlaceTwips(QWidget* widget, int left, int top, int width, int height);

// A label or a named button placed in twips.
QLabel* MakeLabel(QWidget* parent, const QString& text, int left, int top, int width, int height);
QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption, int left,
                        int top, int width, int height);

// "MS Sans Serif" and "Arial" map to the metric-compatible Liberation Sans.
QFont ProgramFont(double points, bool bold = false);

// The CenterForm rule in twips: centred, but at 100 twips from the left or top edge when the
// window does not fit or would come closer to that edge.
QPoint CenteredPosition(QSize screenTwips, QSize windowTwips);
void CenterForm(QWidget* window);

// The busy pointer for the lifetime of the object, or until Restore().
class BusyPointer
{
public:
    BusyPointer();
    ~BusyPointer();
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
    void Restore();

private:
    bool m_active = true;
};

} // namespace app
