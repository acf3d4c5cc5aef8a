// SPDX-License-Identifier: MIT
#pragma once

#include "controls/control.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointer>

class QPainter;

namespace Controls {

class GraphicControl;
class PanelWidget;
class ScrollBox;
struct BevelColors;

// A colour as a panel keeps it: 32-bit ARGB and whether it is set, so that the handlers that set
// the colours of every card of a long list compare two integers per card, not two QColors.
struct PanelColor
{
    QRgb argb = 0;
    bool valid = false;

    constexpr PanelColor() = default;
    // As QColor reads a QRgb: solid, whatever its alpha.
    constexpr PanelColor(QRgb rgb)
        : argb(rgb | 0xFF000000u)
        , valid(true)
    { }
    PanelColor(const QColor &color)
        : argb(color.isValid() ? color.rgba() : 0)
        , valid(color.isValid())
    { }
    PanelColor(Qt::GlobalColor color)
        : PanelColor(QColor(color))
    { }
    QColor toColor() const { return valid ? QColor::fromRgba(argb) : QColor(); }
    friend constexpr bool operator==(PanelColor a, PanelColor b)
    {
        return a.valid == b.valid && a.argb == b.argb;
    }
};

// A container that paints its own background colour inside a frame of an outer and an inner bevel,
// and on that its graphic controls. With a bevel colour set, each bevel is a flat one-pixel line in
// that colour; without one, raised and lowered bevels are shaded with the palette's light and dark
// colours. A click is the left button pressed and released over the panel where no graphic control
// lies; one that lands on a graphic control is that control's click.
//
// A panel in a ScrollBox is one of the box's controls and has a widget only while the box lends it
// one (near the view, holding the focus, selected, or asked for by widget()). Any other panel has
// its widget, a child of its parent widget, from the start.
class Panel : public Control
{
    Q_OBJECT
public:
    enum class Bevel { None, Raised, Lowered };

    explicit Panel(QWidget *parent = nullptr);
    ~Panel() override;

    QColor color() const { return m_color.toColor(); }
    void setColor(PanelColor color)
    {
        if (!(color == m_color))
            changeColor(m_color, color);
    }

    // An invalid colour means shaded bevels.
    QColor bevelColor() const { return m_bevelColor.toColor(); }
    void setBevelColor(PanelColor color)
    {
        if (!(color == m_bevelColor))
            changeColor(m_bevelColor, color);
    }

    void setBevels(Bevel outer, Bevel inner);

    // The panel's font: what it sets of its own, the rest from the widget it lies on.
    QFont font() const;
    void setFont(const QFont &font);

    // The child controls in the order of their creation.
    int controlCount() const { return int(m_controls.size()); }
    Control *control(int index) const { return m_controls.value(index); }
    qint32 controlTag(int index) const
    {
        return index >= 0 && index < m_controls.size() ? m_controls.at(index)->tag() : 0;
    }

    // Whether the panel, a control of a ScrollBox, is the selected item of its list; assistive
    // technology hears of a change (see accessibleStateChanging()).
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected)
    {
        if (selected != m_selected)
            changeSelected(selected);
    }

    // The name assistive technology reads for the panel.
    QString accessibleName() const { return m_accessibleName; }
    void setAccessibleName(const QString &name) { m_accessibleName = name; }

    // The ScrollBox the panel is a control of, or nullptr; the widget it lies on, which gives
    // its geometry's coordinates.
    ScrollBox *list() const { return m_list; }
    QWidget *host() const;

    // The panel's widget, made now if it has none (a card of a list keeps it until the list next
    // decides which cards have one); realisedWidget() does not make one.
    QWidget *widget();
    QWidget *realisedWidget() const;

    // Gives the panel the keyboard focus, making its widget if needed (see FocusRequest).
    void setFocus(Qt::FocusReason reason = Qt::OtherFocusReason);

    // The topmost shown graphic control at pos, in the panel's coordinates, or nullptr.
    GraphicControl *graphicAt(QPoint pos) const;

    // Repaints rect of the panel (all of it for a null rect), if it has a widget.
    void update(const QRect &rect = QRect());

protected:
    void childEvent(QChildEvent *event) override;
    void geometryChanged(const QRect &old) override;
    void visibilityChanged() override;

private:
    friend class Edit;
    friend class GraphicControl;
    friend class PanelWidget;
    friend class PushButton;
    friend class ScrollBox;

    void adopt(Control *control);
    void changeColor(PanelColor &member, PanelColor color);
    void changeSelected(bool selected);
    // Lets the widget go, with those of the parts; ScrollBox calls it for cards it no longer needs.
    void unrealise() override;
    void paint(QPainter &painter, const QRect &dirty) const;
    BevelColors bevelColors(Bevel bevel) const;

    ScrollBox *m_list = nullptr;
    int m_index = -1; // among the list's controls
    PanelColor m_color { 0xFFFFFFFF };
    PanelColor m_bevelColor;
    Bevel m_bevelOuter = Bevel::Raised;
    Bevel m_bevelInner = Bevel::None;
    bool m_selected = false;
    QFont m_font; // only the properties set on the panel are resolved
    QString m_accessibleName;
    QList<Control *> m_controls;
    QPointer<PanelWidget> m_widget;
};

} // namespace Controls
