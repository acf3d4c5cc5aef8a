// SPDX-License-Identifier: MIT
#include "controls/buttonwidget.h"

#include "controls/pushbutton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace Controls {

ButtonWidget::ButtonWidget(PushButton *button, QWidget *parent)
    : QPushButton(parent)
    , m_button(button)
{
    // Qt's Tab walk would visit the buttons in the order their widgets were made, not that of the
    // cards, and pass over the cards without one: the list walks the buttons itself.
    setFocusPolicy(Qt::NoFocus);
    setGeometry(button->geometry());
    connect(this, &QPushButton::clicked, this, [button] { button->click(); });
}

// As QPushButton paints itself, with the control's caption. The widget keeps no text of its own:
// QAbstractButton::setText() tells assistive technology of a new name, and an expand button's
// name is what a press does, told by its control when its state changes.
void ButtonWidget::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text = m_button->caption();
    painter.drawControl(QStyle::CE_PushButton, option);
}

} // namespace Controls
