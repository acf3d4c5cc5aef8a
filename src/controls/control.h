// SPDX-License-Identifier: MIT
#pragma once

#include "controls/textstore.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QRect>

#include <algorithm>
#include <cstddef>
#include <memory_resource>
#include <vector>

class QPalette;

namespace Controls {

class Control;
class Panel;
class ScrollBox;
struct PartBlock;

// An event handler of a control, with the object it is a method of; called with the control that
// sends it.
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
    bool operator==(const NotifyEvent &) const = default;

private:
    void (*m_call)(void *, Control *) = nullptr;
    void *m_receiver = nullptr;
};

// The side of a list that its controls see, as a model's signals are the side of a view that its
// items see: what a control tells of its changes, and what it keeps in the list (its texts, its
// click event, the selection). The list implements it; a control knows nothing else of it.
class ControlHost
{
public:
    ScrollBox *list() const { return m_list; }
    TextStore &texts() { return m_texts; }
    const TextStore &texts() const { return m_texts; }
    // The place of event in the list's table of click events, from 1; made on its first use.
    // Past the table's 254 places, the event of each further control is kept for that control.
    quint8 eventIndex(const NotifyEvent &event)
    {
        return m_lastEvent && m_events[m_lastEvent - 1] == event ? m_lastEvent : findEvent(event);
    }
    static constexpr quint8 ownEvent = 255;
    void runEvent(quint8 index, Control *sender) const
    {
        if (index == ownEvent)
            m_ownEvents.value(sender)(sender);
        else
            m_events[index - 1](sender);
    }
    // Memory that lives as long as the list.
    void *allocate(std::size_t size, std::size_t alignment) { return m_memory.allocate(size, alignment); }
    // The selected card of the list, nullptr when none is.
    Panel *selected() const { return m_selected; }

    // The palette and the font of the list's area, which a control without colours or a font of
    // its own takes.
    virtual const QPalette &palette() const = 0;
    virtual QFont font() const = 0;
    // A card's geometry or visibility changed from old (and wasVisible).
    virtual void cardChanged(const Panel *card, const QRect &old, bool wasVisible) = 0;
    // rect of the list's area shows something else now, where it lies within `within`.
    virtual void areaChanged(const QRect &rect, const QRect &within) = 0;
    // A state that assistive technology reads of control (a card's selection, a button's expanded
    // state) is about to change.
    virtual void stateChanging(Control *control) = 0;
    // control asks for the list's keyboard focus.
    virtual void focusRequested(Control *control) = 0;

protected:
    explicit ControlHost(ScrollBox *list)
        : m_list(list)
    { }
    ~ControlHost() = default;

    std::pmr::monotonic_buffer_resource m_memory;
    // The card whose whole area the list last repainted as it was placed or shown, or turned away
    // as out of view, while that still holds: until the next paint or move of the view.
    const Control *m_placedCard = nullptr;

private:
    friend class Control;
    friend class Panel;

    ScrollBox *m_list;
    Panel *m_selected = nullptr;
    TextStore m_texts;
    quint8 findEvent(const NotifyEvent &event);

    std::vector<NotifyEvent> m_events;
    quint8 m_lastEvent = 0;
    QHash<const Control *, NotifyEvent> m_ownEvents;
};

// A control: a card of a list or a part of a card. It has a kind, a user field (its tag), a place
// in its container and a visibility, and a click event. It is a plain record of 28 bytes that its
// list keeps, paints and hands the mouse, the keyboard focus and assistive technology to: it has no
// widget and is no QObject. A setter of something the list paints returns early when nothing
// changes, and a change repaints the control's area where the list shows it.
class Control
{
public:
    enum class Kind : quint8 { Panel, Label, PushButton, Edit, Image };

    Q_DISABLE_COPY_MOVE(Control)

    Kind kind() const { return m_kind; }

    qint32 tag() const;
    void setTag(qint32 tag);

    // The card a part lies on; nullptr for a card.
    Panel *parent() const;
    // The list's side that the control sees.
    ControlHost *host() const;
    // The list the control is in.
    ScrollBox *list() const { return host()->list(); }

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
    bool isVisible() const { return m_flags & Visible; }
    void setVisible(bool visible)
    {
        if (visible != isVisible())
            changeVisibility(visible);
    }
    void show() { setVisible(true); }
    void hide() { setVisible(false); }

