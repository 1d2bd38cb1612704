// The dialogs' common ground.
#include "exchange/ExchangeDialog.h"

#include "app/HelpCommands.h"
#include "app/Mixbook.h"
#include "kit/Layout.h"

#include <QCloseEvent>

namespace exchange {

// Gives the export and merge dialogs their window setup and a way to stop a long command. While a
// Running exists, reject and closeEvent only set a stop flag, which the command learns of from the
// result of Step; otherwise they dismiss the dialog.
ExchangeDialog::ExchangeDialog(app::Mixbook& mixbook, const QString& name, const QString& caption,
                               int widthTwips, int heightTwips, int helpTopic)
    : QDialog(&mixbook, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_mixbook(mixbook)
{
    setObjectName(name);
    setWindowTitle(caption);
    setFont(app::ProgramFont(8.25));
    setFixedSize(app::TwipsToPixels(widthTwips), app::TwipsToPixels(heightTwips));
    app::CenterForm(this);
    app::InstallHelpKey(this, mixbook, helpTopic);
}

void ExchangeDialog::PlaceControl(QWidget* control, int left, int top, int width, int height)
{
    app::PlaceTwips(control, left, top, width, height);
}

void ExchangeDialog::reject()
{
    if (IsRunning())
        m_stopRequested = true;
    else
        QDialog::reject();
}

void ExchangeDialog::closeEvent(QCloseEvent* event)
{
    if (IsRunning()) {
        m_stopRequested = true;
        // The window must outlive the command, which is still on the call stack below this event.
        event->ignore();
        return;
    }
    // Only the close box gets here (the buttons hide): the next opening makes a new dialog.
    deleteLater();
    QDialog::closeEvent(event);
}

ExchangeDialog::Running::Running(ExchangeDialog& dialog, std::vector<QWidget*> startControls)
    : m_dialog(dialog), m_startControls(std::move(startControls))
{
    m_dialog.m_running = this;
    // The destructor leaves the flag as it was, so a stop from an earlier run is cleared here.
    m_dialog.m_stopRequested = false;
    for (QWidget* control : m_startControls)
        control->setEnabled(false);
}

ExchangeDialog::Running::~Running()
{
    // Enables them without restoring an earlier state, so pass only controls that were enabled.
    for (QWidget* control : m_startControls)
        control->setEnabled(true);
    m_dialog.m_running = nullptr;
}

bool ExchangeDialog::Running::Step(const std::function<void()>& repaint)
{
    if (m_events.Due()) {
        repaint();
        m_events.Run();
    }
    // Read after the events have run, so a Cancel click handled just above stops the command at
    // this row.
    return !m_dialog.m_stopRequested;
}

} // namespace exchange
