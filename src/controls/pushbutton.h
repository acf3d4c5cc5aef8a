// SPDX-License-Identifier: MIT
#pragma once

#include "controls/control.h"

#include <QString>

namespace Controls {

// A push button on a card, painted by its list as a QPushButton paints itself. Its click event
// follows the mouse and, while it holds the list's focus, Space.
class PushButton : public Control
{
public:
    static constexpr Kind staticKind = Kind::PushButton;

    // Made by Panel::add().
    explicit PushButton(int slot)
        : Control(Kind::PushButton, slot, true)
    {
        m_value = Qt::StrongFocus;
    }

    Panel *panel() const { return parent(); }

    QString caption() const { return text(); }
    QStringView captionView() const { return textView(); }
    void setCaption(QStringView caption)
    {
        if (changeText(caption))
            update();
    }

    // An expand button is one whose click opens and closes its card. Assistive technology sees it as
    // expandable, named for what a press does ("Expand", "Collapse") whatever its caption shows. The first
    // setExpanded() makes the button an expand button; a later change is told to assistive
    // technology.
    bool isExpandable() const { return flag(Expandable); }
    bool isExpanded() const { return flag(Expanded); }
    void setExpanded(bool expanded)
    {
        if (!isExpandable() || expanded != isExpanded())
            changeExpanded(expanded);
    }

    // Qt::TabFocus makes the button a stop of the list's Tab walk.
    Qt::FocusPolicy focusPolicy() const { return Qt::FocusPolicy(m_value); }
    void setFocusPolicy(Qt::FocusPolicy policy) { m_value = quint32(policy); }

    // Gives the button the list's keyboard focus.
    void setFocus() { host()->focusRequested(this); }

private:
    enum : quint8 { Expandable = Kind1, Expanded = Kind2 };

    void changeExpanded(bool expanded)
    {
        // Nobody can have heard of the button before it became an expand button.
        if (isExpandable())
            host()->stateChanging(this);
        setFlag(Expandable, true);
        setFlag(Expanded, expanded);
    }
};

} // namespace Controls
