// SPDX-License-Identifier: MIT
#include "controls/scrollbox.h"

#include "controls/focusrequest.h"
#include "controls/panel.h"
#include "controls/panelwidget.h"
#include "controls/pushbutton.h"
#include "controls/serialpaintstyle.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QWindow>

#include <algorithm>

namespace Controls {

namespace {

// One axis of scrollInView(): [start, end) is the control, the bar's value the view's start.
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

// The part of panel that a Tab (next) or Shift+Tab walk stops at first, or nullptr.
PushButton *tabStopOf(const Controls::Panel *panel, bool next)
{
    if (!panel->isVisible())
        return nullptr;
    const int count = panel->controlCount();
    for (int i = 0; i < count; ++i) {
        auto *button = qobject_cast<PushButton *>(panel->control(next ? i : count - 1 - i));
        if (button && button->isVisible() && (button->focusPolicy() & Qt::TabFocus))
            return button;
    }
    return nullptr;
}

bool s_touchScreenUsed = false;

} // namespace

ScrollBox::ScrollBox(QWidget *parent)
    : QScrollArea(parent)
    , m_controlOwner(new QObject(this))
    , m_client(new QWidget)
    , m_barStyle(new SerialPaintStyle)
{
    // The viewport paints the background where the client does not reach; the client paints its own
    // in the same colour (QScrollArea::setWidget() turns its filling on). An opaque client lets Qt
    // scroll by copying the pixels already drawn and paint only the strip that comes into view.
    viewport()->setAutoFillBackground(true);
    // QAbstractScrollArea takes the focus on a click (Qt::StrongFocus), and every click in it that
    // no control inside takes for itself ends there. The box draws no focus, and the keys it
    // scrolls by reach it from a focused control too, so it is a Tab stop only.
    setFocusPolicy(Qt::TabFocus);
    // QAbstractScrollArea subscribes its viewport to Qt's pan gesture, and while a widget is
    // subscribed Qt runs the gesture recognisers on nearly every event inside it. Nothing pans
    // before a touch screen is touched, so the box gives the gesture up until then.
    if (!s_touchScreenUsed)
        viewport()->ungrabGesture(Qt::PanGesture);
    setColor(QPalette::Base);
    // The client is one colour where no card lies, so a resize repaints only what it adds; without
    // this Qt repaints the whole of it in view, every card included, when a card opens or closes.
    m_client->setAttribute(Qt::WA_StaticContents);
    m_client->resize(0, 0);
    setWidget(m_client);
    // A child of the box, made after its bars, so it outlives them; given to them when the box is
    // shown (see showEvent()).
    m_barStyle->setParent(this);
}

ScrollBox::~ScrollBox()
{
    m_controls.clear();
    m_lent.clear();
    delete m_controlOwner;
}

void ScrollBox::setColor(QPalette::ColorRole role)
{
    viewport()->setBackgroundRole(role);
    m_client->setBackgroundRole(role);
}

void ScrollBox::touchScreenUsed()
{
    if (s_touchScreenUsed)
        return;
    s_touchScreenUsed = true;
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget *widget : widgets) {
        if (auto *box = qobject_cast<ScrollBox *>(widget))
            box->viewport()->grabGesture(Qt::PanGesture);
    }
}

QWidget *ScrollBox::client() const
{
    return m_client;
}

int ScrollBox::indexOf(const Control *control) const
{
    const auto *panel = qobject_cast<const Controls::Panel *>(control);
    return panel && panel->list() == this ? panel->m_index : -1;
}

