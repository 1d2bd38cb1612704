// The liquor cabinet: the ingredients on hand, picked from all of them or opened from a .liq
// file, and OK's check, which shows in the main window exactly the drinks they make.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace app {
class Mixbook;
}

namespace lists {

class SortedList;

class Stock : public QDialog
{
    Q_OBJECT
public:
    explicit Stock(app::Mixbook& mixbook);

    static constexpr int HelpTopic = 401;

    SortedList* Possible;
    SortedList* Selected;
    QPushButton* Select;
    QPushButton* Remove;
    QLineEdit* txtCurDrink;
    QLineEdit* txtMatches;
    QPushButton* Ok;
    QPushButton* cancelButton;
    QPushButton* SaveList;
    QPushButton* OpenList;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void Activate();
    void CheckDrinks();
    void SaveListClick();
    void OpenListClick();

    app::Mixbook& m_mixbook;
    bool m_checking = false;
};

} // namespace lists
