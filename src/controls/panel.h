// SPDX-License-Identifier: MIT
#pragma once

#include "controls/control.h"

#include <QColor>
#include <QString>

#include <algorithm>
#include <new>

namespace Controls {

// A card of a list: its own colour inside a frame of an outer and an inner bevel, each a flat
// one-pixel line in the bevel colour, and its parts on that. A click is the left button pressed and
// released over the card where none of its parts that take clicks lies.
class Panel : public CardRecord
{
public:
    static constexpr Kind staticKind = Kind::Panel;
    enum class Bevel : quint8 { None, Raised };

    // Made by the list as its card number index.
    Panel(ControlHost *host, int index);
    ~Panel();

    // Without a colour of its own the card is the palette's window colour.
    QColor color() const;
    void setColor(QRgb rgb)
    {
        // m_value: the colour, always opaque; 0 while the card has none of its own.
        if (m_value != solid(rgb)) {
            m_value = solid(rgb);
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

    Bevel outerBevel() const { return flag(OuterBevel) ? Bevel::Raised : Bevel::None; }
    Bevel innerBevel() const { return flag(InnerBevel) ? Bevel::Raised : Bevel::None; }
    void setBevels(Bevel outer, Bevel inner);

    // The parts in the order of their creation.
    int controlCount() const { return m_count; }
    Control *control(int index) const
    {
        if (inFirstBlock(index))
            return part(&m_parts, index);
        const PartBlock *block = blockOf(index);
        return block ? part(block, index % PartBlock::size) : nullptr;
    }
    qint32 controlTag(int index) const
    {
        // The tags of a block's empty slots are 0, as is the tag of a part that is not there.
        if (unsigned(index) < unsigned(PartBlock::size))
            return m_parts.tags[index];
        const PartBlock *block = blockOf(index);
        return block ? block->tags[index % PartBlock::size] : 0;
    }

    // Makes a part of kind T (Label, PushButton, Edit, Image) as the card's last part, which the
    // card destroys with itself.
    template <typename T> T *add()
    {
        static_assert(sizeof(T) == sizeof(Control), "a part is a control record and nothing more");
        const int slot = m_count % PartBlock::size;
        T *made = new (newSlot()) T(slot);
        ++m_count;
        return made;
    }

    // Whether the card is its list's selected card: a list selects one card at most, and
    // assistive technology hears of a change.
    bool isSelected() const { return host()->selected() == this; }
    void setSelected(bool selected)
    {
        if (selected != isSelected())
            changeSelected(selected);
    }

    // The list the card is in, as Control::host() finds it.
    ControlHost *host() const { return m_parts.host; }

    // The name assistive technology reads for the card.
    QString accessibleName() const { return host()->texts().view(m_name).toString(); }
    void setAccessibleName(QStringView name);

    // The card's place among the list's cards.
    int index() const { return m_index; }

    // Gives the card the list's keyboard focus.
    void setFocus() { host()->focusRequested(this); }

private:
    enum : quint8 { OuterBevel = Kind1, InnerBevel = Kind2 };

    void changeSelected(bool selected);

    // As QColor reads a QRgb: opaque, whatever its alpha.
    static constexpr QRgb solid(QRgb rgb) { return rgb | 0xFF000000u; }
    static Control *part(const PartBlock *block, int slot)
    {
        return reinterpret_cast<Control *>(const_cast<std::byte *>(block->slots[slot]));
    }
    bool inFirstBlock(int index) const
    {
        return unsigned(index) < unsigned(std::min(m_count, PartBlock::size));
    }
    // The block that holds part number index; nullptr when there is none.
    const PartBlock *blockOf(int index) const
    {
        if (index < 0 || index >= m_count)
            return nullptr;
        const PartBlock *block = &m_parts;
        for (int n = index / PartBlock::size; n > 0; --n)
            block = block->next;
        return block;
    }
    // The memory of the next part, in a new block when the last one is full.
    void *newSlot();
};

} // namespace Controls
