// SPDX-License-Identifier: MIT
#pragma once

#include "controls/control.h"

#include <QColor>
#include <QList>
#include <QWidget>

namespace Controls {

class GraphicControl;
struct BevelColors;

// A container that paints its own background colour inside a frame of an outer and an inner bevel,
// and on that its graphic controls. With a bevel colour set, each bevel is a flat one-pixel line in
// that colour; without one, raised and lowered bevels are shaded with the palette's light and dark
// colours. A click is the left button pressed and released over the panel where no graphic control
// lies; one that lands on a graphic control is that control's click.
class Panel : public QWidget, public Control
{
    Q_OBJECT
public:
    enum class Bevel { None, Raised, Lowered };

    explicit Panel(QWidget *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);

    // An invalid colour means shaded bevels.
    QColor bevelColor() const { return m_bevelColor; }
    void setBevelColor(const QColor &color);

    void setBevels(Bevel outer, Bevel inner);

    // The child controls, widgets and graphic controls alike, in the order of their creation.
    int controlCount() const { return int(m_controls.size()); }
    QObject *control(int index) const;
    // The tag of control(index), 0 for a child that is no control.
    qint32 controlTag(int index) const;

    // Whether the panel, a control of a ScrollBox, is the selected item of its list; assistive
    // technology hears of a change (see accessibleStateChanging()).
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

    // A panel that is a control of a ScrollBox leaves its showing to the box, which holds it back
    // while it lies far from the view (see ScrollBoxClient::takeShowing()).
    void setVisible(bool visible) override;

    // Moving and resizing along one axis; each is a no-op when the value does not change.
    void setTop(int top);
    void setHeight(int height);
    void setWidth(int width);
    void setLeft(int left);

    // The topmost graphic control at pos, in the panel's coordinates, or nullptr.
    GraphicControl *graphicAt(QPoint pos) const;

Q_SIGNALS:
    void clicked();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void childEvent(QChildEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    friend class Edit;
    friend class GraphicControl;
    // Makes a control that is not a widget one of the panel's controls; graphic is the same control
    // when the panel paints it.
    void adopt(QObject *control, GraphicControl *graphic);
    // Takes a child widget, the window of a control that is no widget itself, off the controls.
    void disown(QWidget *widget);
    qsizetype indexOfControl(const QObject *object) const;
    // Tells the list that holds the panel of a change that Qt does not report while it is hidden.
    void geometryChangedUnseen();
    BevelColors bevelColors(Bevel bevel) const;

    QColor m_color = Qt::white;
    QColor m_bevelColor;
    Bevel m_bevelOuter = Bevel::Raised;
    Bevel m_bevelInner = Bevel::None;
    bool m_selected = false;
    // A child control, held as the object it is, so that a dying child, no longer a widget or a
    // graphic control, can be let go; and its tag-carrying part, found on the first read of its
    // tag. The handlers read the tags of every part of every card: found each time, through the
    // object's class, that was 8% of opening a card of a list of 10,000.
    struct Part
    {
        QObject *object;
        mutable const Control *control = nullptr;
    };
    QList<Part> m_controls;
    // The graphic controls among them, in creation order, which is also their painting order.
    QList<QObject *> m_graphics;
    // What the left button went down on: the panel, one of its graphic controls, or nothing.
    QObject *m_pressed = nullptr;
};

} // namespace Controls
