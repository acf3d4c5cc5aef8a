// SPDX-License-Identifier: MIT
#pragma once

#include "controls/control.h"

namespace Controls {

// A slot for one picture of an image list, chosen by index. The program attaches no image list,
// so the slot paints nothing; it is still there to be clicked.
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
