// What the export and merge dialogs share: made once as children of the main window, centred,
// F1 for their help topic, discarded by their close box; and the long command that one of
// them runs, during which its start controls are off and Cancel, Esc or the close box ask the
// command to stop after the current row.
#pragma once

#include "kit/ProgressEvents.h"

#include <QDialog>
#include <functional>
#include <vector>

namespace app {
class Mixbook;
}

namespace exchange {

class ExchangeDialog : public QDialog
{
    Q_OBJECT
public:
    bool IsRunning() const { return m_running != nullptr; }

public slots:
    // Cancel and Esc: stop a running command, else hide the dialog.
    void reject() override;

protected:
    ExchangeDialog(app::Mixbook& mixbook, const QString& name, const QString& caption,
                   int widthTwips, int heightTwips, int helpTopic);

    // A new control named and placed in twips (left, top, width, height) in its parent.
    template <class Control>
    static Control* Placed(Control* control, const QString& name, int left, int top, int width,
                           int height)
    {
        control->setObjectName(name);
        PlaceControl(control, left, top, width, height);
        return control;
    }

    // One run of the dialog's long command.
    class Running
    {
    public:
        Running(ExchangeDialog& dialog, std::vector<QWidget*> startControls);
        ~Running();
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;

        // Called after each row: true while the command may go on. About every 30 ms it first
        // calls repaint and lets pending events run, so progress shows without costing each
        // row a trip through the event loop.
        bool Step(const std::function<void()>& repaint);

    private:
        ExchangeDialog& m_dialog;
        std::vector<QWidget*> m_startControls;
        app::ProgressEvents m_events{QEventLoop::AllEvents};
    };

    void closeEvent(QCloseEvent* event) override;

    app::Mixbook& m_mixbook;

private:
    static void PlaceControl(QWidget* control, int left, int top, int width, int height);

    Running* m_running = nullptr;
    bool m_stopRequested = false;
};

} // namespace exchange
