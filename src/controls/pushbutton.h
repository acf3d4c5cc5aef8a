// SPDX-License-Identifier: MIT
#pragma once

#include "controls/control.h"

#include <QPushButton>

namespace Controls {

// A push button. clicked() follows the mouse and the keyboard's activation (Space).
// Up and Down are left to the window: the button neither moves the focus on them nor accepts them.
class PushButton : public QPushButton, public Control
{
    Q_OBJECT
public:
    explicit PushButton(QWidget *parent = nullptr);

    QString caption() const { return text(); }
    void setCaption(const QString &caption);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace Controls
