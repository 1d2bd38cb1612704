// The main window: the drink list on the left, the displayed drink on the right, the menus,
// and the connection to the drink database that every other window uses.
#pragma once

#include "art/Pictures.h"
#include "db/Engine.h"
#include "kit/Controls.h"
#include "kit/OutlineList.h"

#include <QHash>
#include <QMainWindow>
#include <memory>

class QAction;
class QKeyEvent;
class QLineEdit;
class QMenu;

namespace app {

class Mixbook : public QMainWindow
{
    Q_OBJECT
public:
    // programFolder: where "DRINKS96.MDB" and the help files lie (the executable's folder).
    explicit Mixbook(const QString& programFolder, QWidget* parent = nullptr);
    ~Mixbook() override;

    // Opens the database and fills the list by name, showing the first drink. A message about
    // the database stands over messageOwner (this window when none): the start-up window
    // passes itself, since this window is not on the screen yet.
    void Load(QWidget* messageOwner = nullptr);
    QString ProgramFolder() const { return m_programFolder; }

    // Shared state, read and written by every window.
    QString m_sViewMode;
    std::unique_ptr<db::Database> m_db;
    std::unique_ptr<db::QueryDef> m_qdDrinkLookup;
    std::unique_ptr<db::Recordset> m_ds;

    // Shows the drink of that name; a name without lookup rows leaves the display as it was.
    void ShowDrink(const QString& sDrink);
    // Recounts the drink rows and writes "Drink i of N" or "N Drinks".
    void SetDrinkIndex();
    // Shows a glass's picture and name; 0 becomes 24 in the caller's variable.
    void DrawGlass(int& GlassNum);
    // Clears and refills the list from ordered rows in a layout ("Names", "Liquors",
    // "Glasses"), selecting row 0 without a click. Changes neither display nor counter.
    void FillDrinkList(db::Recordset& rows, const QString& layout, bool selectFirst = true);
    void FillDrinkList(const QStringList& names);
    // The drinks of the list, in its order, without the heading rows.
    QStringList ListedDrinks() const;

    // Menu commands of this window.
    void ViewByName();
    void ViewByLiquor();
    void ViewByGlassware();
    void ShowAllDrinks();
    void DrinkListClick();
    void CopyToClipboard();

    QAction* MenuItem(const QString& name) const { return m_menuItems.value(name); }

    // A dialog that lives from its first opening to the end of the run (or until its close
    // box discards it): found among the window's children, or made on first use.
    template <class Dialog> Dialog& FindOrCreate()
    {
        if (auto* dialog = findChild<Dialog*>(QString(), Qt::FindDirectChildrenOnly))
            return *dialog;
        return *new Dialog(*this);
    }
    const ImageList& Glasses() const { return m_glasses; }
    const ImageList& TreeImage() const { return m_treeImage; }

    // The controls other windows read and write.
    OutlineList* DrinkList;
    QLineEdit* DrinkName;
    TextBox* Ingredients;
    TextBox* Description;
    QLineEdit* GlassType;
    QLabel* Holder;
    Panel3D* GlassWell;
    QLabel* GlassName;
    Panel3D* StatusBar;
    Panel3D* DrinkCount;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void BuildMenus();
    QAction* AddMenuItem(QMenu* menu, const QString& name, const QString& caption,
                         const QKeySequence& shortcut = {});
    void ConnectCommand(const QString& name, void (Mixbook::*command)());
    bool IsMenuShortcut(const QKeyEvent& key) const;
    void ShowHint(const QString& hint);
    bool HintedChildUnderMouse(QWidget* control, const QPointF& position) const;
    void FillByLayout(const QString& layout);
    void CloseDatabase();

    QString m_programFolder;
    ImageList m_glasses;
    ImageList m_treeImage;
    QHash<QString, QAction*> m_menuItems;
    QHash<QObject*, QString> m_hints;
};

// Puts a picture into an image control, which takes its size, and centres the control
// horizontally in the panel that holds it; its top edge stays.
void CenterGlassPicture(const QPixmap& picture, QLabel* image, QWidget* panel);
// The same for a control that is to hold a picture of that size but holds none yet.
void CenterGlassFrame(QSize pictureSize, QLabel* image, QWidget* panel);

// The drink database's file name in the program's folder.
inline const QString kDatabaseFile = QStringLiteral("DRINKS96.MDB");

} // namespace app
