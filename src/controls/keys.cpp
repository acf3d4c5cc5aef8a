// SPDX-License-Identifier: MIT
#include "controls/keys.h"

#include <QKeyEvent>

namespace Controls {

quint16 virtualKey(const QKeyEvent *event)
{
    // Qt reports the keypad's arrows as the arrow keys with KeypadModifier, so they map alike.
    switch (event->key()) {
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Down:
        return VK_DOWN;
    default:
        return 0;
    }
}

} // namespace Controls
