// The print dialog: a printer and a title, the drinks to print, the layout and the glass
// pictures; Print lays the chosen drinks out on the chosen printer, which stays the current one.
#pragma once

#include "print/DrinkReport.h"
#include "print/PageEngine.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace app {
class Mixbook;
}

namespace print {

class PrintDrinks : public QDialog
{
    Q_OBJECT
public:
    explicit PrintDrinks(app::Mixbook& mixbook);

    static constexpr int HelpTopic = 2000;

    // The page engine the reports print through.
    PageEngine& Engine() { return m_engine; }
    // What Print would ask for with the controls as they are.
    ReportRequest Request() const;

    QComboBox* AvailPrinters;
    QLineEdit* ReportTitle;
    QListWidget* PrintDrinkList;
    QPushButton* btnSelectAll;
    QPushButton* btnClearSelect;
    QLabel* lblAvailCount;
    QLabel* lblSelCount;
    QRadioButton* Condensed;
    QRadioButton* Abbrev;
    QCheckBox* chkPrintGlasses;
    QPushButton* Done;
    QPushButton* cancelButton;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void LoadPrinters();
    void FillDrinkList();
    void Activate();
    void PrintDrinkListClick();
    void SelectEveryRow(bool select);
    void DoneClick();

    app::Mixbook& m_mixbook;
    PageEngine m_engine;
    // True (-1) while Select All or Clear Select changes the selection.
    int m_bSelecting = 0;
};

} // namespace print
