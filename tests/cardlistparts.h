// SPDX-License-Identifier: MIT
#pragma once

#include "controls/buttonwidget.h"
#include "controls/control.h"
#include "controls/panel.h"
#include "controls/panelwidget.h"
#include "controls/pushbutton.h"
#include "controls/scrollbox.h"
#include "unit1/unit1.h"

#include <QAccessible>
#include <QApplication>
#include <QColor>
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

// Card number index of the list, or nullptr when that control is not a card.
inline Controls::Panel *cardOf(const QWidget &form, int index)
{
    return qobject_cast<Controls::Panel *>(listOf(form)->control(index));
}

// The one part of a card with the given tag. nullptr when card is no card, when it has no part
// with that tag, and also when it has several: every tag names a single part of a card, so a
// repeated one is a fault that the caller's check should show.
inline Controls::Control *partOf(const Controls::Control *card, int tag)
{
    const auto *panel = qobject_cast<const Controls::Panel *>(card);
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
    return qobject_cast<Controls::PushButton *>(partOf(card, expandButtonTag));
}

// The widget of a card or of a button, made for it if it has none, as input and pixels need one;
// nullptr for other controls. A card of a list may lose it when the list next moves or changes.
inline QWidget *widgetOf(Controls::Control *control)
{
    if (auto *panel = qobject_cast<Controls::Panel *>(control))
        return panel->widget();
    if (auto *button = qobject_cast<Controls::PushButton *>(control))
        return button->widget();
    return nullptr;
}

// The card or button whose widget is widget, or nullptr: what holds the focus, or lies under the
// mouse, as a control.
inline Controls::Control *controlOf(const QWidget *widget)
{
    if (const auto *panel = qobject_cast<const Controls::PanelWidget *>(widget))
        return panel->panel();
    if (const auto *button = qobject_cast<const Controls::ButtonWidget *>(widget))
        return button->button();
    return nullptr;
}

// The control that holds the keyboard focus, or nullptr when the focus is on no card or button.
inline Controls::Control *focusedControl()
{
    return controlOf(QApplication::focusWidget());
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
