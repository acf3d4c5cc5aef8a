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
    explicit Edit(int slot)
        : Control(Kind::Edit, slot, false, QRect(0, 0, 80, 23))
    { }

    QString text() const { return Control::text(); }
    QStringView textView() const { return Control::textView(); }
    void setText(QStringView text) { changeText(text); }
};

} // namespace Controls
