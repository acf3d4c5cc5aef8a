// SPDX-License-Identifier: MIT
#include "controls/panel.h"

#include "controls/accessibility.h"
#include "controls/bevel.h"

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

BevelColors Panel::bevelColors(Bevel bevel) const
{
    if (m_bevelColor.isValid())
        return { m_bevelColor, m_bevelColor };
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    return bevel == Bevel::Raised ? BevelColors { light, dark } : BevelColors { dark, light };
}

void Panel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    BevelColors bevels[2];
    int count = 0;
    for (Bevel bevel : { m_bevelOuter, m_bevelInner }) {
        if (bevel != Bevel::None)
            bevels[count++] = bevelColors(bevel);
    }
    paintFrame(painter, rect(), std::span(bevels, count), m_color);
}

} // namespace Controls
