// SPDX-License-Identifier: MIT
#include "controls/bevel.h"

#include <QPainter>
#include <QRect>
#include <QTransform>

#include <algorithm>

namespace Controls {

namespace {

// The device pixels that rect covers under toDevice. The raster engine rounds the corners of a
// filled rectangle to the nearest pixel edge, and so does Qt for a widget's area of its window's
// backing store: at a fractional ratio a card at y 13 (16.25 device pixels) begins at row 16. Qt
// 6.4 keeps its scale factors to multiples of 1/65536 (120 dpi gives 1.25, 104 dpi 1.0833282...),
// so these products and sums of whole pixels are exact and round as Qt's own.
QRect devicePixels(const QTransform &toDevice, const QRect &rect)
{
    const QPoint topLeft = toDevice.map(QPointF(rect.x(), rect.y())).toPoint();
    const QPoint end = toDevice.map(QPointF(rect.x() + rect.width(), rect.y() + rect.height())).toPoint();
    return QRect(topLeft, end - QPoint(1, 1));
}

// How many device pixels the first n logical pixels in from an edge take at the given scale: the
// nearest whole number, and at least one per logical pixel, so that no bevel vanishes below 1x.
int deviceInset(int n, qreal scale)
{
    return std::max(n, qRound(n * scale));
}

} // namespace

void paintFrame(QPainter &painter, const QRect &rect, std::span<const BevelColors> bevels, const QColor &fill)
{
    // Painted in device pixels. Qt rounds both edges of a one-pixel line to the nearest device
    // pixel on its own, and at a fractional ratio the line then comes out one or two device pixels
    // wide depending on where the widget lies in its window: at 1.25, two such lines made frames of
    // 3, 3, 2, 2, 3, 3 pixels down a list.
    const QTransform toDevice = painter.deviceTransform();
    QRect remaining = devicePixels(toDevice, rect);
    const qreal scaleX = toDevice.m11();
    const qreal scaleY = toDevice.m22();

    // Only the transform and the antialiasing change, and back: save() and restore() would copy
    // the whole state. The mapping back is exact only to within rounding; aliased fills snap to
    // whole pixels, antialiased ones would blend the edges.
    const QTransform world = painter.worldTransform();
    const bool antialiased = painter.testRenderHint(QPainter::Antialiasing);
    painter.setWorldTransform(toDevice.inverted() * world);
    painter.setRenderHint(QPainter::Antialiasing, false);
    int n = 0;
    for (const BevelColors &bevel : bevels) {
        if (remaining.isEmpty())
            break;
        const int w = std::min(deviceInset(n + 1, scaleX) - deviceInset(n, scaleX), remaining.width());
        const int h = std::min(deviceInset(n + 1, scaleY) - deviceInset(n, scaleY), remaining.height());
        const int l = remaining.left(), t = remaining.top(), r = remaining.right(), b = remaining.bottom();
        painter.fillRect(QRect(l, t, remaining.width(), h), bevel.topLeft);
        painter.fillRect(QRect(l, t, w, remaining.height()), bevel.topLeft);
        painter.fillRect(QRect(l, b - h + 1, remaining.width(), h), bevel.bottomRight);
        painter.fillRect(QRect(r - w + 1, t, w, remaining.height()), bevel.bottomRight);
        remaining.adjust(w, h, -w, -h);
        ++n;
    }
    if (!remaining.isEmpty())
        painter.fillRect(remaining, fill);
    painter.setWorldTransform(world);
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
}

} // namespace Controls
