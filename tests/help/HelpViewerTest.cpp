// The help viewer program's window and command line, offscreen, on the built help files and on
// small files of the test's own.
#include "help/HelpViewer.h"
#include "Fixture.h"
#include "RecordingPlatform.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>
#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// Opens the help viewer through its command line and works it as a user would, by typing,
// clicking, links and the Back and Contents actions. OpenViewer gives back a window that is not
// yet shown, or null when the file cannot be loaded, so the tests check the pointer before using
// it. Widgets are looked up by object name with Find. A RecordingPlatform is made before each
// viewer, and its messages list shows what the viewer reported.
QString BuiltHelpFile(const QString& name)
{
    return QFileInfo(QStringLiteral(TAPSTER_PROGRAM)).absoluteDir().filePath(name);
}

// A missing widget is recorded as a failure under its name, but null is still returned, and
// callers that use the result at once depend on the name being right.
template <class Widget> Widget* Find(const QWidget& window, const char* name)
{
    auto* widget = window.findChild<Widget*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

QString ShownText(const help::HelpViewer& viewer)
{
    return Find<QTextBrowser>(viewer, "TopicView")->toPlainText();
}

TEST(HelpViewerArguments, FileWithTopicOrSearch)
{
    // The file may stand before or after the option, and topic stays 0 when none is asked for.
    const struct
    {
        QStringList arguments;
        QString file;
        int topic;
        bool search;
    } cases[] = {
        {{"a.hlp"}, "a.hlp", 0, false},
        {{"a.hlp", "--topic", "201"}, "a.hlp", 201, false},
        {{"--topic", "2000", "b.hlp"}, "b.hlp", 2000, false},
        {{"a.hlp", "--search"}, "a.hlp", 0, true},
    };
    for (const auto& line : cases) {
        const help::ViewerRequest request = help::ParseViewerArguments(line.arguments);
        EXPECT_EQ(request.error, QString()) << line.arguments.join(' ').toStdString();
        EXPECT_EQ(request.file, line.file);
        EXPECT_EQ(request.topic, line.topic);
        EXPECT_EQ(request.search, line.search);
    }
    // In turn: no file, a search without a file, an option without its number, a number that is
    // not one, topic and search together, two files, and an unknown option.
    const QStringList faults[] = {{},
                                  {"--search"},
                                  {"a.hlp", "--topic"},
                                  {"a.hlp", "--topic", "two"},
                                  {"a.hlp", "--topic", "2", "--search"},
                                  {"a.hlp", "b.hlp"},
                                  {"a.hlp", "--index"}};
    for (const QStringList& fault : faults) {
        const QString error = help::ParseViewerArguments(fault).error;
        // Each fault may have its own wording, but the usage line must close it.
        EXPECT_TRUE(error.endsWith("Usage: tapster-help FILE [--topic NUMBER | --search]"))
            << fault.join(' ').toStdString() << " gave " << error.toStdString();
    }
}

TEST(HelpViewer, OpensAtTheContentsOrAtATopic)
{
    RecordingPlatform platform;
    const QString file = BuiltHelpFile("tapster.hlp");
    auto contents = help::OpenViewer({file});
    ASSERT_NE(contents, nullptr);
    EXPECT_EQ(contents->CurrentTopic(), 1);
    EXPECT_EQ(contents->windowTitle(), "Tapster Help");
    EXPECT_TRUE(ShownText(*contents).startsWith("Tapster Help Contents"));

    auto topic = help::OpenViewer({file, "--topic", "204"});
    ASSERT_NE(topic, nullptr);
    // The panel check below needs a shown window: in a hidden one no child is visible, so it would
    // pass whatever the panel's state.
    topic->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(topic.get()));
    EXPECT_EQ(topic->CurrentTopic(), 204);
    EXPECT_EQ(topic->windowTitle(), "Tapster Help - Searching by Ingredients or Recipe");
    EXPECT_TRUE(ShownText(*topic).contains("Search > By Recipe (F6)"));
    EXPECT_FALSE(Find<QWidget>(*topic, "SearchPanel")->isVisible());
    EXPECT_TRUE(platform.messages.empty());
}

