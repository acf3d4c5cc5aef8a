// SPDX-License-Identifier: MIT
#pragma once

#include "controls/control.h"

namespace Controls {

// A picture slot of a card, chosen by index into an image list that the controls do not have: it
// paints nothing and is there to be clicked.
class Image : public Control
{
public:
    static constexpr Kind staticKind = Kind::Image;

    // Made by Panel::add().
    explicit Image(int slot)
        : Control(Kind::Image, slot, true)
    {
        m_value = quint32(-1);
    }

    int imageIndex() const { return int(m_value); }
    void setImageIndex(int index) { m_value = quint32(index); }
};

} // namespace Controls
