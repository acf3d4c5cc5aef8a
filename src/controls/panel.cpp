// SPDX-License-Identifier: MIT
#include "controls/panel.h"

#include "controls/accessibility.h"

#include <QAccessible>
#include <QChildEvent>
#include <QPainter>

namespace Controls {

Panel::Panel(QWidget *parent)
    : Widget(parent)
{
    // The panel fills every pixel itself; Qt need not paint the parent behind it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Panel::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void Panel::setBevelColor(const QColor &color)
{
    if (color == m_bevelColor)
        return;
    m_bevelColor = color;
    update();
}

void Panel::setBevels(Bevel outer, Bevel inner)
{
    if (outer == m_bevelOuter && inner == m_bevelInner)
        return;
    m_bevelOuter = outer;
    m_bevelInner = inner;
    update();
}

void Panel::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    if (QAccessible::isActive())
        accessibleStateChanging(this);
    m_selected = selected;
}

void Panel::setTop(int top)
{
    if (top != y())
        move(x(), top);
}

void Panel::setLeft(int left)
{
    if (left != x())
        move(left, y());
}

void Panel::setHeight(int height)
{
    if (height != this->height())
        resize(width(), height);
}

void Panel::setWidth(int width)
{
    if (width != this->width())
        resize(width, height());
}

void Panel::childEvent(QChildEvent *event)
{
    // Kept apart from children(), which raise() and lower() reorder.
    QObject *child = event->child();
    if (event->added() && child->isWidgetType()) {
        if (!m_controls.contains(child))
            m_controls.append(child);
    } else if (event->removed()) {
        // A child being deleted is no longer a widget here, only the object it still is.
        m_controls.removeOne(child);
    }
    Widget::childEvent(event);
}

void Panel::paintBevel(QPainter &painter, QRect &rect, Bevel bevel) const
{
    if (bevel == Bevel::None || rect.isEmpty())
        return;
    QColor topLeft = m_bevelColor;
    QColor bottomRight = m_bevelColor;
    if (!m_bevelColor.isValid()) {
        topLeft = palette().color(bevel == Bevel::Raised ? QPalette::Light : QPalette::Dark);
        bottomRight = palette().color(bevel == Bevel::Raised ? QPalette::Dark : QPalette::Light);
    }
    const int l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
    painter.fillRect(QRect(l, t, rect.width(), 1), topLeft);
    painter.fillRect(QRect(l, t, 1, rect.height()), topLeft);
    painter.fillRect(QRect(l, b, rect.width(), 1), bottomRight);
    painter.fillRect(QRect(r, t, 1, rect.height()), bottomRight);
    rect.adjust(1, 1, -1, -1);
}

void Panel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QRect inside = rect();
    paintBevel(painter, inside, m_bevelOuter);
    paintBevel(painter, inside, m_bevelInner);
    if (!inside.isEmpty())
        painter.fillRect(inside, m_color);
}

} // namespace Controls
