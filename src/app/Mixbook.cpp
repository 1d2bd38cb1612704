// The main window: layout, menus, hover hints, the start-up load, the drink display, the
// drink counter and the list's layouts.
#include "app/Mixbook.h"

#include "app/Globals.h"
#include "app/HelpCommands.h"
#include "app/ListLayout.h"
#include "app/ListSearch.h"
#include "db/GlassTypes.h"
#include "db/LayoutQueries.h"
#include "kit/Commands.h"
#include "kit/Layout.h"
#include "kit/Platform.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>

namespace app {

namespace {

// The window's font is bold; its labels are not.
QLabel* MakePlainLabel(QWidget* parent, const QString& text, int left, int top, int width,
                       int height)
{
    QLabel* label = MakeLabel(parent, text, left, top, width, height);
    label->setFont(ProgramFont(8.25));
    return label;
}

// Sets both roles because labels draw their text with WindowText and edit boxes with Text. The
// palette is changed on a copy, so the widget's other colours stay.
void SetTextColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    widget->setPalette(palette);
}

} // namespace

// The label grows by its frame on both sides, so a 110 x 109 picture in a one-pixel frame gives a
// 112 x 111 label. In a panel 135 pixels wide its left edge lands at 67 - 56 = 11. Both halves are
// rounded down separately.
void CenterGlassFrame(QSize pictureSize, QLabel* image, QWidget* panel)
{
    const int border = 2 * image->frameWidth();
    image->resize(pictureSize + QSize(border, border));
    image->move(panel->width() / 2 - image->width() / 2, image->y());
}

// The picture's own size goes to CenterGlassFrame, so replacing a picture by one of another size
// also moves and resizes the label.
void CenterGlassPicture(const QPixmap& picture, QLabel* image, QWidget* panel)
{
    image->setPixmap(picture);
    CenterGlassFrame(picture.size(), image, panel);
}

