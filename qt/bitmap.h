// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef QT_BITMAP_H
#define QT_BITMAP_H

#include <QImage>

class QString;

// The picture in a resource holding an uncompressed 32-bit BMP file, as the build makes them.
// Read here rather than by QImageReader, which loads image format plugins before it reads
// anything: at start-up that costs more than the picture itself. A file of any other form gives
// a null image. format: Format_RGB32 for an opaque picture, Format_ARGB32 for one whose fourth
// byte is its transparency.
QImage readBitmap(const QString &path, QImage::Format format = QImage::Format_RGB32);

#endif
