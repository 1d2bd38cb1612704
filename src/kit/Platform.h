// The seam to the desktop for what a test must not really do: message boxes, the beep, file
// dialogs and starting the help viewer. The program installs the real one at start; tests
// install a recording one that answers as the test tells it.
#pragma once

#include <QString>

class QWidget;

namespace app {

enum class MessageButtons { Ok, YesNo };
enum class MessageIcon { None, Question, Stop, Exclamation, Information };
enum class MessageAnswer { Ok, Yes, No };

class Platform
{
public:
    virtual ~Platform() = default;

    // A message box; an empty title means the program's title "Tapster".
    virtual MessageAnswer ShowMessage(QWidget* parent, const QString& text,
                                      MessageButtons buttons = MessageButtons::Ok,
                                      MessageIcon icon = MessageIcon::None,
                                      const QString& title = QString()) = 0;
    virtual void Beep() = 0;
    // Returns the chosen path, or an empty text when the user cancels.
    virtual QString GetOpenFileName(QWidget* parent, const QString& title, const QString& filter,
                                    const QString& folder) = 0;
    virtual QString GetSaveFileName(QWidget* parent, const QString& title, const QString& filter,
                                    const QString& folder) = 0;
    // A save dialog that asks nothing about an existing file: the caller overwrites without a
    // question or asks its own.
    virtual QString GetSaveFileNameWithoutPrompt(QWidget* parent, const QString& title,
                                                 const QString& filter, const QString& folder)
    {
        return GetSaveFileName(parent, title, filter, folder);
    }
    // Starts the help viewer on a help file, at a topic number (0 for the contents) or, with
    // keywordSearch, at the file's keyword search. Does not wait for it.
    virtual void StartHelp(const QString& helpFile, int topic, bool keywordSearch = false) = 0;

    static Platform& Current();
    // Installs a platform (the caller keeps ownership); nullptr returns to the real one.
    static void Install(Platform* platform);
};

// The program's title, shown by every message box that names none.
inline const QString kProgramTitle = QStringLiteral("Tapster");

} // namespace app
