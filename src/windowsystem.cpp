// SPDX-License-Identifier: MIT
#include "windowsystem.h"

#include "translations.h"

#include <QByteArrayList>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibrary>
#include <QMutex>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

// The window systems the program asks Qt for when the user has chosen none: X11 first, Wayland as
// the fallback. Qt 6.4 puts Wayland first whenever WAYLAND_DISPLAY or XDG_SESSION_TYPE=wayland is
// set; natively on Wayland the compositor places the window and may leave its decorations to Qt,
// while through XWayland the window opens at its place, as on X11.
constexpr char x11ThenWayland[] = "xcb;wayland";

// The platform plugins Qt will try and the X display it will try, read as Qt reads them: its
// -platform argument over QT_QPA_PLATFORM, and the xcb plugin's -display argument over DISPLAY.
// Both arguments may also be written with two dashes.
struct DisplayChoice
{
    QByteArray platforms;
    bool chosenByUser = false;
    QByteArray xDisplay;
};

DisplayChoice readDisplayChoice(int argc, char **argv)
{
    DisplayChoice choice { qgetenv("QT_QPA_PLATFORM"), false, qgetenv("DISPLAY") };
    for (int i = 1; i + 1 < argc; ++i) {
        QByteArrayView argument(argv[i]);
        if (argument.startsWith("--"))
            argument = argument.sliced(1);
        if (argument == "-platform")
            choice.platforms = argv[++i];
        else if (argument == "-display")
            choice.xDisplay = argv[++i];
    }
    choice.chosenByUser = !choice.platforms.isEmpty();
    if (!choice.chosenByUser)
        choice.platforms = x11ThenWayland;
    return choice;
}

// Whether a Wayland compositor may be listening: the socket that libwayland would connect to,
// WAYLAND_DISPLAY (a name in XDG_RUNTIME_DIR, or a path) or its default wayland-0, exists.
bool waylandSocketExists()
{
    QByteArray socket = qgetenv("WAYLAND_DISPLAY");
    if (socket.isEmpty())
        socket = "wayland-0";
    if (!socket.startsWith('/')) {
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        if (runtime.isEmpty())
            return false;
        socket = runtime + '/' + socket;
    }
    return QFileInfo::exists(QString::fromLocal8Bit(socket));
}

// Whether an X server answers on the display, asked as Qt's xcb plugin asks: through libxcb's own
// connect, so that every form of DISPLAY and the server's authorisation count alike. The plugin
// loads libxcb anyway. When the library cannot be read, the answer is yes: Qt tries X11 as it would.
bool xServerAnswers(const QByteArray &display)
{
    if (display.isEmpty())
        return false; // libxcb connects nowhere without a display name
    QLibrary xcb(QStringLiteral("xcb"), 1);
    using Connect = void *(*)(const char *, int *);
    using HasError = int (*)(void *);
    using Disconnect = void (*)(void *);
    const auto connect = reinterpret_cast<Connect>(xcb.resolve("xcb_connect"));
    const auto hasError = reinterpret_cast<HasError>(xcb.resolve("xcb_connection_has_error"));
    const auto disconnect = reinterpret_cast<Disconnect>(xcb.resolve("xcb_disconnect"));
    if (!connect || !hasError || !disconnect)
        return true;
    void *connection = connect(display.constData(), nullptr);
    const bool answers = hasError(connection) == 0;
    disconnect(connection);
    return answers;
}

// The line that stands for Qt's report when none of the platforms starts: it names the X display
// and the Wayland display that could not be opened, in the user's language. Empty when a platform
// other than X11 or Wayland was asked for, as Qt's own report (with the list of plugins there are)
// says more then.
QByteArray noDisplayLine(const DisplayChoice &choice)
{
    const auto said = [](const char *text) { return Translations::translate("WindowSystemChoice", text); };
    bool x11 = false;
    bool wayland = false;
    for (const QByteArray &entry : choice.platforms.split(';')) {
        const QByteArray name = entry.split(':').constFirst().toLower();
        if (name == "xcb")
            x11 = true;
        else if (name.startsWith("wayland"))
            wayland = true; // the plain plugin and its variants (wayland-egl)
        else if (!name.isEmpty())
            return {};
    }
    QStringList displays;
    if (x11 && choice.xDisplay.isEmpty())
        displays.append(said(QT_TRANSLATE_NOOP("WindowSystemChoice", "an X display (DISPLAY is not set)")));
    else if (x11)
        displays.append(said(QT_TRANSLATE_NOOP("WindowSystemChoice", "X display \"%1\""))
                            .arg(QString::fromLocal8Bit(choice.xDisplay)));
    // The Wayland display is named when the user named it or chose Wayland; libwayland's own
    // default is wayland-0 in XDG_RUNTIME_DIR.
    QByteArray waylandDisplay = qgetenv("WAYLAND_DISPLAY");
    if (waylandDisplay.isEmpty() && choice.chosenByUser)
        waylandDisplay = "wayland-0";
    if (wayland && !waylandDisplay.isEmpty())
        displays.append(said(QT_TRANSLATE_NOOP("WindowSystemChoice", "Wayland display \"%1\""))
                            .arg(QString::fromLocal8Bit(waylandDisplay)));
    if (displays.isEmpty())
        return {};
    QString line;
    if (displays.size() == 1) {
        //: %1 is one of the displays above.
        line = said(QT_TRANSLATE_NOOP("WindowSystemChoice", "cardlist: cannot open %1"))
                   .arg(displays.constFirst());
    } else {
        //: %1 is the X display, %2 the Wayland display, each as above.
        line = said(QT_TRANSLATE_NOOP("WindowSystemChoice", "cardlist: cannot open %1 nor %2"))
                   .arg(displays.constFirst(), displays.constLast());
    }
    return line.toLocal8Bit() + '\n';
}

