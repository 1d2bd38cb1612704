// The program's pictures.
#include "art/Pictures.h"

#include <QPainter>
#include <QSvgRenderer>

namespace app {

// Turns SVG resources into pixmaps and keeps the results. The two factories only list names, sizes
// and backgrounds; Picture draws an entry through RenderSvg on its first request and returns the
// stored pixmap afterwards. An unreadable resource gives a plain background of the full size.
QPixmap RenderSvg(const QString& resource, QSize size, const QColor& background)
{
    QPixmap picture(size);
    picture.fill(background);
    QSvgRenderer renderer(resource);
    if (renderer.isValid()) {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    return picture;
}

ImageList::ImageList(std::vector<Source> sources)
    : m_sources(std::move(sources)), m_pictures(m_sources.size())
{
}

QPixmap ImageList::Picture(int n) const
{
    if (n < 1 || n > Count())
        return QPixmap();
    // A reference, so that the drawing is stored in the list. The constructor makes both vectors
    // equally long, so one index serves both.
    QPixmap& picture = m_pictures[n - 1];
    if (picture.isNull()) {
        const Source& source = m_sources[n - 1];
        picture = RenderSvg(source.resource, source.size, source.background);
    }
    return picture;
}

ImageList ImageList::GlassPictures()
{
    std::vector<Source> sources;
    for (const QColor background : {QColor(0xC0, 0xC0, 0xC0), QColor(Qt::white)}) {
        for (int glass = 1; glass <= 24; ++glass) {
            // The number is padded to two digits: glass 7 is glass07.svg, as picture 7 on grey and
            // 31 on white.
            sources.push_back({QStringLiteral(":/resources/glasses/glass%1.svg")
                                   .arg(glass, 2, 10, QLatin1Char('0')),
                               kGlassPictureSize, background});
        }
    }
    return ImageList(std::move(sources));
}

ImageList ImageList::TreePictures()
{
    std::vector<Source> sources;
    for (int n = 1; n <= 4; ++n)
        sources.push_back({QStringLiteral(":/resources/tree/tree%1.svg").arg(n), QSize(16, 16),
                           QColor(Qt::transparent)});
    return ImageList(std::move(sources));
}

} // namespace app
