// SPDX-License-Identifier: MIT
#include "controls/graphiccontrol.h"

#include "controls/panel.h"

namespace Controls {

GraphicControl::GraphicControl(Panel *parent)
    : Control(parent)
{
    parent->adopt(this);
}

Panel *GraphicControl::panel() const
{
    return static_cast<Panel *>(parent());
}

void GraphicControl::geometryChanged(const QRect &old)
{
    // Both places are repainted: the old one so the panel paints over what was left there, the new
    // one to show the control.
    panel()->update(old);
    update();
}

void GraphicControl::update()
{
    panel()->update(geometry());
}

} // namespace Controls
