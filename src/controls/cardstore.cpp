// SPDX-License-Identifier: MIT
#include "controls/cardstore.h"

#include "controls/panel.h"

#include <algorithm>
#include <limits>

namespace Controls {

CardStore::CardStore(ScrollBox *list, View *view)
    : ControlHost(list)
    , m_viewer(view)
{ }

CardStore::~CardStore()
{
    for (Panel *card : m_cards)
        card->~Panel();
}

Panel *CardStore::addPanel()
{
    // The cards lie one after another in the store's memory, with only the further blocks of
    // cards of more than ten parts between them: the handlers' walks over every card read one card
    // after the other.
    auto *card = new (allocate(sizeof(Panel), alignof(Panel))) Panel(this, count());
    m_cards.push_back(card);
    if (m_holds > 0)
        m_changed = true;
    else
        layOut();
    return card;
}

int CardStore::indexOf(const Control *control) const
{
    const auto *card = control_cast<Panel>(control);
    return card && card->host() == this ? card->index() : -1;
}

void CardStore::release()
{
    if (--m_holds == 0 && std::exchange(m_changed, false))
        layOut();
}

void CardStore::cardChanged(const Panel *card, const QRect &old, bool wasVisible)
{
    // A restack moves most cards from one place out of the view to another, which repaints
    // nothing; the view's edges turn them away before any rectangle is made.
    const QRect now = card->geometry();
    const bool outOfView = (old.bottom() < m_view.top() && now.bottom() < m_view.top())
        || (old.top() > m_view.bottom() && now.top() > m_view.bottom());
    if (!outOfView && wasVisible)
        areaChanged(old, old);
    if (!outOfView && card->isVisible())
        areaChanged(now, now);
    if (card->isVisible())
        m_placedCard = card;
    if (m_holds > 0)
        m_changed = true;
    else
        layOut();
}

void CardStore::areaChanged(const QRect &rect, const QRect &within)
{
    // Most changes of a long list lie outside the view: four comparisons turn them away.
    if (rect.left() > m_view.right() || rect.right() < m_view.left() || rect.top() > m_view.bottom()
        || rect.bottom() < m_view.top() || rect.isEmpty())
        return;
    if (const QRect shown = rect & within & m_view; !shown.isEmpty())
        m_viewer->repaintArea(shown);
}

void CardStore::layOut()
{
    m_changed = false;
    int right = 0;
    int bottom = 0;
    int top = std::numeric_limits<int>::min();
    m_ordered = true;
    m_tallest = 0;
    for (const Panel *card : m_cards) {
        const QRect g = card->geometry();
        m_ordered = m_ordered && g.y() >= top;
        top = g.y();
        m_tallest = std::max(m_tallest, g.height());
        if (!card->isVisible())
            continue;
        right = std::max(right, g.x() + g.width());
        bottom = std::max(bottom, g.y() + g.height());
    }
    if (const QSize extent(right, bottom); extent != m_extent) {
        m_extent = extent;
        m_viewer->extentChanged(extent);
    }
}

std::pair<int, int> CardStore::cardsIn(const QRect &rect) const
{
    if (m_changed || !m_ordered)
        return { 0, count() };
    // No card reaches further down than the tallest one.
    const auto topAbove = [](int y, const Panel *card) { return y < card->y(); };
    const auto first = std::upper_bound(m_cards.cbegin(), m_cards.cend(), rect.top() - m_tallest, topAbove);
    const auto last = std::upper_bound(first, m_cards.cend(), rect.bottom(), topAbove);
    return { int(first - m_cards.cbegin()), int(last - m_cards.cbegin()) };
}

Control *CardStore::controlAt(QPoint pos) const
{
    const auto [first, last] = cardsIn(QRect(pos, QSize(1, 1)));
    for (int i = last - 1; i >= first; --i) {
        Panel *card = m_cards[std::size_t(i)];
        if (!card->isVisible() || !card->geometry().contains(pos))
            continue;
        const QPoint inCard = pos - card->geometry().topLeft();
        for (int n = card->controlCount() - 1; n >= 0; --n) {
            Control *part = card->control(n);
            if (part->isVisible() && part->kind() != Control::Kind::Edit && part->geometry().contains(inCard))
                return part;
        }
        return card;
    }
    return nullptr;
}

} // namespace Controls
