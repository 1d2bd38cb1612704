// Small controls of the windows: a text box that keeps its text exactly as set (line ends
// included) and a 3-D panel with a caption.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <limits>

namespace app {

// A multi-line text box whose Text() is what was set, byte for byte (CR LF stays CR LF).
class TextBox : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);
    QString Text() const;
    void SetText(const QString& text);

private:
    QString m_text;
    bool m_settingText = false;
};

// A raised panel with an optional caption; captionChanged tells each time the caption is written.
class Panel3D : public QLabel
{
    Q_OBJECT
public:
    explicit Panel3D(QWidget* parent = nullptr, bool sunken = false);
    QString Caption() const { return text(); }
    void SetCaption(const QString& caption);

signals:
    void captionChanged(const QString& caption);
};

// The maximum length of a line edit that has no limit: Qt's own stops at 32,767 characters.
inline constexpr int kNoLengthLimit = std::numeric_limits<int>::max();

} // namespace app
