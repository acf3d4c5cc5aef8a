// SPDX-License-Identifier: MIT
#include "controls/scrollbox.h"

#include "controls/listarea.h"
#include "controls/listbar.h"
#include "controls/panel.h"
#include "controls/pushbutton.h"
#include "controls/serialpaintstyle.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyleFactory>

#include <algorithm>
#include <limits>

namespace Controls {

namespace {

// One axis of scrollInView(): [start, end) is the card, the bar's value the view's start.
void scrollAxisInView(QScrollBar *bar, bool shown, int start, int end, int viewLength)
{
    if (!shown)
        return;
    const int viewStart = bar->value();
    if (start < viewStart)
        bar->setValue(start);
    else if (end > viewStart + viewLength)
        bar->setValue(end - start > viewLength ? start : end - viewLength);
}

// The part of card that a Tab (next) or Shift+Tab walk stops at first, or nullptr.
PushButton *tabStopOf(const Controls::Panel *card, bool next)
{
    if (!card->isVisible())
        return nullptr;
    const int count = card->controlCount();
    for (int i = 0; i < count; ++i) {
        auto *button = control_cast<PushButton>(card->control(next ? i : count - 1 - i));
        if (button && button->isVisible() && (button->focusPolicy() & Qt::TabFocus))
            return button;
    }
    return nullptr;
}

ScrollBox::AccessibilityMaker accessibilityMaker = nullptr;

} // namespace

void ScrollBox::setAccessibilityMaker(AccessibilityMaker maker)
{
    accessibilityMaker = maker;
}

ScrollBox::Accessibility *ScrollBox::accessibility()
{
    if (!m_accessibility && accessibilityMaker)
        m_accessibility = accessibilityMaker(this);
    return m_accessibility.get();
}

ScrollBox::ScrollBox(QWidget *parent)
    : QScrollArea(parent)
    , m_store(this, this)
    , m_area(new ListArea(m_store))
{
    auto *vertical = new ListBar(Qt::Vertical);
    auto *horizontal = new ListBar(Qt::Horizontal);
    setVerticalScrollBar(vertical);
    setHorizontalScrollBar(horizontal);
    // The viewport paints the background where the area does not reach; the area paints its own
    // in the same colour (QScrollArea::setWidget() turns its filling on). An opaque area lets Qt
    // scroll by copying the pixels already drawn and paint only the strip that comes into view.
    viewport()->setAutoFillBackground(true);
    // QAbstractScrollArea takes the focus on a click (Qt::StrongFocus); here a click moves the
    // focus only through a click event's handler, so the list is a Tab stop only.
    setFocusPolicy(Qt::TabFocus);
    setColor(QPalette::Base);
    // The area is one colour where no card lies, so a resize repaints only what it adds; without
    // this Qt repaints the whole of it in view when a card opens or closes.
    m_area->setAttribute(Qt::WA_StaticContents);
    m_area->resize(0, 0);
    setWidget(m_area);
    // The bars' strip-drawing style. A QProxyStyle without a base draws on a new instance of the
    // desktop's default style, not on the application's; and it takes its base, so the base is an
    // instance of its own. Made a child of the box after its bars, so it is deleted after the bars
    // that draw with it. A style that no factory makes keeps its bars.
    if (QStyle *base = QStyleFactory::create(QApplication::style()->name())) {
        auto *barStyle = new SerialPaintStyle(base);
        barStyle->setParent(this);
        vertical->setSerialStyle(barStyle);
        horizontal->setSerialStyle(barStyle);
    }
}

ScrollBox::~ScrollBox()
{
    // What assistive technology has of the cards goes before them.
    m_accessibility.reset();
}

void ScrollBox::setColor(QPalette::ColorRole role)
{
    viewport()->setBackgroundRole(role);
    m_area->setBackgroundRole(role);
}

QWidget *ScrollBox::client() const
{
    return m_area;
}

bool ScrollBox::isDown(const Control *button) const
{
    return m_area->isDown(button);
}

const QPalette &ScrollBox::areaPalette() const
{
    return m_area->palette();
}

QFont ScrollBox::areaFont() const
{
    return m_area->font();
}

void ScrollBox::repaintArea(const QRect &rect)
{
    m_area->update(rect);
}

void ScrollBox::extentChanged(QSize extent)
{
    m_area->resize(extent);
}

void ScrollBox::stateChanging(Control *control)
{
    if (QAccessible::isActive() && accessibility())
        m_accessibility->stateChanging(control);
}

void ScrollBox::viewChanged()
{
    m_store.setViewRect(QRect(-m_area->pos(), viewport()->size()));
}

// QScrollArea watches its widget, the area, for its resizes; here its moves tell where the view is.
bool ScrollBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_area && event->type() == QEvent::Move)
        viewChanged();
    return QScrollArea::eventFilter(watched, event);
}

bool ScrollBox::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::Resize)
        viewChanged();
    return QScrollArea::viewportEvent(event);
}

