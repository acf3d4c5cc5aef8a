// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QRect>

#include <functional>
#include <utility>

class QWidget;

namespace Controls {

// A control: an object with a user field (its tag), a place in its container and a visibility,
// which it has whether or not it has a widget. Its owner, the QObject parent, frees it. Setters
// return early when nothing changes, so a control without a widget paints and invalidates nothing.
class Control : public QObject
{
    Q_OBJECT
public:
    qint32 tag() const { return m_tag; }
    void setTag(qint32 tag) { m_tag = tag; }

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

    // The control's click event: what runs on a click (see click()). A plain callback, not a
    // signal: every part of every card has one, and a connection costs a card more than its
    // parts do.
    void setOnClick(std::function<void()> handler) { m_onClick = std::move(handler); }
    // Runs the click event, if there is one, as a click on the control does.
    void click() const
    {
        if (m_onClick)
            m_onClick();
    }

    // What the program set; a control shows when it and its containers are visible.
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible)
    {
        if (visible != m_visible)
            changeVisibility(visible);
    }
    void show() { setVisible(true); }
    void hide() { setVisible(false); }

protected:
    explicit Control(QObject *owner);

    // Told after the geometry or the visibility changed, with what they were.
    virtual void geometryChanged(const QRect &old) { Q_UNUSED(old); }
    virtual void visibilityChanged() { }

    // A control that lies on a panel gets its widget, if it has one, while the panel has its own:
    // realise() makes it as a child of the panel's widget, unrealise() lets it go.
    virtual void realise(QWidget *panelWidget) { Q_UNUSED(panelWidget); }
    virtual void unrealise() { }
    friend class Panel;

private:
    void changeGeometry(const QRect &geometry);
    void changeVisibility(bool visible);

    qint32 m_tag = 0;
    QRect m_geometry;
    bool m_visible = true;
    std::function<void()> m_onClick;
};

} // namespace Controls
