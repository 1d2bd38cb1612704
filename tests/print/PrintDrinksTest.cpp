// The print dialog on a loaded main window: File > Print, the controls, the drink choice and its
// counts, the printer chosen becoming the current printer, Cancel, what a later opening keeps,
// and the messages without a printer or when a report fails.
#include "print/PrintDrinks.h"
#include "PrintFixture.h"
#include "kit/Layout.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace testing_support;
using Call = RecordingPrinter::Call;
using print::PrintDrinks;

namespace {

const QString kNoPrinter =
    QStringLiteral("You cannot print until you install a printer on your system.");

// Works the dialog as a user would, through the menu, mouse and keys, and reads the results from
// the recording printer and the messages the platform has collected.
class PrintDrinksTest : public PrintTest
{
protected:
    void SetUp() override
    {
        PrintTest::SetUp();
        // The printer in the middle of the list is the current one, so a dialog that merely
        // selected its first row would be noticed.
        printer.SetCurrentPrinter(1);
        // Starts from an empty record, so that the first call seen later is the report's own and
        // an empty record means that nothing was printed.
        printer.calls.clear();
    }

    PrintDrinks* Dialog() const
    {
        // Gives null when there is no dialog. One that was hidden is still a child of the main
        // window and is found.
        return mixbook->findChild<PrintDrinks*>(QString(), Qt::FindDirectChildrenOnly);
    }

    // File > Print..., with act run inside the modal dialog; a dialog act leaves open is then
    // cancelled so that the loop ends.
    void OpenPrint(const std::function<void(PrintDrinks&)>& act)
    {
        bool ran = false;
        // Queued before the menu is triggered, because Trigger does not return while the modal
        // dialog is open; the timer fires inside the dialog's own event loop.
        QTimer::singleShot(0, mixbook.get(), [this, act, &ran] {
            // A guarded pointer, since act may close the dialog for good and the check after act
            // must not touch a deleted object.
            QPointer<PrintDrinks> dialog = Dialog();
            if (!dialog || !dialog->isVisible() || !dialog->isModal()) {
                ADD_FAILURE() << "no modal print dialog is open";
                // Closes whatever window is modal instead, or the test would wait in its loop for
                // ever.
                if (QWidget* modal = QApplication::activeModalWidget())
                    modal->close();
                return;
            }
            ran = true;
            // Set at each opening, because the dialog may be a new one with an engine of its own.
            dialog->Engine().Now = [] { return kPrintTime; };
            act(*dialog);
            if (dialog && dialog->isVisible())
                dialog->reject();
        });
        Trigger(QStringLiteral("FilePrint"));
        EXPECT_TRUE(ran) << "the dialog did not open";
        // Once the menu command is over the dialog is either hidden or already deleted.
        EXPECT_TRUE(!Dialog() || Dialog()->isHidden());
    }

