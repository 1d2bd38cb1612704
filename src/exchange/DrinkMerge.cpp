// The merge dialog's controls, its browse and its Merge.
#include "exchange/DrinkMerge.h"

#include "app/Globals.h"
#include "app/Mixbook.h"
#include "art/Pictures.h"
#include "db/Value.h"
#include "exchange/Merge.h"
#include "kit/Commands.h"
#include "kit/Layout.h"
#include "kit/Platform.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

namespace exchange {

namespace {

// Merges the drinks of a database file chosen by the user into the open one and shows how many
// were added or already there. MergeClick runs MergeDrinks under a Running and gives it two
// callbacks, one called after a drink and one during long source queries; both keep the dialog
// alive and carry a stop request back. The latest counts are remembered apart from the call's
// result, so the boxes can be set right after a failure too. Drinks committed before a stop or a
// failure stay in the database.
const QString kFailedTitle = QStringLiteral("Drink Merge Failed");

} // namespace

DrinkMerge::DrinkMerge(app::Mixbook& mixbook)
    : ExchangeDialog(mixbook, QStringLiteral("DrinkMerge"), QStringLiteral("Merge Drink Databases"),
                     5880, 3390, HelpTopic)
{
    BuildControls();
    // For display only: the merge writes to the database that the main window has open, not to a
    // path read back from this box.
    Target->setText(
        QDir::toNativeSeparators(QDir(mixbook.ProgramFolder()).filePath(app::kDatabaseFile)));
}

void DrinkMerge::BuildControls()
{
    mergeIcon = Placed(new QLabel(this), QStringLiteral("Image1"), 180, 120, 540, 540);
    mergeIcon->setFrameStyle(QFrame::Box | QFrame::Plain);
    mergeIcon->setAlignment(Qt::AlignCenter);
    // 540 twips are 36 pixels at 96 dots per inch, which leaves the 32-pixel picture room inside
    // the frame.
    mergeIcon->setPixmap(
        app::RenderSvg(QStringLiteral(":/resources/merge.svg"), QSize(32, 32), Qt::transparent));
    auto* intro = Placed(
        new QLabel(QStringLiteral("This option allows you to combine the Drinks database from "
                                  "another user or from a BBS with your database.  The merge "
                                  "will work with either the Tapster 2.0 or Tapster 3.0 drink "
                                  "database formats."),
                   this),
        QStringLiteral("Label1"), 1320, 60, 4395, 795);
    intro->setWordWrap(true);
    intro->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* yours = Placed(new QGroupBox(QStringLiteral("Your Drink Database"), this),
                         QStringLiteral("Frame1"), 60, 900, 4275, 795);
    Target = Placed(new QLineEdit(yours), QStringLiteral("Target"), 120, 300, 4035, 285);
    Target->setReadOnly(true);
    // Read-only alone would still let Tab and the mouse put the cursor here.
    Target->setFocusPolicy(Qt::NoFocus);
    QPalette grey = Target->palette();
    grey.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
    Target->setPalette(grey);
    Target->setAccessibleName(yours->title());

    auto* theirs = Placed(new QGroupBox(QStringLiteral("The new Drink Database"), this),
                          QStringLiteral("Frame2"), 60, 1800, 4275, 795);
    Source = Placed(new QLineEdit(theirs), QStringLiteral("Source"), 120, 300, 3435, 315);
    Source->setAccessibleName(theirs->title());
    cmdBrowse = Placed(new QPushButton(QStringLiteral("..."), theirs), QStringLiteral("cmdBrowse"),
                       3660, 300, 495, 315);
    cmdBrowse->setFont(app::ProgramFont(12, true));
    cmdBrowse->setAccessibleName(QStringLiteral("Browse"));

    auto* results = Placed(new QGroupBox(QStringLiteral("Results"), this), QStringLiteral("Frame3"),
                           60, 2640, 4275, 675);
    auto* addedLabel = Placed(new QLabel(QStringLiteral("Drinks Added"), results),
                              QStringLiteral("Label2"), 120, 300, 1215, 195);
    txtAdded = Placed(new QLineEdit(results), QStringLiteral("txtAdded"), 1380, 240, 675, 315);
    addedLabel->setBuddy(txtAdded);
    auto* duplicatesLabel = Placed(new QLabel(QStringLiteral("Duplicates"), results),
                                   QStringLiteral("Label4"), 2220, 300, 1215, 195);
    txtDup = Placed(new QLineEdit(results), QStringLiteral("txtDup"), 3480, 240, 675, 315);
    duplicatesLabel->setBuddy(txtDup);

    OK = Placed(new QPushButton(QStringLiteral("&Merge"), this), QStringLiteral("OK"), 4440, 1020,
                1335, 375);
    OK->setDefault(true);
    Cancel = Placed(new QPushButton(QStringLiteral("&Cancel"), this), QStringLiteral("Cancel"),
                    4440, 1500, 1335, 375);
    auto* hint = Placed(new QLabel(QStringLiteral("Press F1 for Help"), this),
                        QStringLiteral("Label3"), 4320, 3060, 1575, 255);
    hint->setAlignment(Qt::AlignCenter);

    setTabOrder(Source, cmdBrowse);
    // Without this the order of creation would hold, and Tab would pass through the two result
    // boxes before it reached Merge.
    setTabOrder(cmdBrowse, OK);
    setTabOrder(OK, Cancel);
    connect(cmdBrowse, &QPushButton::clicked, this, &DrinkMerge::BrowseClick);
    connect(OK, &QPushButton::clicked, this, &DrinkMerge::MergeClick);
    connect(Cancel, &QPushButton::clicked, this, &DrinkMerge::reject);
}

void DrinkMerge::keyPressEvent(QKeyEvent* event)
{
    // QDialog would turn a plain Esc into reject(), so it is swallowed here: it neither hides the
    // dialog nor stops a running merge. Other keys go on to the base class, so Enter still presses
    // the default button.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        return;
    ExchangeDialog::keyPressEvent(event);
}

void DrinkMerge::BrowseClick()
{
    const QString path = app::Platform::Current().GetOpenFileName(
        this, QStringLiteral("Find Drink Database"),
        QStringLiteral("Drink Databases (*.MDB *.mdb)"), QString());
    // An empty path means nothing was chosen, and the box then keeps what it had.
    if (!path.isEmpty())
        Source->setText(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
}

void DrinkMerge::ShowCounts(const MergeCounts& counts)
{
    txtAdded->setText(db::SignedNumberText(counts.added));
    txtDup->setText(db::SignedNumberText(counts.duplicates));
}

void DrinkMerge::MergeClick()
{
    app::RunGuarded(this, [this] {
        if (!m_mixbook.m_db)
            return;
        auto& platform = app::Platform::Current();
        // Stays empty until the first progress call, which tells "no drink handled yet" from
        // counts of zero.
        std::optional<MergeCounts> last;
        // The boxes show the counts after the last source drink on every way out; a source
        // without drinks leaves them as they were.
        const auto finish = [&] {
            if (!last)
                return;
            ShowCounts(*last);
            // Runs after failures and stops as well, because ingredients committed by then remain
            // in the database.
            if (last->createdIngredient)
                g_bIngListChanged = -1;
        };
        // The controls that could start a second merge or change the path go off, while Cancel
        // stays on.
        Running running(*this, {OK, Source, cmdBrowse});
        const auto progress = [&](const MergeCounts& counts) {
            // Stored for every drink, outside the repaint function, because Step calls that only
            // when a repaint is due.
            last = counts;
            return running.Step([&] { ShowCounts(counts); });
        };
        // Inside one long source query: Cancel and the close box still answer.
        const auto keepReading = [&] {
            // A false result cancels the query. MergeDrinks treats that as a stop and not as a
            // failure, and still commits the drinks merged so far.
            return running.Step([&] {
                if (last)
                    ShowCounts(*last);
            });
        };
        MergeCounts counts;
        try {
            counts = MergeDrinks(*m_mixbook.m_db, Source->text(), progress, keepReading);
        } catch (const MergeFailed& failure) {
            // The boxes end with what the file holds, not with what a lost commit held.
            const auto* partway = dynamic_cast<const MergeFailedPartway*>(&failure);
            // If 12 drinks were counted but the last good commit held 9, the box goes back from 12
            // to 9. The new ingredient flag goes back with the counts, so an ingredient that was
            // not kept does not mark the list as changed.
            if (partway && last)
                last = partway->stored;
            finish();
            platform.ShowMessage(this, failure.Text(), app::MessageButtons::Ok,
                                 app::MessageIcon::Stop, kFailedTitle);
            // The dialog stays open, so the user can correct the path and merge again.
            return;
        } catch (...) {
            // Other exceptions are not reported here; the boxes are brought up to date and the
            // exception goes on to the caller.
            finish();
            throw;
        }
        finish();
        // A stopped merge returns normally and comes here too, so the text then counts the drinks
        // added before the stop.
        platform.ShowMessage(this, MergeResultText(counts), app::MessageButtons::Ok,
                             app::MessageIcon::Information,
                             QStringLiteral("Drink Merge Successful"));
        // With nothing added the dialog stays open for another source.
        if (counts.added > 0)
            accept();
    });
}

} // namespace exchange
