// SPDX-License-Identifier: MIT
#pragma once

#include "cardlistparts.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPaintEvent>
#include <QPushButton>
#include <QRect>
#include <QRegion>
#include <QScrollBar>
#include <QString>
#include <QStringList>
#include <QTest>

// What the behaviour tests share beyond cardlistparts.h: the scroll bar, the selection as the looks
// show it, reading back what the window shows, counting what is painted, and what a QPushButton
// shows in a painted button's place.
namespace CardlistTest {

using namespace CardlistParts;

constexpr int cardCount = 31;
constexpr int viewHeight = 456;

inline QScrollBar *scrollBarOf(const QWidget &form)
{
    return listOf(form)->verticalScrollBar();
}

inline int scrollValue(const QWidget &form)
{
    return scrollBarOf(form)->value();
}

// The indexes of the cards in the selected look, and, as -1 entries, of cards in neither look.
inline QList<int> selectedCards(const QWidget &form)
{
    QList<int> selected;
    for (int n = 0; n < listOf(form)->controlCount(); ++n) {
        const Controls::Panel *card = cardOf(form, n);
        if (hasSelectedLook(card))
            selected.append(n);
        else if (!hasUnselectedLook(card))
            selected.append(-1);
    }
    return selected;
}

// The widget that the window shows at pos of w, which is the one a mouse click there reaches.
inline QWidget *shownAt(QWidget *w, QPoint pos)
{
    QWidget *window = w->window();
    return window->childAt(w->mapTo(window, pos));
}

// The control that the window shows at pos of control: the one a mouse click there reaches;
// nullptr where the list's view does not show that point.
inline Controls::Control *shownAt(const Controls::Control *control, QPoint pos)
{
    const QPoint point = areaPointOf(control, pos);
    Controls::ScrollBox *list = control->list();
    return list->viewRect().contains(point) ? list->store().controlAt(point) : nullptr;
}

// The colour of one pixel of a grabbed image.
inline QColor pixelOf(const QImage &image, int x, int y)
{
    return QColor(image.pixel(x, y));
}

// Every repaint asked for, done.
inline void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// A rectangle as text, for messages.
inline QString rectText(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// How many pixels a region covers.
inline qint64 regionArea(const QRegion &region)
{
    qint64 pixels = 0;
    for (const QRect &r : region)
        pixels += qint64(r.width()) * r.height();
    return pixels;
}

// What the window shows: its backing store, from which the window system gets every frame, in
// device pixels. nullptr when the window has none to read.
inline const QImage *backingStoreOf(const QWidget &window)
{
    const QPaintDevice *store = window.backingStore() ? window.backingStore()->paintDevice() : nullptr;
    return store && store->devType() == QInternal::Image ? static_cast<const QImage *>(store) : nullptr;
}

// All the device pixels the window shows, as they are now; null when there is no image to read.
inline QImage shownWindowPixels(const QWidget &window)
{
    const QImage *shown = backingStoreOf(window);
    return shown ? shown->copy() : QImage();
}

// The pixels of rect of the list's area as the window shows them: its backing store, at one device
// pixel per pixel, once every repaint asked for is done. Null when there is no image to read.
inline QImage shownPixels(QWidget &form, const QRect &rect)
{
    settle();
    const QImage *shown = backingStoreOf(form);
    if (!shown)
        return {};
    const QPoint origin = listOf(form)->client()->mapTo(&form, rect.topLeft());
    return shown->copy(QRect(origin, rect.size())).convertToFormat(QImage::Format_RGB32);
}

// The device pixels of the list's view as the window shows them, once every repaint asked for is
// done: Qt rounds each corner of the view to the nearest device pixel. Null when there is no image
// to read.
inline QImage shownView(QWidget &form)
{
    settle();
    const QImage *shown = backingStoreOf(form);
    if (!shown)
        return {};
    const QWidget *view = listOf(form)->viewport();
    const qreal ratio = shown->devicePixelRatio();
    const QPoint origin = view->mapTo(&form, QPoint(0, 0));
    const QRect device(QPoint(qRound(origin.x() * ratio), qRound(origin.y() * ratio)),
        QPoint(qRound((origin.x() + view->width()) * ratio) - 1,
            qRound((origin.y() + view->height()) * ratio) - 1));
    return shown->copy(device).convertToFormat(QImage::Format_RGB32);
}

// The list's view as the window shows it once it no longer changes: read again every 20 ms, for up
// to two seconds, until two readings agree.
inline QImage steadyShownView(QWidget &form)
{
    QImage shown = shownView(form);
    for (int n = 0; n < 100; ++n) {
        QTest::qWait(20);
        const QImage again = shownView(form);
        if (again == shown)
            break;
        shown = again;
    }
    return shown;
}

// Where the pixels that the window shows in its list's view (its backing store, at one device
// pixel per pixel) differ from the cards' looks: for every shown card lying in the view, its
// two-pixel frame halfway along each side and its fill just inside, maroon and red for card
// selected, black and white for the others. Empty when they agree.
inline QStringList shownCardLookFaults(QWidget &form, int selected)
{
    const QImage *store = backingStoreOf(form);
    if (!store)
        return { QStringLiteral("the window has no backing store image to read") };
    const QImage &shown = *store;
    if (shown.devicePixelRatio() != 1.0)
        return {
            QStringLiteral("the backing store has %1 device pixels per pixel").arg(shown.devicePixelRatio())
        };
    const Controls::ScrollBox *list = listOf(form);
    const QRect view(list->viewport()->mapTo(&form, QPoint(0, 0)), list->viewport()->size());
    const QPoint origin = list->client()->mapTo(&form, QPoint(0, 0));
    QStringList faults;
    for (int n = 0; n < list->controlCount(); ++n) {
        const Controls::Panel *card = cardOf(form, n);
        if (!card->isVisible())
            continue;
        const QRect r = card->geometry().translated(origin);
        const QColor frame = n == selected ? maroon : black;
        const QColor fill = n == selected ? red : white;
        const auto sample = [&](int x, int y, const QColor &expected) {
            if (!view.contains(x, y) || QColor(shown.pixel(x, y)) == expected)
                return;
            faults << QStringLiteral("card %1 at window pixel %2,%3: expected %4, seen %5")
                          .arg(n)
                          .arg(x)
                          .arg(y)
                          .arg(expected.name(), QColor(shown.pixel(x, y)).name());
        };
        const int midX = r.center().x();
        const int midY = r.center().y();
        for (int d : { 0, 1 }) {
            sample(r.left() + d, midY, frame);
            sample(r.right() - d, midY, frame);
            sample(midX, r.top() + d, frame);
            sample(midX, r.bottom() - d, frame);
        }
        sample(r.left() + 2, midY, fill);
        sample(r.right() - 2, midY, fill);
        sample(midX, r.top() + 2, fill);
        sample(midX, r.bottom() - 2, fill);
    }
    return faults;
}

// Checks that the window's view shows each card in it in its place and look (above), card selected
// in the selected look, waiting for what is still to be painted; where tells where the view stands,
// for the message. The caller sees a failure in QTest::currentTestFailed().
inline void verifyViewShowsCardLooks(QWidget &form, int selected, const QString &where)
{
    QStringList faults;
    QTRY_VERIFY2((faults = shownCardLookFaults(form, selected)).isEmpty(),
        qPrintable(QStringLiteral("%1, the view should show each card in it in its place and look:\n  %2")
                       .arg(where, faults.join(QStringLiteral("\n  ")))));
}

// The events of one type, paint events unless told, that reach the objects it is installed on as an
// event filter while it counts: how many, and of paint events the area they cover, each in its
// widget's coordinates: together, per widget, and in pixels summed over the events (a pixel painted
// twice counts twice).
class EventCounter : public QObject
{
public:
    explicit EventCounter(QEvent::Type type = QEvent::Paint)
        : m_type(type)
    { }

    bool counting = true;
    int count = 0;
    QRegion painted;
    QHash<const QObject *, QRegion> paintedOn;
    qint64 pixels = 0;

    void reset()
    {
        count = 0;
        painted = QRegion();
        paintedOn.clear();
        pixels = 0;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!counting || event->type() != m_type)
            return false;
        ++count;
        if (event->type() == QEvent::Paint) {
            const QRegion &region = static_cast<QPaintEvent *>(event)->region();
            painted += region;
            paintedOn[watched] += region;
            pixels += regionArea(region);
        }
        return false;
    }

private:
    QEvent::Type m_type;
};

// The pixels of rect of the list's area as the area paints them now, anew.
inline QImage paintedPixels(QWidget &form, const QRect &rect)
{
    return listOf(form)->client()->grab(rect).toImage().convertToFormat(QImage::Format_RGB32);
}

// A push button's look: held down (sunken), lit under the pointer, with the keyboard focus.
struct ButtonLook
{
    bool down = false;
    bool hovered = false;
    bool focused = false;
};

// What a QPushButton with the given look shows on screen where button lies: the painted button
// is hidden meanwhile and a QPushButton with its caption takes its place, as the list once had
// button widgets. The focus frame follows the window's keyboard focus change, as for any button.
// A focused look takes Qt's focus for a moment, which lets a held button go, and then gives the
// list back the control it had: read the looks before the input they are compared with, with the
// pointer away from the list.
inline QImage pushButtonLook(QWidget &form, Controls::PushButton *button, ButtonLook look)
{
    Controls::ScrollBox *list = listOf(form);
    const bool listHadFocus = list->hasFocus();
    Controls::Control *focused = list->focusedControl();
    const QRect rect = button->rectInList();
    button->hide();
    QImage pixels;
    {
        QPushButton widget(button->caption(), list->client());
        widget.setFocusPolicy(Qt::TabFocus);
        widget.setGeometry(rect);
        widget.show();
        widget.setDown(look.down);
        widget.setAttribute(Qt::WA_UnderMouse, look.hovered);
        if (look.focused)
            widget.setFocus();
        list->client()->update();
        pixels = shownPixels(form, rect);
    }
    button->show();
    if (listHadFocus)
        list->focusControl(focused);
    list->client()->update();
    settle();
    return pixels;
}

} // namespace CardlistTest
