// SPDX-License-Identifier: MIT
#pragma once

#include "controls/control.h"

#include <QPointer>
#include <QString>

class QPushButton;

namespace Controls {

class ButtonWidget;
class Panel;

// A push button on a panel. It has its widget, a QPushButton, while its panel has one. Its click
// event follows the mouse and the keyboard's activation (Space) of that widget.
class PushButton : public Control
{
    Q_OBJECT
public:
    // The panel owns the button.
    explicit PushButton(Panel *parent);
    ~PushButton() override;

    Panel *panel() const;

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);

    // An expand button opens and closes its parent, an item of a list. Assistive technology sees it
    // as expandable, named for what a press does ("Expand", "Collapse") whatever its caption shows.
    // The first setExpanded() makes the button an expand button; a later change of the expanded
    // state is told to assistive technology (see accessibleStateChanging()).
    bool isExpandable() const { return m_expandable; }
    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded)
    {
        if (!m_expandable || expanded != m_expanded)
            changeExpanded(expanded);
    }

    // How the button takes the focus: Qt::TabFocus makes it a stop of the window's Tab walk.
    // Its widget never takes the focus by itself; the walk is the list's (see ScrollBox).
    Qt::FocusPolicy focusPolicy() const { return m_focusPolicy; }
    void setFocusPolicy(Qt::FocusPolicy policy) { m_focusPolicy = policy; }

    // Gives the button the keyboard focus, making its panel's widget if needed.
    void setFocus(Qt::FocusReason reason = Qt::OtherFocusReason);
    bool hasFocus() const;
    // Whether the mouse or the keyboard holds the button down.
    bool isDown() const;
    // The button's widget, made with its panel's if it has none; realisedWidget() makes none.
    QPushButton *widget();
    QPushButton *realisedWidget() const;

protected:
    void geometryChanged(const QRect &old) override;
    void visibilityChanged() override;
    void realise(QWidget *panelWidget) override;
    void unrealise() override;

private:
    void changeExpanded(bool expanded);

    QString m_caption;
    bool m_expandable = false;
    bool m_expanded = false;
    Qt::FocusPolicy m_focusPolicy = Qt::StrongFocus;
    QPointer<ButtonWidget> m_widget;
};

} // namespace Controls
