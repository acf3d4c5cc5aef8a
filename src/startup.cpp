// SPDX-License-Identifier: MIT
#include "startup.h"

#include "controls/accessibility.h"
#include "controls/application.h"
#include "unit1/unit1.h"
#include "windowsystem.h"

#include <csignal>

int runCardlist(int &argc, char **argv)
{
    // When the X server goes away, the next write to its socket would end the program with
    // SIGPIPE; ignored, the write fails, Qt's xcb plugin sees the connection gone and exits with
    // status 1, whichever comes first.
    std::signal(SIGPIPE, SIG_IGN);

    // Sizes in the window's layout are 96-dpi units; Qt scales them, and the cards built later,
    // to the screen. Fractional ratios (144 dpi is 1.5) are kept, not rounded; this has to be set
    // before the application object exists.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);

    WindowSystemChoice windowSystem(argc, argv);
    Controls::Application app(argc, argv);
    windowSystem.connected();

    Controls::Application::setApplicationName(QStringLiteral("cardlist"));
    // Ties the main window to the program's desktop entry, which is how the task bar finds it.
    QGuiApplication::setDesktopFileName(QStringLiteral(CARDLIST_APP_ID));
    app.loadIcon(QStringLiteral("MAINICON"));

    Controls::installAccessibility();
    // The main window comes from its layout description: a window class cannot even be compiled
    // without one (see Controls::DesignedForm).
    app.createForm(Form1);
    Form1->show();
    return app.exec();
}
