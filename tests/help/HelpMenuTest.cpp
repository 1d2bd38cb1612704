// The Help menu, F1 in the main window and in the dialogs, and the About box, on a loaded main
// window with the recording platform in place of the help viewer.
#include "MixbookFixture.h"
#include "app/AboutBox.h"
#include "app/HelpCommands.h"
#include "kit/Controls.h"
#include "kit/Layout.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace testing_support;

namespace {

// Drives the Help menu, the F1 key and the About box on a real main window, while the platform
// records each start of the viewer in helpStarts instead of opening it. ExpectOneHelpStart checks
// that record and empties it, so a test can make several starts in a row and check them one at a
// time. OpenAbout runs a test's checks from inside the modal box and closes it afterwards. Key
// presses need Activate first, as shortcuts work in the active window.
class HelpMenuTest : public MixbookTest
{
protected:
    QString HelpFile(const QString& name) const { return QDir(folder.path()).filePath(name); }

    void ExpectOneHelpStart(const QString& file, int topic, bool keywordSearch)
    {
        ASSERT_EQ(platform.helpStarts.size(), 1u);
        EXPECT_EQ(platform.helpStarts[0].file, HelpFile(file));
        EXPECT_EQ(platform.helpStarts[0].topic, topic);
        EXPECT_EQ(platform.helpStarts[0].keywordSearch, keywordSearch);
        platform.helpStarts.clear();
    }

    // Shows a window and makes it the active one, so that its shortcut keys work.
    static void Activate(QWidget* window)
    {
        window->show();
        window->activateWindow();
        // The window system activates a window some time after the request, so the key press has
        // to wait for it.
        ASSERT_TRUE(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }));
    }

    // Help > About Tapster... as the user chooses it; act runs while the box is open, then the
    // box is closed with Done.
    void OpenAbout(const std::function<void(app::AboutBox&)>& act)
    {
        bool acted = false;
        // Set before Trigger, which does not return while the box is open. The timer fires in the
        // box's own event loop, and the locals it captures by reference outlive it there.
        QTimer::singleShot(0, mixbook.get(), [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<app::AboutBox*>(modal)) {
                act(*box);
                acted = true;
                box->Done->click();
            } else if (modal) {
                // Another dialog came up instead. Hiding it lets Trigger return, and acted stays
                // false, so the test fails instead of hanging.
                modal->hide();
            }
        });
        Trigger("HelpAbout");
        EXPECT_TRUE(acted) << "the About box was not shown modally";
    }
};

