// SPDX-License-Identifier: MIT
#include "controls/label.h"

namespace Controls {

QFont Label::font() const
{
    QFont f = host()->font();
    // After setBold(false), this overrides even a bold list font.
    if (flag(BoldSet))
        f.setBold(flag(Bold));
    // An m_value of 0x0C112233 gives 12 points.
    if (const int pointSize = int(m_value >> 24); pointSize > 0)
        f.setPointSize(pointSize);
    return f;
}

} // namespace Controls
