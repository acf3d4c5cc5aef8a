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
    explicit Image(Panel *parent)
        : Control(Kind::Image, parent)
    { }

    int imageIndex() const { return m_imageIndex; }
    void setImageIndex(int index) { m_imageIndex = index; }

private:
    int m_imageIndex = -1;
};

} // namespace Controls
