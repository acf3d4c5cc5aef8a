// SPDX-License-Identifier: MIT
#pragma once

#include "controls/control.h"

#include <QObject>
#include <QRect>

class QPainter;

namespace Controls {

class Panel;

// A control without a window of its own: the panel it lies on paints it, in its own paint event,
// and hands it the clicks that land on it. A click is the left button pressed and released over
// the control; where graphic controls overlap, the one created last is on top.
class GraphicControl : public QObject, public Control
{
    Q_OBJECT
public:
    // The panel owns the control; it cannot move to another one.
    explicit GraphicControl(Panel *parent);

    Panel *panel() const;

    // In the panel's coordinates.
    QRect geometry() const { return m_geometry; }
    void setGeometry(const QRect &geometry);
    int x() const { return m_geometry.x(); }
    int y() const { return m_geometry.y(); }
    int width() const { return m_geometry.width(); }
    int height() const { return m_geometry.height(); }

    // Paints the control; the painter's origin is the control's top left and painting is clipped
    // to its rectangle.
    virtual void paint(QPainter &painter) const = 0;

Q_SIGNALS:
    void clicked();

protected:
    // Repaints the part of the panel the control covers.
    void update();

private:
    QRect m_geometry;
};

} // namespace Controls
