// SPDX-License-Identifier: MIT
#include "controls/panel.h"

#include <QPalette>

namespace Controls {

Panel::Panel(ControlHost *host, int index)
    : CardRecord(this, host, index)
{
    // Parts reach their card as a Control through their block; the handlers' walks read one cache
    // line of each card.
    Q_ASSERT(reinterpret_cast<Control *>(this) == static_cast<Control *>(this));
    static_assert(offsetof(PartBlock, card) + sizeof(Control) + 5 * sizeof(quint32) <= 64);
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
