// The help viewer's window: a help file's topics with their links, its contents topic and a
// keyword search; and the command line that opens it.
#pragma once

#include "help/HelpFile.h"

#include <QMainWindow>
#include <memory>

class QAction;
class QLineEdit;
class QListWidget;
class QTextBrowser;
class QUrl;

namespace help {

class HelpViewer : public QMainWindow
{
    Q_OBJECT
public:
    // Opens at startTopic, which the file must hold, or at the contents for 0.
    explicit HelpViewer(HelpFile file, int startTopic = 0, QWidget* parent = nullptr);

    // Shows a topic, remembering the one shown before for Back; a number the file does not
    // hold is reported and changes nothing.
    void ShowTopic(int context);
    void ShowContents();
    // Opens the keyword panel with the focus in its keyword box.
    void ShowSearch();
    void Back();
    int CurrentTopic() const { return m_current; }

private:
    void Display(int context);
    void FollowLink(const QUrl& link);
    void TypeKeyword(const QString& text);
    void PickKeyword(int row);
    void ShowFirstTopicOfKeyword();

    HelpFile m_file;
    std::vector<KeywordEntry> m_index;
    int m_current = 0;
    QList<int> m_history;
    QTextBrowser* m_topicView;
    QWidget* m_searchPanel;
    QLineEdit* m_keywordText;
    QListWidget* m_keywordList;
    QListWidget* m_topicList;
    QAction* m_back;
};

// "FILE [--topic NUMBER | --search]", without the program's name.
struct ViewerRequest
{
    QString file;
    int topic = 0;
    bool search = false;
    QString error; // for a command line that is not of that form
};
ViewerRequest ParseViewerArguments(const QStringList& arguments);

// Opens the viewer as the command line asks. A bad command line or a help file that cannot be
// used is reported in a message box, and gives nullptr.
std::unique_ptr<HelpViewer> OpenViewer(const QStringList& arguments);

// The viewer's title on its message boxes.
inline const QString kViewerTitle = QStringLiteral("Tapster Help");

} // namespace help
