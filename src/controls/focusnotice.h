// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

QT_FORWARD_DECLARE_CLASS(QAccessibleEvent)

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
    // nested in it count as part of it. Inline, as every event passes through one.
    class Handling
    {
    public:
        Handling() { ++t_depth; }
        ~Handling()
        {
            if (--t_depth == 0 && t_held)
                tellHeld();
        }
        Q_DISABLE_COPY_MOVE(Handling)
    };

private:
    // Qt calls the update handler only from the main thread, but events are handled in other
    // threads too: the count of handlings under way is kept per thread, and so is the flag of a
    // held notice, which only the main thread ever sets. Both are initialised with constants
    // (constinit), so that code in other files reads them without a call.
    static constinit thread_local int t_depth;
    static constinit thread_local bool t_held;

    static void handle(QAccessibleEvent *event);
    // Passes an event on as if this handler were not there.
    static void passOn(QAccessibleEvent *event);
    static void tellHeld();
};

} // namespace Controls
