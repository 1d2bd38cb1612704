// The glassware dialog: 24 glass types beside a picture of the one chosen last. It searches the
// drink list by glass (g_bSearchGlass set) or picks a glass for the drink editor.
#pragma once

#include <QDialog>
#include <QPointer>
#include <memory>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace app {
class Mixbook;
class Panel3D;
} // namespace app

namespace db {
class Database;
class QueryDef;
} // namespace db

namespace search {

// The glass search of a layout with its glass number set; nullptr for a view mode that is none
// of the three layouts.
std::unique_ptr<db::QueryDef> OpenGlassSearch(db::Database& database, const QString& viewMode,
                                              qint16 nGlass);

class SelectGlass : public QDialog
{
    Q_OBJECT
public:
    explicit SelectGlass(app::Mixbook& mixbook);

    // Where pick mode's OK writes the glass: the editor's hidden number box, its picture and
    // the panel the picture is centred in. The drink editor sets them before each exec().
    void SetPickTarget(QLineEdit* glassNum, QLabel* holder, QWidget* glassWell);

    // Option button n stands for glass n (1 to 24); also its id in Options() and its
    // objectName "Option1_<n>".
    QRadioButton* GlassButton(int n) const;
    QButtonGroup* Options() const { return m_options; }

    static constexpr int HelpTopic = 301;

    app::Panel3D* glassPanel;
    app::Panel3D* GlassWell;
    QLabel* Holder;
    QPushButton* Done;
    QPushButton* cancelButton;
    QLabel* helpHint;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void OptionClick(int n);
    void DoneClick();
    void SearchByGlass();
    void PickGlass();

    app::Mixbook& m_mixbook;
    QButtonGroup* m_options;
    qint16 m_nGlass = 0;
    // The editor is unloaded after every use, so its controls may be gone by the next OK.
    QPointer<QLineEdit> m_pickGlassNum;
    QPointer<QLabel> m_pickHolder;
    QPointer<QWidget> m_pickGlassWell;
};

} // namespace search
