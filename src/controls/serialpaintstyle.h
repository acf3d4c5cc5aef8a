// SPDX-License-Identifier: MIT
#pragma once

#include <QProxyStyle>

namespace Controls {

// The application's style, drawing scroll bars so that their paint stays on the event loop's
// thread (see drawComplexControl()); at one device pixel per pixel, where the list uses it, they look exactly
// the same.
class SerialPaintStyle : public QProxyStyle
{
    Q_OBJECT
public:
    SerialPaintStyle();

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
        const QWidget *widget = nullptr) const override;
};

// The most device-pixel rows that Qt's raster engine fills on the calling thread; it hands a taller
// fill to Qt GUI's own thread pool, in pieces, and waits for them.
constexpr int serialFillRows = 95;

} // namespace Controls
