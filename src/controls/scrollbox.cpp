// SPDX-License-Identifier: MIT
#include "controls/scrollbox.h"

#include "controls/scrollboxclient.h"
#include "controls/serialpaintstyle.h"

#include <QFocusEvent>
#include <QScrollBar>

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

bool s_touchScreenUsed = false;
// Every box there is, for what concerns them all or all of one window; searching a window's
// children for them would visit each part of every card.
QList<ScrollBox *> s_boxes;

} // namespace

ScrollBox::ScrollBox(QWidget *parent)
    : QScrollArea(parent)
    , m_client(new ScrollBoxClient)
    , m_barStyle(new SerialPaintStyle)
{
    // The viewport paints the background where the client does not reach; the client paints its own
    // in the same colour (QScrollArea::setWidget() turns its filling on). An opaque client lets Qt
    // scroll by copying the pixels already drawn and paint only the strip that comes into view.
    viewport()->setAutoFillBackground(true);
    // QAbstractScrollArea takes the focus on a click (Qt::StrongFocus), and every click in it that
    // no control inside takes for itself ends there: in the gaps between the controls, beside
    // them, on the scroll bars, with any button but the left. The box draws no focus, and the
    // keys it scrolls by reach it from a focused control too, so it is a Tab stop only.
    setFocusPolicy(Qt::TabFocus);
    // QAbstractScrollArea subscribes its viewport to Qt's pan gesture: two fingers dragged on a
    // touch screen scroll it. While a widget is subscribed, Qt runs the gesture recognisers on
    // nearly every event of every widget inside it, a cost that a list of many cards pays on each
    // step. Nothing pans before a touch screen is touched, so the box gives the gesture up until
    // then (touchScreenUsed()).
    if (!s_touchScreenUsed)
        viewport()->ungrabGesture(Qt::PanGesture);
    setColor(QPalette::Base);
    setWidget(m_client);
    // The client keeps the controls near the view shown, so it follows the view's size.
    viewport()->installEventFilter(m_client);
    // A child of the box, made after its bars, so it outlives them; given to them when the box is
    // shown (see showEvent()).
    m_barStyle->setParent(this);
    s_boxes.append(this);
}

ScrollBox::~ScrollBox()
{
    s_boxes.removeOne(this);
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
    for (ScrollBox *box : std::as_const(s_boxes))
        box->viewport()->grabGesture(Qt::PanGesture);
}

QWidget *ScrollBox::client() const
{
    return m_client;
}

int ScrollBox::controlCount() const
{
    return m_client->count();
}

QWidget *ScrollBox::control(int index) const
{
    return m_client->at(index);
}

int ScrollBox::indexOf(const QWidget *control) const
{
    return m_client->indexOf(control);
}

QSize ScrollBox::extent() const
{
    return m_client->extent();
}

ScrollBox::ExtentUpdate::ExtentUpdate(ScrollBox *box)
    : m_client(box->m_client)
{
    m_client->holdExtent();
}

ScrollBox::ExtentUpdate::~ExtentUpdate()
{
    m_client->releaseExtent();
}

void ScrollBox::scrollInView(const QWidget *control)
{
    if (!control || control->parentWidget() != m_client)
        return;
    // QScrollArea::ensureWidgetVisible() adds margins and centres a control larger than the view;
    // this moves the view by the least distance instead.
    const QRect r = control->geometry();
    const QSize view = viewport()->size();
    scrollAxisInView(horizontalScrollBar(), horizontalScrollBar()->isVisibleTo(this), r.left(),
        r.left() + r.width(), view.width());
    scrollAxisInView(verticalScrollBar(), verticalScrollBar()->isVisibleTo(this), r.top(),
        r.top() + r.height(), view.height());
}

bool ScrollBox::isHeldBack(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *client = qobject_cast<const ScrollBoxClient *>(w->parentWidget()))
            return client->isHeldBack(w) && (w == widget || widget->isVisibleTo(w));
    }
    return false;
}

void ScrollBox::revealForFocusWalk(const QWidget *window, bool next)
{
    for (ScrollBox *box : std::as_const(s_boxes)) {
        if (box->window() == window)
            box->m_client->revealForFocusWalk(next);
    }
}

void ScrollBox::showEvent(QShowEvent *event)
{
    // At one device pixel per pixel the bars are drawn in strips (see SerialPaintStyle). Scaled, a
    // proxy of the style draws Fusion's gradients a shade differently from the style itself, so
    // there the bars keep the application's style.
    QStyle *barStyle = devicePixelRatioF() == 1.0 ? m_barStyle : nullptr;
    for (QScrollBar *bar : { verticalScrollBar(), horizontalScrollBar() }) {
        if (bar->style() != (barStyle ? barStyle : style()))
            bar->setStyle(barStyle);
    }
    QScrollArea::showEvent(event);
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
