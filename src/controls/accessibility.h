// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

namespace Controls {

// Installs the accessible interfaces of the controls, through which assistive technology (a screen
// reader, over AT-SPI on Linux) sees a Form as a window, a ScrollBox as a list of its controls, a
// Panel in it as a selectable list item, a Label as static text and a PushButton as a push button.
// Call it before the first window is created; later calls do nothing.
void installAccessibility();

// Records whether item, a control of a ScrollBox, is the selected item of its list. Assistive
// technology hears of a change once the event loop runs, so that deselecting and reselecting the
// same item within one handler tells it nothing. The first call for an item, made while the window
// builds it, only records.
void setAccessibleSelected(QWidget *item, bool selected);

// Makes button the button that opens and closes its parent, a list item, and records whether that
// item is open. Such a button reports the expandable and expanded states and is named for what
// pressing it does ("Expand", "Collapse"), whatever its caption shows; its description names the
// item. Changes are told as with setAccessibleSelected().
void setAccessibleExpanded(QWidget *button, bool expanded);

} // namespace Controls
