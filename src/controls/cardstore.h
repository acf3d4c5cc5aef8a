// SPDX-License-Identifier: MIT
#pragma once

#include "controls/control.h"

#include <QRect>
#include <QSize>

#include <utility>
#include <vector>

class QPalette;

namespace Controls {

// The cards of a list and their parts, no widget: their order and index, the extent they span and
// its holds, the cards in a rectangle and the control at a point. It tells its view (the list) what
// to repaint, of the extent, and passes on what the controls ask of the list.
class CardStore final : public ControlHost
{
public:
    // The view of a store, which paints what it shows and holds its focus.
    class View
    {
    public:
        // What a control without a colour or a font of its own takes.
        virtual const QPalette &areaPalette() const = 0;
        virtual QFont areaFont() const = 0;
        // rect of the area, which lies in view, shows something else now.
        virtual void repaintArea(const QRect &rect) = 0;
        // The shown cards span a new extent.
        virtual void extentChanged(QSize extent) = 0;
        virtual void stateChanging(Control *control) = 0;
        virtual void focusRequested(Control *control) = 0;

    protected:
        ~View() = default;
    };

    CardStore(ScrollBox *list, View *view);
    ~CardStore();
    Q_DISABLE_COPY_MOVE(CardStore)

    // Appends a card, which the store owns and frees with itself.
    Panel *addPanel();
    int count() const { return int(m_cards.size()); }
    Panel *card(int index) const
    {
        return index >= 0 && std::size_t(index) < m_cards.size() ? m_cards[std::size_t(index)] : nullptr;
    }
    // -1 when the control is not one of the store's cards.
    int indexOf(const Control *control) const;

    // The size of the area the shown cards span, from the area's origin.
    QSize extent() const { return m_extent; }
    // While held, changes of the cards change the extent once, when the last hold ends.
    void hold() { ++m_holds; }
    void release();

    // The first and one past the last index of the cards that may intersect rect of the area: a
    // binary search on the cards' tops while they lie in list order as last laid out, all cards
    // otherwise and while a hold has changes pending.
    std::pair<int, int> cardsIn(const QRect &rect) const;
    // The topmost shown control at pos of the area, a card or a part that takes clicks.
    Control *controlAt(QPoint pos) const;

    // The part of the area that the view shows: changes elsewhere repaint nothing.
    QRect viewRect() const { return m_view; }
    void setViewRect(const QRect &rect)
    {
        m_view = rect;
        m_placedCard = nullptr;
    }
    // The view painted what it was asked to.
    void painted() { m_placedCard = nullptr; }

    // ControlHost
    const QPalette &palette() const override { return m_viewer->areaPalette(); }
    QFont font() const override { return m_viewer->areaFont(); }
    void cardChanged(const Panel *card, const QRect &old, bool wasVisible) override;
    void areaChanged(const QRect &rect, const QRect &within) override;
    void stateChanging(Control *control) override { m_viewer->stateChanging(control); }
    void focusRequested(Control *control) override { m_viewer->focusRequested(control); }

private:
    void layOut();

    View *m_viewer;
    std::vector<Panel *> m_cards;
    QSize m_extent;
    QRect m_view;
    // Found by layOut(): whether the cards' tops lie in list order, and the tallest card.
    bool m_ordered = true;
    int m_tallest = 0;
    int m_holds = 0;
    bool m_changed = false;
};

} // namespace Controls
