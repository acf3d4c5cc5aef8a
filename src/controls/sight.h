// SPDX-License-Identifier: MIT
#pragma once

class QEvent;
class QWidget;

namespace Controls {

// True when no part of the widget lies inside all of its ancestors' rectangles, so nothing of it
// can show in the window, like a card far down a long list.
bool isOutOfSight(const QWidget *widget);

// True for the repaint that Qt asks of every widget it shows, when the widget is out of sight.
// Such a repaint would be clipped away, but it still costs the next frame time in proportion to
// the widget's siblings; whatever later brings the widget into sight repaints it.
bool isUnseenRepaint(const QWidget *widget, const QEvent *event);

} // namespace Controls
