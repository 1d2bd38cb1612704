// The export dialog: the drink listing to a named text file, or the database as three CSV
// files in the program's folder.
#pragma once

#include "exchange/ExchangeDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace app {
class BusyPointer;
}

namespace exchange {

class DrinkExport : public ExchangeDialog
{
    Q_OBJECT
public:
    explicit DrinkExport(app::Mixbook& mixbook);

    static constexpr int HelpTopic = 0;

    QLineEdit* FileName;
    QLabel* Status;
    QRadioButton* optText;
    QRadioButton* optComma;
    QPushButton* OK;
    QPushButton* Cancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void OKClick();
    void ExportText(app::BusyPointer& busy);
    void ExportCSV(app::BusyPointer& busy);
};

} // namespace exchange
