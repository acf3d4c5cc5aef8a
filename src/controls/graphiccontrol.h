// SPDX-License-Identifier: MIT
#pragma once

#include "controls/control.h"

class QPainter;

namespace Controls {

class Panel;

// A control that never has a window of its own: the panel it lies on paints it and hands it the
// clicks that land on it. A click is the left button pressed and released over the control; where
// graphic controls overlap, the one created last is on top.
class GraphicControl : public Control
{
    Q_OBJECT
public:
    // The panel owns the control; it cannot move to another one.
    explicit GraphicControl(Panel *parent);

    Panel *panel() const;

    // Paints the control; the painter's origin is the control's top left and painting is clipped
    // to its rectangle.
    virtual void paint(QPainter &painter) const = 0;

protected:
    // Repaints the part of the panel the control covers.
    void update();
    void geometryChanged(const QRect &old) override;
    void visibilityChanged() override { update(); }
};

} // namespace Controls
