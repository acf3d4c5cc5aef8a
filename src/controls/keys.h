// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

class QKeyEvent;

namespace Controls {

// Virtual key codes, the 16-bit key numbers of key events; these are the ones the program names.
enum VirtualKey : quint16 {
    VK_UP = 38,
    VK_DOWN = 40,
};

// The virtual key code of a Qt key: letters and digits by their upper-case character, the keypad's
// keys like the keys they stand for, 0 for keys without one.
quint16 virtualKey(int qtKey);
quint16 virtualKey(const QKeyEvent *event);

} // namespace Controls
