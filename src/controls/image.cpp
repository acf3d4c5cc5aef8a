// SPDX-License-Identifier: MIT
#include "controls/image.h"

namespace Controls {

Image::Image(Panel *parent)
    : GraphicControl(parent)
{ }

void Image::paint(QPainter &) const { }

} // namespace Controls
