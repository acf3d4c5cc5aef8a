// SPDX-License-Identifier: MIT
#include "startup.h"

#include "controls/accessibility.h"
#include "controls/application.h"
#include "unit1/unit1.h"
#include "windowsystem.h"

#include <QByteArrayView>

#include <csignal>
#include <cstdio>

namespace {

// What --help prints; the manual page, cardlist(1), says more.
constexpr char usage[] = "Usage: cardlist [Qt options]\n"
                         "Shows a scrolling list of entry cards in a window.\n"
                         "\n"
                         "  -h, --help     print this help and exit\n"
                         "  --version      print the version and exit\n"
                         "\n"
                         "Qt's options apply, among them -display host:screen, -platform name,\n"
                         "-geometry WxH+X+Y and -style name. Other arguments are ignored.\n"
                         "See cardlist(1).\n";

// The answer to --help or --version, the first of them given; nullptr when neither is. These are
// answered before Qt starts, so that they work without a display and open no window.
const char *informationAsked(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const QByteArrayView argument(argv[i]);
        if (argument == "--help" || argument == "-h")
            return usage;
        if (argument == "--version")
            return "cardlist " CARDLIST_VERSION "\n";
    }
    return nullptr;
}

} // namespace

int runCardlist(int &argc, char **argv)
{
    if (const char *information = informationAsked(argc, argv)) {
        std::fputs(information, stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }

    // When the X server goes away, the next write to its socket would end the program with
    // SIGPIPE; ignored, the write fails instead, and Qt's xcb plugin, seeing the connection gone,
    // ends the program with status 1.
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
