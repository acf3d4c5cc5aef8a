// SPDX-License-Identifier: MIT
#include "controls/form.h"

#include "controls/keys.h"

#include <QKeyEvent>
#include <QShowEvent>

namespace Controls {

Form::Form(QWidget *parent)
    : QWidget(parent)
{ }

bool Form::previewKeyEvent(QKeyEvent *event)
{
    if (!m_keyPreview)
        return false;
    if (event->type() == QEvent::KeyRelease) {
        Q_EMIT keyUp(virtualKey(event), event->modifiers());
        return false;
    }
    return event->type() == QEvent::KeyPress && m_reservedKeys.contains(virtualKey(event));
}

void Form::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    Q_EMIT shown(event->spontaneous());
}

} // namespace Controls
