// SPDX-License-Identifier: MIT
#include "controls/pushbutton.h"

#include <QKeyEvent>

namespace Controls {

PushButton::PushButton(QWidget *parent)
    : QPushButton(parent)
{ }

void PushButton::setCaption(const QString &caption)
{
    if (caption != text())
        setText(caption);
}

void PushButton::keyPressEvent(QKeyEvent *event)
{
    // QPushButton turns arrow presses into focusNextPrevChild(), which moves the focus like Tab and,
    // inside a scroll area, scrolls the next widget into view. Up and Down belong to the window's
    // key handling, so a press of them must change nothing here.
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        event->ignore();
        return;
    }
    QPushButton::keyPressEvent(event);
}

} // namespace Controls
