// The platform seam for tests: records every message box, beep, file dialog and help start,
// and answers message boxes and file dialogs from queues the test fills.
#pragma once

#include "kit/Platform.h"

#include <QStringList>
#include <deque>
#include <vector>

namespace testing_support {

struct ShownMessage
{
    QString text;
    QString title; // as shown: "Tapster" when the caller named none
    app::MessageButtons buttons;
    app::MessageIcon icon;
};

struct HelpStart
{
    QString file;
    int topic;
    bool keywordSearch;
};

class RecordingPlatform : public app::Platform
{
public:
    // Installs itself for the lifetime of the object.
    RecordingPlatform();
    ~RecordingPlatform() override;

    app::MessageAnswer ShowMessage(QWidget* parent, const QString& text,
                                   app::MessageButtons buttons, app::MessageIcon icon,
                                   const QString& title) override;
    void Beep() override { ++beeps; }
    QString GetOpenFileName(QWidget*, const QString& title, const QString& filter,
                            const QString&) override;
    QString GetSaveFileName(QWidget*, const QString& title, const QString&,
                            const QString&) override;
    void StartHelp(const QString& helpFile, int topic, bool keywordSearch) override
    {
        helpStarts.push_back({helpFile, topic, keywordSearch});
    }

    // Answers for the next Yes/No boxes, in order; Yes when the queue is empty.
    std::deque<app::MessageAnswer> answers;
    // Paths for the next file dialogs, in order; an empty text stands for Cancel.
    std::deque<QString> fileAnswers;

    std::vector<ShownMessage> messages;
    std::vector<HelpStart> helpStarts;
    QStringList fileDialogTitles;
    QStringList fileDialogFilters; // the name filters the dialogs were given
    int beeps = 0;

    QString LastMessage() const { return messages.empty() ? QString() : messages.back().text; }
};

} // namespace testing_support