// Builds the window without touching the database: m_db, m_qdDrinkLookup and m_ds stay null until
// Load. The window can therefore exist, with its menus ready to be wired, before any file is
// opened.
Mixbook::Mixbook(const QString& programFolder, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_programFolder(programFolder), m_glasses(ImageList::GlassPictures()),
      m_treeImage(ImageList::TreePictures())
{
    setObjectName(QStringLiteral("Mixbook"));
    setWindowTitle(QStringLiteral("Tapster '96"));
    setFont(ProgramFont(8.25, true));
    BuildControls();
    BuildMenus();
    // Taken last, because the hint has to cover the central widget and the menu bar together.
    setFixedSize(sizeHint());
}

Mixbook::~Mixbook()
{
    CloseDatabase();
}

// The row set and the query each keep a plain pointer to the database and share a prepared
// statement, so they go first and the connection last. Resetting an empty pointer does nothing, so
// this may run after a failed Load and again in the destructor.
void Mixbook::CloseDatabase()
{
    m_ds.reset();
    m_qdDrinkLookup.reset();
    m_db.reset();
}

// Creates the controls and their mouse connections. Positions are in twips and relative to the
// parent panel, not to the window. Every control has a Qt parent that deletes it, so the public
// pointers own nothing.
void Mixbook::BuildControls()
{
    auto* client = new QWidget(this);
    client->setFixedSize(TwipsToPixels(9510), TwipsToPixels(6420));
    setCentralWidget(client);

    auto* topLeft = new Panel3D(client);
    PlaceTwips(topLeft, 60, 60, 3675, 795);
    auto* title = new Panel3D(topLeft);
    title->setText(QStringLiteral("Tapster 3.0"));
    title->setFont(ProgramFont(12, true));
    title->setAlignment(Qt::AlignCenter);
    SetTextColour(title, Qt::blue);
    PlaceTwips(title, 75, 60, 2115, 675);
    auto* icon = new QLabel(topLeft);
    icon->setObjectName(QStringLiteral("Icon"));
    PlaceTwips(icon, 2280, 120, 480, 480);
    icon->setPixmap(
        RenderSvg(QStringLiteral(":/resources/tapster.svg"), icon->size(), Qt::transparent));
    auto* hint = MakePlainLabel(topLeft, QStringLiteral("Press F1 for Help"), 2880, 120, 732, 552);
    hint->setAlignment(Qt::AlignCenter);
    hint->setWordWrap(true);
    SetTextColour(hint, Qt::blue);
    // A hidden field that carries the shown drink's glass number as text. ShowDrink writes the
    // stored number here, so an unknown glass reads 0 although DrawGlass shows it as 24.
    GlassType = new QLineEdit(QStringLiteral("Text1"), topLeft);
    GlassType->setObjectName(QStringLiteral("GlassType"));
    PlaceTwips(GlassType, 3180, 720, 195, 300);
    GlassType->hide();

    DrinkList = new OutlineList(client);
    DrinkList->setObjectName(QStringLiteral("DrinkList"));
    DrinkList->setFont(ProgramFont(8.25));
    PlaceTwips(DrinkList, 60, 960, 3675, 5055);
    QPalette listPalette = DrinkList->palette();
    listPalette.setColor(QPalette::Base, Qt::white);
    DrinkList->setPalette(listPalette);
    DrinkList->setAccessibleName(QStringLiteral("Drink List"));

    auto* right = new Panel3D(client);
    PlaceTwips(right, 3840, 60, 5595, 5955);
    auto* nameLabel = MakePlainLabel(right, QStringLiteral("Drink Name"), 120, 60, 1272, 252);
    DrinkName = new QLineEdit(right);
    DrinkName->setObjectName(QStringLiteral("DrinkName"));
    DrinkName->setReadOnly(true);
    DrinkName->setFont(ProgramFont(12));
    PlaceTwips(DrinkName, 120, 300, 5355, 405);
    QPalette namePalette = DrinkName->palette();
    namePalette.setColor(QPalette::Text, Qt::blue);
    namePalette.setColor(QPalette::Base, Qt::white);
    DrinkName->setPalette(namePalette);
    nameLabel->setBuddy(DrinkName);

    auto* ingredientsLabel =
        MakePlainLabel(right, QStringLiteral("Ingredients"), 120, 780, 1272, 252);
    Ingredients = new TextBox(right);
    Ingredients->setObjectName(QStringLiteral("Ingredients"));
    Ingredients->setReadOnly(true);
    Ingredients->setFont(ProgramFont(8.25));
    Ingredients->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    PlaceTwips(Ingredients, 120, 1020, 5352, 2412);
    ingredientsLabel->setBuddy(Ingredients);

    auto* recipeLabel = MakePlainLabel(right, QStringLiteral("Recipe"), 135, 3480, 855, 255);
    Description = new TextBox(right);
    Description->setObjectName(QStringLiteral("Description"));
    Description->setReadOnly(true);
    Description->setFont(ProgramFont(8.25));
    Description->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    PlaceTwips(Description, 120, 3720, 3240, 2115);
    recipeLabel->setBuddy(Description);

    GlassWell = new Panel3D(right);
    GlassWell->setObjectName(QStringLiteral("GlassWell"));
    PlaceTwips(GlassWell, 3480, 3600, 2025, 2280);
    Holder = new QLabel(GlassWell);
    Holder->setObjectName(QStringLiteral("Holder"));
    // CenterGlassFrame reads this frame's width when it sizes the label, so a thicker frame makes
    // the label larger and leaves the picture uncropped.
    Holder->setFrameStyle(QFrame::Box | QFrame::Plain);
    PlaceTwips(Holder, 60, 60, 1872, 1812);
    auto* glassNamePanel = new Panel3D(GlassWell, true);
    PlaceTwips(glassNamePanel, 60, 1920, 1920, 300);
    GlassName = new QLabel(glassNamePanel);
    GlassName->setObjectName(QStringLiteral("GlassName"));
    GlassName->setFont(ProgramFont(8.25));
    GlassName->setAlignment(Qt::AlignCenter);
    PlaceTwips(GlassName, 12, 24, 1884, 240);

    const QColor darkGrey(64, 64, 64);
    StatusBar = new Panel3D(client, true);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setFont(ProgramFont(8.25));
    StatusBar->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    StatusBar->setIndent(TwipsToPixels(60));
    SetTextColour(StatusBar, darkGrey);
    PlaceTwips(StatusBar, 60, 6060, 7215, 315);
    DrinkCount = new Panel3D(client, true);
    DrinkCount->setObjectName(QStringLiteral("DrinkCount"));
    DrinkCount->setFont(ProgramFont(8.25));
    DrinkCount->setAlignment(Qt::AlignCenter);
    SetTextColour(DrinkCount, darkGrey);
    PlaceTwips(DrinkCount, 7320, 6060, 2115, 315);

    // The two text boxes are entered by their viewports, since mouse moves over a scrolling
    // control go to its viewport and not to the control. GlassWell surrounds Holder and GlassName,
    // which is why eventFilter has to sort out nested entries.
    m_hints = {{DrinkList, QStringLiteral("Drink List")},
               {DrinkName, QStringLiteral("Drink Name")},
               {Ingredients->viewport(), QStringLiteral("Ingredients")},
               {Description->viewport(), QStringLiteral("Recipe")},
               {Holder, QStringLiteral("Glassware")},
               {GlassName, QStringLiteral("Glassware")},
               {GlassWell, QStringLiteral("Glass Type")}};
    // Without mouse tracking a widget gets moves only while a button is held, and hints would not
    // follow a plain hover. The cast relies on m_hints holding widgets only.
    for (QObject* control : m_hints.keys()) {
        static_cast<QWidget*>(control)->setMouseTracking(true);
        if (control != DrinkList)
            control->installEventFilter(this);
    }
    // The list is left out of the event filter above and reports its moves by this signal instead.
    connect(DrinkList, &OutlineList::MouseMove, this,
            [this] { ShowHint(QStringLiteral("Drink List")); });
    connect(DrinkList, &OutlineList::Click, this,
            [this] { RunGuarded(this, [this] { DrinkListClick(); }); });
    // This signal only refreshes the counter. Unlike Click, it neither shows a drink nor folds a
    // heading.
    connect(DrinkList, &OutlineList::GroupRowSelected, this, &Mixbook::SetDrinkIndex);
}

// Files the action in m_menuItems under its name, where MenuItem, ConnectCommand and
// IsMenuShortcut find it. Names must be unique, as a second action of the same name would replace
// the first in the table. The menu owns the action.
QAction* Mixbook::AddMenuItem(QMenu* menu, const QString& name, const QString& caption,
                              const QKeySequence& shortcut)
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    item->setShortcut(shortcut);
    m_menuItems.insert(name, item);
    return item;
}

