// SPDX-License-Identifier: MIT
#pragma once

#include <QProxyStyle>

namespace Controls {

// A style drawn on another, drawing scroll bars so that their paint stays on the event loop's
// thread (see drawComplexControl()); at one device pixel per pixel, where the list uses it, they
// look exactly as the base style draws them.
class SerialPaintStyle : public QProxyStyle
{
    Q_OBJECT
public:
    // Draws on base, which it takes, as QProxyStyle does; without one, on the desktop's default.
    explicit SerialPaintStyle(QStyle *base = nullptr);

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
        const QWidget *widget = nullptr) const override;
};

// The most device-pixel rows that Qt's raster engine fills on the calling thread; it hands a taller
// fill to Qt GUI's own thread pool, in pieces, and waits for them.
constexpr int serialFillRows = 95;

} // namespace Controls
