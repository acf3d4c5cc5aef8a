// SPDX-License-Identifier: MIT
#include "controls/control.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace Controls {

namespace {

// The block that a part lies in: its slot says where in it.
const PartBlock *blockOf(const Control *part, int slot)
{
    const std::byte *first = reinterpret_cast<const std::byte *>(part) - std::size_t(slot) * sizeof(Control);
    return reinterpret_cast<const PartBlock *>(first - offsetof(PartBlock, slots));
}

} // namespace

quint8 ControlHost::eventIndex(const NotifyEvent &event)
{
    if (event == NotifyEvent())
        return 0;
    if (m_lastEvent && m_events[m_lastEvent - 1] == event)
        return m_lastEvent;
    const auto found = std::find(m_events.cbegin(), m_events.cend(), event);
    if (found != m_events.cend())
        return m_lastEvent = quint8(found - m_events.cbegin() + 1);
    // A list has as many click events as its program has handlers: a few.
    Q_ASSERT(m_events.size() < std::numeric_limits<quint8>::max());
    m_events.push_back(event);
    return m_lastEvent = quint8(m_events.size());
}

qint32 Control::tag() const
{
    return m_kind == Kind::Panel ? m_tag : blockOf(this, m_slot)->tags[m_slot];
}

void Control::setTag(qint32 tag)
{
    if (m_kind == Kind::Panel)
        m_tag = tag;
    else
        const_cast<PartBlock *>(blockOf(this, m_slot))->tags[m_slot] = tag;
}

Panel *Control::parent() const
{
    return m_kind == Kind::Panel ? nullptr : blockOf(this, m_slot)->card;
}

ControlHost *Control::host() const
{
    return m_kind == Kind::Panel ? static_cast<const CardRecord *>(this)->m_parts.host
                                 : blockOf(this, m_slot)->host;
}

QRect Control::rectInList() const
{
    if (m_kind == Kind::Panel)
        return m_geometry;
    return m_geometry.translated(reinterpret_cast<const Control *>(parent())->m_geometry.topLeft());
}

void Control::update() const
{
    if (m_kind == Kind::Panel) {
        host()->areaChanged(m_geometry, m_geometry);
        return;
    }
    const PartBlock *block = blockOf(this, m_slot);
    const Control *card = reinterpret_cast<const Control *>(block->card);
    // A card that was just placed or shown repaints whole when it is next painted, or lies out of
    // view: as the program builds a card, its parts' changes ask nothing more.
    if (isVisible() && card->isVisible() && block->host->m_placedCard != card)
        block->host->areaChanged(m_geometry.translated(card->m_geometry.topLeft()), card->m_geometry);
}

bool Control::changeText(QStringView text)
{
    TextStore &texts = host()->texts();
    if (const QStringView now = texts.view(m_text); now.size() == text.size() && now == text)
        return false;
    const quint32 old = std::exchange(m_text, texts.hold(text));
    texts.release(old);
    return true;
}

void Control::changeGeometry(const QRect &geometry)
{
    const QRect old = std::exchange(m_geometry, geometry);
    if (m_kind == Kind::Panel) {
        host()->cardChanged(reinterpret_cast<const Panel *>(this), old, isVisible());
        return;
    }
    const PartBlock *block = blockOf(this, m_slot);
    const Control *card = reinterpret_cast<const Control *>(block->card);
    if (isVisible() && card->isVisible() && block->host->m_placedCard != card) {
        block->host->areaChanged(old.translated(card->m_geometry.topLeft()), card->m_geometry);
        update();
    }
}

void Control::changeVisibility(bool visible)
{
    setFlag(Visible, visible);
    if (m_kind == Kind::Panel) {
        host()->cardChanged(reinterpret_cast<const Panel *>(this), m_geometry, !visible);
        return;
    }
    const Control *card = reinterpret_cast<const Control *>(parent());
    if (card->isVisible())
        host()->areaChanged(rectInList(), card->m_geometry);
}

} // namespace Controls
