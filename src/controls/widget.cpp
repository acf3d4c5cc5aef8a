// SPDX-License-Identifier: MIT
#include "controls/widget.h"

#include <QMouseEvent>

namespace Controls {

bool isOutOfSight(const QWidget *widget)
{
    QRect area = widget->rect();
    for (const QWidget *w = widget; !w->isWindow() && w->parentWidget(); w = w->parentWidget()) {
        area.translate(w->pos());
        area &= w->parentWidget()->rect();
        if (area.isEmpty())
            return true;
    }
    return false;
}

bool isUnseenRepaint(const QWidget *widget, const QEvent *event)
{
    return event->type() == QEvent::UpdateLater && isOutOfSight(widget);
}

Widget::Widget(QWidget *parent)
    : QWidget(parent)
{ }

bool Widget::event(QEvent *event)
{
    if (isUnseenRepaint(this, event))
        return true;
    return QWidget::event(event);
}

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
