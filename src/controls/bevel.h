// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>

class QPainter;
class QRect;

namespace Controls {

// Paints a frame of `width` one-pixel lines in frame along the edges of rect and fills the inside
// with fill, so that every pixel of rect is painted. It paints in whole device pixels: rect covers
// the device pixels nearest to its edges, and the frame ends on the device pixel nearest to width
// pixels in from them, so a frame is equally wide on every side and wherever it lies, also at
// fractional device pixel ratios. For painters that only scale and move.
void paintFrame(QPainter &painter, const QRect &rect, int width, const QColor &frame, const QColor &fill);

} // namespace Controls