    static QStringList Rows(const QListWidget* list)
    {
        QStringList rows;
        for (int i = 0; i < list->count(); ++i)
            rows << list->item(i)->text();
        return rows;
    }
    // Sends a real click to the viewport, whose coordinates visualItemRect uses. The row has to be
    // in the visible part of the list to be hit.
    static void ClickRow(QListWidget* list, int row)
    {
        const QRect rect = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }
    // Drink names are the texts printed in bold, so this gives the drinks in the order they were
    // printed.
    QStringList PrintedNames() const
    {
        QStringList names;
        for (const Call& text : printer.Texts()) {
            if (text.bold)
                names << text.text;
        }
        return names;
    }
};

TEST_F(PrintDrinksTest, FilePrintOpensTheDialogWithItsPrintersDrinksAndOptions)
{
    EXPECT_EQ(mixbook->MenuItem(QStringLiteral("FilePrint"))->shortcut(),
              QKeySequence(Qt::CTRL | Qt::Key_P));
    OpenPrint([&](PrintDrinks& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Print Drinks"));
        EXPECT_EQ(dialog.size(), app::TwipsRect(0, 0, 5130, 5130).size());
        EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMinMaxButtonsHint);

        EXPECT_EQ(dialog.AvailPrinters->count(), 3);
        EXPECT_EQ(dialog.AvailPrinters->itemText(0), QStringLiteral("Recorder"));
        EXPECT_EQ(dialog.AvailPrinters->currentText(), printer.DeviceName())
            << "the current printer's row is selected";
        EXPECT_FALSE(dialog.AvailPrinters->isEditable());
        // The buddy is the control that gets the focus when the label's access key is pressed.
        EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("Label4"))->buddy(),
                  dialog.AvailPrinters);
        EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("Label1"))->buddy(), dialog.ReportTitle);
        EXPECT_EQ(dialog.ReportTitle->text(), QString());

        EXPECT_EQ(Rows(dialog.PrintDrinkList),
                  (QStringList{"Bronx", "Cuba Libre", "Daiquiri", "Gimlet", "Kir Royale",
                               "Long Island Iced Tea", "Martini", "Mojito", "Screwdriver"}));
        EXPECT_TRUE(dialog.PrintDrinkList->selectedItems().isEmpty());
        EXPECT_EQ(dialog.lblAvailCount->text(), QStringLiteral("9 Drinks"));
        EXPECT_EQ(dialog.lblSelCount->text(), QStringLiteral("0 Selected"));

        EXPECT_TRUE(dialog.Condensed->isChecked());
        EXPECT_FALSE(dialog.Abbrev->isChecked());
        EXPECT_TRUE(dialog.chkPrintGlasses->isChecked());
        EXPECT_EQ(dialog.Done->text(), QStringLiteral("&Print"));
        EXPECT_TRUE(dialog.Done->isDefault());
        EXPECT_EQ(dialog.cancelButton->text(), QStringLiteral("&Cancel"));
        QStringList frames;
        for (const QGroupBox* frame : dialog.findChildren<QGroupBox*>())
            frames << frame->title();
        // The blank in front of the third title is part of the expected text.
        EXPECT_EQ(frames, (QStringList{"1. Select a Printer and Enter a Title",
                                       "2. Select the Drinks to Print",
                                       " 3. Select the Format and Options"}));
    });
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(PrintDrinksTest, TheCountsAreQuestionMarksUntilTheFirstShowing)
{
    // Creates the dialog without showing it, which is the one state where the counts have not been
    // filled in.
    auto& dialog = mixbook->FindOrCreate<PrintDrinks>();
    EXPECT_EQ(dialog.lblAvailCount->text(), QStringLiteral("?"));
    EXPECT_EQ(dialog.lblSelCount->text(), QStringLiteral("?"));
}

TEST_F(PrintDrinksTest, EachClickTogglesARowAndTheButtonsSelectOrClearEveryRow)
{
    OpenPrint([&](PrintDrinks& dialog) {
        ClickRow(dialog.PrintDrinkList, 2);
        ClickRow(dialog.PrintDrinkList, 6);
        EXPECT_EQ(dialog.lblSelCount->text(), QStringLiteral("2 Selected"));
        // The second click on row 2 takes the Daiquiri out again and leaves row 6, the Martini.
        ClickRow(dialog.PrintDrinkList, 2);
        EXPECT_EQ(dialog.lblSelCount->text(), QStringLiteral("1 Selected"));
        EXPECT_EQ(dialog.Request().drinks, QStringList{QStringLiteral("Martini")});

        QTest::mouseClick(dialog.btnSelectAll, Qt::LeftButton);
        EXPECT_EQ(dialog.lblSelCount->text(), QStringLiteral("9 Selected"));
        QTest::mouseClick(dialog.btnClearSelect, Qt::LeftButton);
        EXPECT_EQ(dialog.lblSelCount->text(), QStringLiteral("0 Selected"));
        EXPECT_TRUE(dialog.Request().drinks.isEmpty());
    });
}

