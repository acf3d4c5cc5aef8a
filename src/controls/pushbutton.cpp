// SPDX-License-Identifier: MIT
#include "controls/pushbutton.h"

#include "controls/accessibility.h"
#include "controls/scrollbox.h"

#include <QAccessible>

namespace Controls {

// The first setExpanded(false) gets here too: m_expanded is already false, but m_expandable is not
// yet set.
void PushButton::changeExpanded(bool expanded)
{
    // Nobody can have heard of the button before it became an expand button.
    if (m_expandable && QAccessible::isActive())
        accessibleStateChanging(this);
    m_expandable = true;
    m_expanded = expanded;
}

void PushButton::setFocus()
{
    list()->focusControl(this);
}

bool PushButton::hasFocus() const
{
    return list()->focusedControl() == this && list()->hasFocus();
}

bool PushButton::isDown() const
{
    return list()->isDown(this);
}

} // namespace Controls
