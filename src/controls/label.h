// SPDX-License-Identifier: MIT
#pragma once

#include "controls/control.h"

#include <QColor>
#include <QFont>
#include <QString>

namespace Controls {

// A transparent single-line caption at the top left of its rectangle on a card. It never sizes
// itself: text that does not fit is clipped at the label's edges.
class Label : public Control
{
public:
    static constexpr Kind staticKind = Kind::Label;

    // Made by Panel::add().
    explicit Label(int slot)
        : Control(Kind::Label, slot, true)
    { }

    QString text() const { return Control::text(); }
    QStringView textView() const { return Control::textView(); }
    void setText(QStringView text)
    {
        if (changeText(text))
            update();
    }

    QColor fontColor() const { return QColor(m_value | 0xFF000000u); }
    // Opaque, whatever the alpha of rgb.
    void setFontColor(QRgb rgb)
    {
        if ((rgb & 0xFFFFFFu) != (m_value & 0xFFFFFFu)) {
            m_value = (m_value & 0xFF000000u) | (rgb & 0xFFFFFFu);
            update();
        }
    }

    // The label's font: what it sets of its own, the rest the list's.
    QFont font() const;
    // Each changes only that one property of the label's font.
    void setBold(bool bold)
    {
        if (!flag(BoldSet) || flag(Bold) != bold) {
            setFlag(BoldSet, true);
            setFlag(Bold, bold);
            update();
        }
    }
    // A size from 1 to 255 points; others leave the size as it is.
    void setPointSize(int pointSize)
    {
        if (pointSize > 0 && pointSize <= 255 && pointSize != int(m_value >> 24)) {
            m_value = (m_value & 0xFFFFFFu) | quint32(pointSize) << 24;
            update();
        }
    }

private:
    // m_value: the font colour's red, green and blue, and above them the point size (0 for the
    // list's); the alpha is always opaque.
    enum : quint8 { BoldSet = Kind1, Bold = Kind2 };
};

} // namespace Controls
