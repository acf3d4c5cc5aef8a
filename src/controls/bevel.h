// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>

#include <span>

class QPainter;
class QRect;

namespace Controls {

// The colours of one bevel: its top and left edges, and its bottom and right ones.
struct BevelColors
{
    QColor topLeft;
    QColor bottomRight;
};

// Paints a frame of one-pixel bevels along the edges of rect, the first bevel outermost, and fills
// the inside with fill, so that every pixel of rect is painted. It paints in whole device pixels:
// rect covers the device pixels nearest to its edges, and the n-th bevel ends on the device pixel
// nearest to n pixels in from them, so a frame is equally wide on every side and wherever the
// widget lies, also at fractional device pixel ratios. For painters that only scale and move.
void paintFrame(
    QPainter &painter, const QRect &rect, std::span<const BevelColors> bevels, const QColor &fill);

} // namespace Controls
