// The liquor-cabinet dialog: its controls, its activation, moving ingredients, the check and
// the two file commands.
#include "lists/Stock.h"

#include "app/HelpCommands.h"
#include "app/Mixbook.h"
#include "art/Pictures.h"
#include "editor/IngRow.h"
#include "kit/Commands.h"
#include "kit/Layout.h"
#include "kit/Platform.h"
#include "kit/ProgressEvents.h"
#include "lists/CabinetCheck.h"
#include "lists/ListFiles.h"
#include "lists/SortedList.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

namespace lists {

namespace {

// Runs the dialog in which ingredients move between Possible, what the database knows, and
// Selected, what is on hand. Showing the dialog fills Possible; the buttons and double clicks then
// move one row at a time, and the file commands save or replace the on-hand choice. OK hands the
// Selected rows to the drink search, and its matches go to the main window's drink list before the
// dialog closes. While the search runs it handles pending events, so m_checking tells closeEvent
// to hold the window open.
const QString kLiqPattern = QStringLiteral("*.liq");

QPushButton* MakePictureButton(QWidget* parent, const QString& name, const QString& picture,
                               const QString& accessibleName, int left, int top)
{
    auto* button = app::MakeButton(parent, name, QString(), left, top, 855, 435);
    const QSize size(32, 24);
    button->setIcon(app::RenderSvg(picture, size, Qt::transparent));
    button->setIconSize(size);
    // The button shows only a picture, so this name is what a screen reader has to announce.
    button->setAccessibleName(accessibleName);
    // A button in a dialog is auto-default unless told otherwise, and Enter would then press it
    // when it has the focus. With this off, Enter goes to the default button.
    button->setAutoDefault(false);
    return button;
}

QLineEdit* MakeProgressBox(QWidget* parent, const QString& name, const QString& caption, int top,
                           int width)
{
    // The label starts at 120 and is 1215 wide, so it ends at 1335, just where the box begins. The
    // extra 45 lowers the caption towards the middle of the box.
    QLabel* label = app::MakeLabel(parent, caption, 120, top + 45, 1215, 255);
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    app::PlaceTwips(box, 1335, top, width, 315);
    label->setBuddy(box);
    return box;
}

} // namespace

Stock::Stock(app::Mixbook& mixbook)
    : QDialog(&mixbook, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_mixbook(mixbook)
{
    setObjectName(QStringLiteral("Stock"));
    setWindowTitle(QStringLiteral("Liquor Cabinet"));
    setFont(app::ProgramFont(8.25));
    // Sizes and places in this dialog are in twips, 1440 to the inch. At 15 twips a pixel, this
    // one is 527 by 297 pixels.
    setFixedSize(app::TwipsToPixels(7905), app::TwipsToPixels(4455));
    BuildControls();
    app::InstallHelpKey(this, mixbook, HelpTopic);
}

void Stock::BuildControls()
{
    QLabel* title = app::MakeLabel(this, QStringLiteral("Liquor Cabinet"), 120, 60, 3135, 495);
    title->setFont(app::ProgramFont(18));
    QPalette blue = title->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    title->setPalette(blue);
    QLabel* instructions =
        app::MakeLabel(this,
                       QStringLiteral("Select all the ingredients in this list that you have on "
                                      "hand.  When you're done, click on OK and Tapster will "
                                      "determine what drinks you can make with the selected "
                                      "ingredients."),
                       3375, 60, 4410, 795);
    instructions->setWordWrap(true);
    instructions->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Possible = new SortedList(this);
    Possible->setObjectName(QStringLiteral("Possible"));
    Possible->setAccessibleName(QStringLiteral("Ingredients"));
    app::PlaceTwips(Possible, 120, 960, 3135, 2295);
    instructions->setBuddy(Possible);
    Selected = new SortedList(this);
    Selected->setObjectName(QStringLiteral("Selected"));
    Selected->setAccessibleName(QStringLiteral("Ingredients on hand"));
    app::PlaceTwips(Selected, 4650, 960, 3135, 2295);
    // With single selection a click makes the same row both current and selected, so the
    // highlighted row is the one MoveCurrentTo takes.
    for (SortedList* list : {Possible, Selected})
        list->setSelectionMode(QAbstractItemView::SingleSelection);

    Select = MakePictureButton(this, QStringLiteral("Select"),
                               QStringLiteral(":/resources/lists/select.svg"),
                               QStringLiteral("Select"), 3525, 1380);
    Remove = MakePictureButton(this, QStringLiteral("Remove"),
                               QStringLiteral(":/resources/lists/remove.svg"),
                               QStringLiteral("Remove"), 3525, 1935);
    QLabel* hint = app::MakeLabel(this, QStringLiteral("Press F1 for Help"), 3315, 2490, 1275, 435);
    hint->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    hint->setWordWrap(true);

    txtCurDrink = MakeProgressBox(this, QStringLiteral("txtCurDrink"),
                                  QStringLiteral("Checking Drink:"), 3360, 3195);
    txtMatches =
        MakeProgressBox(this, QStringLiteral("txtMatches"), QStringLiteral("Matches:"), 3840, 855);

    Ok = app::MakeButton(this, QStringLiteral("Ok"), QStringLiteral("&OK"), 2370, 3810, 1035, 375);
    Ok->setDefault(true);
    cancelButton = app::MakeButton(this, QStringLiteral("Command2"), QStringLiteral("&Cancel"),
                                   3495, 3810, 1035, 375);
    SaveList = app::MakeButton(this, QStringLiteral("SaveList"),
                               QStringLiteral("&Save Selected Ing. List"), 4650, 3330, 3135, 375);
    OpenList = app::MakeButton(this, QStringLiteral("OpenList"),
                               QStringLiteral("&Open Selected Ing. List"), 4650, 3810, 3135, 375);

    // Tab would otherwise follow the order of creation, in which Selected comes before the two
    // picture buttons that stand between the lists.
    setTabOrder(Possible, Select);
    setTabOrder(Select, Remove);
    setTabOrder(Remove, Selected);
    setTabOrder(Selected, Ok);
    setTabOrder(Ok, cancelButton);
    setTabOrder(cancelButton, SaveList);
    setTabOrder(SaveList, OpenList);

    connect(Select, &QPushButton::clicked, this, [this] { Possible->MoveCurrentTo(*Selected); });
    connect(Remove, &QPushButton::clicked, this, [this] { Selected->MoveCurrentTo(*Possible); });
    connect(Possible, &SortedList::DoubleClick, this,
            [this] { Possible->MoveCurrentTo(*Selected); });
    connect(Selected, &SortedList::DoubleClick, this,
            [this] { Selected->MoveCurrentTo(*Possible); });
    connect(Ok, &QPushButton::clicked, this,
            [this] { app::RunGuarded(this, [this] { CheckDrinks(); }); });
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(SaveList, &QPushButton::clicked, this, &Stock::SaveListClick);
    connect(OpenList, &QPushButton::clicked, this, &Stock::OpenListClick);
}

void Stock::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored. Filling the list again then would bring back ingredients already moved to
    // Selected.
    if (!event->spontaneous())
        app::RunGuarded(this, [this] { Activate(); });
}

void Stock::Activate()
{
    app::CenterForm(this);
    app::BusyPointer busy;
    // Cleared before the database is checked, so that without an open one the list is empty rather
    // than out of date.
    Possible->Clear();
    if (!m_mixbook.m_db)
        return;
    Possible->AddItems(editor::IngListItems(*m_mixbook.m_db));
}

void Stock::keyPressEvent(QKeyEvent* event)
{
    // Esc belongs to Open Selected Ing. List here, not to Cancel.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        OpenList->click();
        return;
    }
    // Other keys must still reach QDialog, which handles Enter by pressing the default button.
    QDialog::keyPressEvent(event);
}

