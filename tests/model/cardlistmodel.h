// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>
#include <QRect>
#include <QSet>
#include <QSize>
#include <QString>

#include <array>
#include <functional>

namespace ModelTest {

// The parts of a vertical scroll bar that a click can land on.
enum class ScrollBarPart { None, LineUp, LineDown, PageUp, PageDown, Slider };

// What lies under a point of the window.
struct Hit
{
    enum class Kind { Outside, Card, ExpandButton, ListBackground, ScrollBar };
    Kind kind = Kind::Outside;
    int card = -1; // Card and ExpandButton: which card
    int barY = -1; // ScrollBar: the point's height on the bar

    friend bool operator==(const Hit &, const Hit &) = default;
};
QString describe(const Hit &hit);

// Where the keyboard focus is: an expand button or the list itself.
struct Focus
{
    enum class Kind { ExpandButton, List };
    Kind kind = Kind::ExpandButton;
    int card = 0; // ExpandButton: whose

    friend bool operator==(const Focus &, const Focus &) = default;
};
QString describe(const Focus &focus);

// What the toolkit decides rather than the program, which the model follows but does not know:
// the test reads it from the window and its style (see ModelSession).
struct ToolkitHabits
{
    int scrollBarWidth = 0;
    // Where the style puts a scroll bar's arrows and slider: the part at height y of the bar for a
    // given value and maximum.
    std::function<ScrollBarPart(int y, int value, int maximum)> barLayout;
    int lineStep = 0; // a scroll bar arrow's step
    int pageStep = 0; // a click beside the slider, and PageUp or PageDown
    // The room that the list keeps above or below a widget that Tab moves the focus to, when it
    // brings that widget into view.
    int focusMarginAbove = 0;
    int focusMarginBelow = 0;
};

// What the window should show after any sequence of mouse and keyboard input, worked out from how
// the list is meant to behave and from the toolkit's habits, without the window's code.
// Coordinates of points are the window's; tops are in the list's scrolled area.
class CardListModel
{
public:
    static constexpr int cardCount = 31;
    static constexpr int closedHeight = 50;
    static constexpr int openHeight = 250;
    static constexpr int spacing = 5;
    static constexpr int cardWidth = 434;
    static constexpr QRect listRect { 192, 8, 466, 456 };
    static constexpr QRect buttonRect { 394, 8, 32, 32 }; // in a card
    static constexpr QSize initialWindowSize { 679, 478 };

    explicit CardListModel(ToolkitHabits toolkit);

    int top(int card) const { return m_cards.at(card).top; }
    int height(int card) const { return m_cards.at(card).open ? openHeight : closedHeight; }
    int bottom(int card) const { return top(card) + height(card); }
    bool isOpen(int card) const { return m_cards.at(card).open; }
    QString caption(int card) const;
    int selected() const { return m_selected; }
    Focus focus() const { return m_focus; }
    int scrollValue() const { return m_scroll; }
    int maximumScroll() const;
    QSize windowSize() const { return m_windowSize; }
    // The part of the window through which the scrolled area shows, and its height.
    QRect viewRect() const;
    int viewHeight() const { return listRect.height(); }

    Hit hitAt(QPoint pos) const;

    // A left click (press and release) at pos.
    void click(QPoint pos);
    void keyPress(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat);
    void keyRelease(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat);
    void resizeWindow(QSize size) { m_windowSize = size; }

private:
    struct Card
    {
        int top = 0;
        bool open = false;
    };

    void select(int card);
    void setFocus(Focus focus);
    void toggle(int card);
    void moveSelection(int step);
    void traverseFocus(bool forward);
    void showButton(int card);
    void scrollTo(int value);

    ToolkitHabits m_toolkit;
    std::array<Card, cardCount> m_cards;
    int m_selected = 0;
    Focus m_focus;
    int m_scroll = 0;
    int m_spaceHeldOn = -1; // the button that a Space press holds down, -1 for none
    QSet<int> m_pressed; // the keys pressed and not yet released
    QSize m_windowSize = initialWindowSize;
};

} // namespace ModelTest
