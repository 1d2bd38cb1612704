// The print dialog: its controls, the printer list, the drink choice with its counts, and Print.
#include "print/PrintDrinks.h"

#include "app/HelpCommands.h"
#include "app/Mixbook.h"
#include "kit/Commands.h"
#include "kit/Layout.h"
#include "kit/Platform.h"
#include "print/Printer.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

namespace print {

namespace {

// Names a control and puts it at its place in twips.
template <class Control>
Control* Place(Control* control, const QString& name, int left, int top, int width, int height)
{
    control->setObjectName(name);
    app::PlaceTwips(control, left, top, width, height);
    // Handed back with its own type, so that a control can be created, placed and stored in one
    // expression.
    return control;
}

QGroupBox* MakeFrame(QWidget* parent, const QString& caption, int left, int top, int width,
                     int height, bool blueCaption = true)
{
    // Controls made with this frame as their parent are placed from the frame's corner, not the
    // dialog's.
    auto* frame = new QGroupBox(caption, parent);
    if (blueCaption)
        frame->setStyleSheet(QStringLiteral("QGroupBox::title { color: blue; }"));
    app::PlaceTwips(frame, left, top, width, height);
    return frame;
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption, int left,
                        int top)
{
    return Place(new QPushButton(caption, parent), name, left, top, 1212, 372);
}

} // namespace

// The window flags are listed in full to get a title bar with just a system menu and a close box.
// The engine is bound to CurrentPrinter() once and lives as long as the dialog, so what it holds,
// such as the booklet column, carries over from one report to the next.
PrintDrinks::PrintDrinks(app::Mixbook& mixbook)
    : QDialog(&mixbook, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_mixbook(mixbook), m_engine(CurrentPrinter(), mixbook.Glasses())
{
    setObjectName(QStringLiteral("PrintDrinks"));
    setWindowTitle(QStringLiteral("Print Drinks"));
    setFont(app::ProgramFont(8.25));
    // A twip is 1/1440 inch, so 5130 of them are 3.5625 inches. The size is fixed because the
    // controls have fixed places and would not follow a resize.
    setFixedSize(app::TwipsToPixels(5130), app::TwipsToPixels(5130));
    BuildControls();
    app::InstallHelpKey(this, mixbook, HelpTopic);
    app::CenterForm(this);
    // Must follow BuildControls, which creates the combo box filled here. With no printer
    // installed, the message appears while the dialog is still being constructed.
    LoadPrinters();
}

// Qt takes the default tab order from the order of construction, so moving a block here also
// changes where the Tab key goes. The signals are connected last, after the initial settings are
// made.
void PrintDrinks::BuildControls()
{
    QGroupBox* printerFrame = MakeFrame(
        this, QStringLiteral("1. Select a Printer and Enter a Title"), 60, 60, 4995, 1575);
    auto* printerLabel = Place(new QLabel(QStringLiteral("Selected &Printer"), printerFrame),
                               QStringLiteral("Label4"), 240, 300, 2415, 255);
    AvailPrinters =
        Place(new QComboBox(printerFrame), QStringLiteral("AvailPrinters"), 180, 540, 4635, 315);
    // The buddy makes the ampersand in the label's caption work as a shortcut to the combo box,
    // which has no caption of its own.
    printerLabel->setBuddy(AvailPrinters);
    auto* titleLabel = Place(new QLabel(QStringLiteral("Report &Title (optional)"), printerFrame),
                             QStringLiteral("Label1"), 240, 900, 2415, 255);
    ReportTitle =
        Place(new QLineEdit(printerFrame), QStringLiteral("ReportTitle"), 180, 1140, 4632, 288);
    titleLabel->setBuddy(ReportTitle);

    QGroupBox* drinksFrame =
        MakeFrame(this, QStringLiteral("2. Select the Drinks to Print"), 60, 1740, 4995, 1755);
    PrintDrinkList =
        Place(new QListWidget(drinksFrame), QStringLiteral("PrintDrinkList"), 180, 240, 3315, 1425);
    // In this mode a plain click switches one row on or off and leaves the others alone, so
    // several drinks can be chosen without holding a key.
    PrintDrinkList->setSelectionMode(QAbstractItemView::MultiSelection);
    // Every row is one line of the same font: the view need not measure each of a long list.
    PrintDrinkList->setUniformItemSizes(true);
    PrintDrinkList->setAccessibleName(QStringLiteral("Drinks to print"));
    btnSelectAll = MakeButton(drinksFrame, QStringLiteral("btnSelectAll"),
                              QStringLiteral("Select &All"), 3600, 240);
    btnClearSelect = MakeButton(drinksFrame, QStringLiteral("btnClearSelect"),
                                QStringLiteral("Clear &Select"), 3600, 720);
    // The question mark stands only until Activate writes the count at the first showing.
    lblAvailCount = Place(new QLabel(QStringLiteral("?"), drinksFrame),
                          QStringLiteral("lblAvailCount"), 3600, 1200, 1335, 255);
    lblSelCount = Place(new QLabel(QStringLiteral("?"), drinksFrame), QStringLiteral("lblSelCount"),
                        3600, 1440, 1335, 255);

    QGroupBox* formatFrame = MakeFrame(this, QStringLiteral(" 3. Select the Format and Options"),
                                       60, 3600, 3555, 1455, false);
    Condensed = Place(new QRadioButton(QStringLiteral("&Condensed Format"), formatFrame),
                      QStringLiteral("Condensed"), 240, 300, 2595, 255);
    // The two format buttons exclude each other because they share one parent. One is checked from
    // the start, so Request can test this button alone and take the other layout otherwise.
    Condensed->setChecked(true);
    Abbrev = Place(new QRadioButton(QStringLiteral("&Booklet Format"), formatFrame),
                   QStringLiteral("Abbrev"), 240, 660, 2595, 255);
    chkPrintGlasses = Place(new QCheckBox(QStringLiteral("Print Glassware Pictures"), formatFrame),
                            QStringLiteral("chkPrintGlasses"), 240, 1020, 2955, 255);
    chkPrintGlasses->setChecked(true);

    Done = MakeButton(this, QStringLiteral("Done"), QStringLiteral("&Print"), 3780, 3660);
    // Makes the Enter key print.
    Done->setDefault(true);
    cancelButton =
        MakeButton(this, QStringLiteral("Command1"), QStringLiteral("&Cancel"), 3780, 4140);
    auto* hint = Place(new QLabel(QStringLiteral("Press F1 for Help"), this),
                       QStringLiteral("Label3"), 3480, 4740, 1635, 255);
    hint->setAlignment(Qt::AlignCenter);
    QPalette palette = hint->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    hint->setPalette(palette);

    connect(PrintDrinkList, &QListWidget::itemSelectionChanged, this,
            &PrintDrinks::PrintDrinkListClick);
    connect(btnSelectAll, &QPushButton::clicked, this, [this] { SelectEveryRow(true); });
    connect(btnClearSelect, &QPushButton::clicked, this, [this] { SelectEveryRow(false); });
    connect(Done, &QPushButton::clicked, this, &PrintDrinks::DoneClick);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void PrintDrinks::LoadPrinters()
{
    Printer& printer = CurrentPrinter();
    const QStringList devices = printer.Printers();
    AvailPrinters->addItems(devices);
    // indexOf gives -1 when the current device is not in the list. The combo box then shows no
    // choice, and Request passes the same -1 on as its printer index.
    AvailPrinters->setCurrentIndex(static_cast<int>(devices.indexOf(printer.DeviceName())));
    if (devices.isEmpty()) {
        app::Platform::Current().ShowMessage(
            this, QStringLiteral("You cannot print until you install a printer on your system."));
    }
}

void PrintDrinks::FillDrinkList()
{
    // Refilled at every showing, so that drinks added or deleted since are offered as they are
    // now, while the drinks chosen last time stay chosen.
    QStringList chosen;
    // Remembered by text, because row numbers may shift when the list is refilled and clear
    // destroys the items.
    for (const QListWidgetItem* item : PrintDrinkList->selectedItems())
        chosen << item->text();
    // Clearing and reselecting can signal a change many times over; while the flag is not 0,
    // PrintDrinkListClick returns at once and no count is made.
    m_bSelecting = -1;
    PrintDrinkList->clear();
    PrintDrinkList->addItems(PrintableDrinks(m_mixbook.m_db.get()));
    if (!chosen.isEmpty()) {
        // A set keeps the test of each row to one hash lookup. A chosen drink that is gone from
        // the database simply finds no row.
        const QSet<QString> keep(chosen.begin(), chosen.end());
        for (int row = 0; row < PrintDrinkList->count(); ++row) {
            QListWidgetItem* item = PrintDrinkList->item(row);
            if (keep.contains(item->text()))
                item->setSelected(true);
        }
    }
    m_bSelecting = 0;
}

void PrintDrinks::Activate()
{
    // Set here as well, because an exception in FillDrinkList would skip the reset at its end, and
    // the count of selected drinks would then stop following the clicks.
    m_bSelecting = 0;
    lblAvailCount->setText(QString::number(PrintDrinkList->count()) + QStringLiteral(" Drinks"));
    lblSelCount->setText(QStringLiteral("0 Selected"));
}

void PrintDrinks::showEvent(QShowEvent* event)
{
    // The list is filled before Activate, which counts its rows for the label.
    app::RunGuarded(this, [this] { FillDrinkList(); });
    Activate();
    QDialog::showEvent(event);
}

// Deletion is put off with deleteLater because the dialog's own code is still running at this
// point.
void PrintDrinks::closeEvent(QCloseEvent* event)
{
    // Only the close box gets here (Print and Cancel hide): the dialog is discarded.
    deleteLater();
    QDialog::closeEvent(event);
}

void PrintDrinks::PrintDrinkListClick()
{
    if (m_bSelecting)
        return;
    lblSelCount->setText(QString::number(PrintDrinkList->selectedItems().size()) +
                         QStringLiteral(" Selected"));
}

// Mutes the selection handler while the rows change, then calls it once by hand, so the selection
// is counted a single time however long the list is.
void PrintDrinks::SelectEveryRow(bool select)
{
    m_bSelecting = -1;
    if (select)
        PrintDrinkList->selectAll();
    else
        PrintDrinkList->clearSelection();
    // Has to come before the call below, which would otherwise return without updating the label.
    m_bSelecting = 0;
    PrintDrinkListClick();
}

ReportRequest PrintDrinks::Request() const
{
    ReportRequest request;
    request.printerIndex = AvailPrinters->currentIndex();
    request.title = ReportTitle->text();
    // From the selection, not a test of every row: that costs a search of the selection per
    // row, and a long list has few chosen.
    QList<int> rows;
    for (const QModelIndex& index : PrintDrinkList->selectionModel()->selectedIndexes())
        rows << index.row();
    // The selection model promises no order. Rows 7, 2 and 5 become 2, 5 and 7, so the drinks
    // print in the order the list shows them.
    std::sort(rows.begin(), rows.end());
    for (int row : rows)
        request.drinks << PrintDrinkList->item(row)->text();
    request.layout = Condensed->isChecked() ? ReportLayout::Condensed : ReportLayout::Booklet;
    request.printGlasses = chkPrintGlasses->isChecked();
    return request;
}

void PrintDrinks::DoneClick()
{
    app::BusyPointer busy;
    // A new report for each click, with its own prepared lookup, while the page engine is the
    // dialog's and is used again.
    DrinkReport report(m_mixbook.m_db.get(), m_engine);
    const QString failure = RunReport(report, Request());
    if (!failure.isEmpty())
        app::Platform::Current().ShowMessage(this, failure);
    busy.Restore();
    // Runs after a failure too: once the message has been shown, the dialog closes just as it does
    // after a printed report.
    accept();
}

} // namespace print
