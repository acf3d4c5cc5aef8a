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
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool m_pressed = false;
};

} // namespace Controls
