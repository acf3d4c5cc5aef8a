// SPDX-License-Identifier: MIT
#pragma once

#include "controls/control.h"

#include <QWidget>

namespace Controls {

// A plain control drawn by the program: a tag and a click. A click is the left button pressed and
// released over the control; double clicks count as two clicks.
class Widget : public QWidget, public Control
{
    Q_OBJECT
public:
    explicit Widget(QWidget *parent = nullptr);

Q_SIGNALS:
    void clicked();

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool m_pressed = false;
};

// True when no part of the widget lies inside all of its ancestors' rectangles, so nothing of it
// can show in the window, like a card far down a long list.
bool isOutOfSight(const QWidget *widget);

// True for the repaint that Qt asks of every widget it shows, when the widget is out of sight.
// Such a repaint would be clipped away, but it still costs the next frame time in proportion to
// the widget's siblings; whatever later brings the widget into sight repaints it.
bool isUnseenRepaint(const QWidget *widget, const QEvent *event);

} // namespace Controls