// The item must have been added under this name before: an unknown name gives a null action, and
// Qt then makes no connection and prints a warning. The member pointer is captured by value, so it
// outlives this call.
void Mixbook::ConnectCommand(const QString& name, void (Mixbook::*command)())
{
    connect(m_menuItems.value(name), &QAction::triggered, this,
            [this, command] { RunGuarded(this, [this, command] { (this->*command)(); }); });
}

// Adds every item first and wires commands at the end. Only Exit and the five view, copy and show
// commands are connected in this method; InstallHelpCommands gets the finished menus, and other
// items can be reached through MenuItem.
void Mixbook::BuildMenus()
{
    QMenuBar* bar = menuBar();
    // Menus use the desktop's own font, not the window's bold one.
    bar->setFont(QApplication::font());
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("FileMenu"));
    AddMenuItem(file, QStringLiteral("Merge"), QStringLiteral("&Merge..."));
    AddMenuItem(file, QStringLiteral("Export"), QStringLiteral("&Export..."));
    file->addSeparator();
    AddMenuItem(file, QStringLiteral("FilePrint"), QStringLiteral("&Print..."),
                QKeySequence(Qt::CTRL | Qt::Key_P));
    file->addSeparator();
    // Exit uses the window's own close slot, so it takes the same path as the close box in the
    // title bar.
    connect(AddMenuItem(file, QStringLiteral("FileExit"), QStringLiteral("E&xit")),
            &QAction::triggered, this, &QWidget::close);

    QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("EditMenu"));
    AddMenuItem(edit, QStringLiteral("EditAdd"), QStringLiteral("&Add..."),
                QKeySequence(Qt::CTRL | Qt::Key_A));
    AddMenuItem(edit, QStringLiteral("EditEdit"), QStringLiteral("&Edit..."),
                QKeySequence(Qt::CTRL | Qt::Key_E));
    AddMenuItem(edit, QStringLiteral("EditDelete"), QStringLiteral("&Delete"));
    edit->addSeparator();
    AddMenuItem(edit, QStringLiteral("mnuEditCopy"), QStringLiteral("&Copy to Clipboard"),
                QKeySequence(Qt::CTRL | Qt::Key_C));

    QMenu* view = bar->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("mnuSort"));
    AddMenuItem(view, QStringLiteral("mnuSortName"), QStringLiteral("By &Name"),
                QKeySequence(Qt::CTRL | Qt::Key_N));
    AddMenuItem(view, QStringLiteral("mnuSortPrimary"), QStringLiteral("By &Liquor"),
                QKeySequence(Qt::CTRL | Qt::Key_L));
    AddMenuItem(view, QStringLiteral("mnuSortGlass"), QStringLiteral("By &Glassware"),
                QKeySequence(Qt::CTRL | Qt::Key_G));

    QMenu* search = bar->addMenu(QStringLiteral("&Search"));
    search->setObjectName(QStringLiteral("SearchMenu"));
    AddMenuItem(search, QStringLiteral("SearchName"), QStringLiteral("By &Name..."),
                QKeySequence(Qt::Key_F4));
    search->addSeparator();
    AddMenuItem(search, QStringLiteral("SearchIng"), QStringLiteral("By &Ingredients..."),
                QKeySequence(Qt::Key_F5));
    AddMenuItem(search, QStringLiteral("SearchDesc"), QStringLiteral("By &Recipe..."),
                QKeySequence(Qt::Key_F6));
    AddMenuItem(search, QStringLiteral("SearchGlass"), QStringLiteral("By &Glassware"),
                QKeySequence(Qt::Key_F7));
    AddMenuItem(search, QStringLiteral("SearchAll"), QStringLiteral("Search &All..."),
                QKeySequence(Qt::Key_F8));
    search->addSeparator();
    AddMenuItem(search, QStringLiteral("ShowAll"), QStringLiteral("&Show All Drinks"),
                QKeySequence(Qt::Key_F9));

    QMenu* lists = bar->addMenu(QStringLiteral("&Lists"));
    lists->setObjectName(QStringLiteral("ListMenu"));
    AddMenuItem(lists, QStringLiteral("LiquorCabinet"), QStringLiteral("&Liquor Cabinet..."));
    AddMenuItem(lists, QStringLiteral("ShoppingList"), QStringLiteral("&Shopping List..."));

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("HelpMenu"));
    AddMenuItem(help, QStringLiteral("HelpContents"), QStringLiteral("&Contents"),
                QKeySequence(Qt::Key_F1));
    AddMenuItem(help, QStringLiteral("HelpSearch"), QStringLiteral("&Search for Help on..."));
    help->addSeparator();
    AddMenuItem(help, QStringLiteral("BeerGuide"), QStringLiteral("&Beer Guide"));
    help->addSeparator();
    AddMenuItem(help, QStringLiteral("HelpAbout"), QStringLiteral("&About Tapster..."));

    // These calls look the items up by name, so they must follow the AddMenuItem calls.
    ConnectCommand(QStringLiteral("mnuEditCopy"), &Mixbook::CopyToClipboard);
    ConnectCommand(QStringLiteral("mnuSortName"), &Mixbook::ViewByName);
    ConnectCommand(QStringLiteral("mnuSortPrimary"), &Mixbook::ViewByLiquor);
    ConnectCommand(QStringLiteral("mnuSortGlass"), &Mixbook::ViewByGlassware);
    ConnectCommand(QStringLiteral("ShowAll"), &Mixbook::ShowAllDrinks);
    InstallHelpCommands(*this);
}

