// SPDX-License-Identifier: MIT
#include "controls/panel.h"

#include "controls/accessibility.h"
#include "controls/bevel.h"
#include "controls/focusrequest.h"
#include "controls/graphiccontrol.h"
#include "controls/panelwidget.h"
#include "controls/scrollbox.h"

#include <QAccessible>
#include <QChildEvent>
#include <QPainter>

#include <algorithm>

namespace Controls {

Panel::Panel(QWidget *parent)
    : Control(qobject_cast<ScrollBox *>(parent) ? static_cast<ScrollBox *>(parent)->controlOwner() : parent)
    , m_list(qobject_cast<ScrollBox *>(parent))
{
    // Nothing of the font is the panel's own yet: all of it follows the widget it lies on.
    m_font.setResolveMask(0);
    if (m_list)
        m_list->adopt(this);
    else
        widget();
}

Panel::~Panel()
{
    if (m_list)
        m_list->forget(this);
    // A QPointer: if the widget it lies on has already deleted it as a child, this deletes null,
    // which does nothing.
    delete m_widget;
}

QWidget *Panel::host() const
{
    return m_list ? m_list->client() : static_cast<QWidget *>(parent());
}

QWidget *Panel::realisedWidget() const
{
    return m_widget;
}

// Builds the widget from the state kept in the panel, which is why the setters store their values
// even while there is none. m_widget is set before the parts are realised in it, and the list is
// told last, when the widget is complete.
QWidget *Panel::widget()
{
    if (m_widget)
        return m_widget;
    QWidget *parentWidget = host();
    m_widget = new PanelWidget(this, parentWidget);
    if (m_font.resolveMask())
        m_widget->setFont(m_font);
    m_widget->setGeometry(geometry());
    for (Control *control : std::as_const(m_controls))
        control->realise(m_widget);
    // Where cards overlap, the later one of the list lies on top, whichever got its widget first.
    if (m_list) {
        // Finds the lent card with the lowest index above this one. If cards 2, 5 and 9 have
        // widgets and this is card 4, it goes right under card 5. With none above, it stays on
        // top, where Qt puts a new child.
        const Panel *above = nullptr;
        for (const Panel *lent : std::as_const(m_list->m_lent)) {
            if (lent->m_index > m_index && (!above || lent->m_index < above->m_index))
                above = lent;
        }
        if (above && above->m_widget)
            m_widget->stackUnder(above->m_widget);
    }
    // A widget made inside a shown one stays hidden until it is shown.
    if (!isVisible())
        m_widget->hide();
    else if (parentWidget && parentWidget->isVisible())
        m_widget->show();
    if (m_list)
        m_list->lent(this, true);
    return m_widget;
}

// The parts let their widgets go first, while the widget around them still exists. Afterwards
// m_widget reads null, so font() and update() take their paths for a panel without a widget.
void Panel::unrealise()
{
    if (!m_widget)
        return;
    for (Control *control : std::as_const(m_controls))
        control->unrealise();
    delete m_widget.data();
    if (m_list)
        m_list->lent(this, false);
}

void Panel::changeColor(PanelColor &member, PanelColor color)
{
    member = color;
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

// Without a widget the inheritance is worked out by hand: if only bold was set on the panel,
// family and size come from the host's font. A panel with neither widget nor host answers with its
// own font alone.
QFont Panel::font() const
{
    if (m_widget)
        return m_widget->font();
    const QWidget *parentWidget = host();
    return parentWidget ? m_font.resolve(parentWidget->font()) : m_font;
}

void Panel::setFont(const QFont &font)
{
    m_font = font;
    if (m_widget)
        m_widget->setFont(font);
}

void Panel::changeSelected(bool selected)
{
    // Called while m_selected still holds the old state, so it must stay ahead of the assignment.
    if (QAccessible::isActive())
        accessibleStateChanging(this);
    m_selected = selected;
}

void Panel::setFocus(Qt::FocusReason reason)
{
    FocusRequest::request(this, reason);
}

// Searches from the last control created to the first, the reverse of the order in which paint()
// draws them, so a click goes to the control seen on top.
GraphicControl *Panel::graphicAt(QPoint pos) const
{
    for (auto it = m_controls.crbegin(); it != m_controls.crend(); ++it) {
        auto *graphic = qobject_cast<GraphicControl *>(*it);
        if (graphic && graphic->isVisible() && graphic->geometry().contains(pos))
            return graphic;
    }
    return nullptr;
}

void Panel::update(const QRect &rect)
{
    if (!m_widget)
        return;
    // Null means 0 by 0; a rectangle 0 wide and 20 high is empty but not null, and repaints
    // nothing.
    if (rect.isNull())
        m_widget->update();
    else if (!rect.isEmpty())
        m_widget->update(rect);
}

void Panel::adopt(Control *control)
{
    m_controls.append(control);
}

void Panel::childEvent(QChildEvent *event)
{
    // A child being deleted is no longer a control here, only the object it still is.
    if (event->removed()) {
        const QObject *child = event->child();
        // Compared by address only: the child's destructor may have run down to QObject, where a
        // qobject_cast to Control would fail. For a child not in the list the index equals the
        // size.
        const qsizetype index
            = std::find(m_controls.cbegin(), m_controls.cend(), child) - m_controls.cbegin();
        if (index < m_controls.size()) {
            m_controls.removeAt(index);
            update();
        }
    }
    Control::childEvent(event);
}

void Panel::geometryChanged(const QRect &)
{
    if (m_widget)
        m_widget->setGeometry(geometry());
    if (m_list)
        m_list->controlChanged();
}

void Panel::visibilityChanged()
{
    if (m_widget)
        m_widget->setVisible(isVisible());
    if (m_list)
        m_list->controlChanged();
}

BevelColors Panel::bevelColors(Bevel bevel) const
{
    // The same colour twice makes the bevel flat, whether raised or lowered.
    if (m_bevelColor.valid)
        return { m_bevelColor.toColor(), m_bevelColor.toColor() };
    const QPalette palette = m_widget ? m_widget->palette() : host()->palette();
    const QColor light = palette.color(QPalette::Light);
    const QColor dark = palette.color(QPalette::Dark);
    return bevel == Bevel::Raised ? BevelColors { light, dark } : BevelColors { dark, light };
}

// Needs the widget to exist, as the frame takes its rectangle. The frame is drawn whole; dirty
// only spares the controls outside it.
void Panel::paint(QPainter &painter, const QRect &dirty) const
{
    BevelColors bevels[2];
    std::size_t count = 0;
    // Bevels set to None take no place: with no outer bevel and a raised inner one, count is 1 and
    // the inner bevel lies at the edge.
    for (Bevel bevel : { m_bevelOuter, m_bevelInner }) {
        if (bevel != Bevel::None)
            bevels[count++] = bevelColors(bevel);
    }
    paintFrame(painter, m_widget->rect(), std::span(bevels, count), m_color.toColor());

    for (const Control *control : m_controls) {
        const auto *graphic = qobject_cast<const GraphicControl *>(control);
        if (!graphic || !graphic->isVisible())
            continue;
        const QRect area = graphic->geometry();
        if (!area.intersects(dirty))
            continue;
        // The clip is set before the translation because area is in the panel's coordinates.
        // Restoring undoes both, or each control's offset would add to the next one's.
        painter.save();
        painter.setClipRect(area);
        painter.translate(area.topLeft());
        graphic->paint(painter);
        painter.restore();
    }
}

} // namespace Controls
