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

namespace {

// Whether Qt's focus walk stops at widget.
bool isTabStop(const QWidget *widget)
{
    return (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && widget->isEnabled()
        && widget->isVisibleTo(widget->window());
}

} // namespace

// Every focus walk, whichever widget starts it (Tab, Shift+Tab, an arrow on a push button), ends
// here. Qt's walk knows only widgets, and the cards of a list far from its view have none, so a
// walk that starts in a list, or that would enter one before it reaches another stop, is the
// list's. A walk that starts inside a list has QScrollArea scroll the newly focused widget into
// view.
bool Form::focusNextPrevChild(bool next)
{
    QWidget *start = focusWidget() ? focusWidget() : this;
    QWidget *w = start;
    do {
        if (ScrollBox *list = ScrollBox::listOf(w))
            return list->focusNextPrevControl(next) || QWidget::focusNextPrevChild(next);
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
    } while (w && w != start && !isTabStop(w));
    return QWidget::focusNextPrevChild(next);
}

} // namespace Controls
