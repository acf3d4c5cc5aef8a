// SPDX-License-Identifier: MIT
#include "cardlistmodel.h"

#include <algorithm>
#include <utility>

namespace ModelTest {

QString describe(const Hit &hit)
{
    switch (hit.kind) {
    case Hit::Kind::Outside:
        return QStringLiteral("the window beside the list");
    case Hit::Kind::Card:
        return QStringLiteral("card %1").arg(hit.card);
    case Hit::Kind::ExpandButton:
        return QStringLiteral("the expand button of card %1").arg(hit.card);
    case Hit::Kind::ListBackground:
        return QStringLiteral("the list's background");
    case Hit::Kind::ScrollBar:
        return QStringLiteral("the scroll bar, %1 px down").arg(hit.barY);
    }
    return {};
}

QString describe(const Focus &focus)
{
    return focus.kind == Focus::Kind::List ? QStringLiteral("the list")
                                           : QStringLiteral("the expand button of card %1").arg(focus.card);
}

CardListModel::CardListModel(ToolkitHabits toolkit)
    : m_toolkit(std::move(toolkit))
{
    for (int n = 0; n < cardCount; ++n)
        m_cards[n].top = spacing + n * (closedHeight + spacing);
}

QString CardListModel::caption(int card) const
{
    return isOpen(card) ? QStringLiteral("\u25B2") : QStringLiteral("\u25BC");
}

int CardListModel::maximumScroll() const
{
    int extent = 0;
    for (int n = 0; n < cardCount; ++n)
        extent = std::max(extent, bottom(n));
    return std::max(0, extent - viewHeight());
}

QRect CardListModel::viewRect() const
{
    return { listRect.topLeft(), QSize(listRect.width() - m_toolkit.scrollBarWidth, listRect.height()) };
}

Hit CardListModel::hitAt(QPoint pos) const
{
    if (!listRect.contains(pos))
        return {};
    const QRect view = viewRect();
    if (!view.contains(pos))
        return { Hit::Kind::ScrollBar, -1, pos.y() - listRect.top() };

    // The point in the scrolled area.
    const int x = pos.x() - view.left();
    const int y = pos.y() - view.top() + m_scroll;
    for (int n = 0; n < cardCount; ++n) {
        if (x < cardWidth && y >= top(n) && y < bottom(n)) {
            const bool onButton = buttonRect.contains(x, y - top(n));
            return { onButton ? Hit::Kind::ExpandButton : Hit::Kind::Card, n, -1 };
        }
    }
    return { Hit::Kind::ListBackground, -1, -1 };
}

void CardListModel::click(QPoint pos)
{
    const Hit hit = hitAt(pos);
    switch (hit.kind) {
    case Hit::Kind::Outside:
        // The window itself takes no focus, so a click beside the list changes nothing.
        break;
    case Hit::Kind::Card:
        select(hit.card);
        break;
    case Hit::Kind::ExpandButton:
        toggle(hit.card);
        break;
    case Hit::Kind::ListBackground:
        // Neither the list nor anything in it between the cards takes the focus on a click.
        break;
    case Hit::Kind::ScrollBar:
        // The bar takes no focus, nor does the list. One click is one step of the part clicked.
        switch (m_toolkit.barLayout(hit.barY, m_scroll, maximumScroll())) {
        case ScrollBarPart::LineUp:
            scrollTo(m_scroll - m_toolkit.lineStep);
            break;
        case ScrollBarPart::LineDown:
            scrollTo(m_scroll + m_toolkit.lineStep);
            break;
        case ScrollBarPart::PageUp:
            scrollTo(m_scroll - m_toolkit.pageStep);
            break;
        case ScrollBarPart::PageDown:
            scrollTo(m_scroll + m_toolkit.pageStep);
            break;
        case ScrollBarPart::Slider:
        case ScrollBarPart::None:
            break;
        }
        break;
    }
}

void CardListModel::keyPress(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat)
{
    m_pressed.insert(key);
    const bool onButton = m_focus.kind == Focus::Kind::ExpandButton;
    switch (key) {
    case Qt::Key_Tab:
        traverseFocus(!(modifiers & Qt::ShiftModifier));
        break;
    case Qt::Key_Backtab:
        traverseFocus(false);
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
        // A push button that belongs to no group moves the focus on these like Tab does; the list
        // would scroll sideways, but it has nothing to scroll that way.
        if (onButton)
            traverseFocus(key == Qt::Key_Right);
        break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // The button passes these on to the list, which scrolls by a page.
        if (modifiers == Qt::NoModifier)
            scrollTo(m_scroll + (key == Qt::Key_PageDown ? m_toolkit.pageStep : -m_toolkit.pageStep));
        break;
    case Qt::Key_Space:
        // Repeated presses are the key being held; only the first one pushes the button down.
        if (onButton && !autoRepeat)
            m_spaceHeldOn = m_focus.card;
        break;
    default:
        // Up and Down presses among them: only their releases count.
        break;
    }
}

void CardListModel::keyRelease(int key, Qt::KeyboardModifiers, bool autoRepeat)
{
    // A release whose press the window never had does nothing at all.
    if (!m_pressed.contains(key))
        return;
    if (!autoRepeat)
        m_pressed.remove(key);
    switch (key) {
    case Qt::Key_Down:
    case Qt::Key_Up:
        // Every release of a pressed key counts, the repeated ones of a held key too, whatever the
        // modifiers.
        moveSelection(key == Qt::Key_Down ? 1 : -1);
        break;
    case Qt::Key_Space:
        if (!autoRepeat) {
            const int held = std::exchange(m_spaceHeldOn, -1);
            if (held >= 0 && m_focus == Focus { Focus::Kind::ExpandButton, held })
                toggle(held);
        }
        break;
    default:
        break;
    }
}

void CardListModel::select(int card)
{
    m_selected = card;
    // Selecting passes the focus through the list on its way to the card's button, and a button
    // that loses the focus lets go of a held Space.
    m_spaceHeldOn = -1;
    setFocus({ Focus::Kind::ExpandButton, card });
}

void CardListModel::setFocus(Focus focus)
{
    if (focus != m_focus)
        m_spaceHeldOn = -1;
    m_focus = focus;
}

void CardListModel::toggle(int card)
{
    select(card);
    // The view stays where it was unless the list ends up too short for it. Opening a card first
    // closes all the others; the list may be shorter for that moment (when the last card was the
    // open one), but the view follows only the final length.
    if (m_cards[card].open) {
        m_cards[card].open = false;
    } else {
        // Closing the others moves none of them: cards above keep their tops even where that
        // leaves a gap.
        for (Card &c : m_cards)
            c.open = false;
        m_cards[card].open = true;
    }
    // The cards below are stacked again under the toggled one.
    for (int n = card + 1; n < cardCount; ++n)
        m_cards[n].top = bottom(n - 1) + spacing;
    scrollTo(m_scroll);
}

void CardListModel::moveSelection(int step)
{
    const int target = m_selected + step;
    if (target < 0 || target >= cardCount)
        return;
    select(target);
    // The least scrolling that brings the whole card into view, or its top for a card taller than
    // the view.
    if (top(target) < m_scroll)
        scrollTo(top(target));
    else if (bottom(target) > m_scroll + viewHeight())
        scrollTo(height(target) > viewHeight() ? top(target) : bottom(target) - viewHeight());
}

void CardListModel::traverseFocus(bool forward)
{
    // Qt's focus chain holds the expand buttons in the order the cards were made and, after the
    // last one, the list; nothing else in the window takes the focus.
    const int ringSize = cardCount + 1;
    const int position = m_focus.kind == Focus::Kind::List ? cardCount : m_focus.card;
    const int next = (position + (forward ? 1 : ringSize - 1)) % ringSize;
    if (next == cardCount) {
        setFocus({ Focus::Kind::List, -1 });
    } else {
        setFocus({ Focus::Kind::ExpandButton, next });
        showButton(next);
    }
}

void CardListModel::showButton(int card)
{
    // QScrollArea brings a widget that the focus moved to into view with some room around it,
    // unless all of it is in view already; it looks at the bottom edge first. The button and its
    // room stay far smaller than the view, so the toolkit's centring of large widgets never applies.
    const int buttonTop = top(card) + buttonRect.top();
    const int buttonBottom = buttonTop + buttonRect.height();
    if (buttonTop >= m_scroll && buttonBottom <= m_scroll + viewHeight())
        return;
    if (buttonBottom + m_toolkit.focusMarginBelow > m_scroll + viewHeight())
        scrollTo(buttonBottom + m_toolkit.focusMarginBelow - viewHeight());
    else
        scrollTo(buttonTop - m_toolkit.focusMarginAbove);
}

void CardListModel::scrollTo(int value)
{
    m_scroll = std::clamp(value, 0, maximumScroll());
}

} // namespace ModelTest
