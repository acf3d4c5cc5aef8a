// SPDX-License-Identifier: MIT
#pragma once

#include "controls/widget.h"

namespace Controls {

// A slot for one picture of an image list, chosen by index. The program attaches no image list,
// so the slot paints nothing; it is still there to be clicked.
class Image : public Widget
{
    Q_OBJECT
public:
    explicit Image(QWidget *parent = nullptr);

    int imageIndex() const { return m_imageIndex; }
    void setImageIndex(int index) { m_imageIndex = index; }

private:
    int m_imageIndex = -1;
};

} // namespace Controls
