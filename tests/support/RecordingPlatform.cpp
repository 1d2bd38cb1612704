// The recording platform.
#include "RecordingPlatform.h"

namespace testing_support {

// Takes the place of the program's platform while the object lives. Each dialog call is recorded
// first and then answered from the front of a queue, so a test fills the queues before the code
// under test asks. An empty queue gives a default instead of waiting: Yes for a message box, an
// empty path for a file dialog.
RecordingPlatform::RecordingPlatform()
{
    app::Platform::Install(this);
}

RecordingPlatform::~RecordingPlatform()
{
    app::Platform::Install(nullptr);
}

app::MessageAnswer RecordingPlatform::ShowMessage(QWidget*, const QString& text,
                                                  app::MessageButtons buttons,
                                                  app::MessageIcon icon, const QString& title)
{
    messages.push_back({text, title.isEmpty() ? app::kProgramTitle : title, buttons, icon});
    // An Ok box has one possible answer, so it leaves the queue for the next real question.
    if (buttons == app::MessageButtons::Ok)
        return app::MessageAnswer::Ok;
    if (answers.empty())
        return app::MessageAnswer::Yes;
    const app::MessageAnswer answer = answers.front();
    answers.pop_front();
    return answer;
}

QString RecordingPlatform::GetOpenFileName(QWidget*, const QString& title, const QString& filter,
                                           const QString&)
{
    fileDialogTitles << title;
    fileDialogFilters << filter;
    if (fileAnswers.empty())
        return QString();
    const QString path = fileAnswers.front();
    fileAnswers.pop_front();
    return path;
}

QString RecordingPlatform::GetSaveFileName(QWidget* parent, const QString& title,
                                           const QString& filter, const QString& folder)
{
    return GetOpenFileName(parent, title, filter, folder);
}

} // namespace testing_support
