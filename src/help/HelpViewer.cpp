// The help viewer's window and its command line.
#include "help/HelpViewer.h"

#include "kit/Platform.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace help {

namespace {

// Shows the topics of one help file in a window with a history and a keyword panel, and opens that
// window from a command line. Links, the contents button and the topic list all go through
// ShowTopic, which checks the number and records the history before Display draws the topic. Back
// calls Display directly, so going back records nothing. In the panel, a change of the keyword row
// refills the topic list. OpenViewer checks the arguments, the file and the start topic before it
// makes a window.
void ShowViewerMessage(QWidget* parent, const QString& text)
{
    app::Platform::Current().ShowMessage(parent, text, app::MessageButtons::Ok,
                                         app::MessageIcon::Exclamation, kViewerTitle);
}

QString NoSuchTopic(int context)
{
    return QStringLiteral("There is no topic %1 in this help file.").arg(context);
}

} // namespace

// The index is built from m_file after file has been moved into it, which works because m_file is
// declared before m_index.
HelpViewer::HelpViewer(HelpFile file, int startTopic, QWidget* parent)
    : QMainWindow(parent), m_file(std::move(file)), m_index(m_file.KeywordIndex())
{
    setObjectName(QStringLiteral("HelpViewer"));
    resize(780, 540);

    QToolBar* tools = addToolBar(QStringLiteral("Help"));
    tools->setMovable(false);
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction* contents =
        tools->addAction(QStringLiteral("&Contents"), this, &HelpViewer::ShowContents);
    contents->setObjectName(QStringLiteral("Contents"));
    QAction* search = tools->addAction(QStringLiteral("&Search"), this, &HelpViewer::ShowSearch);
    search->setObjectName(QStringLiteral("Search"));
    m_back = tools->addAction(QStringLiteral("&Back"), this, &HelpViewer::Back);
    m_back->setObjectName(QStringLiteral("Back"));
    m_back->setShortcut(QKeySequence::Back);
    m_back->setEnabled(false);

    auto* splitter = new QSplitter(this);
    m_searchPanel = new QWidget(splitter);
    m_searchPanel->setObjectName(QStringLiteral("SearchPanel"));
    auto* panelLayout = new QVBoxLayout(m_searchPanel);
    auto* keywordLabel = new QLabel(
        QStringLiteral("&Type the first letters of a word, or pick one:"), m_searchPanel);
    keywordLabel->setWordWrap(true);
    m_keywordText = new QLineEdit(m_searchPanel);
    m_keywordText->setObjectName(QStringLiteral("KeywordText"));
    keywordLabel->setBuddy(m_keywordText);
    m_keywordList = new QListWidget(m_searchPanel);
    m_keywordList->setObjectName(QStringLiteral("KeywordList"));
    m_keywordList->setAccessibleName(QStringLiteral("Keywords"));
    // The rows are added in the order of m_index and the list is not sorted, so a row number is
    // also an index into m_index; TypeKeyword and PickKeyword depend on that.
    for (const KeywordEntry& entry : m_index)
        m_keywordList->addItem(entry.keyword);
    auto* topicLabel = new QLabel(QStringLiteral("T&opics with this word:"), m_searchPanel);
    m_topicList = new QListWidget(m_searchPanel);
    m_topicList->setObjectName(QStringLiteral("TopicList"));
    m_topicList->setWordWrap(true);
    topicLabel->setBuddy(m_topicList);
    panelLayout->addWidget(keywordLabel);
    panelLayout->addWidget(m_keywordText);
    panelLayout->addWidget(m_keywordList, 3);
    panelLayout->addWidget(topicLabel);
    panelLayout->addWidget(m_topicList, 1);
    m_searchPanel->hide();

    m_topicView = new QTextBrowser(splitter);
    m_topicView->setObjectName(QStringLiteral("TopicView"));
    // The browser must not load a clicked link by itself; it only emits anchorClicked, and
    // FollowLink decides.
    m_topicView->setOpenLinks(false);
    // The text wraps at the window's width, so nothing is ever wider than the view.
    m_topicView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A default style sheet affects only HTML set after it, so this has to come before the first
    // Display.
    m_topicView->document()->setDefaultStyleSheet(
        QStringLiteral("h2 { color: #000080; } h3 { color: #000080; } a { color: #006000; }"));
    QFont text = m_topicView->font();
    text.setPointSizeF(10.5);
    m_topicView->setFont(text);
    // Index 1 is the topic view, which takes the extra width when the window grows.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({260, 520});
    setCentralWidget(splitter);

    connect(m_topicView, &QTextBrowser::anchorClicked, this, &HelpViewer::FollowLink);
    connect(m_keywordText, &QLineEdit::textEdited, this, &HelpViewer::TypeKeyword);
    connect(m_keywordText, &QLineEdit::returnPressed, this, &HelpViewer::ShowFirstTopicOfKeyword);
    // Fires for the user's picks and for setCurrentRow in the code alike, so typing a keyword also
    // refills the topic list.
    connect(m_keywordList, &QListWidget::currentRowChanged, this, &HelpViewer::PickKeyword);
    connect(m_keywordList, &QListWidget::itemActivated, this, &HelpViewer::ShowFirstTopicOfKeyword);
    // One mouse action can both click and activate an item; the second ShowTopic then finds the
    // topic already current and does nothing.
    const auto showPicked = [this](QListWidgetItem* item) {
        ShowTopic(item->data(Qt::UserRole).toInt());
    };
    connect(m_topicList, &QListWidget::itemClicked, this, showPicked);
    connect(m_topicList, &QListWidget::itemActivated, this, showPicked);

    // Display and not ShowTopic, so that the initial m_current of 0 does not enter the history.
    Display(startTopic != 0 ? startTopic : m_file.contentsTopic);
}