// Fills the list, opens the lookup query and shows the first drink, in that order, because the
// lookup needs a name from the list. Database errors end here in a message, and the window then
// runs on with a null m_db.
void Mixbook::Load(QWidget* messageOwner)
{
    if (!messageOwner)
        messageOwner = this;
    BusyPointer busy;
    CenterForm(this);
    // The list by name has no headings, so all three node kinds get the same picture.
    const QPixmap drink = m_treeImage.Picture(1);
    DrinkList->SetNodePictures(drink, drink, drink);

    const QString path = QDir(m_programFolder).filePath(kDatabaseFile);
    // Tested before opening so that a missing file gets its own message; any other database
    // failure goes to the handler below. The pointer is restored first, since the message waits
    // for the user.
    if (!QFileInfo::exists(path)) {
        busy.Restore();
        Platform::Current().ShowMessage(
            messageOwner, QStringLiteral("The Drink Database 'DRINKS96.MDB' was not found"));
        return;
    }
    try {
        m_db = db::OpenDatabase(path);
        {
            // The inner block closes this row set as soon as the list is filled, before the lookup
            // query is opened.
            auto names = m_db->OpenRecordset(QStringLiteral("ShowAllName"), db::dbOpenDynaset);
            FillDrinkList(*names, QStringLiteral("Names"));
        }
        // An empty list gives an empty name, and ShowDrink leaves the display alone if that finds
        // no rows.
        const QString first = DrinkList->ListCount() > 0 ? DrinkList->List(0) : QString();
        SetDrinkIndex();
        m_qdDrinkLookup = m_db->OpenQueryDef(QStringLiteral("DrinkLookup"));
        // Opening a row set runs the query at once, so the parameter has to be set before it.
        m_qdDrinkLookup->Parameters(QStringLiteral("DrinkName")) = first;
        m_ds = m_qdDrinkLookup->OpenRecordset(db::dbOpenDynaset);
        ShowDrink(first);
        // Set last, so a load that fails part way does not record a view.
        m_sViewMode = QStringLiteral("Names");
    } catch (const db::EngineError& error) {
        // A file that is there but cannot be used: say so, touch nothing, and run without it.
        CloseDatabase();
        // The list and counter may already be filled when the lookup query fails, so both are
        // emptied again.
        DrinkList->Clear();
        DrinkCount->SetCaption(QString());
        busy.Restore();
        Platform::Current().ShowMessage(
            messageOwner,
            QStringLiteral("The Drink Database 'DRINKS96.MDB' could not be opened:\n\n%1")
                .arg(error.Description()),
            MessageButtons::Ok, MessageIcon::Exclamation);
    }
}

