// Small controls of the windows: a text box that keeps its text exactly as set (line ends
// included), a 3-D panel with a caption, and an image list of pictures drawn from SVG.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <vector>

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

// The size of every glass picture, on screen and in print.
inline constexpr QSize kGlassPictureSize(110, 109);

// Pictures numbered from 1, each drawn from an SVG resource at a fixed size on a background,
// and drawn only when first asked for.
class ImageList
{
public:
    struct Source
    {
        QString resource;
        QSize size;
        QColor background; // Qt::transparent for none
    };
    explicit ImageList(std::vector<Source> sources);
    int Count() const { return static_cast<int>(m_sources.size()); }
    // A null pixmap for a number outside 1 to Count().
    QPixmap Picture(int n) const;

    // Glass n on light grey (C0C0C0) for the screen as picture n, on white for print as n + 24.
    static ImageList GlassPictures();
    // 1 full beer mug, 2 cocktail glass, 3 bottle, 4 empty mug; 16 x 16.
    static ImageList TreePictures();

private:
    std::vector<Source> m_sources;
    mutable std::vector<QPixmap> m_pictures;
};

// Draws an SVG resource at a size onto a background.
QPixmap RenderSvg(const QString& resource, QSize size, const QColor& background);

} // namespace app
