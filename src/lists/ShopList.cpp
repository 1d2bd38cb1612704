// The shopping-list dialog: its controls, its opening, moving drinks, Make List, and the
// Save List, Open List and Print buttons.
#include "lists/ShopList.h"

#include "app/HelpCommands.h"
#include "app/Mixbook.h"
#include "art/Pictures.h"
#include "kit/Commands.h"
#include "kit/Controls.h"
#include "kit/Layout.h"
#include "kit/Platform.h"
#include "kit/ProgressEvents.h"
#include "lists/ListFiles.h"
#include "lists/Measure.h"
#include "lists/ShopListFile.h"
#include "lists/ShoppingPrintout.h"
#include "lists/ShoppingTotals.h"
#include "lists/SortedList.h"
#include "print/DrinkReport.h"
#include "print/Printer.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QValidator>

namespace lists {

namespace {

// Runs the shopping-list dialog, in which drinks move between an available and a selected list and
// the selected ones are summed into a list of ingredients to buy. The constructor builds the
// controls first, then fills the available drinks from the main window. Moving a drink takes it
// from one list to the other, so the two lists together hold the drinks offered. The ingredient
// list is a result: it changes when it is made, cleared or opened from a file, and not when the
// selection, count or units change. Saving and printing take the lists as they stand at that
// moment.
const QString kFileTitle = QStringLiteral("Shopping List");
const QString kFilter = QStringLiteral("Shopping Lists (*.LST)");
const QString kPattern = QStringLiteral("*.LST");
constexpr int kButtonWidth = 1620;

// Typing stops at four characters; a text set by the program (an opened file's count) is
// taken whole.
class TypedLength : public QValidator
{
public:
    TypedLength(int length, QObject* parent) : QValidator(parent), m_length(length) {}
    State validate(QString& input, int&) const override
    {
        // Only the length is judged, so "1000" passes, "10000" is refused and letters pass too.
        // Whether the text is a usable count is decided by NumberOfDrinks when the list is made.
        return input.size() <= m_length ? Acceptable : Invalid;
    }

private:
    int m_length;
};

SortedList* MakeSortedList(QWidget* parent, const QString& name, int left, int top, int width,
                           int height, QAbstractItemView::SelectionMode mode)
{
    // The parent widget owns the list and deletes it with itself.
    auto* list = new SortedList(parent);
    list->setObjectName(name);
    list->setSelectionMode(mode);
    app::PlaceTwips(list, left, top, width, height);
    return list;
}

} // namespace

// The window flags leave a title bar without a close button; the Done button ends the dialog.
ShopList::ShopList(app::Mixbook& mixbook)
    : QDialog(&mixbook, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_mixbook(mixbook)
{
    setObjectName(QStringLiteral("ShopList"));
    setWindowTitle(QStringLiteral("Make a Shopping List for Selected Drinks"));
    setFont(app::ProgramFont(8.25));
    setFixedSize(app::TwipsToPixels(8370), app::TwipsToPixels(5370));
    // Must come before the lines below, which use SourceList and Bar.
    BuildControls();
    app::InstallHelpKey(this, mixbook, HelpTopic);
    app::CenterForm(this);
    app::BusyPointer busy;
    FillSourceList();
    // Gives the units a choice from the start. UnitSystem counts on one being checked, as it takes
    // neither Bar nor English to mean metric.
    Bar->setChecked(true);
}

void ShopList::BuildControls()
{
    QLabel* available =
        app::MakeLabel(this, QStringLiteral("Available Drinks"), 120, 60, 3375, 240);
    SourceList = MakeSortedList(this, QStringLiteral("SourceList"), 120, 300, 3375, 1860,
                                QAbstractItemView::ExtendedSelection);
    available->setBuddy(SourceList);
    QLabel* selected = app::MakeLabel(this, QStringLiteral("Selected Drinks"), 4830, 60, 3420, 240);
    SelectedList = MakeSortedList(this, QStringLiteral("SelectedList"), 4830, 300, 3420, 1860,
                                  QAbstractItemView::ExtendedSelection);
    selected->setBuddy(SelectedList);

    const int moveLeft = 3690, moveWidth = 1065;
    Add = app::MakeButton(this, QStringLiteral("Add"), QStringLiteral("->"), moveLeft, 420,
                          moveWidth, 375);
    AddAll = app::MakeButton(this, QStringLiteral("AddAll"), QStringLiteral("->>"), moveLeft, 840,
                             moveWidth, 375);
    Remove = app::MakeButton(this, QStringLiteral("Remove"), QStringLiteral("<-"), moveLeft, 1260,
                             moveWidth, 375);
    RemoveAll = app::MakeButton(this, QStringLiteral("RemoveAll"), QStringLiteral("<<-"), moveLeft,
                                1680, moveWidth, 375);
    // Enter typed in the count field therefore moves the marked drinks; it does not make the list.
    Add->setDefault(true);
    // The captions are only arrows, so screen readers get words instead.
    Add->setAccessibleName(QStringLiteral("Add"));
    AddAll->setAccessibleName(QStringLiteral("Add All"));
    Remove->setAccessibleName(QStringLiteral("Remove"));
    RemoveAll->setAccessibleName(QStringLiteral("Remove All"));

    auto* countPanel = new app::Panel3D(this);
    app::PlaceTwips(countPanel, 120, 2280, 3375, 1095);
    QLabel* countLabel =
        app::MakeLabel(countPanel, QStringLiteral("How many of each drink do you expect to make?"),
                       120, 300, 2250, 495);
    countLabel->setWordWrap(true);
    NumDrinks = new QLineEdit(QStringLiteral("1"), countPanel);
    NumDrinks->setObjectName(QStringLiteral("NumDrinks"));
    // NumDrinks is the validator's parent and deletes it.
    NumDrinks->setValidator(new TypedLength(4, NumDrinks));
    app::PlaceTwips(NumDrinks, 2520, 390, 735, 315);
    countLabel->setBuddy(NumDrinks);

    auto* unitsPanel = new app::Panel3D(this);
    app::PlaceTwips(unitsPanel, 3615, 2280, 4635, 1095);
    app::MakeLabel(unitsPanel, QStringLiteral("Select the units of Measurement"), 120, 45, 4395,
                   240);
    // A button group is exclusive by default, so checking one unit unchecks the others.
    auto* units = new QButtonGroup(this);
    // Each entry holds a reference to a member pointer, so the assignment in the loop sets Bar,
    // English and Metric themselves. They hold no button before that loop has run.
    const struct
    {
        QRadioButton*& option;
        const char* name;
        const char* caption;
    } options[] = {
        {Bar, "Bar", "Bar (Fifth, Pint, Ounce, Dash)"},
        {English, "English", "English (Gallon, Quart, Pint, Cup, Ounce, Tbsp, Tsp)"},
        {Metric, "Metric", "Metric (Liter, Milliliter)"},
    };
    int top = 300;
    for (const auto& option : options) {
        option.option = new QRadioButton(QString::fromLatin1(option.caption), unitsPanel);
        option.option->setObjectName(QString::fromLatin1(option.name));
        app::PlaceTwips(option.option, 240, top, 4275, 240);
        units->addButton(option.option);
        // The tops are 300, 555 and 810; with a height of 240 that leaves 15 twips between
        // options.
        top += 255;
    }

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    // 24 pixels match the label's 360 twips at 96 dots per inch, where a pixel is 15 twips.
    picture->setPixmap(app::RenderSvg(QStringLiteral(":/resources/lists/shoplist.svg"),
                                      QSize(24, 24), Qt::transparent));
    app::PlaceTwips(picture, 3615, 3435, 360, 360);
    QLabel* shopping = app::MakeLabel(this, QStringLiteral("Shopping List"), 4035, 3525, 2100, 240);
    FinalList = MakeSortedList(this, QStringLiteral("FinalList"), 3615, 3810, 4635, 1440,
                               QAbstractItemView::SingleSelection);
    shopping->setBuddy(FinalList);

    MakeList = app::MakeButton(this, QStringLiteral("MakeList"), QStringLiteral("&Make List"), 120,
                               3495, kButtonWidth, 375);
    Print = app::MakeButton(this, QStringLiteral("Print"), QStringLiteral("&Print"), 1875, 3495,
                            kButtonWidth, 375);
    ClearList = app::MakeButton(this, QStringLiteral("ClearList"), QStringLiteral("&Clear List"),
                                120, 3975, kButtonWidth, 375);
    Done = app::MakeButton(this, QStringLiteral("Done"), QStringLiteral("&Done"), 1875, 3975,
                           kButtonWidth, 375);
    // The object names differ from the member names: Command2 is Save List and Command1 is Open
    // List. Code that finds a button by its object name depends on them.
    saveListButton = app::MakeButton(this, QStringLiteral("Command2"), QStringLiteral("&Save List"),
                                     120, 4455, kButtonWidth, 375);
    openListButton = app::MakeButton(this, QStringLiteral("Command1"), QStringLiteral("&Open List"),
                                     1875, 4455, kButtonWidth, 375);
    QLabel* hint = app::MakeLabel(this, QStringLiteral("Press F1 for Help"), 120, 4965, 3375, 255);
    hint->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    // Each call puts its second widget right behind its first, so the chain only comes out right
    // when built from front to back.
    setTabOrder(SourceList, Add);
    setTabOrder(Add, AddAll);
    setTabOrder(AddAll, Remove);
    setTabOrder(Remove, RemoveAll);
    setTabOrder(RemoveAll, SelectedList);
    setTabOrder(SelectedList, NumDrinks);
    setTabOrder(NumDrinks, Bar);
    setTabOrder(Bar, MakeList);
    setTabOrder(MakeList, Print);
    setTabOrder(Print, ClearList);
    setTabOrder(ClearList, Done);
    setTabOrder(Done, saveListButton);
    setTabOrder(saveListButton, openListButton);
    setTabOrder(openListButton, FinalList);

    connect(Add, &QPushButton::clicked, this,
            [this] { SourceList->MoveSelectedTo(*SelectedList); });
    connect(Remove, &QPushButton::clicked, this,
            [this] { SelectedList->MoveSelectedTo(*SourceList); });
    connect(AddAll, &QPushButton::clicked, this, [this] { SourceList->MoveAllTo(*SelectedList); });
    connect(RemoveAll, &QPushButton::clicked, this,
            [this] { SelectedList->MoveAllTo(*SourceList); });
    // A double click moves the current row alone, while the arrow buttons move the whole marked
    // selection.
    connect(SourceList, &SortedList::DoubleClick, this,
            [this] { SourceList->MoveCurrentTo(*SelectedList); });
    connect(SelectedList, &SortedList::DoubleClick, this,
            [this] { SelectedList->MoveCurrentTo(*SourceList); });
    connect(ClearList, &QPushButton::clicked, this, &ShopList::ClearListClick);
    connect(Done, &QPushButton::clicked, this, [this] { done(Accepted); });
    connect(MakeList, &QPushButton::clicked, this,
            [this] { app::RunGuarded(this, [this] { MakeListClick(); }); });
    connect(saveListButton, &QPushButton::clicked, this, &ShopList::SaveListClick);
    connect(openListButton, &QPushButton::clicked, this, &ShopList::OpenListClick);
    connect(Print, &QPushButton::clicked, this,
            [this] { app::RunGuarded(this, [this] { PrintShoppingList(); }); });
}

void ShopList::FillSourceList()
{
    SourceList->Clear();
    SourceList->AddItems(m_mixbook.ListedDrinks());
}

qint16 ShopList::UnitSystem() const
{
    if (Bar->isChecked())
        return kBar;
    if (English->isChecked())
        return kEnglish;
    // Reached when neither other option is checked, so a fourth unit system would need its own
    // test above.
    return kMetric;
}

// Empties the result and returns the selected drinks to the available list; the count and the
// units stay as set.
void ShopList::ClearListClick()
{
    FinalList->Clear();
    SelectedList->MoveAllTo(*SourceList);
}

void ShopList::MakeListClick()
{
    app::BusyPointer busy;
    // Cleared before anything can fail, so a bad count or a total too large leaves an empty list
    // and not the amounts of an earlier run.
    FinalList->Clear();
    const std::optional<qint16> count = NumberOfDrinks(NumDrinks->text());
    if (!count) {
        // The busy pointer ends before the message, so it does not come back while the method
        // returns.
        busy.Restore();
        app::Platform::Current().ShowMessage(this, kNumberOfDrinksMessage);
        return;
    }
    if (!m_mixbook.m_db)
        return;
    // A copy in the order of the rows, so the drink number passed to the callback is also the row
    // to select in SelectedList.
    const QStringList drinks = SelectedList->Items();
    // Made with the default flags, so clicks and keys wait while events run. The user cannot move
    // drinks or press Make List again in the middle of the sum.
    app::ProgressEvents events;
    const ShoppingTotals totals =
        SumIngredients(*m_mixbook.m_db, drinks, *count, [this, &events](int drink) {
            // True for the first drink and then about every 30 ms, so on a quick run the selection
            // skips rows instead of slowing the sum.
            if (events.Due()) {
                SelectedList->SetListIndex(drink);
                events.Run();
            }
        });
    // The last drinks may have fallen between two refreshes, so the final row is selected here:
    // row 2 of three drinks. An empty list has no row to select.
    if (!drinks.isEmpty())
        SelectedList->SetListIndex(static_cast<int>(drinks.size()) - 1);
    // One total out of range stops the whole result: the message names that ingredient and no
    // partial list is shown.
    if (const IngredientTotal* tooLarge = totals.TooLarge()) {
        busy.Restore();
        app::Platform::Current().ShowMessage(this, kTotalTooLargeMessage.arg(tooLarge->name));
        return;
    }
    // The units are read only now. Choosing others later leaves these lines as they are until Make
    // List is pressed again.
    FinalList->AddItems(totals.Lines(UnitSystem()));
}

void ShopList::SaveListClick()
{
    app::Platform& platform = app::Platform::Current();
    // This dialog does not ask about an existing file, which leaves the question below as the only
    // one.
    const QString path = platform.GetSaveFileNameWithoutPrompt(
        this, QStringLiteral("Save Shopping List as"), kFilter, kPattern);
    if (path.isEmpty())
        return;
    // The question is asked only when the file exists; any answer but Yes leaves the file
    // untouched.
    if (QFileInfo::exists(path) &&
        platform.ShowMessage(this,
                             QStringLiteral("The file '") + path +
                                 QStringLiteral("' already exists.  Do you want ot overwrite it?"),
                             app::MessageButtons::YesNo, app::MessageIcon::Stop,
                             kFileTitle) != app::MessageAnswer::Yes)
        return;
    // Nothing comes back when the dialog's contents cannot be put into lines, and then no file is
    // written.
    const std::optional<QStringList> lines =
        ShopListFileLines(SelectedList->Items(), NumDrinks->text(), FinalList->Items());
    if (lines)
        WriteLines(path, *lines);
}

void ShopList::OpenListClick()
{
    app::Platform& platform = app::Platform::Current();
    const QString path =
        platform.GetOpenFileName(this, QStringLiteral("Open Shopping List"), kFilter, kPattern);
    if (path.isEmpty())
        return;
    // A path can be typed in the dialog or vanish after it closes, so it is checked before
    // reading.
    if (!QFileInfo::exists(path)) {
        platform.ShowMessage(
            this, QStringLiteral("The file '") + path + QStringLiteral("' Could not be found."),
            app::MessageButtons::Ok, app::MessageIcon::Stop, kFileTitle);
        return;
    }
    const std::optional<QStringList> lines = ReadLines(path);
    if (!lines)
        return;
    // The file is read and judged before any control changes, so a file turned down below leaves
    // the dialog as it was.
    const OpenedShopList opened = ReadShopListFile(*lines);
    // A missing header ends the command without a message; a wrong one is reported below.
    if (opened.header == OpenedShopList::Header::Missing)
        return;
    if (opened.header == OpenedShopList::Header::Wrong) {
        platform.ShowMessage(
            this,
            QStringLiteral("This file is not in the correct format for a saved shopping list."),
            app::MessageButtons::Ok, app::MessageIcon::Stop, kFileTitle);
        return;
    }
    // Every drink goes back first, because the matching looks only in SourceList; a drink still
    // selected would not be found.
    SelectedList->MoveAllTo(*SourceList);
    FinalList->Clear();
    QStringList keys;
    // PickRows trims the file's lines but not the keys, so the rows are trimmed here. One key per
    // row keeps its numbers valid as rows of SourceList.
    for (const QString& row : SourceList->Items())
        keys << TrimBlanks(row);
    // All rows are picked before the first one moves, so the numbers still fit the list. A drink
    // in the file that is not among the rows is passed over.
    SourceList->MoveRowsTo(PickRows(keys, opened.drinks), *SelectedList);
    // A file without a count leaves the present one in place.
    if (opened.numDrinks)
        NumDrinks->setText(*opened.numDrinks);
    // The saved lines are shown as they were written, without a new sum from the drinks or the
    // current units.
    if (opened.shopping)
        FinalList->AddItems(*opened.shopping);
}

void ShopList::PrintShoppingList()
{
    ShoppingPrintout printout;
    // The printout gets copies of what the dialog shows. The shopping list is not made anew, so
    // its amounts are those of the last Make List or opened file.
    printout.selectedDrinks = SelectedList->Items();
    printout.numDrinks = NumDrinks->text();
    printout.unitSystem = UnitSystem();
    printout.shoppingList = FinalList->Items();
    printout.when = QDateTime::currentDateTime();
    try {
        // The qualifier is needed: inside this method the bare name would mean the member itself
        // and not the free function that prints.
        lists::PrintShoppingList(print::CurrentPrinter(), printout);
    } catch (const print::PrintError& error) {
        // Only print errors are reported here; any other exception passes on to the RunGuarded
        // call that the Print button makes.
        app::Platform::Current().ShowMessage(
            this, print::PrintFailureMessage(error.Number(), error.Description()));
    }
}

} // namespace lists
