// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>

namespace Controls {

class Control;
class Panel;
class ScrollBox;

// An event handler of a control, with the object it is a method of; called with the control that
// sends it. Small and plain, as every part of every card of a long list keeps one.
class NotifyEvent
{
public:
    constexpr NotifyEvent() = default;

    // The event that calls receiver->*Method(sender).
    template <auto Method, typename Receiver> static NotifyEvent of(Receiver *receiver)
    {
        NotifyEvent event;
        event.m_call = [](void *r, Control *sender) { (static_cast<Receiver *>(r)->*Method)(sender); };
        event.m_receiver = receiver;
        return event;
    }

    void operator()(Control *sender) const
    {
        if (m_call)
            m_call(m_receiver, sender);
    }

private:
    void (*m_call)(void *, Control *) = nullptr;
    void *m_receiver = nullptr;
};

// A control: a card of a ScrollBox or a part of a card. It has a kind, a user field (its tag), a
// place in its container and a visibility, and a click event. It is a plain record that its list
// keeps, paints and hands the mouse, the keyboard focus and assistive technology to: it has no
// widget and is no QObject. A setter of something the list paints returns early when nothing
// changes, and a change repaints the control's area where the list shows it.
class Control
{
public:
    enum class Kind : quint8 { Panel, Label, PushButton, Edit, Image };

    Q_DISABLE_COPY_MOVE(Control)

    Kind kind() const { return m_kind; }

    qint32 tag() const { return m_tag; }
    void setTag(qint32 tag) { m_tag = tag; }

    // The card a part lies on; nullptr for a card.
    Panel *parent() const { return m_parent; }
    // The list the control is in.
    ScrollBox *list() const;

    // In the coordinates of the container: the list's area for a card, the card for its parts.
    QRect geometry() const { return m_geometry; }
    void setGeometry(const QRect &geometry)
    {
        if (geometry != m_geometry)
            changeGeometry(geometry);
    }
    void setGeometry(int x, int y, int w, int h) { setGeometry(QRect(x, y, w, h)); }
    int x() const { return m_geometry.x(); }
    int y() const { return m_geometry.y(); }
    int width() const { return m_geometry.width(); }
    int height() const { return m_geometry.height(); }
    void setLeft(int left) { setGeometry(QRect(left, y(), width(), height())); }
    void setTop(int top) { setGeometry(QRect(x(), top, width(), height())); }
    void setWidth(int width) { setGeometry(QRect(x(), y(), width, height())); }
    void setHeight(int height) { setGeometry(QRect(x(), y(), width(), height)); }

    // What the program set; a part shows when it and its card are visible.
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible)
    {
        if (visible != m_visible)
            changeVisibility(visible);
    }
    void show() { setVisible(true); }
    void hide() { setVisible(false); }

    // What a click on the control runs: the left button pressed and released over it, and for a
    // push button also Space.
    void setOnClick(NotifyEvent handler) { m_onClick = handler; }
    // Runs the click event, if there is one, with the control as its sender.
    void click() { m_onClick(this); }

    // The control's area in the list's area.
    QRect rectInList() const;
    // Repaints the control's area where the list shows it.
    void update() const;

protected:
    Control(Kind kind, Panel *parent, const QRect &geometry = QRect(), bool visible = true)
        : m_parent(parent)
        , m_geometry(geometry)
        , m_kind(kind)
        , m_visible(visible)
    { }
    ~Control() = default;

private:
    void changeGeometry(const QRect &geometry);
    void changeVisibility(bool visible);

    Panel *m_parent;
    QRect m_geometry;
    NotifyEvent m_onClick;
    qint32 m_tag = 0;
    Kind m_kind;
    bool m_visible = true;
};

// control as a T, or nullptr when it is another kind of control: the type test of the handlers.
template <typename T> T *control_cast(Control *control)
{
    return control && control->kind() == T::staticKind ? static_cast<T *>(control) : nullptr;
}
template <typename T> const T *control_cast(const Control *control)
{
    return control && control->kind() == T::staticKind ? static_cast<const T *>(control) : nullptr;
}

} // namespace Controls
