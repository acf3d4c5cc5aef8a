// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

class QKeyEvent;

namespace Controls {

// Virtual key codes, the 16-bit key numbers of the form's key events. Only the keys the program
// names have theirs here.
enum VirtualKey : quint16 {
    VK_UP = 38,
    VK_DOWN = 40,
};

// The virtual key code of a key event, 0 for a key without one above.
quint16 virtualKey(const QKeyEvent *event);

} // namespace Controls
