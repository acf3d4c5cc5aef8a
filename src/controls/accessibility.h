// SPDX-License-Identifier: MIT
#pragma once

class QAccessibleInterface;

namespace Controls {

class Control;

// Installs the accessible interfaces through which assistive technology (a screen reader, over
// AT-SPI on Linux) sees a Form as a window and a ScrollBox as a list of its cards: a card as a
// selectable, expandable list item that takes the accessible focus while its button has the
// keyboard focus, a Label on it as static text and a PushButton as a push button. A control's
// interface is made when assistive technology first asks for it and keeps its id while its list
// lives. Call it before the first window is created; later calls do nothing.
void installAccessibility();

// The accessible interface of a card, a label or a push button; nullptr for other controls.
QAccessibleInterface *accessibleInterfaceOf(Control *control);

} // namespace Controls