// The context must be in the file, since the topic found is used without a test.
void HelpViewer::Display(int context)
{
    const Topic* topic = m_file.Find(context);
    m_current = context;
    m_topicView->setHtml(TopicHtml(m_file, *topic));
    const QString title = m_file.title.isEmpty() ? QStringLiteral("Help") : m_file.title;
    setWindowTitle(context == m_file.contentsTopic ? title
                                                   : title + QStringLiteral(" - ") + topic->title);
}

void HelpViewer::ShowTopic(int context)
{
    if (!m_file.Find(context)) {
        ShowViewerMessage(this, NoSuchTopic(context));
        return;
    }
    // Without this, choosing the shown topic again would add it to the history, and Back would
    // seem to do nothing.
    if (context == m_current)
        return;
    // Must come before Display, which overwrites m_current. Going from topic 1 to 5 leaves 1 in
    // the history, and Back then shows 1 and empties it.
    m_history.append(m_current);
    m_back->setEnabled(true);
    Display(context);
}

void HelpViewer::ShowContents()
{
    ShowTopic(m_file.contentsTopic);
}

void HelpViewer::Back()
{
    if (m_history.isEmpty())
        return;
    Display(m_history.takeLast());
    m_back->setEnabled(!m_history.isEmpty());
}

void HelpViewer::ShowSearch()
{
    m_searchPanel->show();
    // Setting the row also fills the topic list. A keyword picked earlier is kept when the panel
    // is opened again.
    if (m_keywordList->currentRow() < 0 && m_keywordList->count() > 0)
        m_keywordList->setCurrentRow(0);
    m_keywordText->setFocus();
    m_keywordText->selectAll();
}

void HelpViewer::FollowLink(const QUrl& link)
{
    // A link "topic:12" has the path "12". Links of other schemes are ignored, and a path that is
    // no number becomes 0.
    if (link.scheme() == kTopicScheme)
        ShowTopic(link.path().toInt());
}

void HelpViewer::TypeKeyword(const QString& text)
{
    // With an empty index the row is -1, which leaves the list without a current row.
    const int row = FindKeyword(m_index, text);
    m_keywordList->setCurrentRow(row);
    if (row >= 0)
        m_keywordList->scrollToItem(m_keywordList->item(row), QAbstractItemView::PositionAtTop);
}

void HelpViewer::PickKeyword(int row)
{
    // Cleared before the range test, so that row -1 leaves no topics of the previous keyword
    // behind.
    m_topicList->clear();
    if (row < 0 || row >= static_cast<int>(m_index.size()))
        return;
    for (int context : m_index[row].topics) {
        // Find needs no test here because the index was built from this same file, which does not
        // change afterwards.
        auto* item = new QListWidgetItem(m_file.Find(context)->title, m_topicList);
        item->setData(Qt::UserRole, context);
    }
    m_topicList->setCurrentRow(0);
}

void HelpViewer::ShowFirstTopicOfKeyword()
{
    // Falls back to the first topic when none is current; with an empty list nothing happens.
    if (QListWidgetItem* item =
            m_topicList->currentItem() ? m_topicList->currentItem() : m_topicList->item(0))
        ShowTopic(item->data(Qt::UserRole).toInt());
}

ViewerRequest ParseViewerArguments(const QStringList& arguments)
{
    ViewerRequest request;
    bool topicGiven = false;
    // The loop ends at the first error, so the message is about the first wrong argument.
    for (int i = 0; i < arguments.size() && request.error.isEmpty(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--search")) {
            request.search = true;
        } else if (argument == QLatin1String("--topic")) {
            bool isNumber = false;
            // Takes the next argument as the number and steps over it. If it is missing or not a
            // number, isNumber stays false and the error follows.
            request.topic = i + 1 < arguments.size() ? arguments[++i].toInt(&isNumber) : 0;
            // Kept apart from the number because 0 also means no topic: "--topic 0 --search" is
            // still refused.
            topicGiven = true;
            if (!isNumber)
                request.error = QStringLiteral("--topic needs a topic number.");
        } else if (argument.startsWith(QLatin1String("--")) || !request.file.isEmpty()) {
            // Reached by an unknown option and also by a second file name: for "a.hlp b.hlp" the
            // error names b.hlp.
            request.error = QStringLiteral("Unknown argument '%1'.").arg(argument);
        } else {
            request.file = argument;
        }
    }
    if (request.error.isEmpty() && request.file.isEmpty())
        request.error = QStringLiteral("No help file was named.");
    if (request.error.isEmpty() && topicGiven && request.search)
        request.error = QStringLiteral("--topic and --search cannot be given together.");
    if (!request.error.isEmpty())
        request.error += QStringLiteral("\n\nUsage: tapster-help FILE [--topic NUMBER | --search]");
    return request;
}

std::unique_ptr<HelpViewer> OpenViewer(const QStringList& arguments)
{
    const ViewerRequest request = ParseViewerArguments(arguments);
    if (!request.error.isEmpty()) {
        ShowViewerMessage(nullptr, request.error);
        return nullptr;
    }
    ParseResult help = LoadHelpFile(request.file);
    if (!help.file) {
        ShowViewerMessage(nullptr, help.error);
        return nullptr;
    }
    int start = request.topic;
    // An unknown start topic is not fatal: after the message the viewer opens at the contents. The
    // test must precede the move of the file below.
    if (start != 0 && !help.file->Find(start)) {
        ShowViewerMessage(nullptr, NoSuchTopic(start));
        start = 0;
    }
    auto viewer = std::make_unique<HelpViewer>(std::move(*help.file), start);
    if (request.search)
        viewer->ShowSearch();
    return viewer;
}

} // namespace help