// Works from the list's present rows and selection, so it must be called after either changes. The
// function passed in marks the heading rows, which are not drinks.
void Mixbook::SetDrinkIndex()
{
    DrinkCount->SetCaption(DrinkCounter(DrinkList->ListCount(), DrinkList->ListIndex(),
                                        [this](int row) { return DrinkList->HasSubItems(row); }));
}

// A row with sub-items is a heading and is skipped. A heading Gin with Gimlet and Martini under it
// gives those two names.
QStringList Mixbook::ListedDrinks() const
{
    QStringList drinks;
    for (int i = 0; i < DrinkList->ListCount(); ++i) {
        if (!DrinkList->HasSubItems(i))
            drinks << DrinkList->List(i);
    }
    return drinks;
}

// Returns at once when no database is open. The lookup gives one row for each ingredient, with the
// drink's own fields repeated, so those are read from the first row and the loop collects the
// rest.
void Mixbook::ShowDrink(const QString& sDrink)
{
    if (!m_qdDrinkLookup || !m_ds)
        return;
    // The open row set shares the query's parameters, so the new name takes effect when Requery
    // binds them again and steps to the first row.
    m_qdDrinkLookup->Parameters(QStringLiteral("DrinkName")) = sDrink;
    m_ds->Requery();
    // Leaves before any control is touched, so the display never mixes two drinks.
    if (m_ds->RecordCount() == 0)
        return;
    // The drink's fields must be read before the loop below: it runs past the last row, and Fields
    // throws there.
    DrinkName->setText(m_ds->Fields(QStringLiteral("Name")).toText());
    // Shows a long name from its beginning.
    DrinkName->setCursorPosition(0);
    // Keeps the low 16 bits as a signed number: 65537 becomes 1.
    const int glass = static_cast<qint16>(m_ds->Fields(QStringLiteral("GlassType")).toInt());
    GlassType->setText(QString::number(glass));
    Description->SetText(m_ds->Fields(QStringLiteral("Description")).toText());
    QString lines;
    for (; !m_ds->Eof(); m_ds->MoveNext()) {
        // An amount of "2 oz" and the ingredient Gin give "2 oz Gin"; with an empty amount the
        // line is "Gin", without a leading space.
        const QString amount = m_ds->Fields(QStringLiteral("amount")).toText();
        if (!amount.isEmpty())
            lines += amount + u' ';
        lines += m_ds->Fields(QStringLiteral("Ingredient")).toText();
        lines += QStringLiteral("\r\n");
    }
    Ingredients->SetText(lines);
    // DrawGlass may write to its argument, so it gets a copy.
    int shownGlass = glass;
    DrawGlass(shownGlass);
}