TEST_F(PrintDrinksTest, PrintMakesTheChosenPrinterCurrentAndPrintsTheChosenDrinksInListOrder)
{
    OpenPrint([&](PrintDrinks& dialog) {
        dialog.AvailPrinters->setCurrentIndex(2);
        dialog.ReportTitle->setText(QStringLiteral("Friday Night"));
        // Mojito is clicked before Bronx on purpose: the names come out as Bronx, Mojito, so the
        // order is that of the list and not of the clicks.
        ClickRow(dialog.PrintDrinkList, 7);
        ClickRow(dialog.PrintDrinkList, 0);
        dialog.Abbrev->setChecked(true);
        dialog.chkPrintGlasses->setChecked(false);
        QTest::mouseClick(dialog.Done, Qt::LeftButton);
        EXPECT_TRUE(dialog.isHidden());
    });
    EXPECT_EQ(print::CurrentPrinter().DeviceName(), QStringLiteral("Plotter"));
    // The report's first call names the printer it selects, and the second gives the orientation
    // that goes with the Abbrev choice.
    EXPECT_EQ(printer.calls.front().text, QStringLiteral("Plotter"));
    EXPECT_EQ(printer.calls[1].text, QStringLiteral("landscape"));
    EXPECT_EQ(PrintedNames(), (QStringList{"Bronx", "Mojito"}));
    EXPECT_TRUE(printer.TextsOf().contains(QStringLiteral("Friday Night")));
    // With the pictures switched off the name of the glass is printed instead.
    EXPECT_TRUE(printer.TextsOf().contains(QStringLiteral("Cocktail Glass")));
    EXPECT_EQ(printer.Count(Call::Picture), 0);
    EXPECT_EQ(printer.calls.back().kind, Call::EndDoc);
    EXPECT_TRUE(platform.messages.empty());

    // The next opening finds everything as it was left, but counts no selection until a click.
    OpenPrint([&](PrintDrinks& dialog) {
        EXPECT_EQ(dialog.AvailPrinters->currentText(), QStringLiteral("Plotter"));
        EXPECT_EQ(dialog.ReportTitle->text(), QStringLiteral("Friday Night"));
        EXPECT_EQ(dialog.Request().drinks, (QStringList{"Bronx", "Mojito"}));
        EXPECT_TRUE(dialog.Abbrev->isChecked());
        EXPECT_FALSE(dialog.chkPrintGlasses->isChecked());
        EXPECT_EQ(dialog.lblSelCount->text(), QStringLiteral("0 Selected"));
        // The click adds Cuba Libre to the two drinks still selected, and the label then catches
        // up with all three.
        ClickRow(dialog.PrintDrinkList, 1);
        EXPECT_EQ(dialog.lblSelCount->text(), QStringLiteral("3 Selected"));
    });
}

TEST_F(PrintDrinksTest, CancelChangesNeitherThePrinterNorPrintsAnything)
{
    OpenPrint([&](PrintDrinks& dialog) {
        // Another printer is picked but not confirmed. The current one changes with Print and not
        // with the choice in the box.
        dialog.AvailPrinters->setCurrentIndex(0);
        ClickRow(dialog.PrintDrinkList, 0);
        QTest::mouseClick(dialog.cancelButton, Qt::LeftButton);
        EXPECT_TRUE(dialog.isHidden());
    });
    EXPECT_EQ(print::CurrentPrinter().DeviceName(), QStringLiteral("Inkjet"));
    EXPECT_TRUE(printer.calls.empty());
}

TEST_F(PrintDrinksTest, TheListOffersTheDrinksOfTheDatabaseAsTheyAreAtEachOpening)
{
    OpenPrint([&](PrintDrinks& dialog) { ClickRow(dialog.PrintDrinkList, 6); });
    mixbook->m_db->Execute(QStringLiteral(
        "INSERT INTO Drinks (ID, Name, Description, GlassType) VALUES (900, 'americano', '', 3)"));
    // One drink added and one removed keep the count at nine, and the Martini is on row 6 before
    // and after.
    mixbook->m_db->Execute(QStringLiteral("DELETE FROM Drinks WHERE Name = 'Bronx'"));
    OpenPrint([&](PrintDrinks& dialog) {
        EXPECT_EQ(Rows(dialog.PrintDrinkList).mid(0, 3),
                  (QStringList{"americano", "Cuba Libre", "Daiquiri"}))
            << "sorted without regard to case";
        EXPECT_EQ(dialog.lblAvailCount->text(), QStringLiteral("9 Drinks"));
        // The selection outlives the refilling of the list.
        EXPECT_EQ(dialog.Request().drinks, QStringList{QStringLiteral("Martini")});
    });
}

// The database orders names by their bytes beyond ASCII ("É" before "é"); the list compares
// letters beyond ASCII without regard to case too.
TEST_F(PrintDrinksTest, TheListSortsNamesThatTheDatabaseOrdersOtherwise)
{
    mixbook->m_db->Execute(
        QStringLiteral("INSERT INTO Drinks (ID, Name, Description, GlassType) VALUES "
                       "(900, '\u00c9lan', '', 3), (901, '\u00e9clair', '', 3)"));
    OpenPrint([&](PrintDrinks& dialog) {
        const QStringList rows = Rows(dialog.PrintDrinkList);
        // With case ignored the second letters decide, and c comes before l. By bytes the capital
        // would come first, whatever follows it.
        EXPECT_EQ(rows.mid(rows.size() - 2),
                  (QStringList{QStringLiteral("\u00e9clair"), QStringLiteral("\u00c9lan")}));
    });
}

