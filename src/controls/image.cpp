// SPDX-License-Identifier: MIT
#include "controls/image.h"

namespace Controls {

Image::Image(QWidget *parent)
    : Widget(parent)
{ }

} // namespace Controls
