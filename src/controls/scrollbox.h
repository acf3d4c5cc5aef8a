// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QScrollArea>

namespace Controls {

class Control;
class Panel;

// A scrolling list of panels. Panels made with the box as their parent are its controls, in the
// order of their creation, placed in the coordinates of client(). The scroll range reaches the
// lowest bottom and the rightmost edge of the shown controls and follows them as they change.
//
// A control costs what its values cost until it comes within a view's height of the view: only
// then does the box lend it a widget (Panel::widget()), and it takes the widget back once the
// control leaves that reach, unless the control holds the keyboard focus or is selected. So the
// box walks the Tab focus through its controls itself, those without a widget too.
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

    // Two fingers dragged on a touch screen scroll a box, from the first touch of a touch screen
    // on, whether it was there from the start or plugged in later: Application calls this on that
    // touch, before Qt's gesture recognisers see it. Until then the boxes leave touches unwatched,
    // which saves every event the recognisers' cost on a machine without a touch screen.
    static void touchScreenUsed();

    // The area in whose coordinates the controls lie; the widgets of the controls are its children.
    QWidget *client() const;

    int controlCount() const { return int(m_controls.size()); }
    // The box holds panels only, so its controls come as what they are.
    Controls::Panel *control(int index) const { return m_controls.value(index); }
    // -1 when the control is not one of the box's.
    int indexOf(const Control *control) const;

    // The size of the area the shown controls span, from the client's origin.
    QSize extent() const;

    // Holds the box's layout back while it lives: a handler that moves and resizes several
    // controls changes the scroll range, and which controls have a widget, once, when the last
    // such hold ends; so the view moves only when that final range is too short for it.
    class ExtentUpdate
    {
    public:
        explicit ExtentUpdate(ScrollBox *box);
        ~ExtentUpdate();
        Q_DISABLE_COPY_MOVE(ExtentUpdate)

    private:
        ScrollBox *m_box;
    };

    // Scrolls, on each axis whose scroll bar is shown, by the least distance that brings the
    // control into view: its leading edge to the view's when it lies before the view; otherwise,
    // when it ends beyond the view, its trailing edge to the view's, or its leading edge when it is
    // larger than the view. Nothing moves for a control already in view.
    void scrollInView(const Control *control);

    // One step of the window's Tab (next) or Shift+Tab walk that starts in the box or enters it:
    // the focus moves to the next or previous control's first part that takes the Tab focus, with
    // or without a widget; from outside the box, to the first or last such part. False when the
    // walk leaves the box, which is then Qt's to do.
    bool focusNextPrevControl(bool next);

    // Gives the box itself the keyboard focus, as a handler asks it (see FocusRequest).
    void setFocus(Qt::FocusReason reason = Qt::OtherFocusReason);

    // The box whose client is or holds widget, or nullptr.
    static ScrollBox *listOf(const QWidget *widget);

    // The panel whose widget is or holds widget, if it is one of the box's, else nullptr.
    Controls::Panel *panelOf(const QWidget *widget) const;

protected:
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    friend class Panel;
    // The owner of the controls, a plain object: as children of the box itself they would be
    // visited by every repaint of the box and its siblings, one by one.
    QObject *controlOwner() const { return m_controlOwner; }
    void adopt(Controls::Panel *panel);
    void forget(Controls::Panel *panel);
    // A control got its widget (has) or lost it.
    void lent(Controls::Panel *panel, bool has);
    // A control moved, resized, was shown or hidden.
    void controlChanged();
    void layOut();
    // The scroll bars' style for the device pixel ratio the box is shown at.
    void chooseBarStyle();
    // Lends widgets to the controls near the view and takes them back from the others.
    void updateWidgets();

    QObject *m_controlOwner;
    QWidget *m_client;
    QStyle *m_barStyle;
    QList<Controls::Panel *> m_controls;
    // The controls that have a widget now: few, whatever the length of the list.
    QList<Controls::Panel *> m_lent;
    QSize m_extent;
    QMetaObject::Connection m_screenWatch;
    QMetaObject::Connection m_dpiWatch;
    int m_holds = 0;
    int m_widgetUpdates = 0;
    bool m_changed = false;
};

} // namespace Controls
