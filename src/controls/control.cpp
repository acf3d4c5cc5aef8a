// SPDX-License-Identifier: MIT
#include "controls/control.h"

#include <algorithm>
#include <utility>

namespace Controls {

// As the ledger of the layer's speed counts them (docs/performance.md).
static_assert(sizeof(Control) == 28, "a control is a record of 28 bytes");

quint8 ControlHost::findEvent(const NotifyEvent &event)
{
    if (event == NotifyEvent())
        return 0;
    const auto found = std::find(m_events.cbegin(), m_events.cend(), event);
    if (found != m_events.cend())
        return m_lastEvent = quint8(found - m_events.cbegin() + 1);
    // A list has as many click events as its program has handlers, mostly a few.
    if (m_events.size() >= ownEvent - 1)
        return ownEvent;
    m_events.push_back(event);
    return m_lastEvent = quint8(m_events.size());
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
    const PartBlock *parts = block();
    const Control *card = reinterpret_cast<const Control *>(parts->card);
    // A card that was just placed or shown repaints whole when it is next painted, or lies out of
    // view: as the program builds a card, its parts' changes ask nothing more.
    if (isVisible() && card->isVisible() && parts->host->m_placedCard != card)
        parts->host->areaChanged(m_geometry.translated(card->m_geometry.topLeft()), card->m_geometry);
}

void Control::replaceText(QStringView text)
{
    TextStore &texts = host()->texts();
    const quint32 old = std::exchange(m_text, texts.hold(text));
    texts.release(old);
}

void Control::changeGeometry(const QRect &geometry)
{
    const QRect old = std::exchange(m_geometry, geometry);
    if (m_kind == Kind::Panel) {
        host()->cardChanged(reinterpret_cast<const Panel *>(this), old, isVisible());
        return;
    }
    const PartBlock *parts = block();
    const Control *card = reinterpret_cast<const Control *>(parts->card);
    if (isVisible() && card->isVisible() && parts->host->m_placedCard != card) {
        parts->host->areaChanged(old.translated(card->m_geometry.topLeft()), card->m_geometry);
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
