// The ingredient-entry dialog: one ingredient line for the drink editor, from a stored
// ingredient or a typed name, an amount and a unit. Loaded once, then only hidden.
#pragma once

#include <QDialog>
#include <QPointer>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace app {
class Mixbook;
}

namespace editor {

class AddIngredient : public QDialog
{
    Q_OBJECT
public:
    explicit AddIngredient(app::Mixbook& mixbook);

    // The editor's ingredient list that OK appends the line to; set before each opening.
    void SetTargetList(QListWidget* lstIng);
    int HelpTopic() const { return 301; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void FillIngredientList();
    void Activate();
    void DoneClick();

    app::Mixbook& m_mixbook;
    QPointer<QListWidget> m_target;
    QLineEdit* IngName;
    QComboBox* cmbIng;
    QLineEdit* IngAmount;
    QButtonGroup* m_units;
    QPushButton* Done;
    QPushButton* cancelButton;
};

} // namespace editor
