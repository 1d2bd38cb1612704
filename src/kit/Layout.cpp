// Twips, fonts, centring and the busy pointer.
#include "kit/Layout.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

namespace app {

namespace {

// Converts between twips and pixels with the primary screen's horizontal DPI, or 96 when there is
// no screen, for heights as well as widths. The placing helpers and CenterForm all go through this
// one factor.
double LogicalDpi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchX() : 96.0;
}

} // namespace

int TwipsToPixels(int twips)
{
    // At 96 DPI a pixel is 15 twips, so 100 twips become 7 pixels, and 7 pixels convert back to
    // 105.
    return qRound(twips * LogicalDpi() / 1440.0);
}

int PixelsToTwips(int pixels)
{
    return qRound(pixels * 1440.0 / LogicalDpi());
}

QRect TwipsRect(int left, int top, int width, int height)
{
    // Each value is rounded on its own: at 96 DPI, left 100 and width 100 end at pixel 14, though
    // 200 twips alone give 13.
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
                 TwipsToPixels(height));
}

void PlaceTwips(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(TwipsRect(left, top, width, height));
}

QLabel* MakeLabel(QWidget* parent, const QString& text, int left, int top, int width, int height)
{
    auto* label = new QLabel(text, parent);
    PlaceTwips(label, left, top, width, height);
    return label;
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption, int left,
                        int top, int width, int height)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    PlaceTwips(button, left, top, width, height);
    return button;
}

QFont ProgramFont(double points, bool bold)
{
    QFont font(QStringLiteral("Liberation Sans"));
    // The hint guides Qt's choice of a substitute where the named family is not installed.
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QPoint CenteredPosition(QSize screen, QSize window)
{
    int left = (screen.width() - window.width()) / 2;
    int top = (screen.height() - window.height()) / 2;
    // On a screen 15360 wide, a window of 6000 goes to 4680; one of 15300 would go to 30, so it
    // gets 100 and runs 40 past the right edge.
    if (left < 100 || left + window.width() > screen.width())
        left = 100;
    if (top < 100 || top + window.height() > screen.height())
        top = 100;
    return QPoint(left, top);
}

void CenterForm(QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    // The frame is counted only for a visible window; before that, the size without it is used.
    const QSize outer = window->isVisible() ? window->frameGeometry().size() : window->size();
    const QPoint twips =
        CenteredPosition(QSize(PixelsToTwips(area.width()), PixelsToTwips(area.height())),
                         QSize(PixelsToTwips(outer.width()), PixelsToTwips(outer.height())));
    // The position is relative to the screen, so the screen's own corner on the desktop is added.
    window->move(area.topLeft() + QPoint(TwipsToPixels(twips.x()), TwipsToPixels(twips.y())));
}

BusyPointer::BusyPointer()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyPointer::~BusyPointer()
{
    Restore();
}

void BusyPointer::Restore()
{
    // Override cursors form a stack; the flag keeps an early Restore and the destructor from
    // popping two entries for one push.
    if (m_active) {
        m_active = false;
        QApplication::restoreOverrideCursor();
    }
}

} // namespace app
