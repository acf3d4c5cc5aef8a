// SPDX-License-Identifier: MIT
#pragma once

#include "controls/control.h"

#include <QScrollArea>

namespace Controls {

class ScrollBoxClient;

// A scrolling container. Controls are created with client() as their parent and are enumerated in
// the order of their creation. The scroll range reaches the lowest bottom and the rightmost edge of
// the controls and follows them as they move and resize. Panels among the controls are held back
// while they lie far from the view: hidden until they come near (see ScrollBoxClient), and moved
// and resized through their own setters meanwhile. It paints its own background, by default in
// the palette's Base colour, the colour of text-entry and list areas.
class ScrollBox : public QScrollArea, public Control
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

    // The area that holds the controls, in whose coordinates their positions are given.
    QWidget *client() const;

    int controlCount() const;
    QWidget *control(int index) const;
    // -1 when the widget is not one of the controls.
    int indexOf(const QWidget *control) const;

    // The size of the area the controls span, from the client's origin.
    QSize extent() const;

    // Holds the scroll range back while it lives: a handler that moves and resizes several
    // controls changes the range once, to its final value, so the view moves only when that final
    // range is too short for it, never for a moment in between.
    class ExtentUpdate
    {
    public:
        explicit ExtentUpdate(ScrollBox *box);
        ~ExtentUpdate();
        Q_DISABLE_COPY_MOVE(ExtentUpdate)

    private:
        ScrollBoxClient *m_client;
    };

    // Scrolls, on each axis whose scroll bar is shown, by the least distance that brings the
    // control into view: its leading edge to the view's when it lies before the view; otherwise,
    // when it ends beyond the view, its trailing edge to the view's, or its leading edge when it is
    // larger than the view. Nothing moves for a control already in view.
    void scrollInView(const QWidget *control);

    // Whether widget is a control of a box, or lies on one, that the box holds back while it lies
    // far from the view: hidden, though the program showed it (see Panel::setVisible()).
    static bool isHeldBack(const QWidget *widget);

    // Qt's Tab walk passes over hidden widgets: before it starts, the form has each box of the
    // window show the control that the walk is to reach next in it, if the box holds it back.
    static void revealForFocusWalk(const QWidget *window, bool next);

protected:
    void showEvent(QShowEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    ScrollBoxClient *m_client;
    QStyle *m_barStyle;
};

} // namespace Controls
