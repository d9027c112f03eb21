// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bitmap.h"

#include <QByteArray>
#include <QImage>
#include <QResource>
#include <QString>

QImage readBitmap(const QString &path, QImage::Format format)
{
    const QByteArray file = QResource(path).uncompressedData();
    const auto field = [&file](int at, int size) {
        quint32 value = 0;
        for (int i = size - 1; i >= 0; --i)
            value = value << 8 | quint8(file[at + i]);
        return value;
    };
    if (file.size() < 54 || !file.startsWith("BM") || field(28, 2) != 32 || field(30, 4) != 0)
        return {};
    const auto offset = qsizetype(field(10, 4));
    const int width = int(field(18, 4));
    const int height = int(field(22, 4)); // positive: the rows stored bottom up
    const qsizetype stride = qsizetype(width) * 4;
    if (width <= 0 || height <= 0 || offset + stride * height > file.size())
        return {};
    const auto *rows = reinterpret_cast<const uchar *>(file.constData() + offset);
    // Blue, green, red and an opaque or alpha byte per pixel: the layout of Format_RGB32 and of
    // Format_ARGB32.
    return QImage(rows, width, height, stride, format).mirrored();
}
