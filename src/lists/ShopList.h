// The shopping list: drinks chosen from the main list, a number of each and a unit system give
// the summed ingredients to buy; the list can be saved, opened again and printed.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace app {
class Mixbook;
}

namespace lists {

class SortedList;

class ShopList : public QDialog
{
    Q_OBJECT
public:
    explicit ShopList(app::Mixbook& mixbook);

    static constexpr int HelpTopic = 402;

    // The unit system of the option that is on: 1 Bar, 2 English, 3 Metric.
    qint16 UnitSystem() const;

    SortedList* SourceList;
    SortedList* SelectedList;
    QPushButton* Add;
    QPushButton* AddAll;
    QPushButton* Remove;
    QPushButton* RemoveAll;
    QLineEdit* NumDrinks;
    QRadioButton* Bar;
    QRadioButton* English;
    QRadioButton* Metric;
    SortedList* FinalList;
    QPushButton* MakeList;
    QPushButton* Print;
    QPushButton* ClearList;
    QPushButton* Done;
    QPushButton* saveListButton;
    QPushButton* openListButton;

public slots:
    // Done is the only way out: Esc and the window's close do nothing.
    void reject() override {}

private:
    void BuildControls();
    void FillSourceList();
    void ClearListClick();
    void MakeListClick();
    void SaveListClick();
    void OpenListClick();
    void PrintShoppingList();

    app::Mixbook& m_mixbook;
};

} // namespace lists
