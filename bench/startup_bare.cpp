// SPDX-License-Identifier: MIT
// The baseline of the start-up benchmark: the least a Qt Widgets program needs to put a window of
// the main window's size with one caption on the screen. Ends right after that window's first frame,
// or, measured from outside, tells that moment and runs on until the window is closed (see
// firstframe.h). Seen from outside, the frame is complete when the window's background shows all
// down its left column and the label's dark text in its box (x 200 to 299, y 20 to 49): see
// bench/startup.py. The window sets no icon: that is work the program chooses to do.
#include "firstframe.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <QWidget>

namespace {

// Quits once the label has been painted. The zero timer runs after the frame the paint belongs
// to has been flushed to the window.
class FirstPaint : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QTimer::singleShot(0, qApp, [] { Bench::firstFrameFlushed(true); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(679, 478);
    window.setWindowTitle(QStringLiteral("Bare"));
    QLabel label(QStringLiteral("Element0"), &window);
    label.move(200, 20);
    FirstPaint watcher;
    label.installEventFilter(&watcher);
    // A frame that never comes, or a window never closed, is a failure, not a hang.
    QTimer::singleShot(10000, &app, [] { QCoreApplication::exit(1); });
    window.show();
    return app.exec();
}
