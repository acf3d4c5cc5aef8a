// SPDX-License-Identifier: MIT
#pragma once

#include "controls/control.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <optional>

namespace Controls {

// A transparent single-line caption at the top left of its rectangle on a card. It never sizes
// itself: text that does not fit is clipped at the label's edges.
class Label : public Control
{
public:
    static constexpr Kind staticKind = Kind::Label;

    // Made by Panel::add().
    explicit Label(Panel *parent)
        : Control(Kind::Label, parent)
    { }

    QString text() const { return m_text; }
    void setText(const QString &text)
    {
        if (text != m_text) {
            m_text = text;
            update();
        }
    }

    QColor fontColor() const { return QColor(m_fontColor); }
    // Opaque, whatever the alpha of rgb.
    void setFontColor(QRgb rgb)
    {
        if ((rgb | 0xFF000000u) != m_fontColor) {
            m_fontColor = rgb | 0xFF000000u;
            update();
        }
    }

    // The label's font: what it sets of its own, the rest the list's.
    QFont font() const;
    // Each changes only that one property of the label's font.
    void setBold(bool bold)
    {
        if (m_bold != bold) {
            m_bold = bold;
            update();
        }
    }
    void setPointSize(int pointSize)
    {
        if (pointSize > 0 && pointSize != m_pointSize) {
            m_pointSize = pointSize;
            update();
        }
    }

private:
    QString m_text;
    QRgb m_fontColor = 0xFF000000;
    int m_pointSize = -1;
    std::optional<bool> m_bold;
};

} // namespace Controls
