// SPDX-License-Identifier: MIT
#pragma once

#include "controls/panel.h"
#include "controls/pushbutton.h"
#include "controls/scrollbox.h"
#include "unit1/unit1.h"

#include <QColor>
#include <QImage>
#include <QScrollBar>
#include <QTest>

// What the window's tests share: finding the parts of the list and of a card, and the two looks of
// a card. The helpers look the parts up by their tags, as the program does, but without the
// window's own lookup, which has its own test.
namespace CardlistTest {

inline const QColor white(0xFF, 0xFF, 0xFF);
inline const QColor black(0x00, 0x00, 0x00);
inline const QColor red(0xFF, 0x00, 0x00);
inline const QColor maroon(0x80, 0x00, 0x00);

inline const QString closedCaption = QStringLiteral("\u25BC"); // ▼
inline const QString openCaption = QStringLiteral("\u25B2"); // ▲

constexpr int cardCount = 31;
constexpr int viewHeight = 456;

// The list, found by its name: the layout's members are not part of the window's interface.
inline Controls::ScrollBox *listOf(const QWidget &form)
{
    return form.findChild<Controls::ScrollBox *>(QStringLiteral("sbMain"), Qt::FindDirectChildrenOnly);
}

inline QScrollBar *scrollBarOf(const QWidget &form)
{
    return listOf(form)->verticalScrollBar();
}

inline int scrollValue(const QWidget &form)
{
    return scrollBarOf(form)->value();
}

inline Controls::Panel *cardOf(const QWidget &form, int index)
{
    return qobject_cast<Controls::Panel *>(listOf(form)->control(index));
}

// The first part of a card with the given tag, or nullptr.
inline QWidget *partOf(const QWidget *card, int tag)
{
    const auto *panel = qobject_cast<const Controls::Panel *>(card);
    for (int n = 0; panel && n < panel->controlCount(); ++n) {
        if (Controls::tagOf(panel->control(n)) == tag)
            return panel->control(n);
    }
    return nullptr;
}

inline Controls::PushButton *buttonOf(const QWidget *card)
{
    return qobject_cast<Controls::PushButton *>(partOf(card, 5));
}

inline bool hasSelectedLook(const Controls::Panel *card)
{
    return card->color() == red && card->bevelColor() == maroon;
}

inline bool hasUnselectedLook(const Controls::Panel *card)
{
    return card->color() == white && card->bevelColor() == black;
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

// Shows the window as the program does and waits until it is on screen and active, which fills
// the list.
[[nodiscard]] inline bool showAndWait(QWidget &form)
{
    form.show();
    return QTest::qWaitForWindowExposed(&form) && QTest::qWaitForWindowActive(&form);
}

} // namespace CardlistTest
