// SPDX-License-Identifier: MIT
#include "controls/iconfile.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

namespace Controls {

namespace {

quint16 le16(const char *bytes)
{
    return qFromLittleEndian<quint16>(bytes);
}

quint32 le32(const char *bytes)
{
    return qFromLittleEndian<quint32>(bytes);
}

} // namespace

QList<QImage> readIconFile(const QByteArray &data)
{
    constexpr qsizetype directorySize = 6;
    constexpr qsizetype entrySize = 16;
    constexpr qsizetype bitmapHeaderSize = 40;
    // A null array is also shorter than the directory; testing for it first tells GCC that
    // constData() then points into the array's bytes, not at the one byte of Qt's shared empty
    // array, which it otherwise sees the reads below reach past (-Warray-bounds at -O2).
    if (data.isNull() || data.size() < directorySize || le16(data.constData()) != 0
        || le16(data.constData() + 2) != 1)
        return {};
    const int count = le16(data.constData() + 4);
    if (count == 0 || data.size() < directorySize + count * entrySize)
        return {};

    QList<QImage> images;
    for (int i = 0; i < count; ++i) {
        const char *entry = data.constData() + directorySize + i * entrySize;
        const quint32 size = le32(entry + 8);
        const quint32 offset = le32(entry + 12);
        if (offset > quint32(data.size()) || size > quint32(data.size()) - offset)
            return {};
        const QByteArray stored = QByteArray::fromRawData(data.constData() + offset, qsizetype(size));

        if (stored.startsWith("\x89PNG")) {
            QBuffer buffer;
            buffer.setData(stored);
            buffer.open(QIODevice::ReadOnly);
            QImageReader png(&buffer, "png");
            png.setAutoDetectImageFormat(false);
            const QImage image = png.read();
            if (image.isNull())
                return {};
            images.append(image);
            continue;
        }

        // A bitmap: a header, then rows of blue, green, red and alpha bytes from the bottom row up,
        // then a one-bit mask, which alpha makes redundant. The height counts both parts.
        if (stored.size() < bitmapHeaderSize)
            return {};
        const char *header = stored.constData();
        const quint32 headerSize = le32(header);
        const qint32 width = qint32(le32(header + 4));
        const qint32 height = qint32(le32(header + 8)) / 2;
        const quint16 bitsPerPixel = le16(header + 14);
        const quint32 compression = le32(header + 16);
        if (headerSize < bitmapHeaderSize || width <= 0 || height <= 0 || width > 1024 || height > 1024
            || bitsPerPixel != 32 || compression != 0
            || stored.size() < qsizetype(headerSize) + qsizetype(width) * height * 4)
            return {};
        QImage image(width, height, QImage::Format_ARGB32);
        bool hasAlpha = false;
        for (int y = 0; y < height; ++y) {
            const char *row = header + headerSize + qsizetype(height - 1 - y) * width * 4;
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < width; ++x) {
                line[x] = le32(row + 4 * x);
                hasAlpha = hasAlpha || qAlpha(line[x]) != 0;
            }
        }
        // Without alpha, the mask says which pixels show: left to Qt's reader.
        if (!hasAlpha)
            return {};
        images.append(image);
    }
    return images;
}

} // namespace Controls
