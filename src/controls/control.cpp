// SPDX-License-Identifier: MIT
#include "controls/control.h"

#include "controls/panel.h"
#include "controls/scrollbox.h"

#include <utility>

namespace Controls {

ScrollBox *Control::list() const
{
    return (m_parent ? m_parent : static_cast<const Panel *>(this))->list();
}

QRect Control::rectInList() const
{
    return m_parent ? m_geometry.translated(m_parent->geometry().topLeft()) : m_geometry;
}

void Control::update() const
{
    if (!m_parent)
        list()->updateArea(m_geometry);
    else if (m_visible && m_parent->isVisible())
        list()->updateArea(rectInList() & m_parent->geometry());
}

void Control::changeGeometry(const QRect &geometry)
{
    const QRect old = std::exchange(m_geometry, geometry);
    if (!m_parent) {
        list()->cardChanged(static_cast<const Panel *>(this), old, m_visible);
    } else if (m_visible && m_parent->isVisible()) {
        list()->updateArea(old.translated(m_parent->geometry().topLeft()) & m_parent->geometry());
        update();
    }
}

void Control::changeVisibility(bool visible)
{
    m_visible = visible;
    if (!m_parent)
        list()->cardChanged(static_cast<const Panel *>(this), m_geometry, !visible);
    else if (m_parent->isVisible())
        list()->updateArea(rectInList() & m_parent->geometry());
}

} // namespace Controls
