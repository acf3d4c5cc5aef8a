// SPDX-License-Identifier: MIT
#include "controls/sight.h"

#include <QEvent>
#include <QWidget>

namespace Controls {

// Clips a widget's rectangle against each ancestor up to its window, judging by geometry alone,
// not by visibility or overlap.
bool isOutOfSight(const QWidget *widget)
{
    QRect area = widget->rect();
    for (const QWidget *w = widget; !w->isWindow() && w->parentWidget(); w = w->parentWidget()) {
        // pos() is in the parent's coordinates, so this must precede the clip.
        area.translate(w->pos());
        area &= w->parentWidget()->rect();
        if (area.isEmpty())
            return true;
    }
    return false;
}

bool isUnseenRepaint(const QWidget *widget, const QEvent *event)
{
    return event->type() == QEvent::UpdateLater && isOutOfSight(widget);
}

} // namespace Controls
