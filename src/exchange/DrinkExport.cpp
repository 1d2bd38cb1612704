// The export dialog's controls and its two exports.
#include "exchange/DrinkExport.h"

#include "app/Mixbook.h"
#include "exchange/CsvExport.h"
#include "exchange/ExchangeError.h"
#include "exchange/TextExport.h"
#include "kit/Commands.h"
#include "kit/Layout.h"
#include "kit/Platform.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace exchange {

// Lets the user pick one of two exports and runs it while the dialog stays responsive. The Export
// button leads to OKClick, which chooses the text or the CSV path by the radio buttons. Each path
// holds a Running for the length of the work and hands the writer a progress callback built on
// Running::Step, through which the status is shown and a stop request travels back. An ExportError
// ends as a message to the user.
DrinkExport::DrinkExport(app::Mixbook& mixbook)
    : ExchangeDialog(mixbook, QStringLiteral("DrinkExport"), QStringLiteral("Export Drinks"), 5955,
                     2445, HelpTopic)
{
    BuildControls();
}

void DrinkExport::BuildControls()
{
    auto* fileNameLabel = Placed(new QLabel(QStringLiteral("Output file name"), this),
                                 QStringLiteral("Label1"), 120, 60, 2055, 255);
    FileName = Placed(new QLineEdit(this), QStringLiteral("FileName"), 120, 360, 5715, 285);
    fileNameLabel->setBuddy(FileName);
    Status = Placed(new QLabel(this), QStringLiteral("Status"), 120, 780, 5715, 315);
    Status->setFrameStyle(QFrame::Box | QFrame::Plain);

    auto* format = Placed(new QGroupBox(QStringLiteral("Export Format"), this),
                          QStringLiteral("Frame1"), 120, 1200, 4155, 1155);
    optText = Placed(new QRadioButton(QStringLiteral("ASCII Text (Drink Listing)"), format),
                     QStringLiteral("optText"), 300, 360, 3675, 315);
    // Both radio buttons have the group box as parent, so Qt keeps exactly one checked and OKClick
    // needs to test only this one.
    optText->setChecked(true);
    optComma = Placed(new QRadioButton(QStringLiteral("Comma Separated Values (CSV)"), format),
                      QStringLiteral("optComma"), 300, 720, 3675, 315);

    OK = Placed(new QPushButton(QStringLiteral("&Export"), this), QStringLiteral("OK"), 4380, 1260,
                1452, 372);
    OK->setDefault(true);
    Cancel = Placed(new QPushButton(QStringLiteral("&Cancel"), this), QStringLiteral("Cancel"),
                    4380, 1680, 1452, 372);
    auto* hint = Placed(new QLabel(QStringLiteral("Press F1 for Help"), this),
                        QStringLiteral("Label3"), 4320, 2100, 1635, 315);
    hint->setAlignment(Qt::AlignCenter);
    hint->setWordWrap(true);

    connect(OK, &QPushButton::clicked, this, &DrinkExport::OKClick);
    // This is the base class's reject, so during an export the button asks for a stop instead of
    // hiding the dialog.
    connect(Cancel, &QPushButton::clicked, this, &DrinkExport::reject);
}

void DrinkExport::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The same dialog object is shown again after it was hidden, so the last name has to be
    // cleared here; the chosen format is kept.
    FileName->clear();
}

void DrinkExport::OKClick()
{
    // The early return leaves only the lambda, so accept() still follows. The dialog therefore
    // also closes after a missing file name, a reported failure or a stop.
    app::RunGuarded(this, [this] {
        if (!m_mixbook.m_db)
            return;
        app::BusyPointer busy;
        if (optText->isChecked())
            ExportText(busy);
        else
            ExportCSV(busy);
    });
    accept();
}

void DrinkExport::ExportText(app::BusyPointer& busy)
{
    auto& platform = app::Platform::Current();
    if (FileName->text().isEmpty()) {
        busy.Restore();
        platform.ShowMessage(this, QStringLiteral("Please enter a file name."));
        return;
    }
    // Export is switched off because Step lets events run, and a second click would otherwise
    // start an export inside this one. Cancel is left out of the list so that it can stop the run.
    Running running(*this, {OK, FileName, optText, optComma});
    QString last;
    const auto progress = [&](const QString& status) {
        // Kept for every row, since Step repaints only now and then; the label would otherwise end
        // on an older row than the last one reached.
        last = status;
        return running.Step([&] { Status->setText(status); });
    };
    try {
        exchange::ExportText(*m_mixbook.m_db, FileName->text(), progress);
    } catch (const ExportError& error) {
        busy.Restore();
        platform.ShowMessage(this,
                             QStringLiteral("Please enter a valid file name.  ") + error.Text());
    }
    if (!last.isEmpty())
        Status->setText(last);
}

void DrinkExport::ExportCSV(app::BusyPointer& busy)
{
    auto& platform = app::Platform::Current();
    // The CSV files go to the program's folder; the file name box is not read on this path.
    const QString folder = m_mixbook.ProgramFolder();
    if (platform.ShowMessage(this, CsvQuestion(folder), app::MessageButtons::YesNo,
                             app::MessageIcon::Information,
                             QStringLiteral("Export Drink Database")) == app::MessageAnswer::Yes) {
        Running running(*this, {OK, FileName, optText, optComma});
        const auto progress = [&](const QString& status) {
            return running.Step([&] { Status->setText(status); });
        };
        try {
            // The result is not needed: a stop gets no message, and the status is cleared below in
            // either case.
            exchange::ExportCSV(*m_mixbook.m_db, folder, progress);
        } catch (const ExportError& error) {
            busy.Restore();
            platform.ShowMessage(
                this, QStringLiteral("The CSV files could not be written.  ") + error.Text(),
                app::MessageButtons::Ok, app::MessageIcon::Exclamation);
        }
    }
    Status->clear();
}

} // namespace exchange
