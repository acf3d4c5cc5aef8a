// SPDX-License-Identifier: MIT
#pragma once

class QAccessibleInterface;

namespace Controls {

class Control;
class ListAccessibility;
class ScrollBox;

// Installs the accessible interfaces through which assistive technology (a screen reader, over
// AT-SPI on Linux) sees a Form as a window and a ScrollBox as a list of its cards: a card as a
// selectable, expandable list item that takes the accessible focus while its button has the
// keyboard focus, a Label on it as static text and a PushButton as a push button. A control's
// interface is made when assistive technology first asks for it and keeps its id while its list
// lives. Call it before the first window is created; later calls do nothing.
void installAccessibility();

// The accessible interface of a card, a label or a push button; nullptr for other controls.
QAccessibleInterface *accessibleInterfaceOf(Control *control);

// Tells assistive technology, once the event loop runs, how the accessible states of the card of
// control (its selected state, and the expanded state of its expand button) differ from what they
// are now. A card or a button calls it just before it changes one of those states, and only while
// QAccessible::isActive(); further calls for the same card before the event loop runs are ignored,
// so that deselecting and reselecting an item within one handler tells nothing.
void accessibleStateChanging(Control *control);

// Tells assistive technology, once the event loop runs and after the states above, of the card
// that then has the focus of list, if list has Qt's: a handler that passes the focus through
// several controls is heard once, for the last, and not at all when that is where the focus was.
// gained: the list has just gained Qt's focus, after which its card is told again.
void accessibleFocusMoved(ScrollBox *list, bool gained = false);

// Frees the interfaces of the controls of list, which is being destroyed, and drops what it had
// still to tell.
void releaseAccessibleInterfaces(ScrollBox *list);

// Frees what a list keeps for assistive technology (see ScrollBox::accessibility()).
struct ListAccessibilityDeleter
{
    void operator()(ListAccessibility *accessibility) const;
};

} // namespace Controls
