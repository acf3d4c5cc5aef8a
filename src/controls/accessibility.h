// SPDX-License-Identifier: MIT
#pragma once

class QObject;

namespace Controls {

// Installs the accessible interfaces of the controls, through which assistive technology (a screen
// reader, over AT-SPI on Linux) sees a Form as a window, a ScrollBox as a list of its controls, a
// Panel in it as a selectable list item, a Label as static text and a PushButton as a push button.
// Call it before the first window is created; later calls do nothing.
void installAccessibility();

// Tells assistive technology, once the event loop runs, how the accessible states of control (the
// selected state of a Panel, the expandable and expanded states of a PushButton) differ from what
// they are now. A control calls it just before it changes one of those states, and only while
// QAccessible::isActive(); further calls for the same control before the event loop runs are
// ignored, so that deselecting and reselecting an item within one handler tells nothing.
void accessibleStateChanging(QObject *control);

} // namespace Controls
