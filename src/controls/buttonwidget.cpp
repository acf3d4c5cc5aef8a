// SPDX-License-Identifier: MIT
#include "controls/buttonwidget.h"

#include "controls/pushbutton.h"

namespace Controls {

ButtonWidget::ButtonWidget(PushButton *button, QWidget *parent)
    : QPushButton(button->caption(), parent)
    , m_button(button)
{
    // Qt's Tab walk would visit the buttons in the order their widgets were made, not that of the
    // cards, and pass over the cards without one: the list walks the buttons itself.
    setFocusPolicy(Qt::NoFocus);
    setGeometry(button->geometry());
    connect(this, &QPushButton::clicked, button, &PushButton::clicked);
}

} // namespace Controls
