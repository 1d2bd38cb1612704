// The export and merge dialogs on a loaded main window, opened from the File menu: their
// controls, texts and messages, what each button does, and the state they keep.
#include "MixbookFixture.h"
#include "ReadLock.h"
#include "SourceFiles.h"
#include "app/Globals.h"
#include "exchange/DrinkExport.h"
#include "exchange/DrinkMerge.h"
#include "kit/Layout.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace testing_support;
using exchange::DrinkExport;
using exchange::DrinkMerge;

namespace {

// findChild searches nested children too, so controls inside the group boxes are found by name
// from the dialog itself. A missing control is recorded as a failure without stopping the test,
// and null is returned, so a caller that uses the result directly must be sure the control exists.
template <class Control> Control* Find(QWidget& dialog, const char* name)
{
    auto* control = dialog.findChild<Control*>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
}

// One expected position for ExpectPlaces. The coordinates count from the control's own parent, as
// QWidget::geometry() reports them, so a control inside a group box is given relative to that box
// and not to the dialog.
struct Placed
{
    const char* name;
    QRect twips;
};

void ExpectPlaces(QWidget& dialog, std::initializer_list<Placed> places)
{
    for (const Placed& place : places) {
        // Looking up as QWidget lets one list mix labels, edits, buttons and group boxes. Find has
        // already reported a null, so the loop skips that entry and still checks the rest.
        auto* control = Find<QWidget>(dialog, place.name);
        if (control) {
            // The comparison is exact and in pixels, after the expected twips have gone through
            // app::TwipsRect, so a change in that conversion's rounding shows up here as well as a
            // moved control.
            EXPECT_EQ(control->geometry(),
                      app::TwipsRect(place.twips.x(), place.twips.y(), place.twips.width(),
                                     place.twips.height()))
                << place.name;
        }
    }
}

// Fixture for both dialogs. Export and Merge go through Open, which triggers the menu command and
// runs the test's lambda while the dialog is modal. Checks inside the lambda see the live dialog;
// checks after the call see what the finished command left behind in messages, files and globals.
class DialogsTest : public MixbookTest
{
protected:
    void TearDown() override
    {
        // The flag is a global and outlives the fixture. A merge that creates ingredients leaves
        // it at -1, which would break a later test that expects 0.
        g_bIngListChanged = 0;
        MixbookTest::TearDown();
    }

    // Opens a File menu item and runs act inside the dialog's modal loop; a dialog that act
    // leaves open is then cancelled so that the command returns.
    template <class Dialog> void Open(const QString& item, const std::function<void(Dialog&)>& act)
    {
        bool ran = false;
        // Trigger does not return until the modal dialog is finished, so the work has to be queued
        // before it. The zero timer fires once the dialog's own event loop is running, when the
        // dialog is the active modal widget.
        QTimer::singleShot(0, mixbook.get(), [&] {
            // act may close the dialog, and a closed dialog may be destroyed. The QPointer then
            // turns null, so the check after act does not touch a dead object.
            QPointer<Dialog> dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            // An ASSERT leaves only this lambda, not the test. ran then stays false, so the
            // expectation after Trigger fails as well.
            ASSERT_TRUE(dialog) << item.toStdString() << " opened no modal dialog";
            EXPECT_EQ(dialog->parentWidget(), mixbook.get());
            ran = true;
            act(*dialog);
            if (dialog && dialog->isVisible())
                dialog->reject();
        });
        Trigger(item);
        // Catches a command that returns without act having been entered, in which case none of
        // the expectations inside act would have been checked.
        EXPECT_TRUE(ran) << item.toStdString();
    }
    // Qt matches window shortcuts only in the active window, so tests that press keys call this
    // first. Activation is asynchronous, hence the wait instead of an immediate check.
    static void Activate(QWidget& dialog)
    {
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &dialog; }));
    }
    // The dialog type is part of the check: if the command brings up some other window, the cast
    // in Open gives null and the test fails.
    void Export(const std::function<void(DrinkExport&)>& act)
    {
        Open<DrinkExport>(QStringLiteral("Export"), act);
    }
    void Merge(const std::function<void(DrinkMerge&)>& act)
    {
        Open<DrinkMerge>(QStringLiteral("Merge"), act);
    }

    // A current-format source: Martini (also the user's), and three drinks the user lacks.
    QString MakeSource()
    {
        // Merged into the fixture's drinks, this gives 3 added and 1 duplicate. Tests rely on
        // those counts, so adding a drink here or renaming one changes their expected texts.
        source.createDatabase({
            Drink("Martini", 15, "Shaken, not stirred.", {{"3 Ounces", "Gin"}}),
            Drink("Negroni", 15, "Stir.", {{"1 Ounce", "Gin"}, {"1 Ounce", "Campari"}}),
            Drink("Margarita", 22, "Shake.", {{"2 Ounces", "Tequila"}, {"1 Ounce", "Lime Juice"}}),
            Drink("Sidecar", 15, "Shake.", {{"2 Ounces", "Brandy"}, {"1 Ounce", "Cointreau"}}),
        });
        return source.databasePath();
    }

    // Both of these read the last recorded message, and back() on an empty list is undefined, so
    // assert that a message was shown before calling them.
    QString LastTitle() const { return platform.messages.back().title; }
    app::MessageIcon LastIcon() const { return platform.messages.back().icon; }

    // A folder apart from the program's own, so building a source adds nothing to the exact
    // directory listings that the export tests compare.
    ProgramFolder source;
};

