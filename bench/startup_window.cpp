// SPDX-License-Identifier: MIT
// Start-up to the first complete frame: runs the program exactly as main() does and ends it as soon
// as its window has been painted with its cards, or, measured from outside, tells that moment and
// runs on until the window is closed (see firstframe.h).
#include "controls/scrollbox.h"
#include "firstframe.h"
#include "startup.h"
#include "unit1/unit1.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>

namespace {

// Waits for the first paint of the list's area, which paints the cards, once the list has them;
// the whole window is painted in the same pass and flushed after it, so the zero timer then runs
// after that frame has been flushed to the window. It watches the whole program only until then.
class FirstFrame : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        const auto *list = Form1 ? Form1->findChild<Controls::ScrollBox *>() : nullptr;
        if (!list || list->controlCount() == 0 || watched != list->client())
            return false;
        qApp->removeEventFilter(this);
        // As a task bar waits for the window's icon: the program sets it before it makes its
        // window, whose first frame then comes with the icon, or the run is a failure.
        const bool iconSet = !Form1->windowHandle()->icon().isNull();
        QTimer::singleShot(0, qApp, [iconSet] { Bench::firstFrameFlushed(iconSet); });
        return false;
    }
};

FirstFrame *watcher = nullptr;

// Runs as soon as the application object exists, before the window is created.
void watchForFirstFrame()
{
    watcher = new FirstFrame(qApp);
    qApp->installEventFilter(watcher);
    // A frame that never comes, or a window never closed, is a failure, not a hang.
    QTimer::singleShot(10000, qApp, [] { QCoreApplication::exit(1); });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchForFirstFrame)

int main(int argc, char **argv)
{
    return runCardlist(argc, argv);
}
