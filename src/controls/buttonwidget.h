// SPDX-License-Identifier: MIT
#pragma once

#include <QPushButton>

namespace Controls {

class PushButton;

// The widget of a PushButton while it has one.
class ButtonWidget : public QPushButton
{
    Q_OBJECT
public:
    ButtonWidget(PushButton *button, QWidget *parent);

    PushButton *button() const { return m_button; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PushButton *m_button;
};

} // namespace Controls