// Accepts 1 to 24 after mapping 0; any other number leaves the picture and name as they are. The
// upper limit also matters for the picture list, where 25 to 48 are the white versions for print.
void Mixbook::DrawGlass(int& GlassNum)
{
    if (GlassNum == 0)
        GlassNum = db::kUnknownGlass;
    if (GlassNum < 1 || GlassNum > db::kUnknownGlass)
        return;
    CenterGlassPicture(m_glasses.Picture(GlassNum), Holder, GlassWell);
    GlassName->setText(db::GlassTypeName(GlassNum));
}

// Takes the text from the controls, so it copies what is displayed without asking the database.
// Two breaks make a blank line; one is enough after the ingredients, because ShowDrink ends each
// of their lines with a break.
void Mixbook::CopyToClipboard()
{
    const QString crlf = QStringLiteral("\r\n");
    const QString text = DrinkName->text() + crlf + crlf + Ingredients->Text() + crlf +
                         Description->Text() + crlf + crlf + GlassName->text() + crlf + crlf;
    QApplication::clipboard()->setText(text);
}

void Mixbook::FillDrinkList(db::Recordset& rows, const QString& layout, bool selectFirst)
{
    // Stays in force until the method returns, so clearing, filling and selecting all fall within
    // one batch.
    OutlineList::Batch batch(*DrinkList);
    DrinkList->Clear();
    // Headings get the bottle for "Liquors" and the cocktail glass for "Glasses". The drinks under
    // them keep picture 1, the mug, in every layout.
    const int groupPicture = layout == QLatin1String("Liquors")   ? 3
                             : layout == QLatin1String("Glasses") ? 2
                                                                  : 1;
    DrinkList->SetNodePictures(m_treeImage.Picture(groupPicture), m_treeImage.Picture(groupPicture),
                               m_treeImage.Picture(1));
    const bool grouped = layout != QLatin1String("Names");
    // LayOutRows decides which rows become headings and calls one of the two functions for each
    // row to add. In the "Names" layout the drinks stay at the level AddItemUtf8 gives them.
    LayOutRows(
        rows, layout, [this](QUtf8StringView heading) { DrinkList->AddItemUtf8(heading); },
        [this, grouped](QUtf8StringView drink) {
            DrinkList->AddItemUtf8(drink);
            if (grouped) {
                // The drink was just added at the end, so its row is the count less one: the sixth
                // row is number 5.
                const int last = DrinkList->ListCount() - 1;
                DrinkList->SetIndent(last, 2);
                DrinkList->SetPictureType(last, OutlineList::PictureLeaf);
            }
        });
    if (selectFirst && DrinkList->ListCount() > 0)
        DrinkList->SetListIndex(0);
}

// Fills a flat list with the names in the order given. It neither updates the counter nor changes
// m_sViewMode, so ShowAllDrinks can still return to the layout in use before.
void Mixbook::FillDrinkList(const QStringList& names)
{
    OutlineList::Batch batch(*DrinkList);
    DrinkList->Clear();
    const QPixmap drink = m_treeImage.Picture(1);
    DrinkList->SetNodePictures(drink, drink, drink);
    for (const QString& name : names)
        DrinkList->AddItem(name);
    if (DrinkList->ListCount() > 0)
        DrinkList->SetListIndex(0);
}

// Does nothing without a database. Selection is held back in FillDrinkList so that the counter is
// written before row 0 is selected; FillByLayout writes it afterwards, so the two orders are not
// interchangeable.
void Mixbook::ViewByName()
{
    BusyPointer busy;
    if (!m_db)
        return;
    auto rows = m_db->OpenRecordset(db::ShowAllQuery(QStringLiteral("Names")), db::dbOpenDynaset);
    FillDrinkList(*rows, QStringLiteral("Names"), false);
    SetDrinkIndex();
    if (DrinkList->ListCount() > 0)
        DrinkList->SetListIndex(0);
    m_sViewMode = QStringLiteral("Names");
}

