// SPDX-License-Identifier: MIT
#include "controls/graphiccontrol.h"

#include "controls/panel.h"

namespace Controls {

GraphicControl::GraphicControl(Panel *parent)
    : QObject(parent)
{
    parent->adopt(this, this);
}

Panel *GraphicControl::panel() const
{
    return static_cast<Panel *>(parent());
}

void GraphicControl::setGeometry(const QRect &geometry)
{
    if (geometry == m_geometry)
        return;
    update();
    m_geometry = geometry;
    update();
}

void GraphicControl::update()
{
    if (!m_geometry.isEmpty())
        panel()->update(m_geometry);
}

} // namespace Controls
