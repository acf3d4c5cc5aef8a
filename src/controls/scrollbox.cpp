// SPDX-License-Identifier: MIT
#include "controls/scrollbox.h"

#include "controls/accessibility.h"
#include "controls/listarea.h"
#include "controls/panel.h"
#include "controls/pushbutton.h"
#include "controls/serialpaintstyle.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QWindow>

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

bool isActivationKey(const QKeyEvent *event)
{
    return (event->key() == Qt::Key_Space || event->key() == Qt::Key_Select) && !event->isAutoRepeat();
}

// A scroll bar that repaints where its handle was and is when the handle moves or changes size,
// where QAbstractSlider::sliderChange() repaints the whole bar: a step of a long list moves the
// handle by a few pixels. It repaints whole when the value reaches or leaves an end, where the
// style draws the arrow of that end as disabled.
class ListBar : public QScrollBar
{
public:
    using QScrollBar::QScrollBar;

protected:
    void sliderChange(SliderChange change) override
    {
        const QRect before = std::exchange(m_handle, handle());
        const int ends = int(value() == minimum()) | int(value() == maximum()) << 1;
        const bool endChanged = std::exchange(m_ends, ends) != ends;
        if (change == SliderOrientationChange || before.isNull() || endChanged)
            QScrollBar::sliderChange(change);
        else if (before != m_handle)
            // Fusion draws the handle's outline a pixel outside its rectangle; two for its shade.
            update((before | m_handle).adjusted(-2, -2, 2, 2));
    }
    void resizeEvent(QResizeEvent *event) override
    {
        QScrollBar::resizeEvent(event);
        m_handle = QRect();
    }

private:
    QRect handle() const
    {
        QStyleOptionSlider option;
        initStyleOption(&option);
        return style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
    }

    QRect m_handle;
    int m_ends = -1; // bit 0: at the minimum, bit 1: at the maximum
};

} // namespace

ScrollBox::ScrollBox(QWidget *parent)
    : QScrollArea(parent)
    , m_area(new ListArea(this))
{
    // The bars repaint only where their handle moves (see ListBar).
    setVerticalScrollBar(new ListBar(Qt::Vertical));
    setHorizontalScrollBar(new ListBar(Qt::Horizontal));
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
    // A QProxyStyle without a base draws on a new instance of the desktop's default style, not
    // on the application's; and it takes its base, so the base is an instance of its own. Made a
    // child of the box after its bars, so it is deleted after the bars that draw with it; handed to
    // them when the box is shown (see showEvent()). A style that no factory makes keeps its bars.
    if (QStyle *base = QStyleFactory::create(QApplication::style()->name())) {
        m_barStyle = new SerialPaintStyle(base);
        m_barStyle->setParent(this);
    }
}

ScrollBox::~ScrollBox()
{
    releaseAccessibleInterfaces(this);
    for (Controls::Panel *card : m_cards)
        card->~Panel();
    m_cards.clear();
}

void ScrollBox::setColor(QPalette::ColorRole role)
{
    viewport()->setBackgroundRole(role);
    m_area->setBackgroundRole(role);
}

Panel *ScrollBox::addPanel()
{
    auto *card = new (m_cardMemory.allocate(sizeof(Controls::Panel), alignof(Controls::Panel)))
        Controls::Panel(this, controlCount());
    m_cards.push_back(card);
    if (m_holds > 0)
        m_changed = true;
    else
        layOut();
    return card;
}

int ScrollBox::indexOf(const Control *control) const
{
    const auto *card = control_cast<Controls::Panel>(control);
    return card && card->list() == this ? card->index() : -1;
}

QWidget *ScrollBox::client() const
{
    return m_area;
}

ScrollBox::ExtentUpdate::ExtentUpdate(ScrollBox *box)
    : m_box(box)
{
    ++m_box->m_holds;
}

ScrollBox::ExtentUpdate::~ExtentUpdate()
{
    if (--m_box->m_holds == 0 && std::exchange(m_box->m_changed, false))
        m_box->layOut();
}

void ScrollBox::cardChanged(const Controls::Panel *card, const QRect &old, bool wasVisible)
{
    if (wasVisible)
        updateArea(old);
    if (card->isVisible())
        updateArea(card->geometry());
    if (m_holds > 0)
        m_changed = true;
    else
        layOut();
}

void ScrollBox::layOut()
{
    m_changed = false;
    int right = 0;
    int bottom = 0;
    int top = std::numeric_limits<int>::min();
    m_ordered = true;
    m_tallest = 0;
    for (const Controls::Panel *card : m_cards) {
        const QRect g = card->geometry();
        m_ordered = m_ordered && g.y() >= top;
        top = g.y();
        m_tallest = std::max(m_tallest, g.height());
        if (!card->isVisible())
            continue;
        right = std::max(right, g.x() + g.width());
        bottom = std::max(bottom, g.y() + g.height());
    }
    m_extent = QSize(right, bottom);
    if (m_extent != m_area->size())
        m_area->resize(m_extent);
}

std::pair<int, int> ScrollBox::cardsIn(const QRect &rect) const
{
    if (m_changed || !m_ordered)
        return { 0, controlCount() };
    // No card reaches further down than the tallest one.
    const auto topAbove = [](int y, const Controls::Panel *card) { return y < card->y(); };
    const auto first = std::upper_bound(m_cards.cbegin(), m_cards.cend(), rect.top() - m_tallest, topAbove);
    const auto last = std::upper_bound(first, m_cards.cend(), rect.bottom(), topAbove);
    return { int(first - m_cards.cbegin()), int(last - m_cards.cbegin()) };
}

