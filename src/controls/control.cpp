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
    const ScrollBox *box = list();
    if (!m_parent) {
        box->updateArea(m_geometry);
        return;
    }
    // While a long list is built, its cards and their parts change far from the view.
    const QRect card = m_parent->geometry();
    const QRect view = box->viewRect();
    if (m_visible && m_parent->isVisible() && card.top() <= view.bottom() && card.bottom() >= view.top())
        box->updateArea(m_geometry.translated(card.topLeft()), card);
}

void Control::changeGeometry(const QRect &geometry)
{
    const QRect old = std::exchange(m_geometry, geometry);
    if (!m_parent) {
        list()->cardChanged(static_cast<const Panel *>(this), old, m_visible);
    } else if (m_visible && m_parent->isVisible()) {
        list()->updateArea(old.translated(m_parent->geometry().topLeft()), m_parent->geometry());
        update();
    }
}

void Control::changeVisibility(bool visible)
{
    m_visible = visible;
    if (!m_parent)
        list()->cardChanged(static_cast<const Panel *>(this), m_geometry, !visible);
    else if (m_parent->isVisible())
        list()->updateArea(rectInList(), m_parent->geometry());
}

} // namespace Controls
