// SPDX-License-Identifier: MIT
#pragma once

#include "cardlistparts.h"

#include <QImage>
#include <QScrollBar>
#include <QTest>

// What the window's behaviour tests share beyond cardlistparts.h: the scroll bar, the selection
// as the looks show it, and reading back what the window shows.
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

// The colour of one pixel of a grabbed image.
inline QColor pixelOf(const QImage &image, int x, int y)
{
    return QColor(image.pixel(x, y));
}

} // namespace CardlistTest