TEST_F(PrintDrinksTest, WithoutAPrinterTheDialogSaysSoAndPrintFails)
{
    // Is not handed to the dialog: while it exists it stands in for the fixture's printer, and it
    // has no device to offer.
    RecordingPrinter none{QStringList()};
    OpenPrint([&](PrintDrinks& dialog) {
        // The message has been shown by the time act runs. A failed assertion leaves just this
        // function, and OpenPrint then cancels the dialog.
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].text, kNoPrinter);
        EXPECT_EQ(platform.messages[0].title, QStringLiteral("Tapster"));
        EXPECT_EQ(platform.messages[0].icon, app::MessageIcon::None);
        EXPECT_EQ(dialog.AvailPrinters->count(), 0);
        ClickRow(dialog.PrintDrinkList, 0);
        QTest::mouseClick(dialog.Done, Qt::LeftButton);
        EXPECT_TRUE(dialog.isHidden()) << "Print hides the dialog after a failure too";
    });
    ASSERT_EQ(platform.messages.size(), 2u);
    // With an empty box there is no row to select a printer by, so the report fails on the index
    // before anything is printed.
    EXPECT_EQ(platform.LastMessage(),
              QStringLiteral("There was an error during printing.  Error Number: 9,  "
                             "Description: Subscript out of range"));
    EXPECT_TRUE(none.calls.empty());
}

TEST_F(PrintDrinksTest, AReportThatFailsIsReportedAndTheDialogCloses)
{
    mixbook->m_db->Execute(
        QStringLiteral("UPDATE Drinks SET Description = NULL WHERE Name = 'Gimlet'"));
    OpenPrint([&](PrintDrinks& dialog) {
        QTest::mouseClick(dialog.btnSelectAll, Qt::LeftButton);
        QTest::mouseClick(dialog.Done, Qt::LeftButton);
    });
    EXPECT_EQ(platform.LastMessage(),
              QStringLiteral("There was an error during printing.  Error Number: 94,  "
                             "Description: Invalid use of Null"));
    // The Gimlet's name is there because the recipe is read after it; the five drinks behind it
    // are not.
    EXPECT_EQ(PrintedNames(), (QStringList{"Bronx", "Cuba Libre", "Daiquiri", "Gimlet"}));
    // No override cursor may be left over, or the whole application would keep it after the
    // failure.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The printing system refuses the job only when the document is handed over at its end.
TEST_F(PrintDrinksTest, AJobThePrintingSystemRefusesIsReportedAndTheNextOnePrints)
{
    const QString refusal = QStringLiteral("Destination \"Inkjet\" is not accepting jobs.");
    // The same dialog and printer first meet a refusal and then an accepted job, so anything left
    // from the failed one would spoil the second round.
    for (const QString& answer : {refusal, QString()}) {
        printer.refuseDocument = answer;
        platform.messages.clear();
        OpenPrint([&](PrintDrinks& dialog) {
            QTest::mouseClick(dialog.btnSelectAll, Qt::LeftButton);
            QTest::mouseClick(dialog.Done, Qt::LeftButton);
        });
        EXPECT_EQ(platform.messages.empty() ? QString() : platform.LastMessage(),
                  answer.isEmpty() ? QString() : print::PrintFailureMessage(482, refusal));
        // The record is not cleared between the rounds, so the count adds up: one end of document
        // after the refused job, two after the accepted one.
        EXPECT_EQ(printer.Count(Call::EndDoc), answer.isEmpty() ? 2 : 1);
        EXPECT_EQ(printer.Page(), 1) << "the next report is a document of its own";
    }
}

TEST_F(PrintDrinksTest, F1OpensTheHelpTopicOfPrinting)
{
    OpenPrint([&](PrintDrinks& dialog) {
        dialog.activateWindow();
        // A window becomes active some time after the request, and the key press should not be
        // sent before that.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &dialog; }));
        QTest::keyClick(&dialog, Qt::Key_F1);
        ASSERT_EQ(platform.helpStarts.size(), 1u);
        EXPECT_TRUE(platform.helpStarts[0].file.endsWith(QStringLiteral("tapster.hlp")));
        EXPECT_EQ(platform.helpStarts[0].topic, 2000);
    });
}

TEST_F(PrintDrinksTest, TheCloseBoxDiscardsTheDialog)
{
    OpenPrint([&](PrintDrinks& dialog) {
        dialog.ReportTitle->setText(QStringLiteral("Gone"));
        // Unlike Print and Cancel, which hide the dialog and keep its contents, closing the window
        // gives it up.
        dialog.close();
    });
    // Deferred deletions wait for an event loop, and none is running here, so they are delivered
    // by hand before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Dialog(), nullptr);
    // A new dialog is created, so the title typed before is gone.
    OpenPrint([&](PrintDrinks& dialog) { EXPECT_EQ(dialog.ReportTitle->text(), QString()); });
}

} // namespace
