// SPDX-License-Identifier: MIT
#include "controls/serialpaintstyle.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QStyleOption>

#include <algorithm>

namespace Controls {

SerialPaintStyle::SerialPaintStyle(QStyle *base)
    : QProxyStyle(base)
{ }

void SerialPaintStyle::drawComplexControl(
    ComplexControl control, const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const
{
    // A style fills a scroll bar's groove and handle along their whole length, which for a bar of a
    // few hundred rows the raster engine splits across Qt GUI's thread pool: waking those threads
    // and waiting for them costs more than the fills, and far more on a busy machine. Drawn as
    // strips, each into an image of its own, every fill stays short enough to be done on this
    // thread. The style draws each strip whole, clipped, so the pixels are the same.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QRect area = option->rect;
    if (control != CC_ScrollBar || ratio != 1.0 || area.height() <= serialFillRows) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // A bar repaints only part of itself as its handle moves (see ScrollBox): strips outside what
    // the paint exposes are left out.
    const QRegion exposed = painter->paintEngine() ? painter->paintEngine()->systemClip() : QRegion();
    for (int top = area.top(); top <= area.bottom(); top += serialFillRows) {
        const QRect strip(area.left(), top, area.width(), std::min(serialFillRows, area.bottom() + 1 - top));
        if (!exposed.isEmpty() && !exposed.intersects(painter->deviceTransform().mapRect(strip)))
            continue;
        QImage image(strip.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter stripPainter(&image);
            stripPainter.translate(-strip.topLeft());
            QProxyStyle::drawComplexControl(control, option, &stripPainter, widget);
        }
        painter->drawImage(strip.topLeft(), image);
    }
}

} // namespace Controls