void ScrollBox::scrollInView(const Control *control)
{
    const auto *card = control_cast<Controls::Panel>(control);
    if (!card || card->host() != &m_store)
        return;
    // QScrollArea::ensureWidgetVisible() adds margins and centres a card larger than the view;
    // this moves the view by the least distance instead.
    const QRect r = card->geometry();
    const QSize view = viewport()->size();
    scrollAxisInView(horizontalScrollBar(), horizontalScrollBar()->isVisibleTo(this), r.left(),
        r.left() + r.width(), view.width());
    scrollAxisInView(verticalScrollBar(), verticalScrollBar()->isVisibleTo(this), r.top(),
        r.top() + r.height(), view.height());
}

void ScrollBox::setFocus()
{
    focusControl(nullptr);
}

void ScrollBox::focusControl(Control *control, Qt::FocusReason reason)
{
    // Qt marks the window for focus frames once the keyboard moves the focus, and the list's Tab
    // walk moves it between controls without a move of Qt's focus.
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
        window()->setAttribute(Qt::WA_KeyboardFocusChange);
    if (control != m_focus) {
        // As a QPushButton comes up when it loses the focus, however it is held.
        if (isDown(m_focus))
            m_area->letGo();
        m_focus = control;
        if (QAccessible::isActive() && accessibility())
            m_accessibility->focusMoved(false);
    }
    const bool naming = std::exchange(m_namingFocus, true);
    QWidget::setFocus(reason);
    m_namingFocus = naming;
    m_area->setFocused(hasFocus() ? m_focus : nullptr);
}

void ScrollBox::focusStop(Control *stop, Qt::FocusReason reason)
{
    focusControl(stop, reason);
    // As QScrollArea::ensureWidgetVisible() brings a widget that the focus walk reaches into view,
    // with margins of 50 pixels, once it is not wholly in view (to the pixel for a button of even
    // sizes).
    if (const QRect r = stop ? stop->rectInList() : QRect(); stop && !viewRect().contains(r))
        ensureVisible(r.x() + r.width() / 2, r.y() + r.height() / 2, r.width() / 2 + 50, r.height() / 2 + 50);
}

bool ScrollBox::focusNextPrevChild(bool next)
{
    const Qt::FocusReason reason = next ? Qt::TabFocusReason : Qt::BacktabFocusReason;
    const int count = controlCount();
    // The ring is the list itself, then each card's buttons. Past either end the walk is Qt's
    // again, which comes back to the list when the window has no other stop: forwards to the list
    // itself, backwards to the last button.
    if (!m_focus && !next) {
        if (!QWidget::focusNextPrevChild(false) || hasFocus()) {
            Control *last = nullptr;
            for (int i = count - 1; i >= 0 && !last; --i)
                last = tabStopOf(control(i), false);
            focusStop(last, reason);
        }
        return true;
    }
    int from = -1;
    if (m_focus) {
        const Controls::Panel *card
            = m_focus->parent() ? m_focus->parent() : static_cast<const Controls::Panel *>(m_focus);
        from = card->index();
        // From the card itself, its own parts come next.
        if (next && m_focus == card)
            --from;
    }
    const int step = next ? 1 : -1;
    for (int i = from + step; i >= 0 && i < count; i += step) {
        if (PushButton *stop = tabStopOf(control(i), next)) {
            focusStop(stop, reason);
            return true;
        }
    }
    if (!next || !QWidget::focusNextPrevChild(true) || hasFocus())
        focusControl(nullptr, reason);
    return true;
}

void ScrollBox::keyPressEvent(QKeyEvent *event)
{
    // As a focused QPushButton takes its keys: Left and Right move the focus on as Shift+Tab and
    // Tab do; the area takes those that press it (see ListArea::buttonKey()).
    auto *button = control_cast<PushButton>(m_focus);
    if (button && button->isVisible()) {
        if (m_area->buttonKey(button, event))
            return;
        if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
            focusNextPrevChild(event->key() == Qt::Key_Right);
            return;
        }
    }
    QScrollArea::keyPressEvent(event);
}

void ScrollBox::keyReleaseEvent(QKeyEvent *event)
{
    if (auto *button = control_cast<PushButton>(m_focus); button && m_area->buttonKey(button, event))
        return;
    QScrollArea::keyReleaseEvent(event);
}

// QWidget repaints a widget whole, with everything inside it, when it gains or loses the focus;
// of the list only a focused button shows it (see ListArea::setFocused()).
void ScrollBox::focusInEvent(QFocusEvent *event)
{
    event->accept();
    // Qt's focus chain that comes into the list lands on the first stop of the list's ring by Tab,
    // the list itself, and on the last by Shift+Tab; any other way in keeps the control named.
    if (!m_namingFocus
        && (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)) {
        const bool backwards = event->reason() == Qt::BacktabFocusReason;
        Control *stop = nullptr;
        for (int i = controlCount() - 1; backwards && i >= 0 && !stop; --i)
            stop = tabStopOf(control(i), false);
        focusStop(stop, event->reason());
    }
    m_area->setFocused(m_focus);
    if (QAccessible::isActive() && accessibility())
        m_accessibility->focusMoved(true);
}

void ScrollBox::focusOutEvent(QFocusEvent *event)
{
    event->accept();
    if (isDown(m_focus))
        m_area->letGo();
    m_area->setFocused(nullptr);
}

void ScrollBox::scrollContentsBy(int dx, int dy)
{
    QScrollArea::scrollContentsBy(dx, dy);
    m_area->pointerMoved(QPoint(dx, dy));
}

} // namespace Controls
