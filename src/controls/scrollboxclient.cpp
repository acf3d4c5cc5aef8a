// SPDX-License-Identifier: MIT
#include "controls/scrollboxclient.h"

#include <QApplication>
#include <QChildEvent>
#include <QPointer>

#include <algorithm>

namespace Controls {

namespace {

// A control counts towards the extent unless it has been hidden on purpose.
bool counts(const QWidget *widget)
{
    return !(widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide));
}

} // namespace

bool ScrollBoxClient::Edge::change(int from, int to)
{
    if (to > value) {
        value = to;
        holders = 1;
    } else if (to == value) {
        if (from != value && value > 0)
            ++holders;
    } else if (from == value && value > 0 && --holders == 0) {
        return false;
    }
    return true;
}

ScrollBoxClient::ScrollBoxClient(QWidget *parent)
    : QWidget(parent)
{
    resize(0, 0);
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, &ScrollBoxClient::focusMoved);
}

// Cut before the controls go: a control dying with the focus gives it up, and the client, no
// longer whole by then, is not to hear of it.
ScrollBoxClient::~ScrollBoxClient()
{
    disconnect(m_focusWatch);
}

void ScrollBoxClient::focusMoved(QWidget *old, QWidget *now)
{
    if (m_wanted == 0)
        return;
    // A part of a control held back that gets the focus (a handler gives it to the button of a
    // card far from the view, before scrolling the card in) is shown at once: Qt gives the focus
    // to a widget that lies on a hidden one too.
    if (now && isAncestorOf(now)) {
        if (const int index = indexOf(focusHolder()); index >= 0 && m_entries.at(index).heldBack)
            reveal(m_entries[index]);
    }
    // One far from the view that the focus leaves is held back once the handler that moved the
    // focus is done, as that handler may give the focus back to it on its way.
    const QWidget *left = holderOf(old);
    if (const int index = left ? indexOf(left) : -1;
        index >= 0 && !m_entries.at(index).geometry.intersects(nearArea())) {
        QMetaObject::invokeMethod(
            this,
            [this, left = QPointer<const QWidget>(left)] {
                if (const int index = left ? indexOf(left) : -1; index >= 0)
                    sight(m_entries[index], nearArea(), focusHolder());
            },
            Qt::QueuedConnection);
    }
}

QWidget *ScrollBoxClient::at(int index) const
{
    return index >= 0 && index < count() ? m_entries.at(index).widget : nullptr;
}

void ScrollBoxClient::childEvent(QChildEvent *event)
{
    QObject *child = event->child();
    if (event->added() && child->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(child);
        if (!m_index.contains(widget)) {
            m_index.insert(widget, count());
            m_entries.append(Entry { widget, {} });
            widget->installEventFilter(this);
            track(count() - 1);
        }
    } else if (event->removed() && m_index.contains(child)) {
        // Controls are never removed in normal use; keep the list right if one is. A child being
        // deleted is no longer a widget here, so it is looked up as the object it still is.
        const int index = m_index.take(child);
        if (m_entries.at(index).wanted)
            --m_wanted;
        m_entries.removeAt(index);
        for (int i = index; i < count(); ++i)
            m_index[m_entries.at(i).widget] = i;
        rescan();
    }
    QWidget::childEvent(event);
}

void ScrollBoxClient::moveEvent(QMoveEvent *event)
{
    // The box scrolls by moving the client.
    QWidget::moveEvent(event);
    sightAll();
}