QSize ScrollBox::extent() const
{
    int right = 0;
    int bottom = 0;
    for (const Controls::Panel *panel : m_controls) {
        if (!panel->isVisible())
            continue;
        const QRect g = panel->geometry();
        right = std::max(right, g.x() + g.width());
        bottom = std::max(bottom, g.y() + g.height());
    }
    return { right, bottom };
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

void ScrollBox::adopt(Controls::Panel *panel)
{
    panel->m_index = controlCount();
    m_controls.append(panel);
}

void ScrollBox::lent(Controls::Panel *panel, bool has)
{
    if (has && !m_lent.contains(panel))
        m_lent.append(panel);
    else if (!has)
        m_lent.removeOne(panel);
}

void ScrollBox::forget(Controls::Panel *panel)
{
    // Controls are never removed in normal use; keep the list right if one is.
    m_lent.removeOne(panel);
    if (!m_controls.removeOne(panel))
        return;
    for (int i = panel->m_index; i < controlCount(); ++i)
        m_controls.at(i)->m_index = i;
    controlChanged();
}

void ScrollBox::controlChanged()
{
    if (m_holds > 0)
        m_changed = true;
    else
        layOut();
}

void ScrollBox::layOut()
{
    // Resizing the client sets the scroll range, which may scroll the view and so update the
    // widgets already.
    const int updates = m_widgetUpdates;
    if (const QSize size = extent(); size != m_client->size())
        m_client->resize(size);
    if (updates == m_widgetUpdates)
        updateWidgets();
}

void ScrollBox::updateWidgets()
{
    ++m_widgetUpdates;
    const QSize view = viewport()->size();
    const QRect reach
        = QRect(-m_client->pos(), view).adjusted(-view.width(), -view.height(), view.width(), view.height());
    const Controls::Panel *focused = panelOf(window()->focusWidget());
    const Controls::Panel *focusing = FocusRequest::pendingPanel();
    // Only what a control's values say is looked at, so that a long list is walked fast.
    auto needed = [&](const Controls::Panel *panel) {
        if (!panel->isVisible())
            return false;
        const QRect g = panel->geometry();
        return panel == focused || panel == focusing || panel->isSelected()
            || (g.width() > 0 && g.height() > 0 && g.left() <= reach.right() && g.right() >= reach.left()
                && g.top() <= reach.bottom() && g.bottom() >= reach.top());
    };
    const QList<Controls::Panel *> lent = m_lent;
    for (Controls::Panel *panel : lent) {
        if (!needed(panel))
            panel->unrealise();
    }
    for (Controls::Panel *panel : std::as_const(m_controls)) {
        if (needed(panel))
            panel->widget();
    }
}

Controls::Panel *ScrollBox::panelOf(const QWidget *widget) const
{
    while (widget && widget->parentWidget() != m_client)
        widget = widget->parentWidget();
    const auto *panelWidget = qobject_cast<const PanelWidget *>(widget);
    return panelWidget && panelWidget->panel()->list() == this ? panelWidget->panel() : nullptr;
}

void ScrollBox::scrollInView(const Control *control)
{
    const auto *panel = qobject_cast<const Controls::Panel *>(control);
    if (!panel || panel->list() != this)
        return;
    // QScrollArea::ensureWidgetVisible() adds margins and centres a control larger than the view;
    // this moves the view by the least distance instead.
    const QRect r = panel->geometry();
    const QSize view = viewport()->size();
    scrollAxisInView(horizontalScrollBar(), horizontalScrollBar()->isVisibleTo(this), r.left(),
        r.left() + r.width(), view.width());
    scrollAxisInView(verticalScrollBar(), verticalScrollBar()->isVisibleTo(this), r.top(),
        r.top() + r.height(), view.height());
}

bool ScrollBox::focusNextPrevControl(bool next)
{
    QWidget *focus = window()->focusWidget();
    int from = next ? -1 : controlCount();
    if (Controls::Panel *holder = panelOf(focus)) {
        from = indexOf(holder);
        // From the card itself, its own parts come next.
        if (next && focus == holder->realisedWidget())
            --from;
    }
    const int step = next ? 1 : -1;
    for (int i = from + step; i >= 0 && i < controlCount(); i += step) {
        if (PushButton *stop = tabStopOf(m_controls.at(i), next)) {
            // At once: QScrollArea brings the newly focused widget into view when the walk returns.
            stop->widget()->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

void ScrollBox::setFocus(Qt::FocusReason reason)
{
    FocusRequest::request(this, reason);
}

ScrollBox *ScrollBox::listOf(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *box
            = qobject_cast<ScrollBox *>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr);
            box && box->client() == w)
            return box;
    }
    return nullptr;
}

void ScrollBox::scrollContentsBy(int dx, int dy)
{
    QScrollArea::scrollContentsBy(dx, dy);
    updateWidgets();
}

void ScrollBox::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    updateWidgets();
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

// QWidget repaints a widget whole, with everything inside it, when it gains or loses the focus.
// The box draws no focus indicator, so a focus change leaves its pixels as they are.
void ScrollBox::focusInEvent(QFocusEvent *event)
{
    event->accept();
}

void ScrollBox::focusOutEvent(QFocusEvent *event)
{
    event->accept();
}

} // namespace Controls
