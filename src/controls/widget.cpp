// SPDX-License-Identifier: MIT
#include "controls/widget.h"

#include <QMouseEvent>

namespace Controls {

Widget::Widget(QWidget *parent)
    : QWidget(parent)
{ }

void Widget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_pressed = true;
    event->accept();
}

void Widget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressed) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_pressed = false;
    event->accept();
    if (rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

// QWidget repaints a widget whole when it gains or loses the focus. These controls draw no focus
// indicator, so a focus change leaves their pixels as they are.
void Widget::focusInEvent(QFocusEvent *event)
{
    event->accept();
}

void Widget::focusOutEvent(QFocusEvent *event)
{
    event->accept();
}

} // namespace Controls
