// SPDX-License-Identifier: MIT
#pragma once

class QAccessibleInterface;

namespace Controls {

class Control;
class ScrollBox;

// Installs the accessible interfaces through which assistive technology (a screen reader, over
// AT-SPI on Linux) sees a Form as a window and a ScrollBox as a list of its cards: a card as a
// selectable list item, a Label on it as static text and a PushButton as a push button. A control's
// interface is made when assistive technology first asks for it and keeps its id while its list
// lives. Call it before the first window is created; later calls do nothing.
void installAccessibility();

// The accessible interface of a card, a label or a push button; nullptr for other controls.
QAccessibleInterface *accessibleInterfaceOf(Control *control);

// Tells assistive technology, once the event loop runs, how the accessible states of control (the
// selected state of a card, the expandable and expanded states of a push button) differ from what
// they are now. A control calls it just before it changes one of those states, and only while
// QAccessible::isActive(); further calls for the same control before the event loop runs are
// ignored, so that deselecting and reselecting an item within one handler tells nothing.
void accessibleStateChanging(Control *control);

// Tells assistive technology, once the event loop runs and after the states above, of the control
// that then has the focus of list, if list has Qt's: a handler that passes the focus through
// several controls is heard once, for the last, and not at all when that is where the focus was.
// gained: the list has just gained Qt's focus, after which its control is told again.
void accessibleFocusMoved(ScrollBox *list, bool gained = false);

// Frees the interfaces of the controls of list, which is being destroyed.
void releaseAccessibleInterfaces(const ScrollBox *list);

} // namespace Controls
