// The drink editor.
#include "editor/AddDrink.h"

#include "app/Globals.h"
#include "app/Mixbook.h"
#include "db/GlassTypes.h"
#include "editor/AddIngredient.h"
#include "editor/DrinkSave.h"
#include "kit/Commands.h"
#include "kit/Controls.h"
#include "kit/Layout.h"
#include "kit/Platform.h"
#include "search/SelectGlass.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

namespace editor {

namespace {

// The buttons of the right column.
QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption, int top)
{
    // Only the top varies. The callers space the tops 450 twips apart, which leaves 75 between
    // buttons 375 high.
    return app::MakeButton(parent, name, caption, 4140, top, 2160, 375);
}

// Puts the saved drink's name into the list: in place of the selected row when editing, at
// the end when adding (or when no row is selected), and selects it. No click is raised.
void PutIntoDrinkList(app::OutlineList& list, const QString& name, bool editMode)
{
    // The selected row must be read before the next line clears the selection.
    const int selected = editMode ? list.ListIndex() : -1;
    list.SetListIndex(-1);
    if (selected < 0) {
        list.AddItem(name);
        list.SetListIndex(list.ListCount() - 1);
        return;
    }
    // Removing first makes the old index the right place for the new name: a drink renamed in row
    // 3 stays in row 3.
    list.RemoveItem(selected);
    list.AddItem(name, selected);
    list.SetListIndex(selected);
}

} // namespace

