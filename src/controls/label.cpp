// SPDX-License-Identifier: MIT
#include "controls/label.h"

#include "controls/scrollbox.h"

namespace Controls {

QFont Label::font() const
{
    QFont f = list()->client()->font();
    if (m_bold)
        f.setBold(*m_bold);
    if (m_pointSize > 0)
        f.setPointSize(m_pointSize);
    return f;
}

} // namespace Controls
