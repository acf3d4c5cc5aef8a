// SPDX-License-Identifier: MIT
#include "controls/control.h"

#include <utility>

namespace Controls {

Control::Control(QObject *owner)
    : QObject(owner)
{ }

void Control::changeGeometry(const QRect &geometry)
{
    // The new geometry is stored before the hook runs, so an override reads it from geometry() and
    // gets the old one.
    const QRect old = std::exchange(m_geometry, geometry);
    geometryChanged(old);
}

void Control::changeVisibility(bool visible)
{
    m_visible = visible;
    visibilityChanged();
}

} // namespace Controls
