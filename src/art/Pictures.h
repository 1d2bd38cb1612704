// The program's pictures, drawn from its SVG resources: no widgets, so that both the windows
// and the printed pages can use them.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <vector>

namespace app {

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
