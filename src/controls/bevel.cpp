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

void paintFrame(QPainter &painter, const QRect &rect, int width, const QColor &frame, const QColor &fill)
{
    // Painted in device pixels. Qt rounds both edges of a one-pixel line to the nearest device
    // pixel on its own, and at a fractional ratio the line would come out one or two device pixels
    // wide depending on where it lies, so that a frame's sides would differ.
    const QTransform toDevice = painter.deviceTransform();
    const QRect area = devicePixels(toDevice, rect);
    const int w = std::min(deviceInset(width, toDevice.m11()), (area.width() + 1) / 2);
    const int h = std::min(deviceInset(width, toDevice.m22()), (area.height() + 1) / 2);

    // Only the transform and the antialiasing change, and back: save() and restore() would copy
    // the whole state. The mapping back is exact only to within rounding; aliased fills snap to
    // whole pixels, antialiased ones would blend the edges.
    const QTransform world = painter.worldTransform();
    const bool antialiased = painter.testRenderHint(QPainter::Antialiasing);
    painter.setWorldTransform(toDevice.inverted() * world);
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (w > 0 && h > 0) {
        painter.fillRect(QRect(area.left(), area.top(), area.width(), h), frame);
        painter.fillRect(QRect(area.left(), area.bottom() - h + 1, area.width(), h), frame);
        painter.fillRect(QRect(area.left(), area.top() + h, w, area.height() - 2 * h), frame);
        painter.fillRect(QRect(area.right() - w + 1, area.top() + h, w, area.height() - 2 * h), frame);
    }
    if (const QRect inside = area.adjusted(w, h, -w, -h); !inside.isEmpty())
        painter.fillRect(inside, fill);
    painter.setWorldTransform(world);
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
}

} // namespace Controls
