// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

namespace Controls {

// Tells assistive technology where the keyboard focus ends up, once per event handled. Qt tells it
// of every focus change at once, so a handler that passes the focus through several widgets on
// its way to the one it means has a screen reader announce each of them. While an event is being
// handled, the focus notices are held back; when the handling ends, or when an event loop run
// inside it is about to wait, only the last one is told.
class FocusNotice
{
public:
    // Takes over Qt's accessibility update handler, keeping the one installed before to pass the
    // notices on to; uninstall() gives it back. Call both from the main thread.
    static void install();
    static void uninstall();

    // Marks the handling of an event in the calling thread for as long as it lives; handlings
    // nested in it count as part of it.
    class Handling
    {
    public:
        Handling();
        ~Handling();
        Q_DISABLE_COPY_MOVE(Handling)
    };
};

} // namespace Controls