TEST_F(DialogsTest, TheExportDialogShowsItsControlsInTheirPlaces)
{
    Export([this](DrinkExport& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Export Drinks"));
        // The dialog's size is given in twips like the control positions, and converted the same
        // way for width and height.
        EXPECT_EQ(dialog.size(), QSize(app::TwipsToPixels(5955), app::TwipsToPixels(2445)));
        EXPECT_EQ(Find<QLabel>(dialog, "Label1")->text(), QStringLiteral("Output file name"));
        // The buddy is what makes the label's mnemonic move the focus to the edit box.
        EXPECT_EQ(Find<QLabel>(dialog, "Label1")->buddy(), dialog.FileName);
        EXPECT_EQ(Find<QGroupBox>(dialog, "Frame1")->title(), QStringLiteral("Export Format"));
        EXPECT_EQ(dialog.optText->text(), QStringLiteral("ASCII Text (Drink Listing)"));
        EXPECT_EQ(dialog.optComma->text(), QStringLiteral("Comma Separated Values (CSV)"));
        EXPECT_TRUE(dialog.optText->isChecked());
        EXPECT_EQ(dialog.OK->text(), QStringLiteral("&Export"));
        EXPECT_TRUE(dialog.OK->isDefault());
        EXPECT_EQ(dialog.Cancel->text(), QStringLiteral("&Cancel"));
        EXPECT_EQ(Find<QLabel>(dialog, "Label3")->text(), QStringLiteral("Press F1 for Help"));
        EXPECT_EQ(dialog.Status->text(), QString());
        ExpectPlaces(dialog, {{"Label1", {120, 60, 2055, 255}},
                              {"FileName", {120, 360, 5715, 285}},
                              {"Status", {120, 780, 5715, 315}},
                              {"Frame1", {120, 1200, 4155, 1155}},
                              {"optText", {300, 360, 3675, 315}},
                              {"optComma", {300, 720, 3675, 315}},
                              {"OK", {4380, 1260, 1452, 372}},
                              {"Cancel", {4380, 1680, 1452, 372}},
                              {"Label3", {4320, 2100, 1635, 315}}});
        // The window has no help topic: F1 opens nothing.
        Activate(dialog);
        QTest::keyClick(dialog.FileName, Qt::Key_F1);
        EXPECT_TRUE(platform.helpStarts.empty());
        // Esc is Cancel's key.
        QTest::keyClick(dialog.FileName, Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible());
    });
}