TEST(HelpViewer, KeywordSearchFindsATopicByTheFirstLettersOfAWord)
{
    RecordingPlatform platform;
    auto viewer = help::OpenViewer({BuiltHelpFile("tapster.hlp"), "--search"});
    ASSERT_NE(viewer, nullptr);
    viewer->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer.get()));
    EXPECT_TRUE(Find<QWidget>(*viewer, "SearchPanel")->isVisible());
    auto* keywordText = Find<QLineEdit>(*viewer, "KeywordText");
    auto* keywords = Find<QListWidget>(*viewer, "KeywordList");
    auto* topics = Find<QListWidget>(*viewer, "TopicList");
    EXPECT_GT(keywords->count(), 50);
    // The first keyword is selected before anything is typed.
    EXPECT_EQ(keywords->currentRow(), 0);

    // The selection follows the typing and ignores letter case, so four capitals are enough to
    // reach "merge", and the topic list changes with it.
    QTest::keyClicks(keywordText, "MERG");
    ASSERT_NE(keywords->currentItem(), nullptr);
    EXPECT_EQ(keywords->currentItem()->text(), "merge");
    ASSERT_EQ(topics->count(), 1);
    EXPECT_EQ(topics->item(0)->text(), "Merging Drink Databases");
    // Return opens the topic found, with no click in either list.
    QTest::keyClick(keywordText, Qt::Key_Return);
    EXPECT_EQ(viewer->CurrentTopic(), 100);

    // A word that several topics carry lists them all; clicking one shows it.
    keywordText->clear();
    // Typed into a cleared field; otherwise the letters would be added to "MERG".
    QTest::keyClicks(keywordText, "search");
    QStringList titles;
    for (int row = 0; row < topics->count(); ++row)
        titles << topics->item(row)->text();
    EXPECT_EQ(titles, QStringList({"Searching by Name", "Searching by Ingredients or Recipe",
                                   "Searching All Fields"}));
    QListWidgetItem* allFields = topics->item(2);
    // The click goes to the viewport, because visualItemRect gives its position in viewport
    // coordinates.
    QTest::mouseClick(topics->viewport(), Qt::LeftButton, {},
                      topics->visualItemRect(allFields).center());
    EXPECT_EQ(viewer->CurrentTopic(), 205);
}

TEST(HelpViewer, LinksLeadToTheirTopicAndBackReturns)
{
    RecordingPlatform platform;
    auto viewer = help::OpenViewer({BuiltHelpFile("beer.hlp")});
    ASSERT_NE(viewer, nullptr);
    auto* back = Find<QAction>(*viewer, "Back");
    auto* browser = Find<QTextBrowser>(*viewer, "TopicView");
    EXPECT_FALSE(back->isEnabled());
    EXPECT_EQ(viewer->windowTitle(), "Beer Guide");

    // Sends the signal that a click on a link would send, so the test need not know where the link
    // lies on the page.
    emit browser->anchorClicked(QUrl("topic:22"));
    EXPECT_EQ(viewer->CurrentTopic(), 22);
    EXPECT_TRUE(ShownText(*viewer).startsWith("Stout"));
    emit browser->anchorClicked(QUrl("topic:32"));
    EXPECT_EQ(viewer->CurrentTopic(), 32);
    // Back takes the last step off the history: 1, 22, 32 becomes 1, 22.
    back->trigger();
    EXPECT_EQ(viewer->CurrentTopic(), 22);
    // The Contents action is a step like any other. From 22 it leads to 1 and keeps 22 to return
    // to, so two Backs go through 22 to the first page, and then the action is disabled.
    Find<QAction>(*viewer, "Contents")->trigger();
    EXPECT_EQ(viewer->CurrentTopic(), 1);
    back->trigger();
    back->trigger();
    EXPECT_EQ(viewer->CurrentTopic(), 1);
    EXPECT_FALSE(back->isEnabled());

    // A link to a topic that the file lacks gives a message and leaves the page as it was.
    emit browser->anchorClicked(QUrl("topic:77"));
    EXPECT_EQ(viewer->CurrentTopic(), 1);
    EXPECT_EQ(platform.LastMessage(), "There is no topic 77 in this help file.");
}

TEST(HelpViewer, AMissingOrDamagedFileIsTheViewersOwnMessage)
{
    RecordingPlatform platform;
    ProgramFolder folder;
    const QString missing = folder.file("tapster.hlp");
    EXPECT_EQ(help::OpenViewer({missing, "--topic", "201"}), nullptr);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              QStringLiteral("The help file '%1' was not found.").arg(missing));
    EXPECT_EQ(platform.messages[0].title, "Tapster Help");

    // The same path now exists but holds no bytes, so the message changes from "not found" to
    // "damaged".
    QFile empty(missing);
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    EXPECT_EQ(help::OpenViewer({missing}), nullptr);
    EXPECT_EQ(platform.LastMessage(),
              QStringLiteral("The help file '%1' is damaged: it holds no topic.").arg(missing));
}

TEST(HelpViewer, ATopicTheFileLacksIsReportedAndTheContentsShown)
{
    RecordingPlatform platform;
    // Unlike a bad file, an unknown topic does not stop the viewer: the user gets the message and
    // then a usable window at the contents.
    auto viewer = help::OpenViewer({BuiltHelpFile("tapster.hlp"), "--topic", "999"});
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(platform.LastMessage(), "There is no topic 999 in this help file.");
    EXPECT_EQ(viewer->CurrentTopic(), 1);
}

} // namespace
