// SPDX-License-Identifier: MIT
#include "controls/form.h"

#include "controls/keys.h"

#include <QKeyEvent>
#include <QShowEvent>

namespace Controls {

Form::Form(QWidget *parent)
    : QWidget(parent)
{ }

void Form::previewKeyEvent(QKeyEvent *event)
{
    if (m_keyPreview && event->type() == QEvent::KeyRelease)
        Q_EMIT keyUp(virtualKey(event), event->modifiers());
}

void Form::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    Q_EMIT shown(event->spontaneous());
}

} // namespace Controls
