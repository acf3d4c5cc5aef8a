// SPDX-License-Identifier: MIT
#include "controls/scrollboxclient.h"

#include <QChildEvent>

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
            m_entries.append({ widget });
            widget->installEventFilter(this);
            track(count() - 1);
        }
    } else if (event->removed() && m_index.contains(child)) {
        // Controls are never removed in normal use; keep the list right if one is. A child being
        // deleted is no longer a widget here, so it is looked up as the object it still is.
        const int index = m_index.take(child);
        m_entries.removeAt(index);
        for (int i = index; i < count(); ++i)
            m_index[m_entries.at(i).widget] = i;
        rescan();
    }
    QWidget::childEvent(event);
}

bool ScrollBoxClient::eventFilter(QObject *watched, QEvent *event)
{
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
    int right = 0;
    int bottom = 0;
    if (counts(entry.widget)) {
        const QRect g = entry.widget->geometry();
        right = std::max(0, g.x() + g.width());
        bottom = std::max(0, g.y() + g.height());
    }
    if (right == entry.right && bottom == entry.bottom)
        return;
    const bool rightKnown = m_right.change(entry.right, right);
    const bool bottomKnown = m_bottom.change(entry.bottom, bottom);
    entry.right = right;
    entry.bottom = bottom;
    if (rightKnown && bottomKnown)
        applyExtent();
    else
        rescan();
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
