// SPDX-License-Identifier: MIT
#pragma once

#include "controls/control.h"

#include <QPushButton>

namespace Controls {

// A push button. clicked() follows the mouse and the keyboard's activation (Space).
class PushButton : public QPushButton, public Control
{
    Q_OBJECT
public:
    explicit PushButton(QWidget *parent = nullptr);

    QString caption() const { return text(); }
    void setCaption(const QString &caption);

    // An expand button opens and closes its parent, an item of a list. Assistive technology sees it
    // as expandable, named for what a press does ("Expand", "Collapse") whatever its caption shows.
    // The first setExpanded() makes the button an expand button; a later change of the expanded
    // state is told to assistive technology (see accessibleStateChanging()).
    bool isExpandable() const { return m_expandable; }
    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);

protected:
    bool event(QEvent *event) override;

private:
    bool m_expandable = false;
    bool m_expanded = false;
};

} // namespace Controls