// Builds an empty window only; Load fills the fields for adding or editing.
AddDrink::AddDrink(app::Mixbook& mixbook)
    : QDialog(&mixbook, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_mixbook(mixbook)
{
    setObjectName(QStringLiteral("AddDrink"));
    setWindowTitle(QStringLiteral("Add a Drink"));
    setFont(app::ProgramFont(8.25));
    // The controls sit at fixed twip positions with no layout to move them, so the window keeps
    // one size.
    setFixedSize(app::TwipsToPixels(6465), app::TwipsToPixels(4815));
    BuildControls();
    // The editor opens at its own place on the screen, not centred.
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no screen the offset is counted from (0, 0).
    const QPoint origin = screen ? screen->geometry().topLeft() : QPoint();
    move(origin + QPoint(app::TwipsToPixels(4920), app::TwipsToPixels(3000)));
}

void AddDrink::BuildControls()
{
    auto* nameLabel = app::MakeLabel(this, QStringLiteral("Drink Name"), 120, 60, 3840, 240);
    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    // A QLineEdit otherwise cuts its text at 32767 characters.
    txtName->setMaxLength(app::kNoLengthLimit);
    app::PlaceTwips(txtName, 120, 300, 3840, 315);
    nameLabel->setBuddy(txtName);

    auto* listLabel = app::MakeLabel(this, QStringLiteral("Ingredient List"), 120, 720, 3840, 240);
    lstIng = new QListWidget(this);
    lstIng->setObjectName(QStringLiteral("lstIng"));
    // Each row's blanks carry its stored fields out of sight, as a plain list box shows them.
    lstIng->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstIng->setTextElideMode(Qt::ElideNone);
    app::PlaceTwips(lstIng, 120, 960, 3840, 1800);
    listLabel->setBuddy(lstIng);

    auto* recipeLabel = app::MakeLabel(this, QStringLiteral("Drink Recipie"), 120, 2880, 3840, 240);
    txtDesc = new app::TextBox(this);
    txtDesc->setObjectName(QStringLiteral("txtDesc"));
    txtDesc->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control instead of going into the recipe text.
    txtDesc->setTabChangesFocus(true);
    app::PlaceTwips(txtDesc, 120, 3120, 3840, 1575);
    recipeLabel->setBuddy(txtDesc);

    app::MakeLabel(this, QStringLiteral("Glass Type"), 4140, 60, 2160, 240);
    GlassWell = new app::Panel3D(this);
    GlassWell->setObjectName(QStringLiteral("GlassWell"));
    GlassWell->setAccessibleName(QStringLiteral("Glass Type"));
    app::PlaceTwips(GlassWell, 4140, 300, 2160, 1800);
    Holder = new QLabel(GlassWell);
    Holder->setObjectName(QStringLiteral("Holder"));
    Holder->setFrameStyle(QFrame::Box | QFrame::Plain);
    app::PlaceTwips(Holder, 60, 60, 1680, 1665);
    auto* help = app::MakeLabel(this, QStringLiteral("Press F1 for Help"), 4140, 2130, 2160, 240);
    help->setAlignment(Qt::AlignCenter);
    // This hidden field holds the chosen glass number as text: Load fills it from the main window,
    // the glass picker receives it as a target, and OKClick reads it.
    GlassNum = new QLineEdit(this);
    GlassNum->setObjectName(QStringLiteral("GlassNum"));
    GlassNum->hide();

    getGlassType =
        MakeButton(this, QStringLiteral("getGlassType"), QStringLiteral("Glass Type"), 2460);
    addIng = MakeButton(this, QStringLiteral("addIng"), QStringLiteral("Add Ingredient"), 2910);
    // Enter in the name field presses this button, not OK, so it does not save the drink.
    addIng->setDefault(true);
    delIng = MakeButton(this, QStringLiteral("delIng"), QStringLiteral("Remove Ingredient"), 3360);
    OK = MakeButton(this, QStringLiteral("OK"), QStringLiteral("OK"), 3810);
    Cancel = MakeButton(this, QStringLiteral("Cancel"), QStringLiteral("Cancel"), 4260);

    connect(getGlassType, &QPushButton::clicked, this, [this] { GetGlassTypeClick(); });
    connect(addIng, &QPushButton::clicked, this, [this] { AddIngClick(); });
    connect(delIng, &QPushButton::clicked, this, [this] { DelIngClick(); });
    // The guard is put around OKClick here, while AddIngClick and GetGlassTypeClick set up their
    // own inside.
    connect(OK, &QPushButton::clicked, this,
            [this] { app::RunGuarded(this, [this] { OKClick(); }); });
    connect(Cancel, &QPushButton::clicked, this, [this] { CancelClick(); });
    // Mouse events over the rows go to the list's viewport, not to the list itself, so the filter
    // must sit there.
    lstIng->viewport()->installEventFilter(this);
    Holder->installEventFilter(this);
}

// Prepares the editor for the mode in g_bEditDrink: -1 copies the drink shown in the main window,
// any other value leaves the fields empty. False means the drink cannot be edited here, and the
// user has already been told.
bool AddDrink::Load()
{
    // The loop below only appends rows, so lines from an earlier use must be cleared first.
    Empty();
    if (g_bEditDrink != -1)
        return true;
    GlassNum->setText(m_mixbook.GlassType->text());
    const QPixmap shown = m_mixbook.Holder->pixmap();
    app::CenterGlassPicture(shown.isNull() ? m_mixbook.Glasses().Picture(db::kUnknownGlass) : shown,
                            Holder, GlassWell);
    txtName->setText(m_mixbook.DrinkName->text());
    // The name field can be changed by the user, so the name before editing is kept apart; OKClick
    // passes both to the check and to the save.
    m_sOrigName = txtName->text();
    txtDesc->SetText(m_mixbook.Description->Text());
    if (!m_mixbook.m_db)
        return true;
    try {
        // The row text is the editor's only copy of a line's fields; OKClick reads them back from
        // it with ReadIngRow.
        for (const IngRow& row : LoadDrinkLines(*m_mixbook.m_db, txtName->text()))
            lstIng->addItem(ComposeIngRow(row));
    } catch (const LineTooLong& tooLong) {
        app::Platform::Current().ShowMessage(
            &m_mixbook,
            QStringLiteral("The drink '%1' cannot be edited here: the amount '%2' of one of its "
                           "ingredient lines is longer than the %3 characters that the drink "
                           "editor holds.")
                .arg(m_sOrigName, tooLong.amount)
                .arg(kIngRowAmountWidth),
            app::MessageButtons::Ok, app::MessageIcon::Exclamation);
        // The list may lack some or all of the drink's lines at this point.
        return false;
    }
    return true;
}

void AddDrink::ShowUnchosenGlass()
{
    app::CenterGlassPicture(m_mixbook.Glasses().Picture(db::kUnknownGlass), Holder, GlassWell);
}

// Runs before each load and after each successful save, which readies the window for the next
// drink when adding.
void AddDrink::Empty()
{
    txtName->clear();
    txtDesc->SetText(QString());
    lstIng->clear();
    GlassNum->clear();
    ShowUnchosenGlass();
}

void AddDrink::AddIngClick()
{
    app::RunGuarded(this, [this] {
        auto& entry = m_mixbook.FindOrCreate<AddIngredient>();
        // exec does not return until the entry window closes, so the list it works on must be set
        // before it.
        entry.SetTargetList(lstIng);
        entry.exec();
    });
}

void AddDrink::GetGlassTypeClick()
{
    app::RunGuarded(this, [this] {
        g_bSearchGlass = 0;
        auto& picker = m_mixbook.FindOrCreate<search::SelectGlass>();
        // The picker gets the number field, the picture label and its frame before exec blocks.
        picker.SetPickTarget(GlassNum, Holder, GlassWell);
        picker.exec();
    });
}

void AddDrink::DelIngClick()
{
    const QList<QListWidgetItem*> selected = lstIng->selectedItems();
    // takeItem hands the item over to the caller, so it must be deleted here. With nothing
    // selected the click does nothing.
    if (!selected.isEmpty())
        delete lstIng->takeItem(lstIng->row(selected.first()));
}

void AddDrink::CancelClick()
{
    // Only a name that is not empty brings up the question; any answer but Yes keeps the editor
    // open.
    if (!txtName->text().isEmpty() && app::Platform::Current().ShowMessage(
                                          this, QStringLiteral("Are you sure you want to cancel?"),
                                          app::MessageButtons::YesNo) != app::MessageAnswer::Yes)
        return;
    reject();
}

QString AddDrink::RecipeText() const
{
    // Line breaks typed into the box are stored as CR LF, as every text of the program ends
    // its lines.
    QString text = txtDesc->Text();
    // CR LF is reduced to LF first, because otherwise the next step would turn an existing "\r\n"
    // into "\r\r\n".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text;
}

// Checks the input, asks about an empty recipe, collects the rows, saves, and only then updates
// the list and the main window.
void AddDrink::OKClick()
{
    if (!m_mixbook.m_db)
        return;
    app::Platform& platform = app::Platform::Current();
    db::Database& database = *m_mixbook.m_db;
    const bool editMode = g_bEditDrink != 0;
    const QString name = txtName->text();
    // Checked before the recipe question, so nobody is asked about a drink that is going to be
    // refused.
    const QString problem =
        DrinkProblem(database, name, lstIng->count(), GlassNum->text(), editMode, m_sOrigName);
    if (!problem.isEmpty()) {
        platform.ShowMessage(this, problem);
        return;
    }
    DrinkInput drink;
    drink.description = RecipeText();
    // Yes returns to the recipe box without saving; any other answer saves the drink with an empty
    // description.
    if (drink.description.isEmpty() &&
        platform.ShowMessage(
            this, QStringLiteral("Do you want to enter a recipe or description for this drink?"),
            app::MessageButtons::YesNo) == app::MessageAnswer::Yes) {
        txtDesc->setFocus();
        return;
    }
    drink.name = name;
    drink.glass = GlassNumber(GlassNum->text());
    // Lines are handed over in list order.
    for (int i = 0; i < lstIng->count(); ++i)
        drink.lines.push_back(ReadIngRow(lstIng->item(i)->text()));

    app::BusyPointer busy;
    SavedDrink saved;
    try {
        saved = SaveDrink(database, drink, editMode, m_sOrigName);
    } catch (const db::EngineError& error) {
        // The normal pointer must be back before the message waits for an answer.
        busy.Restore();
        platform.ShowMessage(this,
                             QStringLiteral("The drink '%1' could not be saved; the drink "
                                            "database is as it was before.\n\n%2")
                                 .arg(name, error.Description()),
                             app::MessageButtons::Ok, app::MessageIcon::Exclamation);
        // The fields are left as typed, so the user can change them and press OK again.
        return;
    }
    if (saved.createdIngredient)
        g_bIngListChanged = -1;
    // Changing the list raises no click, so the main window has to be told to show the drink by
    // the next call.
    PutIntoDrinkList(*m_mixbook.DrinkList, name, editMode);
    m_mixbook.ShowDrink(name);
    busy.Restore();
    Empty();
    // Editing ends with the save; when adding, the emptied window stays open.
    if (editMode)
        accept();
}

void AddDrink::keyPressEvent(QKeyEvent* event)
{
    // Escape goes through the Cancel button so that its question is asked; QDialog's own handling
    // would close the window at once.
    if (event->modifiers() == Qt::NoModifier && event->key() == Qt::Key_Escape) {
        Cancel->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool AddDrink::eventFilter(QObject* watched, QEvent* event)
{
    // A right click on the ingredient list acts as Add Ingredient and one on the glass picture as
    // Glass Type. The event is still passed on afterwards.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        if (watched == lstIng->viewport())
            addIng->click();
        else if (watched == Holder)
            getGlassType->click();
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace editor
