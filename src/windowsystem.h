// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

// The window system the application object connects to, chosen while it lives: X11 first and
// Wayland as the fallback, unless the user chose one (-platform, QT_QPA_PLATFORM); Wayland at once
// where a compositor may listen and no X server answers, so that Qt says nothing of X11. When no
// window system answers, the program says in one line which display it could not open and ends
// with status 1, in place of Qt's report about its plugins and its abort.
class WindowSystemChoice
{
    Q_DISABLE_COPY_MOVE(WindowSystemChoice)
public:
    // Before the application object is made, with the program's arguments.
    WindowSystemChoice(int argc, char **argv);
    ~WindowSystemChoice();

    // Once the application object exists: Qt's messages go out again, the environment is the
    // user's again.
    void connected();

private:
    bool m_chosenByUser = false;
    bool m_connecting = false;
};