// Holds Qt's messages back while the application object connects to the window system. When no
// platform plugin starts, Qt reports it in several lines about plugins and aborts (qFatal); the
// program says instead in one line which display it could not open and ends with status 1. In
// every other case the held messages go out unchanged once the application object exists. The
// state is shared with the message handler, which may run on any thread.
class StartupMessages
{
public:
    // Holds Qt's messages back from now on; noDisplayLine is what to say in place of Qt's report.
    static void hold(QByteArray noDisplayLine)
    {
        if (noDisplayLine.isEmpty())
            return; // nothing to say in place of Qt's report
        s_noDisplayLine = std::move(noDisplayLine);
        s_holding = true;
        s_previous = qInstallMessageHandler(&StartupMessages::handle);
    }

    // Puts the previous message handler back and passes the held messages on to it.
    static void release()
    {
        std::vector<Held> held;
        {
            const QMutexLocker lock(&s_mutex);
            if (!s_holding)
                return;
            qInstallMessageHandler(s_previous);
            s_holding = false;
            held.swap(s_held);
        }
        for (const Held &message : held)
            message.send();
    }

private:
    struct Held
    {
        QtMsgType type;
        QByteArray file;
        int line;
        QByteArray function;
        QByteArray category;
        QString text;

        // Sends the message again, to whichever handler is installed now.
        void send() const
        {
            const auto pointer = [](const QByteArray &s) { return s.isNull() ? nullptr : s.constData(); };
            QMessageLogger logger(pointer(file), line, pointer(function), pointer(category));
            const QByteArray utf8 = text.toUtf8();
            switch (type) {
            case QtDebugMsg:
                logger.debug("%s", utf8.constData());
                break;
            case QtInfoMsg:
                logger.info("%s", utf8.constData());
                break;
            case QtWarningMsg:
                logger.warning("%s", utf8.constData());
                break;
            case QtCriticalMsg:
                logger.critical("%s", utf8.constData());
                break;
            case QtFatalMsg:
                logger.fatal("%s", utf8.constData());
            }
        }
    };

    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        const Held message { type, context.file, context.line, context.function, context.category, text };
        {
            QMutexLocker lock(&s_mutex);
            if (s_holding && type != QtFatalMsg) {
                s_held.push_back(message);
                return;
            }
            if (s_holding && QGuiApplication::platformName().isEmpty()) {
                std::fputs(s_noDisplayLine.constData(), stderr);
                std::fflush(stderr);
                // Half-built as the application object is, nothing can be cleaned up safely:
                // this ends the process as Qt's abort would, without the abort.
                std::_Exit(EXIT_FAILURE);
            }
        }
        // Another fatal error, or a message that came in on another thread while the handlers
        // were being swapped.
        release();
        message.send();
    }

    static inline QMutex s_mutex;
    static inline bool s_holding = false;
    static inline QByteArray s_noDisplayLine;
    static inline QtMessageHandler s_previous = nullptr;
    static inline std::vector<Held> s_held;
};

} // namespace

WindowSystemChoice::WindowSystemChoice(int argc, char **argv)
{
    const DisplayChoice choice = readDisplayChoice(argc, argv);
    m_chosenByUser = choice.chosenByUser;
    // Qt reads the platform list from the environment only while it builds the application
    // object; connected() puts the variable back, so that what the program starts sees the
    // user's own environment. Where a Wayland compositor may listen and no X server answers, Qt
    // is not let try X11 at all: its xcb plugin would print two warnings before the fallback to
    // Wayland, which works. The probe costs a connection only in Wayland sessions.
    if (!m_chosenByUser) {
        const bool x11Answers = !waylandSocketExists() || xServerAnswers(choice.xDisplay);
        qputenv("QT_QPA_PLATFORM", x11Answers ? choice.platforms : QByteArray("wayland"));
    }
    StartupMessages::hold(noDisplayLine(choice));
    m_connecting = true;
}

WindowSystemChoice::~WindowSystemChoice()
{
    connected();
}

void WindowSystemChoice::connected()
{
    if (!std::exchange(m_connecting, false))
        return;
    StartupMessages::release();
    if (!m_chosenByUser)
        qunsetenv("QT_QPA_PLATFORM");
}
