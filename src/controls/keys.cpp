// SPDX-License-Identifier: MIT
#include "controls/keys.h"

#include <QKeyEvent>

#include <algorithm>
#include <array>
#include <utility>

namespace Controls {

namespace {

constexpr std::array<std::pair<int, quint16>, 34> keyTable { {
    { Qt::Key_Backspace, 8 },
    { Qt::Key_Tab, 9 },
    { Qt::Key_Backtab, 9 },
    { Qt::Key_Return, 13 },
    { Qt::Key_Enter, 13 },
    { Qt::Key_Shift, 16 },
    { Qt::Key_Control, 17 },
    { Qt::Key_Alt, 18 },
    { Qt::Key_Pause, 19 },
    { Qt::Key_CapsLock, 20 },
    { Qt::Key_Escape, 27 },
    { Qt::Key_Space, 32 },
    { Qt::Key_PageUp, 33 },
    { Qt::Key_PageDown, 34 },
    { Qt::Key_End, 35 },
    { Qt::Key_Home, 36 },
    { Qt::Key_Left, 37 },
    { Qt::Key_Up, VK_UP },
    { Qt::Key_Right, 39 },
    { Qt::Key_Down, VK_DOWN },
    { Qt::Key_Print, 44 },
    { Qt::Key_Insert, 45 },
    { Qt::Key_Delete, 46 },
    { Qt::Key_Meta, 91 },
    { Qt::Key_Menu, 93 },
    { Qt::Key_Asterisk, 106 },
    { Qt::Key_Plus, 107 },
    { Qt::Key_Minus, 109 },
    { Qt::Key_Comma, 188 },
    { Qt::Key_Period, 190 },
    { Qt::Key_Slash, 191 },
    { Qt::Key_NumLock, 144 },
    { Qt::Key_ScrollLock, 145 },
    { Qt::Key_AltGr, 18 },
} };

} // namespace

quint16 virtualKey(int qtKey)
{
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return quint16(qtKey);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return quint16(112 + (qtKey - Qt::Key_F1));
    const auto it = std::find_if(
        keyTable.begin(), keyTable.end(), [qtKey](const auto &entry) { return entry.first == qtKey; });
    return it != keyTable.end() ? it->second : 0;
}

quint16 virtualKey(const QKeyEvent *event)
{
    // Qt reports the keypad's arrows as the arrow keys with KeypadModifier, so they map alike.
    return virtualKey(event->key());
}

} // namespace Controls