Control *ScrollBox::controlAt(QPoint pos) const
{
    const auto [first, last] = cardsIn(QRect(pos, QSize(1, 1)));
    for (int i = last - 1; i >= first; --i) {
        Controls::Panel *card = m_cards[std::size_t(i)];
        if (!card->isVisible() || !card->geometry().contains(pos))
            continue;
        const QPoint inCard = pos - card->geometry().topLeft();
        for (int n = card->controlCount() - 1; n >= 0; --n) {
            Control *part = card->control(n);
            if (part->isVisible() && part->kind() != Control::Kind::Edit && part->geometry().contains(inCard))
                return part;
        }
        return card;
    }
    return nullptr;
}

bool ScrollBox::isDown(const Control *button) const
{
    return m_area->isDown(button);
}

void ScrollBox::updateArea(const QRect &rect, const QRect &within) const
{
    // Most changes of a long list lie outside the view: four comparisons turn them away.
    const QRect &view = m_view;
    if (rect.left() > view.right() || rect.right() < view.left() || rect.top() > view.bottom()
        || rect.bottom() < view.top() || rect.isEmpty())
        return;
    if (const QRect shown = rect & within & view; !shown.isEmpty())
        m_area->update(shown);
}

void ScrollBox::viewChanged()
{
    m_view = QRect(-m_area->pos(), viewport()->size());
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
    if (!card || card->list() != this)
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
        // Only a push button shows that it has the focus.
        if (control_cast<PushButton>(m_focus))
            m_focus->update();
        m_focus = control;
        if (control_cast<PushButton>(m_focus))
            m_focus->update();
        if (QAccessible::isActive())
            accessibleFocusMoved(this);
    }
    const bool naming = std::exchange(m_namingFocus, true);
    QWidget::setFocus(reason);
    m_namingFocus = naming;
}

void ScrollBox::focusStop(Control *stop, Qt::FocusReason reason)
{
    focusControl(stop, reason);
    // As QScrollArea::ensureWidgetVisible() brings a widget that the focus walk reaches into view,
    // with margins of 50 pixels, once it is not wholly in view (to the pixel for a button of even
    // sizes).
    if (const QRect r = stop ? stop->rectInList() : QRect(); stop && !m_view.contains(r))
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
                last = tabStopOf(m_cards[std::size_t(i)], false);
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
        if (PushButton *stop = tabStopOf(m_cards[std::size_t(i)], next)) {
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
    // As a focused QPushButton takes its keys: Space holds it down; Escape lets it up, whether
    // Space or the mouse holds it, so that the release clicks nothing; Left and Right move the
    // focus on as Shift+Tab and Tab do.
    auto *button = control_cast<PushButton>(m_focus);
    if (button && button->isVisible()) {
        if (isActivationKey(event)) {
            m_area->pressKey(button, true);
            return;
        }
        if (event->key() == Qt::Key_Escape && isDown(button)) {
            m_area->letGo();
            return;
        }
        if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
            focusNextPrevChild(event->key() == Qt::Key_Right);
            return;
        }
    }
    QScrollArea::keyPressEvent(event);
}

void ScrollBox::keyReleaseEvent(QKeyEvent *event)
{
    auto *button = control_cast<PushButton>(m_focus);
    if (button && isActivationKey(event) && isDown(button)) {
        m_area->pressKey(button, false);
        return;
    }
    QScrollArea::keyReleaseEvent(event);
}

// QWidget repaints a widget whole, with everything inside it, when it gains or loses the focus;
// of the list only a focused button shows it.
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
            stop = tabStopOf(m_cards[std::size_t(i)], false);
        focusStop(stop, event->reason());
    }
    if (control_cast<PushButton>(m_focus))
        m_focus->update();
    if (QAccessible::isActive())
        accessibleFocusMoved(this, true);
}

void ScrollBox::focusOutEvent(QFocusEvent *event)
{
    event->accept();
    if (isDown(m_focus))
        m_area->letGo();
    if (control_cast<PushButton>(m_focus))
        m_focus->update();
}

void ScrollBox::scrollContentsBy(int dx, int dy)
{
    QScrollArea::scrollContentsBy(dx, dy);
    m_area->pointerMoved(QPoint(dx, dy));
}

void ScrollBox::showEvent(QShowEvent *event)
{
    chooseBarStyle();
    // The ratio changes when the window moves to another screen, or the screen's resolution
    // changes.
    if (QWindow *handle = window()->windowHandle(); handle && !m_screenWatch) {
        m_screenWatch = connect(handle, &QWindow::screenChanged, this, [this](QScreen *screen) {
            disconnect(m_dpiWatch);
            if (screen)
                m_dpiWatch
                    = connect(screen, &QScreen::logicalDotsPerInchChanged, this, &ScrollBox::chooseBarStyle);
            chooseBarStyle();
        });
        if (QScreen *screen = handle->screen())
            m_dpiWatch
                = connect(screen, &QScreen::logicalDotsPerInchChanged, this, &ScrollBox::chooseBarStyle);
    }
    QScrollArea::showEvent(event);
}

void ScrollBox::chooseBarStyle()
{
    // At one device pixel per pixel the bars are drawn in strips (see SerialPaintStyle). Scaled, a
    // proxy of the style draws Fusion's gradients a shade differently from the style itself, so
    // there the bars keep the application's style.
    QStyle *barStyle = devicePixelRatioF() == 1.0 ? m_barStyle : nullptr;
    for (QScrollBar *bar : { verticalScrollBar(), horizontalScrollBar() }) {
        if (bar->style() != (barStyle ? barStyle : style()))
            bar->setStyle(barStyle);
    }
}

} // namespace Controls