TEST_F(HelpMenuTest, MenuCommandsStartTheViewerOnTheirFile)
{
    // Contents and search start the same file with topic 0; the keywordSearch flag is what tells
    // them apart.
    const struct
    {
        const char* item;
        const char* file;
        bool keywordSearch;
    } cases[] = {
        {"HelpContents", "tapster.hlp", false},
        {"HelpSearch", "tapster.hlp", true},
        {"BeerGuide", "beer.hlp", false},
    };
    for (const auto& command : cases) {
        SCOPED_TRACE(command.item);
        Trigger(command.item);
        ExpectOneHelpStart(command.file, 0, command.keywordSearch);
    }
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(HelpMenuTest, F1InTheMainWindowOpensTheContents)
{
    Activate(mixbook.get());
    QTest::keyClick(mixbook.get(), Qt::Key_F1);
    ExpectOneHelpStart("tapster.hlp", 0, false);
}

TEST_F(HelpMenuTest, F1InADialogOpensItsTopicAndNothingForTopicZero)
{
    QDialog ingredients(mixbook.get());
    app::InstallHelpKey(&ingredients, *mixbook, 204);
    Activate(&ingredients);
    QTest::keyClick(&ingredients, Qt::Key_F1);
    // This also empties the record, so the check for topic 0 below starts from nothing.
    ExpectOneHelpStart("tapster.hlp", 204, false);

    QDialog editor(mixbook.get());
    app::InstallHelpKey(&editor, *mixbook, 0);
    Activate(&editor);
    QTest::keyClick(&editor, Qt::Key_F1);
    EXPECT_TRUE(platform.helpStarts.empty()) << "topic 0 has no help, not even the contents";
}

TEST_F(HelpMenuTest, AboutBoxAtItsFirstOpening)
{
    OpenAbout([&](app::AboutBox& box) {
        EXPECT_EQ(box.parent(), mixbook.get());
        EXPECT_EQ(box.windowTitle(), "About Tapster for Windows");
        EXPECT_FALSE(box.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(box.windowFlags() & Qt::WindowMinMaxButtonsHint);
        // The size is given in twips and converted the way the program does it. Equal minimum and
        // maximum sizes keep the user from resizing the box.
        EXPECT_EQ(box.size(), app::TwipsRect(0, 0, 7935, 4215).size());
        EXPECT_EQ(box.minimumSize(), box.maximumSize());
        EXPECT_EQ(box.lblVer->text(), "Version 3.0u");
        EXPECT_EQ(box.findChild<QLabel*>("ProductName")->text(), "Tapster");
        EXPECT_FALSE(box.findChild<QLabel*>("Picture")->pixmap().isNull());
        // The credits are filled in from the start and merely hidden, so the button has just to
        // show them.
        EXPECT_TRUE(box.Thanks->isHidden());
        EXPECT_FALSE(box.Thanks->text().isEmpty());
        EXPECT_EQ(box.thanksButton->text(), "&Thanks to...");
        EXPECT_TRUE(box.thanksButton->isDefault());
        EXPECT_EQ(box.Done->text(), "&OK");
        const QRect screen = box.screen()->geometry();
        // Centred by its inner size: the frame is not known before the first showing.
        const int frame = box.frameGeometry().width() - box.width();
        // The allowed distance is the width the frame adds to the box, as centring by the inner
        // size can put the framed box off by part of the frame.
        EXPECT_LE((box.frameGeometry().center() - screen.center()).manhattanLength(), frame)
            << "not centred";

        // Neither Esc nor F1 does anything here: Done is the only way out, and the box has
        // no help topic.
        Activate(&box);
        // Esc closes an ordinary QDialog, so the box has to hold it back itself.
        QTest::keyClick(&box, Qt::Key_Escape);
        QTest::keyClick(&box, Qt::Key_F1);
        EXPECT_TRUE(box.isVisible());
        EXPECT_TRUE(platform.helpStarts.empty());
    });
    // Done hides the box and does not destroy it, which is why it can still be found under the
    // main window.
    EXPECT_FALSE(mixbook->findChild<app::AboutBox*>()->isVisible());
}

TEST_F(HelpMenuTest, ThanksTogglesTheCreditsAndTheBoxKeepsThemAndItsPlace)
{
    // Lives outside both callbacks to carry the position from the first opening to the second.
    QPoint movedTo;
    OpenAbout([&](app::AboutBox& box) {
        const struct
        {
            const char* caption;
            // Three clicks leave the credits shown and the caption at "&Done", the state the
            // second opening must find. The caption after hiding has a capital "To", unlike the
            // one at first opening.
            bool shown;
        } clicks[] = {{"&Done", true}, {"&Thanks To...", false}, {"&Done", true}};
        for (const auto& click : clicks) {
            QTest::mouseClick(box.thanksButton, Qt::LeftButton);
            EXPECT_EQ(box.thanksButton->text(), click.caption);
            EXPECT_EQ(box.Thanks->isVisible(), click.shown);
        }
        // Moved on both axes, so a box centred again would show up in the position check.
        movedTo = box.pos() + QPoint(37, -23);
        box.move(movedTo);
    });
    app::AboutBox* first = mixbook->findChild<app::AboutBox*>();
    OpenAbout([&](app::AboutBox& box) {
        // Comparing addresses shows that the second opening reuses the object and does not build
        // an equal one.
        EXPECT_EQ(&box, first) << "the box is kept for the run";
        EXPECT_TRUE(box.Thanks->isVisible());
        EXPECT_EQ(box.thanksButton->text(), "&Done");
        EXPECT_EQ(box.pos(), movedTo) << "centred again at the second opening";
        EXPECT_EQ(box.lblVer->text(), "Version 3.0u");
    });
}

} // namespace