void Stock::closeEvent(QCloseEvent* event)
{
    // The check runs pending events; the close box waits until it is over.
    if (m_checking) {
        event->ignore();
        return;
    }
    // QDialog answers a close with reject(), so the close box ends the dialog just as Cancel does.
    QDialog::closeEvent(event);
}

void Stock::CheckDrinks()
{
    m_checking = true;
    // The guard clears the flag on every way out, an exception included; a flag left set would
    // keep the close box dead.
    const auto checked = qScopeGuard([this] { m_checking = false; });
    app::BusyPointer busy;
    QStringList matches;
    if (m_mixbook.m_db) {
        QString drink;
        QString count = txtMatches->text();
        app::ProgressEvents events;
        // Captures by reference, so a call shows the drink and count as they stand at that moment.
        const auto showProgress = [&] {
            txtCurDrink->setText(drink);
            txtMatches->setText(count);
        };
        // The IDs are worked out from the row texts alone, so rows must move between the lists
        // with their whole text, the hidden part included.
        matches = FindMakeableDrinks(*m_mixbook.m_db, OnHandIds(Selected->Items()),
                                     [&](const QString& name, bool makeable) {
                                         drink = name;
                                         if (makeable)
                                             count = NextMatchCount(count);
                                         // Drink and count are kept up to date for each drink
                                         // reported, but the boxes are redrawn and events run only
                                         // when due, so that a long check is not slowed by its own
                                         // display.
                                         if (events.Due()) {
                                             showProgress();
                                             events.Run();
                                         }
                                     });
        // The last drinks may fall between two updates, so the final values are shown once more.
        // The message below reads its count from txtMatches and would otherwise give an older
        // number. A null name means that no drink was reported.
        if (!drink.isNull())
            showProgress();
    }
    // Put back before a message box opens, so that the user does not answer it with the busy
    // pointer.
    busy.Restore();
    if (matches.isEmpty()) {
        app::Platform::Current().ShowMessage(this, kNoMatchesMessage);
        // The dialog stays open here, with the on-hand list as it was, for another choice.
        return;
    }
    app::Platform::Current().ShowMessage(this, MatchesMessage(txtMatches->text()));
    m_mixbook.m_sViewMode = QStringLiteral("Names");
    m_mixbook.FillDrinkList(matches);
    // The empty case has returned above, so there is a first match to show.
    m_mixbook.ShowDrink(m_mixbook.DrinkList->List(0));
    accept();
}

void Stock::SaveListClick()
{
    const QString path = app::Platform::Current().GetSaveFileNameWithoutPrompt(
        this, QStringLiteral("Save Liquor Cabinet List"), kLiqPattern, kLiqPattern);
    if (path.isEmpty())
        return;
    WriteLines(path, CabinetFileLines(Selected->Items()));
}

void Stock::OpenListClick()
{
    const QString path = app::Platform::Current().GetOpenFileName(
        this, QStringLiteral("Open Saved Liquor Cabinet List"), kLiqPattern, kLiqPattern);
    // Leaving before anything moves keeps both lists unchanged when no file is chosen.
    if (path.isEmpty())
        return;
    app::BusyPointer busy;
    // The file replaces the on-hand choice; it does not add to it.
    Selected->MoveAllTo(*Possible);
    const std::optional<QStringList> lines = ReadLines(path);
    if (!lines)
        return;
    // The row numbers hold only for Possible as it is now, so they are worked out after Selected
    // has been emptied into it. Ingredients that were on hand before can therefore be found again:
    // with Gin in Selected and Gin in the file, Gin goes back to Possible and then returns.
    Possible->MoveRowsTo(RowsNamedInCabinetFile(Possible->Items(), *lines), *Selected);
}

} // namespace lists
