// SPDX-License-Identifier: MIT
#include "controls/panel.h"

#include "controls/accessibility.h"
#include "controls/bevel.h"
#include "controls/graphiccontrol.h"
#include "controls/scrollboxclient.h"
#include "controls/sight.h"

#include <QAccessible>
#include <QChildEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>

#include <utility>

namespace Controls {

// Not marked opaque (Qt::WA_OpaquePaintEvent), though it fills every pixel: Qt would then gather
// the region that the opaque cards of a list cover, card by card, whenever one moves or repaints,
// which costs more than painting the list's background behind a card.
Panel::Panel(QWidget *parent)
    : QWidget(parent)
{ }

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

void Panel::setVisible(bool visible)
{
    auto *list = qobject_cast<ScrollBoxClient *>(parentWidget());
    if (list && list->takeShowing(this, visible))
        return;
    QWidget::setVisible(visible);
    if (list && !visible)
        list->controlChanged(this);
}

void Panel::geometryChangedUnseen()
{
    if (isVisible())
        return;
    if (auto *list = qobject_cast<ScrollBoxClient *>(parentWidget()))
        list->controlChanged(this);
}

void Panel::setTop(int top)
{
    if (top == y())
        return;
    move(x(), top);
    geometryChangedUnseen();
}

void Panel::setLeft(int left)
{
    if (left == x())
        return;
    move(left, y());
    geometryChangedUnseen();
}

void Panel::setHeight(int height)
{
    if (height == this->height())
        return;
    resize(width(), height);
    geometryChangedUnseen();
}

void Panel::setWidth(int width)
{
    if (width == this->width())
        return;
    resize(width, height());
    geometryChangedUnseen();
}

QObject *Panel::control(int index) const
{
    return index >= 0 && index < controlCount() ? m_controls.at(index).object : nullptr;
}

qint32 Panel::controlTag(int index) const
{
    if (index < 0 || index >= controlCount())
        return 0;
    // Found once the control is whole: while a widget is being built its panel already holds it,
    // as the plain widget it still is.
    const Part &part = m_controls.at(index);
    if (!part.control)
        part.control = dynamic_cast<const Control *>(part.object);
    return part.control ? part.control->tag() : 0;
}

qsizetype Panel::indexOfControl(const QObject *object) const
{
    for (qsizetype i = 0; i < m_controls.size(); ++i) {
        if (m_controls.at(i).object == object)
            return i;
    }
    return -1;
}

void Panel::disown(QWidget *widget)
{
    if (const qsizetype index = indexOfControl(widget); index >= 0)
        m_controls.removeAt(index);
}

GraphicControl *Panel::graphicAt(QPoint pos) const
{
    for (auto it = m_graphics.crbegin(); it != m_graphics.crend(); ++it) {
        auto *graphic = static_cast<GraphicControl *>(*it);
        if (graphic->geometry().contains(pos))
            return graphic;
    }
    return nullptr;
}

void Panel::adopt(QObject *control, GraphicControl *graphic)
{
    m_controls.append({ control });
    if (graphic)
        m_graphics.append(graphic);
}

bool Panel::event(QEvent *event)
{
    if (isUnseenRepaint(this, event))
        return true;
    return QWidget::event(event);
}

void Panel::childEvent(QChildEvent *event)
{
    // Kept apart from children(), which raise() and lower() reorder. Graphic controls add
    // themselves, once they are one (see addGraphic()).
    QObject *child = event->child();
    if (event->added() && child->isWidgetType()) {
        if (indexOfControl(child) < 0)
            m_controls.append({ child });
    } else if (event->removed()) {
        // A child being deleted is no longer a widget or a graphic control here, only the object it
        // still is.
        if (const qsizetype index = indexOfControl(child); index >= 0) {
            m_controls.removeAt(index);
            if (m_graphics.removeOne(child))
                update();
        }
        if (m_pressed == child)
            m_pressed = nullptr;
    }
    QWidget::childEvent(event);
}

void Panel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    GraphicControl *graphic = graphicAt(event->position().toPoint());
    m_pressed = graphic ? static_cast<QObject *>(graphic) : this;
    event->accept();
}

void Panel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressed) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    QObject *pressed = std::exchange(m_pressed, nullptr);
    event->accept();
    // Like a control with a window of its own, the one pressed keeps the mouse until the release,
    // and the release counts where that control lies, whatever lies on top of it there.
    const QPoint pos = event->position().toPoint();
    if (pressed == this) {
        if (rect().contains(pos))
            Q_EMIT clicked();
    } else if (auto *graphic = static_cast<GraphicControl *>(pressed); graphic->geometry().contains(pos)) {
        Q_EMIT graphic->clicked();
    }
}

// QWidget repaints a widget whole when it gains or loses the focus. A panel draws no focus
// indicator, so a focus change leaves its pixels as they are.
void Panel::focusInEvent(QFocusEvent *event)
{
    event->accept();
}

void Panel::focusOutEvent(QFocusEvent *event)
{
    event->accept();
}

BevelColors Panel::bevelColors(Bevel bevel) const
{
    if (m_bevelColor.isValid())
        return { m_bevelColor, m_bevelColor };
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    return bevel == Bevel::Raised ? BevelColors { light, dark } : BevelColors { dark, light };
}

void Panel::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    BevelColors bevels[2];
    int count = 0;
    for (Bevel bevel : { m_bevelOuter, m_bevelInner }) {
        if (bevel != Bevel::None)
            bevels[count++] = bevelColors(bevel);
    }
    paintFrame(painter, rect(), std::span(bevels, count), m_color);

    const QRect dirty = event->rect();
    for (const QObject *object : std::as_const(m_graphics)) {
        const auto *graphic = static_cast<const GraphicControl *>(object);
        const QRect area = graphic->geometry();
        if (!area.intersects(dirty))
            continue;
        painter.save();
        painter.setClipRect(area);
        painter.translate(area.topLeft());
        graphic->paint(painter);
        painter.restore();
    }
}

} // namespace Controls
