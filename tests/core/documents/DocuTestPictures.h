#pragma once

// Pictures and file helpers shared by the document tests.
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QString>

#include <gtest/gtest.h>

#include <cstdlib>

// A page in one colour: after JPEG coding every pixel away from an edge
// still shows that colour within a few steps.
inline QImage PlainPicture(QSize size, QColor colour)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// Four coloured quarters: a decode that swaps channels, flips the picture or
// mixes up rows shows here.
inline QImage QuarterPicture(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    const int w = size.width() / 2;
    const int h = size.height() / 2;
    QPainter painter(&picture);
    painter.fillRect(0, 0, w, h, QColor(220, 30, 30));
    painter.fillRect(w, 0, size.width() - w, h, QColor(30, 200, 40));
    painter.fillRect(0, h, w, size.height() - h, QColor(40, 50, 210));
    painter.fillRect(w, h, size.width() - w, size.height() - h, QColor(240, 230, 60));
    return picture;
}

// Whether the pixel is within tolerance of the colour in every channel.
inline ::testing::AssertionResult ColourNear(const QImage &picture, int x, int y, QColor expected,
                                             int tolerance = 8)
{
    const QColor actual = picture.pixelColor(x, y);
    if (std::abs(actual.red() - expected.red()) <= tolerance
        && std::abs(actual.green() - expected.green()) <= tolerance
        && std::abs(actual.blue() - expected.blue()) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << actual.name().toStdString()
                                         << ", expected about " << expected.name().toStdString();
}

inline QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

inline void PutFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}
