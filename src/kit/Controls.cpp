// Small controls of the windows.
#include "kit/Controls.h"

namespace app {

// Keeps the text as set beside the editor's own copy, whose line breaks are normalised, until an
// edit replaces it with the editor's LF text.
TextBox::TextBox(QWidget* parent) : QPlainTextEdit(parent)
{
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_settingText)
            m_text = toPlainText();
    });
}

QString TextBox::Text() const
{
    return m_text;
}

void TextBox::SetText(const QString& text)
{
    m_text = text;
    // setPlainText emits textChanged before it returns; without this flag the handler would
    // overwrite m_text.
    m_settingText = true;
    QString shown = text;
    // Pairs go first, or one CR LF would become two breaks.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(u'\r', u'\n');
    setPlainText(shown);
    m_settingText = false;
}

Panel3D::Panel3D(QWidget* parent, bool sunken) : QLabel(parent)
{
    setFrameStyle(QFrame::Panel | (sunken ? QFrame::Sunken : QFrame::Raised));
    setLineWidth(1);
    setAutoFillBackground(true);
}

void Panel3D::SetCaption(const QString& caption)
{
    setText(caption);
    emit captionChanged(caption);
}

} // namespace app
