// SPDX-License-Identifier: MIT
#pragma once

#include "controls/cardstore.h"

#include <QScrollArea>

#include <memory>

namespace Controls {

class Control;
class ListArea;
class Panel;

// A scrolling list of cards (Panels), which with their parts have no widgets of their own: the
// view of a CardStore. The cards lie in the coordinates of the list's area (client()), which
// paints them and turns the mouse into their clicks; the list scrolls, brings a card into view,
// and holds the keyboard focus of its cards' controls. The scroll range reaches the lowest bottom
// and the rightmost edge of the shown cards and follows them as they change.
//
// Qt's keyboard focus is on the list while one of its controls has the focus: the focused control
// is the list's. Tab and Shift+Tab walk the buttons of the cards in order, the list itself one
// stop of the ring.
//
// It paints its own background, by default in the palette's Base colour, the colour of text-entry
// and list areas.
class ScrollBox : public QScrollArea, private CardStore::View
{
    Q_OBJECT
public:
    // What assistive technology has of a list and hears of its changes: made by the maker that
    // installAccessibility() installs, on first use, and freed with the list before its cards.
    class Accessibility
    {
    public:
        virtual ~Accessibility() = default;
        // A state that assistive technology reads of control is about to change.
        virtual void stateChanging(Control *control) = 0;
        // The focused control moved; gained: the list has just gained Qt's focus.
        virtual void focusMoved(bool gained) = 0;
    };
    using AccessibilityMaker = std::unique_ptr<Accessibility> (*)(ScrollBox *list);
    static void setAccessibilityMaker(AccessibilityMaker maker);
    // The list's; nullptr while no maker is installed.
    Accessibility *accessibility();

    explicit ScrollBox(QWidget *parent = nullptr);
    ~ScrollBox() override;

    // Sets the background colour, a colour of the palette, so that it follows the system's colours.
    void setColor(QPalette::ColorRole role);

    // Appends a card, which the list owns and frees with itself.
    Controls::Panel *addPanel() { return m_store.addPanel(); }
    int controlCount() const { return m_store.count(); }
    Controls::Panel *control(int index) const { return m_store.card(index); }
    // -1 when the control is not one of the list's cards.
    int indexOf(const Control *control) const { return m_store.indexOf(control); }
    // The cards and their parts.
    const CardStore &store() const { return m_store; }

    // The size of the area the shown cards span, from the area's origin.
    QSize extent() const { return m_store.extent(); }

    // Holds the list's layout back while it lives: a handler that moves and resizes several cards
    // changes the scroll range once, when the last such hold ends; so the view moves only when that
    // final range is too short for it.
    class ExtentUpdate
    {
    public:
        explicit ExtentUpdate(ScrollBox *box)
            : m_box(box)
        {
            m_box->m_store.hold();
        }
        ~ExtentUpdate() { m_box->m_store.release(); }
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
    // Whether control has the list's focus and the list Qt's.
    bool isFocused(const Control *control) const { return control && control == m_focus && hasFocus(); }
    // Gives control (a card or a part of one, or nullptr for the list itself) the list's focus,
    // and the list Qt's.
    void focusControl(Control *control, Qt::FocusReason reason = Qt::OtherFocusReason);
    // Whether button is held down by the mouse or by Space.
    bool isDown(const Control *button) const;

    // The area in whose coordinates the cards lie, and which paints them.
    QWidget *client() const;
    // The part of the area that the view shows.
    QRect viewRect() const { return m_store.viewRect(); }

protected:
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // CardStore::View
    const QPalette &areaPalette() const override;
    QFont areaFont() const override;
    void repaintArea(const QRect &rect) override;
    void extentChanged(QSize extent) override;
    void stateChanging(Control *control) override;
    void focusRequested(Control *control) override { focusControl(control); }

    // Gives stop (a control, or nullptr for the list itself) the focus as the Tab walk does, which
    // brings it into view.
    void focusStop(Control *stop, Qt::FocusReason reason);
    // The view shows another part of the area: it moved, or the viewport was resized.
    void viewChanged();

    CardStore m_store;
    ListArea *m_area;
    Control *m_focus = nullptr;
    // Set while focusControl() gives the list Qt's focus for the control it names.
    bool m_namingFocus = false;
    std::unique_ptr<Accessibility> m_accessibility;
};

} // namespace Controls
