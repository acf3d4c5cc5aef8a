// SPDX-License-Identifier: MIT
#include "controls/panel.h"

#include <QPalette>

namespace Controls {

// As the ledger of the layer's speed counts a card (docs/performance.md): its ten first parts in it.
static_assert(sizeof(Panel) == 392, "a card is a record of 392 bytes");

Panel::Panel(ControlHost *host, int index)
    : CardRecord(this, host, index)
{
    // Parts reach their card as a Control through their block. The handlers' walks over every card
    // read its first 64 bytes: its geometry and colours and the list it lies in.
    Q_ASSERT(reinterpret_cast<Control *>(this) == static_cast<Control *>(this));
    Q_ASSERT(reinterpret_cast<const char *>(&m_parts.host + 1) - reinterpret_cast<const char *>(this) <= 64);
}

Panel::~Panel()
{
    // The parts and their blocks lie in the list's memory, which frees its blocks as a whole; the
    // texts are the list's TextStore's.
    TextStore &texts = host()->texts();
    texts.release(m_name);
    for (int n = 0; n < m_count; ++n) {
        if (Control *part = control(n); part->kind() != Kind::Image)
            texts.release(part->m_text);
    }
}

QColor Panel::color() const
{
    return m_value ? QColor(m_value) : host()->palette().color(QPalette::Window);
}

void Panel::setBevels(Bevel outer, Bevel inner)
{
    if (outer == outerBevel() && inner == innerBevel())
        return;
    setFlag(OuterBevel, outer == Bevel::Raised);
    setFlag(InnerBevel, inner == Bevel::Raised);
    update();
}

void Panel::changeSelected(bool selected)
{
    ControlHost *list = host();
    if (list->m_selected)
        list->stateChanging(list->m_selected);
    if (selected)
        list->stateChanging(this);
    list->m_selected = selected ? this : nullptr;
}

void Panel::setAccessibleName(QStringView name)
{
    TextStore &texts = host()->texts();
    const quint32 old = std::exchange(m_name, texts.hold(name));
    texts.release(old);
}

void *Panel::newSlot()
{
    if (m_count < PartBlock::size)
        return m_parts.slots[m_count];
    PartBlock *block = &m_parts;
    while (block->next)
        block = block->next;
    if (m_count > 0 && m_count % PartBlock::size == 0) {
        ControlHost *list = host();
        block = block->next
            = new (list->allocate(sizeof(PartBlock), alignof(PartBlock))) PartBlock(this, list);
    }
    return block->slots[m_count % PartBlock::size];
}

} // namespace Controls
