// SPDX-License-Identifier: MIT
#include "controls/control.h"

#include <utility>

namespace Controls {

Control::Control(QObject *owner)
    : QObject(owner)
{ }

void Control::setGeometry(const QRect &geometry)
{
    if (geometry == m_geometry)
        return;
    const QRect old = std::exchange(m_geometry, geometry);
    geometryChanged(old);
}

void Control::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    visibilityChanged();
}

} // namespace Controls
