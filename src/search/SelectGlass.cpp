// The glassware dialog: its controls, the search by glass and the pick for the drink editor.
#include "search/SelectGlass.h"

#include "db/Value.h"

#include "app/Globals.h"
#include "app/HelpCommands.h"
#include "app/ListSearch.h"
#include "app/Mixbook.h"
#include "db/Engine.h"
#include "db/LayoutQueries.h"
#include "kit/Commands.h"
#include "kit/Layout.h"
#include "kit/Platform.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace search {

namespace {

// Where one glass's option button stands. The glass number is not stored: it is the entry's index
// in the table plus 1, so reordering entries would change what each number means.
struct GlassOption
{
    const char* caption;
    int column; // 0 left, 1 right
    int row;    // from 1
};

// By glass number; the captions run alphabetically down the left column, then the right one.
constexpr GlassOption kGlassOptions[] = {
    {"Collins Glass", 0, 6},       {"Shot Glass (Pony)", 1, 9},
    {"Highball Glass", 0, 9},      {"Old Fashioned Glass", 1, 2},
    {"Beer - Mug", 0, 1},          {"Beer - Pilsner", 0, 2},
    {"Irish Coffee Cup", 0, 11},   {"Pousse-Cafe Glass", 1, 5},
    {"Parfait Glass", 1, 3},       {"Red Wine Glass", 1, 7},
    {"White Wine Glass", 1, 11},   {"Sherry Glass", 1, 8},
    {"Champagne Flute", 0, 4},     {"Brandy Snifter", 0, 3},
    {"Cocktail Glass", 0, 5},      {"Cordial Glass", 0, 7},
    {"Whiskey Sour Glass", 1, 10}, {"Mason Jar", 1, 1},
    {"Punch Bowl", 1, 6},          {"Pitcher", 1, 4},
    {"Hurricane Glass", 0, 10},    {"Margarita Glass", 0, 12},
    {"Coupette Glass", 0, 8},      {"Unknown / None", 1, 12},
};
constexpr int kGlassCount = static_cast<int>(std::size(kGlassOptions));

// Two columns of 12 rows hold the 24 glasses. Each cell is used exactly once in the table, which
// is what lets the tab order below be filled without gaps.
constexpr int kRowsPerColumn = 12;

} // namespace

std::unique_ptr<db::QueryDef> OpenGlassSearch(db::Database& database, const QString& viewMode,
                                              qint16 nGlass)
{
    const QString name = db::LayoutQuery(QStringLiteral("GlassSearch"), viewMode);
    // An empty name means the view mode matches no layout, so no query is opened and callers must
    // test for nullptr.
    if (name.isEmpty())
        return nullptr;
    auto query = database.OpenQueryDef(name);
    query->Parameters(QStringLiteral("nGlass")) = db::Value(static_cast<int>(nGlass));
    return query;
}

