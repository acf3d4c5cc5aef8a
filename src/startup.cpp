// SPDX-License-Identifier: MIT
#include "startup.h"

#include "controls/accessibility.h"
#include "controls/application.h"
#include "translations.h"
#include "unit1/unit1.h"
#include "windowsystem.h"

#include <QByteArrayView>

#include <csignal>
#include <cstdio>

namespace {

// What --help prints; the manual page, cardlist(1), says more.
const char usage[] = QT_TRANSLATE_NOOP("Startup",
    "Usage: cardlist [Qt options]\n"
    "Shows a scrolling list of entry cards in a window.\n"
    "\n"
    "  -h, --help     print this help and exit\n"
    "  --version      print the version and exit\n"
    "\n"
    "Qt's options apply, among them -display host:screen, -platform name,\n"
    "-geometry WxH+X+Y and -style name. Other arguments are ignored.\n"
    "See cardlist(1).\n");

// What --version prints after the program's name and version, which stay as they are in every
// language.
const char licence[] = QT_TRANSLATE_NOOP("Startup",
    "Copyright 2026 The Cardlist developers\n"
    "MIT License: free to use, copy, change and pass on, without any warranty.\n");

// The answer to --help or --version, the first of them given; empty when neither is. These are
// answered before Qt starts, so that they work without a display and open no window.
QString informationAsked(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const QByteArrayView argument(argv[i]);
        if (argument == "--help" || argument == "-h")
            return Translations::translate("Startup", usage);
        if (argument == "--version")
            return QStringLiteral("cardlist " CARDLIST_VERSION "\n")
                + Translations::translate("Startup", licence);
    }
    return {};
}

// Qt wants a UTF-8 character type, and when the environment names no locale at all, as a login
// that sets none, it switches to C.UTF-8 itself; Qt 6.8 then says so in four lines at every
// start. Chosen here before Qt starts, the same character type comes without a word. A locale
// that the environment names is left to Qt.
void chooseCharacterType()
{
    for (const char *variable : { "LC_ALL", "LC_CTYPE", "LANG" }) {
        if (!qEnvironmentVariableIsEmpty(variable))
            return;
    }
    qputenv("LC_CTYPE", "C.UTF-8");
}

} // namespace

int runCardlist(int &argc, char **argv)
{
    chooseCharacterType();
    // The user's language, for what is said before the application object exists as well.
    Translations translations;
    if (const QString information = informationAsked(argc, argv); !information.isEmpty()) {
        std::fputs(information.toLocal8Bit().constData(), stdout);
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
    translations.install();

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
