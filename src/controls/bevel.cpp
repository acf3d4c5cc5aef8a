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
// backing store: at a fractional ratio a card at y 13 (16.25 device pixels) begins at row 16.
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
    // Painted in device pixels. Qt would map each logical pixel of a bevel on its own, and at a
    // fractional ratio a one-pixel line then comes out one or two device pixels wide depending on
    // where the widget lies in its window: frames of 3, 3, 2, 2, 3, 3 pixels down a list at 1.25.
    const QTransform toDevice = painter.deviceTransform();
    QRect remaining = devicePixels(toDevice, rect);
    const qreal scaleX = std::abs(toDevice.m11());
    const qreal scaleY = std::abs(toDevice.m22());

    painter.save();
    painter.setWorldTransform(toDevice.inverted() * painter.worldTransform());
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
    painter.restore();
}

} // namespace Controls
