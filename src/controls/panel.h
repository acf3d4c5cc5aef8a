// SPDX-License-Identifier: MIT
#pragma once

#include "controls/control.h"

#include <QColor>
#include <QString>
#include <QVarLengthArray>

#include <new>
#include <optional>

namespace Controls {

// A card of a ScrollBox: its own colour inside a frame of an outer and an inner bevel, each a flat
// one-pixel line in the bevel colour, and its parts on that. A click is the left button pressed and
// released over the card where none of its parts that take clicks lies.
class Panel : public Control
{
public:
    static constexpr Kind staticKind = Kind::Panel;
    enum class Bevel : quint8 { None, Raised };

    // Made by ScrollBox::addPanel() as the list's card number index.
    Panel(ScrollBox *list, int index);
    ~Panel();

    // Without a colour of its own the card is the palette's window colour.
    QColor color() const;
    void setColor(QRgb rgb)
    {
        if (m_color != solid(rgb)) {
            m_color = solid(rgb);
            update();
        }
    }
    QColor bevelColor() const { return QColor(m_bevelColor); }
    void setBevelColor(QRgb rgb)
    {
        if (m_bevelColor != solid(rgb)) {
            m_bevelColor = solid(rgb);
            update();
        }
    }

    Bevel outerBevel() const { return m_outerBevel; }
    Bevel innerBevel() const { return m_innerBevel; }
    void setBevels(Bevel outer, Bevel inner);

    // The parts in the order of their creation.
    int controlCount() const { return int(m_parts.size()); }
    Control *control(int index) const
    {
        return index >= 0 && index < m_parts.size() ? m_parts[index] : nullptr;
    }
    qint32 controlTag(int index) const
    {
        return index >= 0 && index < m_parts.size() ? m_parts[index]->tag() : 0;
    }

    // Makes a part of kind T (Label, PushButton, Edit, Image) as the card's last part, which the
    // card destroys with itself; its memory is the list's.
    template <typename T> T *add()
    {
        T *part = new (allocate(sizeof(T), alignof(T))) T(this);
        m_parts.append(part);
        return part;
    }

    // Whether the card is the selected item of its list; assistive technology hears of a change.
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected)
    {
        if (selected != m_selected)
            changeSelected(selected);
    }

    // The name assistive technology reads for the card.
    QString accessibleName() const { return m_accessibleName; }
    void setAccessibleName(const QString &name) { m_accessibleName = name; }

    ScrollBox *list() const { return m_list; }
    // The card's place among the list's cards.
    int index() const { return m_index; }

    // Gives the card the list's keyboard focus.
    void setFocus();

private:
    // As QColor reads a QRgb: opaque, whatever its alpha.
    static constexpr QRgb solid(QRgb rgb) { return rgb | 0xFF000000u; }
    void changeSelected(bool selected);
    void *allocate(std::size_t size, std::size_t alignment);

    ScrollBox *m_list;
    QString m_accessibleName;
    // Room for ten parts before the array needs memory of its own.
    QVarLengthArray<Control *, 10> m_parts;
    std::optional<QRgb> m_color;
    QRgb m_bevelColor = 0xFF000000u;
    int m_index;
    Bevel m_outerBevel = Bevel::Raised;
    Bevel m_innerBevel = Bevel::None;
    bool m_selected = false;
};

} // namespace Controls