SelectGlass::SelectGlass(app::Mixbook& mixbook)
    : QDialog(&mixbook, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_mixbook(mixbook)
{
    setObjectName(QStringLiteral("SelectGlass"));
    setWindowTitle(QStringLiteral("Select Glassware"));
    setFont(app::ProgramFont(8.25));
    setFixedSize(app::TwipsToPixels(6390), app::TwipsToPixels(3810));
    BuildControls();
    app::CenterForm(this);
    app::InstallHelpKey(this, mixbook, HelpTopic);
}

// Creates the controls at fixed twip positions and joins them up: the option buttons report to
// OptionClick, OK goes to DoneClick and Cancel rejects.
void SelectGlass::BuildControls()
{
    glassPanel = new app::Panel3D(this);
    glassPanel->setObjectName(QStringLiteral("Panel3D1"));
    app::PlaceTwips(glassPanel, 60, 60, 4095, 3675);

    m_options = new QButtonGroup(this);
    // Holds the buttons by screen position instead of glass number, so that Tab can follow the
    // captions down each column.
    std::vector<QRadioButton*> tabOrder(kGlassCount);
    for (int n = 1; n <= kGlassCount; ++n) {
        const GlassOption& option = kGlassOptions[n - 1];
        auto* button = new QRadioButton(QString::fromLatin1(option.caption), glassPanel);
        button->setObjectName(QStringLiteral("Option1_%1").arg(n));
        // Rows are 300 twips apart. Glass 2, in column 1 and row 9, lands at left 2040 and top 60
        // + 300 * 8 = 2460.
        app::PlaceTwips(button, option.column == 0 ? 60 : 2040, 60 + 300 * (option.row - 1), 1935,
                        255);
        // The glass number serves as the button's id; idToggled hands it to OptionClick and
        // GlassButton looks buttons up by it.
        m_options->addButton(button, n);
        // Glass 5 (column 0, row 1) goes to index 0 and glass 2 (column 1, row 9) to index 1 * 12
        // + 9 - 1 = 20.
        tabOrder[option.column * kRowsPerColumn + option.row - 1] = button;
    }
    // A change of choice toggles two buttons, the old one off and the new one on; only the one
    // switched on counts.
    connect(m_options, &QButtonGroup::idToggled, this, [this](int n, bool on) {
        if (on)
            OptionClick(n);
    });

    GlassWell = new app::Panel3D(this);
    GlassWell->setObjectName(QStringLiteral("GlassWell"));
    app::PlaceTwips(GlassWell, 4260, 60, 2055, 2115);
    Holder = new QLabel(GlassWell);
    Holder->setObjectName(QStringLiteral("Holder"));
    Holder->setFrameStyle(QFrame::Box | QFrame::Plain);
    // Empty until a glass is chosen, framed where the picture will stand.
    Holder->move(0, app::TwipsToPixels(60));
    app::CenterGlassFrame(app::kGlassPictureSize, Holder, GlassWell);

    Done = new QPushButton(QStringLiteral("&OK"), this);
    Done->setObjectName(QStringLiteral("Done"));
    Done->setDefault(true);
    app::PlaceTwips(Done, 4620, 2280, 1395, 375);
    cancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("Command1"));
    app::PlaceTwips(cancelButton, 4620, 2760, 1395, 375);
    helpHint = new QLabel(QStringLiteral("Press F1 for Help"), this);
    helpHint->setObjectName(QStringLiteral("Label2"));
    helpHint->setAlignment(Qt::AlignCenter);
    app::PlaceTwips(helpHint, 4440, 3480, 1755, 255);

    // Tab runs from OK to Cancel, then through the glasses. Each call links just one pair, so the
    // chain is built pair by pair in order.
    setTabOrder(Done, cancelButton);
    setTabOrder(cancelButton, tabOrder.front());
    for (size_t i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);

    connect(Done, &QPushButton::clicked, this, &SelectGlass::DoneClick);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// Gives nullptr for a number outside 1 to 24, since the group has no button with that id.
QRadioButton* SelectGlass::GlassButton(int n) const
{
    return qobject_cast<QRadioButton*>(m_options->button(n));
}

// The dialog does not own these widgets. They are held as QPointers, which turn null when a widget
// is destroyed, so PickGlass can test them before use.
void SelectGlass::SetPickTarget(QLineEdit* glassNum, QLabel* holder, QWidget* glassWell)
{
    m_pickGlassNum = glassNum;
    m_pickHolder = holder;
    m_pickGlassWell = glassWell;
}

void SelectGlass::showEvent(QShowEvent* event)
{
    // The title is set at each showing because the same dialog serves both modes; g_bSearchGlass
    // must therefore be set before exec().
    setWindowTitle(g_bSearchGlass ? QStringLiteral("Search by Glassware")
                                  : QStringLiteral("Select Glassware"));
    QDialog::showEvent(event);
}

void SelectGlass::closeEvent(QCloseEvent* event)
{
    // Only the close box gets here (OK and Cancel hide): the dialog is discarded, and the next
    // opening makes a new one with no glass chosen.
    deleteLater();
    // deleteLater() only queues the deletion, so the base class still handles the close on a live
    // object.
    QDialog::closeEvent(event);
}

// Shows the chosen glass and keeps its number for OK. The number outlives OK and Cancel, which
// only hide the dialog, so a reused dialog still has the last choice.
void SelectGlass::OptionClick(int n)
{
    app::CenterGlassPicture(m_mixbook.Glasses().Picture(n), Holder, GlassWell);
    m_nGlass = static_cast<qint16>(n);
}

// The mode is read at the click, not stored in the dialog: the Search menu holds g_bSearchGlass at
// -1 for as long as its exec() runs, and 0 means a pick for the editor.
void SelectGlass::DoneClick()
{
    app::RunGuarded(this, [this] {
        if (g_bSearchGlass)
            SearchByGlass();
        else
            PickGlass();
    });
}

// Runs the stored query for the current layout and closes the dialog only when the search
// succeeds. On the other paths it stays open for another choice. With no glass chosen the query is
// run with number 0.
void SelectGlass::SearchByGlass()
{
    app::BusyPointer busy;
    if (!m_mixbook.m_db)
        return;
    auto query = OpenGlassSearch(*m_mixbook.m_db, m_mixbook.m_sViewMode, m_nGlass);
    // The null test comes first, so a view mode without a query never reaches RunListSearch.
    if (!query || !app::RunListSearch(m_mixbook, *query))
        return;
    busy.Restore();
    accept();
}

void SelectGlass::PickGlass()
{
    // Each target is tested separately: the number is still written when the picture's widgets are
    // gone.
    if (m_pickGlassNum)
        m_pickGlassNum->setText(db::SignedNumberText(m_nGlass));
    // With no glass chosen there is no picture to show: the editor keeps the one it has, and
    // its own OK refuses the glass number 0.
    if (m_nGlass != 0 && m_pickHolder && m_pickGlassWell)
        app::CenterGlassPicture(m_mixbook.Glasses().Picture(m_nGlass), m_pickHolder,
                                m_pickGlassWell);
    accept();
}

} // namespace search
