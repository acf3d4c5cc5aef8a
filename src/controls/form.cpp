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
    const int key = event->key();
    if (event->type() == QEvent::KeyPress) {
        if (!m_pressedKeys.contains(key))
            m_pressedKeys.append(key);
        return m_reservedKeys.contains(virtualKey(event));
    }
    if (event->type() != QEvent::KeyRelease)
        return false;
    // A release whose press the window never had is no key of the window's: the press went to
    // another window, or to a screen reader that claimed it, and the release came here after.
    if (!m_pressedKeys.contains(key))
        return true;
    if (!event->isAutoRepeat())
        m_pressedKeys.removeOne(key);
    Q_EMIT keyUp(virtualKey(event), event->modifiers());
    return false;
}

void Form::changeEvent(QEvent *event)
{
    // Keys held while the window loses the keyboard are released elsewhere.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        m_pressedKeys.clear();
    QWidget::changeEvent(event);
}

void Form::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    Q_EMIT shown(event->spontaneous());
}

} // namespace Controls
