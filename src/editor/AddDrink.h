// The drink editor: adds new drinks, or edits the drink the main window shows, with its
// ingredient lines, recipe and glass. Made afresh for every opening.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace app {
class Mixbook;
class Panel3D;
class TextBox;
} // namespace app

namespace editor {

class AddDrink : public QDialog
{
    Q_OBJECT
public:
    explicit AddDrink(app::Mixbook& mixbook);

    // Fills the editor for the mode g_bEditDrink names: empty to add, or the displayed drink.
    // False when that drink cannot be edited here; its message has then been shown.
    bool Load();
    int HelpTopic() const { return 0; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void ShowUnchosenGlass();
    void Empty();
    void AddIngClick();
    void GetGlassTypeClick();
    void DelIngClick();
    void CancelClick();
    void OKClick();
    QString RecipeText() const;

    app::Mixbook& m_mixbook;
    QString m_sOrigName;
    QLineEdit* txtName;
    QListWidget* lstIng;
    app::TextBox* txtDesc;
    app::Panel3D* GlassWell;
    QLabel* Holder;
    QLineEdit* GlassNum;
    QPushButton* getGlassType;
    QPushButton* addIng;
    QPushButton* delIng;
    QPushButton* OK;
    QPushButton* Cancel;
};

} // namespace editor
