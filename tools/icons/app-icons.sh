#!/bin/sh
# Renders the program icon resources/icons/zandivo.svg with Qt's own SVG
# image plugin into the PNG sizes of the hicolor icon theme, as
# resources/icons/hicolor/<n>x<n>/apps/zandivo.png. The PNGs are kept in the
# repository; run this again after the SVG changed.
#
# Needs g++, pkg-config, qt6-base-dev and the SVG plugin (libqt6svg6).
# Usage: tools/icons/app-icons.sh
set -eu

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(mktemp -d)
trap 'rm -rf "$build"' EXIT

cat > "$build/render.cpp" <<'CPP'
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <cstdio>

// render <svg> <size> <png>
int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 4)
        return 2;
    QImageReader reader(QString::fromLocal8Bit(argv[1]));
    const int size = QString::fromLatin1(argv[2]).toInt();
    reader.setScaledSize(QSize(size, size));
    const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
    if (image.isNull() || !image.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
        std::fprintf(stderr, "%s: %s\n", argv[3], qPrintable(reader.errorString()));
        return 1;
    }
    return 0;
}
CPP
# shellcheck disable=SC2046  # pkg-config gives several words on purpose
g++ -std=c++20 -O1 -fPIC -o "$build/render" "$build/render.cpp" $(pkg-config --cflags --libs Qt6Gui)

export QT_QPA_PLATFORM=offscreen
for size in 16 22 24 32 48 64 128 256 512; do
  out="$root/resources/icons/hicolor/${size}x${size}/apps"
  mkdir -p "$out"
  "$build/render" "$root/resources/icons/zandivo.svg" "$size" "$out/zandivo.png"
done
