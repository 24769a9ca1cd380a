#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSize>

class QPainter;
class QPoint;

// A picture of a painted control (tab symbol, button and panel picture,
// tool and menu images, list state images), measured in logical pixels
// and drawn with as many device pixels as the target has: an icon is
// rendered anew for each device pixel ratio, a fixed image is scaled to it.
// The colour of the top-left pixel is transparent, as with the pictures of
// the controls (menus draw theirs as they are). Rendered forms are kept in Qt's pixmap cache, so copies
// of one picture share them.
class TControlPicture
{
public:
    // Whether the colour of the top-left pixel is taken out.
    enum class TKey
    {
        TopLeftTransparent,
        AsIs
    };

    TControlPicture() = default;
    // Rendered from the icon at every ratio; size in logical pixels.
    TControlPicture(const QIcon &icon, QSize size, TKey key = TKey::TopLeftTransparent);
    // Pixels of fixed resolution: the logical size is the image's size
    // divided by its device pixel ratio; other ratios get it scaled.
    explicit TControlPicture(const QImage &image);

    // The picture of an icon file of the resources, size × size logical.
    static TControlPicture FromResource(const QString &resource, int size);

    // Named like QImage's, so that a picture reads like one where only its
    // size matters.
    bool isNull() const { return m_size.isEmpty(); }
    QSize size() const { return m_size; }
    int width() const { return m_size.width(); }
    int height() const { return m_size.height(); }

    // The picture as drawn on a device of the given ratio: its pixel size
    // is the logical size times the ratio, rounded; its own ratio is 1.
    // Grey turns every pixel into (77 r + 151 g + 28 b) / 256.
    QPixmap Rendered(qreal ratio, bool grey = false) const;

    // Draws the picture with its top-left corner at a logical point, on
    // whole device pixels of the painter's target.
    void Draw(QPainter &painter, const QPoint &topLeft, bool grey = false) const;

private:
    QImage RenderImage(QSize devicePixels) const;

    QIcon m_icon;
    QImage m_image;
    QSize m_size{0, 0};
    TKey m_key = TKey::TopLeftTransparent;
};
