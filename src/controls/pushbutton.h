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
    explicit PushButton(Panel *parent)
        : Control(Kind::PushButton, parent)
    { }

    Panel *panel() const { return parent(); }

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption)
    {
        if (caption != m_caption) {
            m_caption = caption;
            update();
        }
    }

    // An expand button is one whose click opens and closes its card. Assistive technology sees it as
    // expandable, named for what a press does ("Expand", "Collapse") whatever its caption shows. The first
    // setExpanded() makes the button an expand button; a later change is told to assistive
    // technology.
    bool isExpandable() const { return m_expandable; }
    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded)
    {
        if (!m_expandable || expanded != m_expanded)
            changeExpanded(expanded);
    }

    // Qt::TabFocus makes the button a stop of the list's Tab walk.
    Qt::FocusPolicy focusPolicy() const { return m_focusPolicy; }
    void setFocusPolicy(Qt::FocusPolicy policy) { m_focusPolicy = policy; }

    // Gives the button the list's keyboard focus.
    void setFocus();
    // Whether the button holds the focus of its list, and the list Qt's.
    bool hasFocus() const;
    // Whether the mouse or Space holds the button down.
    bool isDown() const;

private:
    void changeExpanded(bool expanded);

    QString m_caption;
    Qt::FocusPolicy m_focusPolicy = Qt::StrongFocus;
    bool m_expandable = false;
    bool m_expanded = false;
};

} // namespace Controls