    // What a click on the control runs: the left button pressed and released over it, and for a
    // push button also Space.
    void setOnClick(const NotifyEvent &handler)
    {
        m_event = host()->eventIndex(handler);
        if (m_event == ControlHost::ownEvent)
            host()->m_ownEvents.insert(this, handler);
    }
    // Runs the click event, if there is one, with the control as its sender.
    void click()
    {
        if (m_event)
            host()->runEvent(m_event, this);
    }

    // The control's area in the list's area.
    QRect rectInList() const;
    // Repaints the control's area where the list shows it.
    void update() const;

protected:
    // Bits of m_flags; the kinds of control use those from Kind1 up.
    enum Flag : quint8 { Visible = 1, Kind1 = 2, Kind2 = 4, Kind3 = 8, Kind4 = 16 };

    Control(Kind kind, int slot, bool visible, const QRect &geometry = QRect())
        : m_geometry(geometry)
        , m_kind(kind)
        , m_flags(visible ? Visible : 0)
        , m_slot(quint8(slot))
    { }
    ~Control() = default;

    // The block of parts that a part lies in.
    const PartBlock *block() const;
    bool flag(quint8 f) const { return m_flags & f; }
    void setFlag(quint8 f, bool on) { m_flags = on ? quint8(m_flags | f) : quint8(m_flags & ~f); }
    // A part's text (see TextStore), which it holds: the part's kind says what the text is.
    QString text() const { return host()->texts().view(m_text).toString(); }
    QStringView textView() const { return host()->texts().view(m_text); }
    // Sets the text and tells whether it changed.
    bool changeText(QStringView text)
    {
        const QStringView now = textView();
        if (now.size() == text.size() && std::equal(now.begin(), now.end(), text.begin()))
            return false;
        replaceText(text);
        return true;
    }

    // A card keeps its tag here; a part its text, its tag lying in its card with the other parts'.
    union {
        qint32 m_tag = 0;
        quint32 m_text;
    };
    // What the kind keeps besides: a colour, an index.
    quint32 m_value = 0;

private:
    friend class Panel;

    void replaceText(QStringView text);
    void changeGeometry(const QRect &geometry);
    void changeVisibility(bool visible);

    QRect m_geometry;
    Kind m_kind;
    quint8 m_flags;
    quint8 m_event = 0;
    // A part's place in its block of its card's parts.
    quint8 m_slot;
};

// Parts of a card, ten at a time: the first ten in the card itself, more in blocks that follow.
// Their tags lie together, where a scan of a card's parts by tag reads them in one go.
struct PartBlock
{
    static constexpr int size = 10;

    explicit PartBlock(Panel *owner, ControlHost *list)
        : host(list)
        , card(owner)
    { }

    ControlHost *host;
    Panel *card;
    PartBlock *next = nullptr;
    qint32 tags[size] = {};
    alignas(Control) std::byte slots[size][sizeof(Control)];
};

// What a card keeps besides what every control does, which Panel gives access to: the fields that
// the handlers' walks over every card read come first, in its first 64 bytes with the list they
// lie in, and then its first block of parts.
class CardRecord : public Control
{
protected:
    CardRecord(Panel *self, ControlHost *host, int index)
        : Control(Kind::Panel, 0, true)
        , m_index(index)
        , m_parts(self, host)
    { }
    ~CardRecord() = default;

    QRgb m_bevelColor = 0xFF000000u;
    quint32 m_name = 0; // a text of the list's TextStore
    int m_index;
    int m_count = 0;
    PartBlock m_parts;

private:
    friend class Control;
};

inline const PartBlock *Control::block() const
{
    const std::byte *first
        = reinterpret_cast<const std::byte *>(this) - std::size_t(m_slot) * sizeof(Control);
    return reinterpret_cast<const PartBlock *>(first - offsetof(PartBlock, slots));
}

inline qint32 Control::tag() const
{
    return m_kind == Kind::Panel ? m_tag : block()->tags[m_slot];
}

inline void Control::setTag(qint32 tag)
{
    if (m_kind == Kind::Panel)
        m_tag = tag;
    else
        const_cast<PartBlock *>(block())->tags[m_slot] = tag;
}

inline Panel *Control::parent() const
{
    return m_kind == Kind::Panel ? nullptr : block()->card;
}

inline ControlHost *Control::host() const
{
    return m_kind == Kind::Panel ? static_cast<const CardRecord *>(this)->m_parts.host : block()->host;
}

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
