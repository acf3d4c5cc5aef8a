// SPDX-License-Identifier: MIT
#pragma once

#include <Qt>

class QObject;

namespace Controls {

class Panel;

// Where the program's handlers ask the keyboard focus to go. A handler may pass the focus through
// several controls on its way to the one it means; told to Qt at once, each step would be a focus
// change that assistive technology announces. So while an event is handled a request is only
// noted, and when the outermost handling ends the last one is carried out, once. Outside any
// handling a request is carried out at once.
class FocusRequest
{
public:
    // Asks for the focus to go to target: a widget, a Panel or a PushButton.
    static void request(QObject *target, Qt::FocusReason reason = Qt::OtherFocusReason);
    // The panel that a noted request moves the focus to or into, or nullptr.
    static const Panel *pendingPanel();

    // Marks the handling of an event for as long as it lives; handlings nested in it count as part
    // of it. Application::notify() makes one for every event.
    class Handling
    {
    public:
        Handling() { ++s_depth; }
        ~Handling()
        {
            if (--s_depth == 0 && s_pending)
                carryOut();
        }
        Handling(const Handling &) = delete;
        Handling &operator=(const Handling &) = delete;
    };

private:
    static void carryOut();
    // Every thread's events pass through Application::notify(); only the main thread's handlers
    // move the focus, so the count and the flag are each thread's own.
    static constinit thread_local int s_depth;
    static constinit thread_local bool s_pending;
};

} // namespace Controls
