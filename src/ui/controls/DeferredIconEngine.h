#pragma once

#include <QIcon>
#include <QIconEngine>
#include <QString>

#include <functional>

// An icon that is read only when it is first drawn or measured: a picture
// file, or whatever a function makes. Qt reads and checks a scalable
// picture the moment a QIcon is made from its file, loading the SVG module
// on the way, so a window with many actions would read every menu picture
// before its first frame; with this engine a picture costs nothing until a
// menu or bar paints it.
class TDeferredIconEngine : public QIconEngine
{
public:
    explicit TDeferredIconEngine(const QString &fileName);
    // An icon that `make` gives when it is first drawn or measured; until
    // then it counts as present.
    explicit TDeferredIconEngine(std::function<QIcon()> make);

    // The icon of a picture file (a resource path such as
    // ":/icons/menu/print.svg"), read when first drawn.
    static QIcon Icon(const QString &fileName);
    // The icon `make` gives, made when first drawn.
    static QIcon Made(std::function<QIcon()> make);

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QString key() const override;
    QIconEngine *clone() const override;
    // Answered without reading: from the file's existence, and for a made
    // icon as present.
    bool isNull() override;

    // Whether the picture has been read; for tests.
    bool IsLoaded() const { return m_loaded; }

private:
    const QIcon &Loaded();

    QString m_fileName;
    std::function<QIcon()> m_make;
    QIcon m_icon;
    bool m_loaded = false;
};
