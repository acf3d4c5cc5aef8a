// SPDX-License-Identifier: MIT
#pragma once

#include "controls/accessibility.h"

#include <QScrollArea>

#include <memory>
#include <memory_resource>
#include <utility>
#include <vector>

namespace Controls {

class Control;
class ListArea;
class Panel;

// A scrolling list of cards (Panels), which with their parts have no widgets of their own. The
// cards are its controls, in the order of their creation, placed in the coordinates of the list's
// area (client()), which paints the cards that lie in what it exposes and turns the mouse into
// their clicks; the list holds their order, their focus and the scroll range. The scroll range reaches the
// lowest bottom and the rightmost edge of the shown cards and follows them as they change.
//
// Qt's keyboard focus is on the list while one of its controls has the focus: the focused control
// is the list's, and Space on a focused push button presses it. Tab and Shift+Tab walk the
// buttons of the cards in order, the list itself one stop of the ring.
//
// It paints its own background, by default in the palette's Base colour, the colour of text-entry
// and list areas.
class ScrollBox : public QScrollArea
{
    Q_OBJECT
public:
    explicit ScrollBox(QWidget *parent = nullptr);
    ~ScrollBox() override;

    // Sets the background colour, a colour of the palette, so that it follows the system's colours.
    void setColor(QPalette::ColorRole role);

    // Appends a card, which the list owns and frees with itself.
    Controls::Panel *addPanel();
    int controlCount() const { return int(m_cards.size()); }
    Controls::Panel *control(int index) const
    {
        return index >= 0 && std::size_t(index) < m_cards.size() ? m_cards[std::size_t(index)] : nullptr;
    }
    // -1 when the control is not one of the list's cards.
    int indexOf(const Control *control) const;

    // The size of the area the shown cards span, from the area's origin.
    QSize extent() const { return m_extent; }

    // Holds the list's layout back while it lives: a handler that moves and resizes several cards
    // changes the scroll range once, when the last such hold ends; so the view moves only when that
    // final range is too short for it.
    class ExtentUpdate
    {
    public:
        explicit ExtentUpdate(ScrollBox *box);
        ~ExtentUpdate();
        Q_DISABLE_COPY_MOVE(ExtentUpdate)

    private:
        ScrollBox *m_box;
    };

    // Scrolls, on each axis whose scroll bar is shown, by the least distance that brings the card
    // into view: its leading edge to the view's when it lies before the view; otherwise, when it
    // ends beyond the view, its trailing edge to the view's, or its leading edge when it is larger
    // than the view. Nothing moves for a card already in view.
    void scrollInView(const Control *control);

    // Gives the list itself the keyboard focus, no control of it.
    void setFocus();
    // The card or part that has the list's focus; nullptr while the list itself has it.
    Control *focusedControl() const { return m_focus; }
    // Gives control (a card or a part of one, or nullptr for the list itself) the list's focus,
    // and the list Qt's.
    void focusControl(Control *control, Qt::FocusReason reason = Qt::OtherFocusReason);

    // The area in whose coordinates the cards lie, and which paints them.
    QWidget *client() const;
    // The first and one past the last index of the cards that may intersect rect of the area: a
    // binary search on the cards' tops while they lie in list order as last laid out, all cards
    // otherwise and while a hold has changes pending.
    std::pair<int, int> cardsIn(const QRect &rect) const;
    // The topmost shown control at pos of the area, a card or a part that takes clicks.
    Control *controlAt(QPoint pos) const;
    // Whether button is held down by the mouse or by Space.
    bool isDown(const Control *button) const;
    // The part of the area that the view shows.
    QRect viewRect() const { return m_view; }

    // The memory that the parts of the list's cards are made in, freed with the list.
    std::pmr::memory_resource *memory() { return &m_memory; }

    // For the cards: geometry or visibility of card changed from old (and wasVisible).
    void cardChanged(const Controls::Panel *card, const QRect &old, bool wasVisible);
    // Repaints rect of the area where the view shows it; only what lies within `within`.
    void updateArea(const QRect &rect) const { updateArea(rect, rect); }
    void updateArea(const QRect &rect, const QRect &within) const;

    // What assistive technology has of the list (accessibility.cpp): made when it first asks,
    // freed with the list.
    std::unique_ptr<ListAccessibility, ListAccessibilityDeleter> &accessibility() { return m_accessibility; }

protected:
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void layOut();
    // Gives stop (a control, or nullptr for the list itself) the focus as the Tab walk does, which
    // brings it into view.
    void focusStop(Control *stop, Qt::FocusReason reason);
    // The scroll bars' style for the device pixel ratio the box is shown at.
    void chooseBarStyle();
    // The view shows another part of the area: it moved, or the viewport was resized.
    void viewChanged();

    // The cards lie one after another in one memory, and their parts in another, each not in a
    // block of its own: the handlers' walks over every card read the cards' memory only.
    std::pmr::monotonic_buffer_resource m_cardMemory;
    std::pmr::monotonic_buffer_resource m_memory;
    std::vector<Controls::Panel *> m_cards;
    ListArea *m_area;
    QStyle *m_barStyle = nullptr;
    Control *m_focus = nullptr;
    QSize m_extent;
    QMetaObject::Connection m_screenWatch;
    QMetaObject::Connection m_dpiWatch;
    QRect m_view;
    // Found by layOut(): whether the cards' tops lie in list order, and the tallest card.
    bool m_ordered = true;
    int m_tallest = 0;
    int m_holds = 0;
    bool m_changed = false;
    // Set while focusControl() gives the list Qt's focus for the control it names.
    bool m_namingFocus = false;
    std::unique_ptr<ListAccessibility, ListAccessibilityDeleter> m_accessibility;
};

} // namespace Controls
