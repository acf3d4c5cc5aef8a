// SPDX-License-Identifier: MIT
#pragma once

#include "controls/graphiccontrol.h"

namespace Controls {

// A slot for one picture of an image list, chosen by index. The program attaches no image list,
// so the slot paints nothing; it is still there to be clicked.
class Image : public GraphicControl
{
    Q_OBJECT
public:
    explicit Image(Panel *parent);

    int imageIndex() const { return m_imageIndex; }
    void setImageIndex(int index) { m_imageIndex = index; }

    void paint(QPainter &painter) const override;

private:
    int m_imageIndex = -1;
};

} // namespace Controls