TEST_F(DialogsTest, TheListingIsWrittenAndItsLastProgressStays)
{
    const QString path = folder.file(QStringLiteral("drinks.txt"));
    bool busy = false;
    Export([&](DrinkExport& dialog) {
        dialog.FileName->setText(path);
        // The click below is synchronous and returns only when the export is over. The pointer can
        // therefore be sampled only by a timer that fires while the export itself processes
        // events; if it never did, busy would stay false.
        QTimer::singleShot(0, &dialog, [&] { busy = QApplication::overrideCursor() != nullptr; });
        QTest::mouseClick(dialog.OK, Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_TRUE(busy) << "no busy pointer while the listing was written";
    EXPECT_TRUE(platform.messages.empty());
    // Read as raw bytes, so that the CRLF line ends are compared as they stand in the file.
    const QByteArray listing = FileBytes(path);
    EXPECT_TRUE(listing.startsWith("Bronx\r\nShake with ice.\r\nCocktail Glass\r\n1.5 Ounces Gin"))
        << listing.left(60).toStdString();
    // An empty line follows the last drink too, so the file ends in two line ends.
    EXPECT_TRUE(listing.endsWith("Orange Juice\r\n\r\n"));

    // Opened again: the name is gone, the progress text and the choice of form stay.
    Export([](DrinkExport& dialog) {
        EXPECT_EQ(dialog.FileName->text(), QString());
        EXPECT_EQ(dialog.Status->text(), QStringLiteral("Exporting Drink 'Screwdriver'."));
        EXPECT_TRUE(dialog.optText->isChecked());
        // This act leaves the dialog open, so Open rejects it. The next opening therefore shows
        // that the chosen format survives a cancelled dialog, not only a finished export.
        dialog.optComma->click();
    });
    Export([](DrinkExport& dialog) { EXPECT_TRUE(dialog.optComma->isChecked()); });
}

TEST_F(DialogsTest, AListingWithoutANameOrWithABadOneIsReported)
{
    struct Case
    {
        QString fileName;
        QString message;
    } cases[] = {
        {QString(), QStringLiteral("Please enter a file name.")},
        {folder.file(QStringLiteral("missing/drinks.txt")),
         QStringLiteral("Please enter a valid file name.  The file '%1' could not be created: ")
             .arg(folder.file(QStringLiteral("missing/drinks.txt")))},
    };
    // Messages pile up over both rounds. If the second round raised none, the last message would
    // still be the first round's and its text would not match.
    for (const Case& c : cases) {
        Export([&](DrinkExport& dialog) {
            dialog.FileName->setText(c.fileName);
            QTest::mouseClick(dialog.OK, Qt::LeftButton);
            EXPECT_FALSE(dialog.isVisible()) << "the dialog closes after every press of Export";
        });
        ASSERT_FALSE(platform.messages.empty());
        // Only the beginning is compared, because the reason that follows the colon is not fixed
        // by the test.
        EXPECT_TRUE(platform.LastMessage().startsWith(c.message))
            << platform.LastMessage().toStdString();
        EXPECT_EQ(LastTitle(), QStringLiteral("Tapster"));
        EXPECT_EQ(LastIcon(), app::MessageIcon::None);
    }
    // Neither failed attempt may leave a file behind or create the missing subfolder.
    EXPECT_EQ(FolderEntries(folder.path()), QStringList{"DRINKS96.MDB"});
}

TEST_F(DialogsTest, TheCsvExportAsksAndThenWritesIntoTheProgramFolder)
{
    // One answer for each round of the loop: the first export is declined and must write nothing,
    // the second is accepted.
    platform.answers = {app::MessageAnswer::No, app::MessageAnswer::Yes};
    for (int run = 0; run < 2; ++run) {
        Export([](DrinkExport& dialog) {
            dialog.optComma->click();
            QTest::mouseClick(dialog.OK, Qt::LeftButton);
            EXPECT_FALSE(dialog.isVisible());
            EXPECT_EQ(dialog.Status->text(), QString());
        });
        // One new message per round, namely the question. The file name box is left empty on
        // purpose: the CSV form uses fixed names, so the listing's demand for a name must not
        // appear.
        ASSERT_EQ(platform.messages.size(), run + 1u) << "an empty file name raised a message";
        EXPECT_EQ(platform.LastMessage(),
                  QStringLiteral("This will create three files called 'DRINKS.CSV', "
                                 "'DRINKING.CSV' and 'INGREDNT.CSV' in the '%1' directory.  Each "
                                 "of these files corresponds to a table in the drink database.  "
                                 "Tapster will replace these files with new versions if they "
                                 "already exist.  Do you wish to continue?")
                      .arg(QDir::toNativeSeparators(folder.path())));
        EXPECT_EQ(LastTitle(), QStringLiteral("Export Drink Database"));
        EXPECT_EQ(LastIcon(), app::MessageIcon::Information);
        EXPECT_EQ(platform.messages.back().buttons, app::MessageButtons::YesNo);
        if (run == 0) {
            EXPECT_EQ(FolderEntries(folder.path()), QStringList{"DRINKS96.MDB"});
        }
    }
    EXPECT_EQ(FolderEntries(folder.path()),
              QStringList({"DRINKING.CSV", "DRINKS.CSV", "DRINKS96.MDB", "INGREDNT.CSV"}));
    // Numbers carry a leading blank and texts are quoted. Martini comes first here while the text
    // listing starts with Bronx, so the rows are not sorted by name.
    EXPECT_TRUE(FileBytes(folder.file(QStringLiteral("DRINKS.CSV")))
                    .startsWith(" 1,\"Martini\", 15,\"Stir with ice and strain.\"\r\n"));
}

TEST_F(DialogsTest, ACsvExportThatCannotWriteSaysSoAndLeavesTheOldFiles)
{
    // A directory that bears the name of one of the output files, and is not empty, cannot be
    // replaced by a file, so that one output fails while the other two could be written.
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("INGREDNT.CSV/taken")));
    WriteBytes(folder.file(QStringLiteral("DRINKS.CSV")), "old drinks\r\n");
    Export([](DrinkExport& dialog) {
        dialog.optComma->click();
        QTest::mouseClick(dialog.OK, Qt::LeftButton);
    });
    // The question and then the failure. No answer was queued, so the test relies on the fixture's
    // default letting the export go ahead.
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_TRUE(platform.LastMessage().startsWith(
        QStringLiteral("The CSV files could not be written.  The file '%1' could not be "
                       "created: ")
            .arg(folder.file(QStringLiteral("INGREDNT.CSV")))))
        << platform.LastMessage().toStdString();
    EXPECT_EQ(LastIcon(), app::MessageIcon::Exclamation);
    // The three files are replaced together or not at all: the old content survives although this
    // file could have been written.
    EXPECT_EQ(FileBytes(folder.file(QStringLiteral("DRINKS.CSV"))), "old drinks\r\n");
    // No DRINKING.CSV and no temporary file remain from the attempt.
    EXPECT_EQ(FolderEntries(folder.path()),
              QStringList({"DRINKS.CSV", "DRINKS96.MDB", "INGREDNT.CSV"}));
}

TEST_F(DialogsTest, CancelWhileAnExportRunsStopsItAndWritesNothing)
{
    const QString path = folder.file(QStringLiteral("drinks.txt"));
    bool exportOff = false;
    Export([&](DrinkExport& dialog) {
        dialog.FileName->setText(path);
        // Runs while the export processes events. The button states are read before Cancel is
        // clicked, so they are those of a running export.
        QTimer::singleShot(0, &dialog, [&] {
            exportOff = !dialog.OK->isEnabled() && dialog.Cancel->isEnabled();
            dialog.Cancel->click();
        });
        QTest::mouseClick(dialog.OK, Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
        // The hidden dialog is used again at the next opening, so Export must be enabled again
        // even after a cancelled run.
        EXPECT_TRUE(dialog.OK->isEnabled());
    });
    // Also fails if the timer never ran during the export, since the flag starts false.
    EXPECT_TRUE(exportOff) << "Export stayed live while the export ran";
    EXPECT_FALSE(QFileInfo::exists(path));
    // The exact listing also rules out a partial file under another name.
    EXPECT_EQ(FolderEntries(folder.path()), QStringList{"DRINKS96.MDB"});
}

TEST_F(DialogsTest, TheCloseBoxDiscardsEitherDialog)
{
    Export([](DrinkExport& dialog) {
        dialog.optComma->click();
        // Unlike Cancel, which keeps the choice of format for the next opening, the close box
        // throws the dialog and its state away.
        dialog.close();
    });
    Merge([](DrinkMerge& dialog) {
        dialog.Source->setText(QStringLiteral("somewhere.mdb"));
        dialog.close();
    });
    // Objects given to deleteLater are destroyed only when their posted event is delivered. No
    // event loop runs between the commands here, so the test delivers those events itself before
    // opening the dialogs again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A new dialog starts with its defaults, so the CSV choice and the typed source are both gone.
    Export([](DrinkExport& dialog) { EXPECT_TRUE(dialog.optText->isChecked()); });
    Merge([](DrinkMerge& dialog) { EXPECT_EQ(dialog.Source->text(), QString()); });
}

TEST_F(DialogsTest, TheMergeDialogShowsItsControlsInTheirPlaces)
{
    Merge([this](DrinkMerge& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Merge Drink Databases"));
        EXPECT_EQ(dialog.size(), QSize(app::TwipsToPixels(5880), app::TwipsToPixels(3390)));
        EXPECT_EQ(dialog.Target->text(),
                  QDir::toNativeSeparators(folder.file(QStringLiteral("DRINKS96.MDB"))));
        // The target is the database the program has open, and the user cannot point the merge at
        // another one.
        EXPECT_TRUE(dialog.Target->isReadOnly());
        for (QLineEdit* box : {dialog.Source, dialog.txtAdded, dialog.txtDup})
            EXPECT_EQ(box->text(), QString()) << box->objectName().toStdString();
        EXPECT_TRUE(Find<QLabel>(dialog, "Label1")
                        ->text()
                        .startsWith(QStringLiteral(
                            "This option allows you to combine the Drinks database from another "
                            "user or from a BBS with your database.  The merge will work")));
        EXPECT_EQ(Find<QGroupBox>(dialog, "Frame1")->title(),
                  QStringLiteral("Your Drink Database"));
        EXPECT_EQ(Find<QGroupBox>(dialog, "Frame2")->title(),
                  QStringLiteral("The new Drink Database"));
        EXPECT_EQ(Find<QGroupBox>(dialog, "Frame3")->title(), QStringLiteral("Results"));
        EXPECT_EQ(Find<QLabel>(dialog, "Label2")->buddy(), dialog.txtAdded);
        EXPECT_EQ(Find<QLabel>(dialog, "Label4")->buddy(), dialog.txtDup);
        EXPECT_EQ(Find<QLabel>(dialog, "Label4")->text(), QStringLiteral("Duplicates"));
        EXPECT_EQ(dialog.OK->text(), QStringLiteral("&Merge"));
        EXPECT_TRUE(dialog.OK->isDefault());
        EXPECT_EQ(dialog.cmdBrowse->text(), QStringLiteral("..."));
        EXPECT_TRUE(dialog.cmdBrowse->font().bold());
        EXPECT_EQ(dialog.cmdBrowse->font().pointSizeF(), 12.0);
        EXPECT_EQ(dialog.mergeIcon->pixmap().size(), QSize(32, 32));
        ExpectPlaces(dialog, {{"Image1", {180, 120, 540, 540}},
                              {"Frame1", {60, 900, 4275, 795}},
                              {"Target", {120, 300, 4035, 285}},
                              {"Source", {120, 300, 3435, 315}},
                              {"cmdBrowse", {3660, 300, 495, 315}},
                              {"Frame3", {60, 2640, 4275, 675}},
                              {"txtAdded", {1380, 240, 675, 315}},
                              {"txtDup", {3480, 240, 675, 315}},
                              {"OK", {4440, 1020, 1335, 375}},
                              {"Cancel", {4440, 1500, 1335, 375}},
                              {"Label3", {4320, 3060, 1575, 255}}});
        Activate(dialog);
        QTest::keyClick(dialog.Source, Qt::Key_F1);
        // An ASSERT, because the next line reads the first element.
        ASSERT_EQ(platform.helpStarts.size(), 1u);
        EXPECT_EQ(platform.helpStarts[0].topic, 100);
        // Esc is bound to no button here; Cancel hides.
        QTest::keyClick(dialog.Source, Qt::Key_Escape);
        // QDialog rejects itself on Esc by default, so staying visible shows that this dialog
        // overrides that. The export dialog, in contrast, closes on the same key.
        EXPECT_TRUE(dialog.isVisible());
        QTest::mouseClick(dialog.Cancel, Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
    });
}

TEST_F(DialogsTest, BrowsePutsTheChosenPathIntoSourceAndCancelLeavesIt)
{
    // The empty string stands for a file dialog that was cancelled.
    platform.fileAnswers = {folder.file(QStringLiteral("OTHER.MDB")), QString()};
    Merge([this](DrinkMerge& dialog) {
        QTest::mouseClick(dialog.cmdBrowse, Qt::LeftButton);
        EXPECT_EQ(dialog.Source->text(), folder.file(QStringLiteral("OTHER.MDB")));
        QTest::mouseClick(dialog.cmdBrowse, Qt::LeftButton);
        EXPECT_EQ(dialog.Source->text(), folder.file(QStringLiteral("OTHER.MDB")));
    });
    // Two titles prove that the second click did open the file dialog, so the unchanged path comes
    // from the cancel and not from a dead button.
    EXPECT_EQ(platform.fileDialogTitles,
              QStringList({"Find Drink Database", "Find Drink Database"}));
}

TEST_F(DialogsTest, AMergeThatAddsDrinksSaysHowManyAndCloses)
{
    const QString path = MakeSource();
    const QStringList listed = ListRows();
    // Starts true, the value that fails, so the test cannot pass if the timer never samples the
    // pointer.
    bool busy = true;
    Merge([&](DrinkMerge& dialog) {
        dialog.Source->setText(path);
        QTimer::singleShot(0, &dialog, [&] { busy = QApplication::overrideCursor() != nullptr; });
        QTest::mouseClick(dialog.OK, Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
        // The count keeps a leading blank, which is also why the message below has two spaces
        // before the 3.
        EXPECT_EQ(dialog.txtAdded->text(), QStringLiteral(" 3"));
        EXPECT_EQ(dialog.txtDup->text(), QStringLiteral(" 1"));
    });
    EXPECT_FALSE(busy) << "the merge showed the busy pointer";
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.LastMessage(),
              QStringLiteral("There were  3 new drinks added to the database."));
    EXPECT_EQ(LastTitle(), QStringLiteral("Drink Merge Successful"));
    EXPECT_EQ(LastIcon(), app::MessageIcon::Information);
    // New ingredients make the ingredient dialog read its list again.
    EXPECT_EQ(g_bIngListChanged, -1);

    EXPECT_EQ(ListRows(), listed) << "the list shows merged drinks only once it is filled again";
    Trigger(QStringLiteral("ShowAll"));
    EXPECT_TRUE(ListRows().contains(QStringLiteral("Negroni")));
    // Three and not four: Martini was already in the user's database and is not added a second
    // time.
    EXPECT_EQ(ListRows().size(), listed.size() + 3);

    // The same source again: all duplicates, and the dialog stays open to show them.
    Merge([&](DrinkMerge& dialog) {
        // A successful merge only hides the dialog, so the path is still there at the next
        // opening.
        EXPECT_EQ(dialog.Source->text(), path);
        QTest::mouseClick(dialog.OK, Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.txtAdded->text(), QStringLiteral(" 0"));
        // The three drinks added by the first merge now count as duplicates together with Martini:
        // 3 + 1 = 4.
        EXPECT_EQ(dialog.txtDup->text(), QStringLiteral(" 4"));
    });
    EXPECT_EQ(platform.LastMessage(),
              QStringLiteral("There were no new drinks added to the database."));
    EXPECT_EQ(LastTitle(), QStringLiteral("Drink Merge Successful"));
}

TEST_F(DialogsTest, FailedMergesSayWhyAndKeepTheDialogOpen)
{
    ProgramFolder empty;
    empty.createDatabase();
    const QString flat = source.file(QStringLiteral("OLD.MDB"));
    FlatRow good{"Sour", "Shake.", 1};
    FlatRow bad{"Broken", db::Value(), 1};
    // The good row stands before the bad one, so that one drink is already added when the Null
    // recipe stops the merge.
    CreateFlatSource(flat, {good, bad});
    const QString missing = folder.file(QStringLiteral("NOWHERE.MDB"));

    Merge([&](DrinkMerge& dialog) {
        // Marker values no merge here would produce, so that boxes left untouched can be told from
        // boxes rewritten with zero.
        dialog.txtAdded->setText(QStringLiteral(" 7"));
        dialog.txtDup->setText(QStringLiteral(" 8"));
        // A source that is not there, or holds no drinks, leaves the boxes as they were.
        for (const QString& path : {missing, empty.databasePath()}) {
            dialog.Source->setText(path);
            QTest::mouseClick(dialog.OK, Qt::LeftButton);
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(dialog.txtAdded->text(), QStringLiteral(" 7"));
            EXPECT_EQ(dialog.txtDup->text(), QStringLiteral(" 8"));
        }
        // Bad data stops the merge; the boxes show what was done before it.
        dialog.Source->setText(flat);
        QTest::mouseClick(dialog.OK, Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.txtAdded->text(), QStringLiteral(" 1"));
        EXPECT_EQ(dialog.txtDup->text(), QStringLiteral(" 0"));
    });
    // One message per attempt, in the order tried: missing file, database without drinks, bad
    // data. The indexes below depend on that order.
    ASSERT_EQ(platform.messages.size(), 3u);
    EXPECT_EQ(platform.messages[0].text,
              QStringLiteral("The source database '%1' either does not exist or is not a valid "
                             "Tapster database.")
                  .arg(missing));
    EXPECT_EQ(platform.messages[0].title, QStringLiteral("Drink Merge Failed"));
    EXPECT_EQ(platform.messages[0].icon, app::MessageIcon::Stop);
    EXPECT_EQ(platform.messages[1].text,
              QStringLiteral("There were no new drinks added to the database."));
    EXPECT_EQ(platform.messages[2].text,
              QStringLiteral("The Tapster version 2.0 database contains bad data. The recipe of "
                             "the drink 'Broken' is Null."));
    EXPECT_EQ(platform.messages[2].title, QStringLiteral("Drink Merge Failed"));
    EXPECT_EQ(platform.messages[2].icon, app::MessageIcon::Stop);
    // Sour was added, yet the flag stays 0: it follows new ingredients, not new drinks.
    EXPECT_EQ(g_bIngListChanged, 0) << "no ingredient was created";
}

TEST_F(DialogsTest, CancelWhileAMergeRunsStopsItAfterTheCurrentDrink)
{
    const QString path = MakeSource();
    bool mergeOff = false;
    Merge([&](DrinkMerge& dialog) {
        dialog.Source->setText(path);
        // Fires while the merge processes its events. The controls are read first, then Cancel
        // asks for the stop, and the close that follows must be refused because the merge is still
        // running in this dialog.
        QTimer::singleShot(0, &dialog, [&] {
            mergeOff = !dialog.OK->isEnabled() && !dialog.Source->isEnabled() &&
                       !dialog.cmdBrowse->isEnabled() && dialog.Cancel->isEnabled();
            dialog.Cancel->click();
            dialog.close();
            EXPECT_TRUE(dialog.isVisible()) << "the close box ended a running merge";
        });
        QTest::mouseClick(dialog.OK, Qt::LeftButton);
        // Unlike a cancelled export, which leaves nothing, a cancelled merge keeps what it has
        // done: the drink in progress is finished and counted, and the rest are not started.
        EXPECT_EQ(dialog.txtAdded->text(), QStringLiteral(" 1"));
        EXPECT_TRUE(dialog.OK->isEnabled());
    });
    EXPECT_TRUE(mergeOff) << "Merge stayed live while the merge ran";
    EXPECT_EQ(platform.LastMessage(),
              QStringLiteral("There were  1 new drinks added to the database."));
}

TEST_F(DialogsTest, CancelAndTheCloseBoxStopAMergeInsideASourceQueryThatNeverEnds)
{
    const QString path = MakeSource();
    // The recursion has no limit and max() needs every row before it gives one, so the query never
    // returns. A stop checked only between drinks would never be reached; the running query itself
    // must be interrupted.
    RunSql(path, "UPDATE StoredQueries SET SQL = 'WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL "
                 "SELECT x + 1 FROM c) SELECT max(x) AS Name FROM c' WHERE Name = 'ShowAllName'");
    for (const bool closeBox : {false, true}) {
        Merge([&](DrinkMerge& dialog) {
            dialog.Source->setText(path);
            // No row ever arrives, so this timer can fire only if events are processed while the
            // query is still running.
            QTimer::singleShot(0, &dialog, [&] {
                if (closeBox)
                    dialog.close();
                else
                    dialog.Cancel->click();
            });
            QTest::mouseClick(dialog.OK, Qt::LeftButton);
            // While a merge runs, the close box acts as Cancel does: it stops the work and leaves
            // the dialog open.
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_TRUE(dialog.OK->isEnabled());
        });
        // A stopped query is reported as a merge that added nothing, not as a failure.
        EXPECT_EQ(platform.LastMessage(),
                  QStringLiteral("There were no new drinks added to the database."));
    }
}

TEST_F(DialogsTest, AMergeWhoseCommitAReaderBlocksCountsOnlyWhatTheFileHolds)
{
    const QString path = MakeSource();
    Merge([&](DrinkMerge& dialog) {
        dialog.Source->setText(path);
        {
            // The lock is on the user's database, not on the source, so drinks can be read but the
            // commit is refused. The inner block ends the lock before Merge is pressed again.
            ReadLock reader(folder.databasePath());
            QTest::mouseClick(dialog.OK, Qt::LeftButton);
        }
        EXPECT_TRUE(dialog.isVisible());
        // Drinks handled before the refused commit were not stored, so both boxes fall back to
        // zero instead of showing the work that was lost.
        EXPECT_EQ(dialog.txtAdded->text(), QStringLiteral(" 0"));
        EXPECT_EQ(dialog.txtDup->text(), QStringLiteral(" 0"));
        QTest::mouseClick(dialog.OK, Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
        // The full count on the second press shows that the failed attempt left nothing behind, or
        // these drinks would be duplicates.
        EXPECT_EQ(dialog.txtAdded->text(), QStringLiteral(" 3"));
    });
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[0].title, QStringLiteral("Drink Merge Failed"));
    EXPECT_TRUE(platform.messages[0].text.endsWith(QStringLiteral("stored before it: 0")))
        << platform.messages[0].text.toStdString();
    EXPECT_EQ(platform.LastMessage(),
              QStringLiteral("There were  3 new drinks added to the database."));
    // Closes the program's connection, so that the count below comes from the file through a new
    // connection and not from anything still pending in the old one.
    mixbook.reset();
    // The fixture's 7 drinks and the 3 new ones. Martini is not doubled, and the failed first
    // merge adds nothing.
    EXPECT_EQ(Column(*folder.open(), QStringLiteral("SELECT count(*) AS n FROM Drinks"),
                     QStringLiteral("n")),
              QStringList{"10"});
}

} // namespace
