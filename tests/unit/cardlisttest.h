// SPDX-License-Identifier: MIT
#pragma once

#include "cardlistparts.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QImage>
#include <QPushButton>
#include <QScrollBar>
#include <QStringList>
#include <QTest>

// What the window's behaviour tests share beyond cardlistparts.h: the scroll bar, the selection
// as the looks show it, reading back what the window shows, and what a QPushButton shows in a
// painted button's place.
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

// Where the pixels that the window shows in its list's view (its backing store, at one device
// pixel per pixel) differ from the cards' looks: for every shown card lying in the view, its
// two-pixel frame halfway along each side and its fill just inside, maroon and red for card
// selected, black and white for the others. Empty when they agree.
inline QStringList shownCardLookFaults(QWidget &form, int selected)
{
    const QPaintDevice *store = form.backingStore() ? form.backingStore()->paintDevice() : nullptr;
    if (!store || store->devType() != QInternal::Image)
        return { QStringLiteral("the window has no backing store image to read") };
    const QImage &shown = *static_cast<const QImage *>(store);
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

// Every repaint asked for, done.
inline void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// The pixels of rect of the list's area as the window shows them: its backing store, at one device
// pixel per pixel, once every repaint asked for is done. Null when there is no image to read.
inline QImage shownPixels(QWidget &form, const QRect &rect)
{
    settle();
    const QPaintDevice *store = form.backingStore() ? form.backingStore()->paintDevice() : nullptr;
    if (!store || store->devType() != QInternal::Image)
        return {};
    const QImage &shown = *static_cast<const QImage *>(store);
    const QPoint origin = listOf(form)->client()->mapTo(&form, rect.topLeft());
    return shown.copy(QRect(origin, rect.size())).convertToFormat(QImage::Format_RGB32);
}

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
