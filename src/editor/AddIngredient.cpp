// The ingredient-entry dialog.
#include "editor/AddIngredient.h"

#include "app/Globals.h"
#include "app/HelpCommands.h"
#include "app/Mixbook.h"
#include "editor/IngRow.h"
#include "editor/IngredientEntry.h"
#include "kit/Commands.h"
#include "kit/Layout.h"
#include "kit/Platform.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>

namespace editor {

namespace {

// Builds the ingredient-entry dialog and turns its inputs into one row for the drink editor's
// list. The constructor creates the controls and fills the ingredient list; each showing by the
// program then runs Activate, which refills that list only when g_bIngListChanged is set and
// resets the inputs. OK gathers the inputs into an IngredientEntry, lets EnterIngredient check and
// compose them, and appends the row to the list given through SetTargetList. A rejected entry
// shows its message and leaves the dialog open with the inputs as they were.
QGroupBox* MakeFrame(QWidget* parent, const QString& caption, int left, int top, int width,
                     int height)
{
    auto* frame = new QGroupBox(caption, parent);
    app::PlaceTwips(frame, left, top, width, height);
    return frame;
}

// The caption in blue; the controls inside keep the window's colours.
void ShowCaptionInBlue(QGroupBox* frame)
{
    // The text colour is read before the frame turns blue and is set on each direct child, since a
    // child without a colour of its own takes the frame's. Call this only after the frame's
    // controls exist: one added later would come out blue.
    const QColor text = frame->palette().color(QPalette::WindowText);
    for (QWidget* control : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        QPalette own = control->palette();
        own.setColor(QPalette::WindowText, text);
        control->setPalette(own);
    }
    QPalette blue = frame->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    frame->setPalette(blue);
}

// The index found here doubles as the radio button's ID in m_units. The comparison heeds letter
// case, and an unknown name falls back to 0, the first unit.
int UnitIndex(const char* option)
{
    const auto units = IngredientUnits();
    for (int i = 0; i < static_cast<int>(units.size()); ++i) {
        if (qstrcmp(units[i].option, option) == 0)
            return i;
    }
    return 0;
}

} // namespace

AddIngredient::AddIngredient(app::Mixbook& mixbook)
    : QDialog(&mixbook, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_mixbook(mixbook)
{
    app::BusyPointer busy;
    setObjectName(QStringLiteral("AddIngredient"));
    setWindowTitle(QStringLiteral("Enter an Ingredient"));
    setFont(app::ProgramFont(8.25, true));
    setFixedSize(app::TwipsToPixels(5190), app::TwipsToPixels(4545));
    // Must come before FillIngredientList, which writes into cmbIng: the control pointers hold
    // nothing usable until this has run.
    BuildControls();
    app::CenterForm(this);
    app::InstallHelpKey(this, mixbook, HelpTopic());
    FillIngredientList();
}

void AddIngredient::BuildControls()
{
    // The controls sit on a widget of their own that covers the dialog, so the font set here
    // reaches them without changing the dialog's own font.
    auto* controls = new QWidget(this);
    controls->setFont(app::ProgramFont(8.25));
    controls->setGeometry(rect());

    auto* ingredient =
        MakeFrame(controls, QStringLiteral("1. Enter the Ingredient"), 120, 60, 4950, 1395);
    IngName = new QLineEdit(ingredient);
    IngName->setObjectName(QStringLiteral("IngName"));
    IngName->setAccessibleName(ingredient->title());
    app::PlaceTwips(IngName, 120, 300, 4710, 315);
    auto* orLabel =
        app::MakeLabel(ingredient, QStringLiteral("- OR - Select an ingredient from this list:"),
                       120, 690, 4710, 240);
    cmbIng = new QComboBox(ingredient);
    cmbIng->setObjectName(QStringLiteral("cmbIng"));
    app::PlaceTwips(cmbIng, 120, 960, 4710, 315);
    // The blanks of each row carry its ID out of sight, in the open list too: the list is no
    // wider than the box and cuts nothing with "...".
    cmbIng->setItemDelegate(new QStyledItemDelegate(cmbIng));
    cmbIng->view()->setTextElideMode(Qt::ElideNone);
    cmbIng->view()->window()->setMaximumWidth(cmbIng->width());
    orLabel->setBuddy(cmbIng);

    auto* amount = MakeFrame(controls, QStringLiteral("2. Enter the Amount"), 120, 1515, 4950, 675);
    auto* amountLabel = app::MakeLabel(
        amount, QStringLiteral("Enter the amount as a decimal number.  (1 1/2 = 1.5)"), 120, 300,
        3900, 255);
    IngAmount = new QLineEdit(amount);
    IngAmount->setObjectName(QStringLiteral("IngAmount"));
    app::PlaceTwips(IngAmount, 4080, 255, 750, 315);
    amountLabel->setBuddy(IngAmount);

    auto* units = MakeFrame(controls, QStringLiteral("3. Enter the unit of measurment"), 120, 2250,
                            4950, 1650);
    m_units = new QButtonGroup(this);
    const auto table = IngredientUnits();
    for (int i = 0; i < static_cast<int>(table.size()); ++i) {
        auto* option = new QRadioButton(QString::fromLatin1(table[i].caption), units);
        option->setObjectName(QString::fromLatin1(table[i].option));
        // Five units to a column, filled downwards. Unit 7 lands in column 1, row 2: left 120 +
        // 1620 = 1740, top 300 + 540 = 840.
        app::PlaceTwips(option, 120 + 1620 * (i / 5), 300 + 270 * (i % 5), 1560, 255);
        // The ID is the unit's index in IngredientUnits(); DoneClick looks the chosen unit up by
        // it, so the two must stay in step.
        m_units->addButton(option, i);
    }

    for (QGroupBox* frame : {ingredient, amount, units})
        ShowCaptionInBlue(frame);

    app::MakeLabel(controls, QStringLiteral("Press F1 for Help"), 120, 4080, 2040, 255);
    Done = new QPushButton(QStringLiteral("&OK"), controls);
    Done->setObjectName(QStringLiteral("Done"));
    Done->setDefault(true);
    app::PlaceTwips(Done, 2520, 4020, 1215, 375);
    cancelButton = new QPushButton(QStringLiteral("&Cancel"), controls);
    cancelButton->setObjectName(QStringLiteral("Command1"));
    app::PlaceTwips(cancelButton, 3855, 4020, 1215, 375);

    connect(Done, &QPushButton::clicked, this, [this] { DoneClick(); });
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void AddIngredient::SetTargetList(QListWidget* lstIng)
{
    // Kept in a QPointer, which turns null when the list is destroyed: the drink editor goes away
    // after each opening, while this dialog stays loaded.
    m_target = lstIng;
}

void AddIngredient::FillIngredientList()
{
    app::BusyPointer busy;
    cmbIng->clear();
    // Without an open database the list stays empty, and only a typed name can then be entered.
    if (!m_mixbook.m_db)
        return;
    cmbIng->addItems(IngListItems(*m_mixbook.m_db));
}

void AddIngredient::Activate()
{
    if (g_bIngListChanged != 0) {
        if (!app::RunGuarded(this, [this] { FillIngredientList(); }))
            return;
        // Cleared only after a successful refill. When RunGuarded reports failure the flag stays
        // set, so the next showing tries again.
        g_bIngListChanged = 0;
    }
    IngAmount->clear();
    IngName->clear();
    cmbIng->setCurrentIndex(cmbIng->count() > 0 ? 0 : -1);
    m_units->button(UnitIndex("Ounce"))->setChecked(true);
    IngAmount->setFocus();
}

void AddIngredient::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored; resetting then would wipe what the user has typed.
    if (!event->spontaneous())
        Activate();
}

void AddIngredient::DoneClick()
{
    IngredientEntry entry;
    entry.typedName = IngName->text();
    for (int i = 0; i < cmbIng->count(); ++i)
        entry.choices << cmbIng->itemText(i);
    // An index into the choices copied just above, so those must keep the combo box's order; it is
    // -1 when the list is empty.
    entry.selectedChoice = cmbIng->currentIndex();
    entry.amountText = IngAmount->text();
    entry.unit = &IngredientUnits()[m_units->checkedId()];
    const EnteredLine line = EnterIngredient(entry);
    if (!line.message.isEmpty()) {
        app::Platform::Current().ShowMessage(this, line.message);
        return;
    }
    // If the target list no longer exists the row is dropped, and the dialog still closes as
    // accepted.
    if (m_target)
        m_target->addItem(line.row);
    accept();
}

} // namespace editor
