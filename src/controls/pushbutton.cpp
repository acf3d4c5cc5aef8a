// SPDX-License-Identifier: MIT
#include "controls/pushbutton.h"

#include "controls/accessibility.h"
#include "controls/sight.h"

#include <QAccessible>

namespace Controls {

PushButton::PushButton(QWidget *parent)
    : QPushButton(parent)
{ }

void PushButton::setCaption(const QString &caption)
{
    if (caption != text())
        setText(caption);
}

void PushButton::setExpanded(bool expanded)
{
    if (m_expandable && expanded == m_expanded)
        return;
    // Nobody can have heard of the button before it became an expand button.
    if (m_expandable && QAccessible::isActive())
        accessibleStateChanging(this);
    m_expandable = true;
    m_expanded = expanded;
}

bool PushButton::event(QEvent *event)
{
    if (isUnseenRepaint(this, event))
        return true;
    return QPushButton::event(event);
}

} // namespace Controls
