// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QWidget>

namespace Controls {

class Control;
class Label;
class Panel;
class PushButton;
class CardStore;

// The area of a list's view that the cards of its store lie in. It paints the cards that
// intersect what it exposes, their parts on them, and turns the mouse into the cards' and parts'
// clicks, and the keys of a focused button into its presses and clicks: the control
// that takes a press keeps the mouse until the release, which clicks it when it lies over that
// control then, however the list scrolled in between. A push button looks as a QPushButton does:
// sunken while held, lit under the pointer, with a focus frame while it has the focus.
class ListArea : public QWidget
{
    Q_OBJECT
public:
    explicit ListArea(CardStore &store);

    // The control shown with the keyboard focus: the list's focused control while the list has
    // Qt's focus, else nullptr.
    void setFocused(const Control *control);

    // Whether button is held down by the mouse or by Space.
    bool isDown(const Control *button) const { return button && button == m_down; }
    // A key pressed or released on the focused button, as a QPushButton takes it: Space holds it
    // down and its release clicks it; Escape lets it up. False for the keys it does not take.
    bool buttonKey(PushButton *button, const QKeyEvent *event);
    // Lets the held button up without a click, whether Space or the mouse holds it: Escape, or the
    // focus leaving it. A mouse hold comes down again when the pointer moves over the button.
    void letGo();
    // The list scrolled by `by`: the pointer now lies over another point of the area.
    void pointerMoved(QPoint by);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void paintCard(QPainter &painter, const Panel *card, const QRect &dirty) const;
    void paintLabel(QPainter &painter, const Label *label, const QRect &area) const;
    void paintButton(QPainter &painter, const PushButton *button, const QRect &area) const;
    // The push button under the pointer, or nullptr.
    const Control *hovered() const;
    void setPointer(QPoint pos, bool inside);
    // Repaints the buttons whose hover look changed: before, lit until now, and the one lit now.
    void relight(const Control *before);
    void setDown(Control *button);

    CardStore &m_store;
    const Control *m_focused = nullptr;
    // What the left button went down on, until its release.
    Control *m_pressed = nullptr;
    // The button shown sunken, and whether Space holds it.
    Control *m_down = nullptr;
    bool m_keyDown = false;
    QPoint m_pointer;
    bool m_pointerInside = false;
    struct LabelLayout
    {
        QString text;
        QFont font;
        QStaticText staticText;
    };
    mutable QHash<const Label *, LabelLayout> m_layouts;
};

} // namespace Controls
