// SPDX-License-Identifier: MIT
#pragma once

#include "controls/widget.h"

#include <QColor>
#include <QList>

namespace Controls {

struct BevelColors;

// A container that paints its own background colour inside a frame of an outer and an inner bevel.
// With a bevel colour set, each bevel is a flat one-pixel line in that colour; without one, raised
// and lowered bevels are shaded with the palette's light and dark colours.
class Panel : public Widget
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

    Bevel bevelOuter() const { return m_bevelOuter; }
    Bevel bevelInner() const { return m_bevelInner; }
    void setBevels(Bevel outer, Bevel inner);

    // The child controls in the order of their creation.
    int controlCount() const { return int(m_controls.size()); }
    QWidget *control(int index) const { return static_cast<QWidget *>(m_controls.value(index)); }

    // Whether the panel, a control of a ScrollBox, is the selected item of its list; assistive
    // technology hears of a change (see accessibleStateChanging()).
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

    // Moving and resizing along one axis; each is a no-op when the value does not change.
    void setTop(int top);
    void setHeight(int height);
    void setWidth(int width);
    void setLeft(int left);

protected:
    void paintEvent(QPaintEvent *event) override;
    void childEvent(QChildEvent *event) override;

private:
    BevelColors bevelColors(Bevel bevel) const;

    QColor m_color = Qt::white;
    QColor m_bevelColor;
    Bevel m_bevelOuter = Bevel::Raised;
    Bevel m_bevelInner = Bevel::None;
    bool m_selected = false;
    QList<QObject *> m_controls; // widgets, held as objects so that a dying one can be let go
};

} // namespace Controls