bool ScrollBoxClient::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget()) {
        // The view, which the box has the client watch: its size sets the area kept shown.
        if (event->type() == QEvent::Resize)
            sightAll();
        return QWidget::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        if (const int index = indexOf(static_cast<QWidget *>(watched)); index >= 0)
            track(index);
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void ScrollBoxClient::track(int index)
{
    Entry &entry = m_entries[index];
    const QRect g = entry.widget->geometry();
    const bool moved = g != entry.geometry;
    entry.geometry = g;
    int right = 0;
    int bottom = 0;
    if (entry.heldBack || counts(entry.widget)) {
        right = std::max(0, g.x() + g.width());
        bottom = std::max(0, g.y() + g.height());
    }
    if (right != entry.right || bottom != entry.bottom) {
        const bool rightKnown = m_right.change(entry.right, right);
        const bool bottomKnown = m_bottom.change(entry.bottom, bottom);
        entry.right = right;
        entry.bottom = bottom;
        if (rightKnown && bottomKnown)
            applyExtent();
        else
            rescan();
    }
    // A control is shown or held back anew only when it moves: one shown for a focus walk stays
    // shown until the view next moves. Only one whose new place asks for the other state needs
    // the focus looked up.
    if (!moved || !entry.wanted)
        return;
    if (const QRect area = nearArea(); entry.heldBack == g.intersects(area))
        sight(entry, area, focusHolder());
}

bool ScrollBoxClient::takeShowing(QWidget *control, bool visible)
{
    const int index = indexOf(control);
    if (index < 0)
        return false;
    Entry &entry = m_entries[index];
    if (entry.wanted != visible)
        m_wanted += visible ? 1 : -1;
    entry.wanted = visible;
    if (!visible || control->isVisible()) {
        entry.heldBack = false;
        return false;
    }
    entry.geometry = control->geometry();
    if (entry.geometry.intersects(nearArea()) || !parentWidget()) {
        entry.heldBack = false;
        return false;
    }
    entry.heldBack = true;
    // Made before its list was shown, a control is not hidden, only not yet visible; held back,
    // it is hidden, so that showing the list does not show it.
    if (!control->isHidden())
        control->QWidget::setVisible(false);
    track(index);
    return true;
}

bool ScrollBoxClient::isHeldBack(const QWidget *control) const
{
    const int index = indexOf(control);
    return index >= 0 && m_entries.at(index).heldBack;
}

void ScrollBoxClient::controlChanged(QWidget *control)
{
    if (const int index = indexOf(control); index >= 0)
        track(index);
}

QRect ScrollBoxClient::nearArea() const
{
    const QWidget *view = parentWidget();
    if (!view)
        return {};
    const int w = view->width();
    const int h = view->height();
    return QRect(-pos(), view->size()).adjusted(-4 * w, -4 * h, 4 * w, 4 * h);
}

const QWidget *ScrollBoxClient::holderOf(const QWidget *widget) const
{
    while (widget && widget->parentWidget() != this)
        widget = widget->parentWidget();
    return widget;
}

const QWidget *ScrollBoxClient::focusHolder() const
{
    return holderOf(window()->focusWidget());
}

void ScrollBoxClient::sight(Entry &entry, const QRect &area, const QWidget *focused)
{
    if (!entry.wanted)
        return;
    const bool near = entry.widget == focused || entry.geometry.intersects(area);
    if (near && entry.heldBack) {
        reveal(entry);
    } else if (!near && !entry.heldBack) {
        // Held back before it hides, so that it still counts towards the extent.
        entry.heldBack = true;
        entry.widget->QWidget::setVisible(false);
    }
}

void ScrollBoxClient::sightAll()
{
    if (m_wanted == 0)
        return;
    const QRect area = nearArea();
    const QWidget *focused = focusHolder();
    for (Entry &entry : m_entries)
        sight(entry, area, focused);
}

void ScrollBoxClient::reveal(Entry &entry)
{
    entry.heldBack = false;
    // The control's own setVisible() would ask the client again.
    entry.widget->QWidget::setVisible(true);
}

void ScrollBoxClient::revealForFocusWalk(bool next)
{
    const int step = next ? 1 : -1;
    const int holder = indexOf(focusHolder());
    for (int i = holder >= 0 ? holder + step : (next ? 0 : count() - 1); i >= 0 && i < count(); i += step) {
        Entry &entry = m_entries[i];
        if (entry.heldBack)
            reveal(entry);
        QWidget *control = entry.widget;
        // The walk passes over a control that the program hid or disabled, and so does this.
        if (!control->isVisibleTo(this) || !control->isEnabled())
            continue;
        if (control->focusPolicy() & Qt::TabFocus)
            return;
        const QList<QWidget *> parts = control->findChildren<QWidget *>();
        for (const QWidget *part : parts) {
            if ((part->focusPolicy() & Qt::TabFocus) && part->isEnabled() && part->isVisibleTo(control))
                return;
        }
    }
}

void ScrollBoxClient::rescan()
{
    m_right = {};
    m_bottom = {};
    for (const Entry &entry : std::as_const(m_entries)) {
        m_right.change(0, entry.right);
        m_bottom.change(0, entry.bottom);
    }
    applyExtent();
}

void ScrollBoxClient::holdExtent()
{
    ++m_holds;
}

void ScrollBoxClient::releaseExtent()
{
    if (m_holds > 0 && --m_holds == 0)
        applyExtent();
}

void ScrollBoxClient::applyExtent()
{
    if (m_holds > 0)
        return;
    const QSize size = extent();
    if (size != this->size())
        resize(size);
}

} // namespace Controls
