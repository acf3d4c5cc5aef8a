// SPDX-License-Identifier: MIT
#include "controls/form.h"

#include "controls/keys.h"
#include "controls/scrollbox.h"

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

// Every focus walk, whichever widget starts it (Tab, Shift+Tab, an arrow on a push button), ends
// here. Qt's walk knows only widgets, and the lists' controls far from their view have none, so a
// walk inside a list or into one is the list's. A walk that starts inside a list has QScrollArea
// scroll the newly focused widget into view.
bool Form::focusNextPrevChild(bool next)
{
    const QList<ScrollBox *> lists = findChildren<ScrollBox *>();
    for (ScrollBox *list : lists) {
        if (list->focusNextPrevControl(next))
            return true;
    }
    return QWidget::focusNextPrevChild(next);
}

} // namespace Controls
