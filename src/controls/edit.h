// SPDX-License-Identifier: MIT
#pragma once

#include "controls/control.h"

#include <QString>

namespace Controls {

// A text field of a card that holds data: made hidden, and never painted, clicked or seen by
// assistive technology, even when shown.
class Edit : public Control
{
public:
    static constexpr Kind staticKind = Kind::Edit;

    // Made by Panel::add().
    explicit Edit(Panel *parent)
        : Control(Kind::Edit, parent, QRect(0, 0, 80, 23), false)
    { }

    QString text() const { return m_text; }
    void setText(const QString &text) { m_text = text; }

private:
    QString m_text;
};

} // namespace Controls
