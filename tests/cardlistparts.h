// SPDX-License-Identifier: MIT
#pragma once

#include "controls/control.h"
#include "controls/panel.h"
#include "controls/pushbutton.h"
#include "controls/scrollbox.h"
#include "unit1/unit1.h"

#include <QAccessible>
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTest>

#include <memory>

// What the QtTest programs share about the window: its list, the cards in it, the parts of a card
// and the two looks of a card. Parts are looked up by their tags, as the program does, but without
// the window's own lookup, which has a test of its own.
namespace CardlistParts {

inline const QColor white(0xFF, 0xFF, 0xFF);
inline const QColor black(0x00, 0x00, 0x00);
inline const QColor red(0xFF, 0x00, 0x00);
inline const QColor maroon(0x80, 0x00, 0x00);

inline const QString closedCaption = QStringLiteral("\u25BC"); // ▼
inline const QString openCaption = QStringLiteral("\u25B2"); // ▲

constexpr int expandButtonTag = 5;

// The list, found by its name: the layout's members are not part of the window's interface.
inline Controls::ScrollBox *listOf(const QWidget &form)
{
    return form.findChild<Controls::ScrollBox *>(QStringLiteral("sbMain"), Qt::FindDirectChildrenOnly);
}

// Card number index of the list, or nullptr when there is none.
inline Controls::Panel *cardOf(const QWidget &form, int index)
{
    return listOf(form)->control(index);
}

// The one part of a card with the given tag. nullptr when card is no card, when it has no part
// with that tag, and also when it has several: every tag names a single part of a card, so a
// repeated one is a fault that the caller's check should show.
inline Controls::Control *partOf(const Controls::Control *card, int tag)
{
    const auto *panel = Controls::control_cast<Controls::Panel>(card);
    Controls::Control *found = nullptr;
    for (int n = 0; panel && n < panel->controlCount(); ++n) {
        if (panel->controlTag(n) != tag)
            continue;
        if (found)
            return nullptr;
        found = panel->control(n);
    }
    return found;
}

// Where a part lies in its card, whatever kind of control it is; an invalid rectangle for none.
inline QRect geometryOf(const Controls::Control *part)
{
    return part ? part->geometry() : QRect();
}

inline Controls::PushButton *buttonOf(const Controls::Control *card)
{
    return Controls::control_cast<Controls::PushButton>(partOf(card, expandButtonTag));
}

// The widget that paints a control and takes its input: its list's area, in whose coordinates
// areaPointOf() gives a point of the control.
inline QWidget *areaOf(const Controls::Control *control)
{
    return control->list()->client();
}

// Point pos of control (its centre by default) in the coordinates of its list's area.
inline QPoint areaPointOf(const Controls::Control *control, QPoint pos = QPoint(-1, -1))
{
    const QRect r = control->rectInList();
    return r.topLeft() + (pos == QPoint(-1, -1) ? QPoint(r.width() / 2, r.height() / 2) : pos);
}

// A left click at pos of control (its centre by default), as the mouse gives it to the list,
// wherever the list's view stands.
inline void clickControl(const Controls::Control *control, QPoint pos = QPoint(-1, -1))
{
    QTest::mouseClick(areaOf(control), Qt::LeftButton, {}, areaPointOf(control, pos));
}

// The pixels of a card as its list paints them, whether or not the view shows it.
inline QImage imageOf(const Controls::Panel *card)
{
    return areaOf(card)->grab(card->geometry()).toImage();
}

// The control that holds the keyboard focus: the focused control of the list that has Qt's
// focus, or nullptr when the focus is on no card or part (the list itself, or another widget).
inline Controls::Control *focusedControl()
{
    auto *list = qobject_cast<Controls::ScrollBox *>(QApplication::focusWidget());
    return list ? list->focusedControl() : nullptr;
}

inline bool hasSelectedLook(const Controls::Panel *card)
{
    return card->color() == red && card->bevelColor() == maroon;
}

inline bool hasUnselectedLook(const Controls::Panel *card)
{
    return card->color() == white && card->bevelColor() == black;
}

// The accessible interface of an object, as assistive technology would be handed it.
inline QAccessibleInterface *accessibleOf(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// The states of an accessible interface that the controls set, as words, for comparing and
// for messages.
inline QString stateText(const QAccessible::State &state)
{
    QStringList names;
    if (state.selectable)
        names << QStringLiteral("selectable");
    if (state.selected)
        names << QStringLiteral("selected");
    if (state.focusable)
        names << QStringLiteral("focusable");
    if (state.focused)
        names << QStringLiteral("focused");
    if (state.expandable)
        names << QStringLiteral("expandable");
    if (state.expanded)
        names << QStringLiteral("expanded");
    if (state.offscreen)
        names << QStringLiteral("offscreen");
    if (state.invisible)
        names << QStringLiteral("invisible");
    return names.join(u' ');
}

// Shows the window as the program does and waits until it is on screen and active, which fills
// the list.
[[nodiscard]] inline bool showAndWait(QWidget &form)
{
    form.show();
    return QTest::qWaitForWindowExposed(&form) && QTest::qWaitForWindowActive(&form);
}

// The fixture of the window's tests: a new window, shown and ready as above; nullptr when it does
// not get there.
inline std::unique_ptr<TForm1> shownWindow()
{
    auto form = std::make_unique<TForm1>();
    return showAndWait(*form) ? std::move(form) : nullptr;
}

} // namespace CardlistParts