// Shared by the two grouped views. The layout name chooses the query, the heading picture and the
// new m_sViewMode, so all three stay in step.
void Mixbook::FillByLayout(const QString& layout)
{
    BusyPointer busy;
    if (!m_db)
        return;
    auto rows = m_db->OpenRecordset(db::ShowAllQuery(layout), db::dbOpenDynaset);
    FillDrinkList(*rows, layout);
    SetDrinkIndex();
    busy.Restore();
    // Reached only when the refill succeeded; an error thrown earlier leaves the previous view
    // name.
    m_sViewMode = layout;
}

void Mixbook::ViewByLiquor()
{
    FillByLayout(QStringLiteral("Liquors"));
}

void Mixbook::ViewByGlassware()
{
    FillByLayout(QStringLiteral("Glasses"));
}

// Runs the current layout's full query again. When m_sViewMode has no query, the list is kept and
// only the counter is rewritten.
void Mixbook::ShowAllDrinks()
{
    const QString query = db::ShowAllQuery(m_sViewMode);
    if (!query.isEmpty()) {
        BusyPointer busy;
        auto rows = m_db->OpenRecordset(query, db::dbOpenDynaset);
        // No rows: the beep alone, and not even the counter changes.
        if (!ShowListRows(*this, *rows))
            return;
    }
    SetDrinkIndex();
}

// A drink row is shown, a heading is opened or closed, and a negative index, meaning no selection,
// does neither. The counter is refreshed in all three cases.
void Mixbook::DrinkListClick()
{
    const int selected = DrinkList->ListIndex();
    if (selected >= 0) {
        if (!DrinkList->HasSubItems(selected))
            ShowDrink(DrinkList->List(selected));
        else
            DrinkList->SetExpand(selected, !DrinkList->Expand(selected));
    }
    SetDrinkIndex();
}

// Compares the key with its modifiers exactly, so Ctrl+E matches the Edit item but Ctrl+Shift+E
// does not. Reading the shortcuts from the actions keeps this in step with the menus.
bool Mixbook::IsMenuShortcut(const QKeyEvent& key) const
{
    const QKeySequence pressed(key.keyCombination());
    for (const QAction* item : m_menuItems) {
        if (item->shortcut() == pressed)
            return true;
    }
    return false;
}

// Mouse moves arrive in quick succession, so the caption is written only when it changes.
void Mixbook::ShowHint(const QString& hint)
{
    if (StatusBar->Caption() != hint)
        StatusBar->SetCaption(hint);
}

// A move over the glass picture also reaches the panel around it; the innermost control wins.
bool Mixbook::HintedChildUnderMouse(QWidget* control, const QPointF& position) const
{
    // Starts at the deepest child under the pointer and climbs towards the control. Over GlassName
    // the first step finds a hint, so GlassWell stays silent; over the rim of the panel around it
    // nothing is found, and GlassWell's own hint is shown.
    for (QWidget* child = control->childAt(position.toPoint()); child && child != control;
         child = child->parentWidget()) {
        if (m_hints.contains(child))
            return true;
    }
    return false;
}

bool Mixbook::eventFilter(QObject* watched, QEvent* event)
{
    // The read-only name box would take Ctrl+A, Ctrl+E and Ctrl+C for selecting, moving and
    // copying; the menu's keys are the menu's whichever control has the focus.
    if (event->type() == QEvent::ShortcutOverride &&
        IsMenuShortcut(*static_cast<QKeyEvent*>(event))) {
        // Ignoring the event tells Qt that the control does not claim the key, so the menu
        // shortcut runs. Returning true keeps the control from seeing the event and accepting it.
        event->ignore();
        return true;
    }
    if (event->type() == QEvent::MouseMove) {
        auto hint = m_hints.constFind(watched);
        if (hint != m_hints.constEnd() &&
            !HintedChildUnderMouse(static_cast<QWidget*>(watched),
                                   static_cast<QMouseEvent*>(event)->position()))
            ShowHint(hint.value());
    }
    // Moves are passed on even after a hint is shown, so the controls still react to the mouse,
    // for instance when text is selected.
    return QMainWindow::eventFilter(watched, event);
}

} // namespace app
