// SPDX-License-Identifier: MIT
// Start-up to the first complete frame: runs the program exactly as main() does and ends it as soon
// as its window has been painted down to the last card in view.
#include "controls/panel.h"
#include "controls/scrollbox.h"
#include "startup.h"
#include "unit1/unit1.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>

namespace {

// The last card that shows, at least in part, in the list's view.
QWidget *lastCardInView(const Controls::ScrollBox *list)
{
    const QRect view(-list->client()->pos(), list->viewport()->size());
    QWidget *last = nullptr;
    for (int i = 0; i < list->controlCount(); ++i) {
        if (list->control(i)->geometry().intersects(view))
            last = list->control(i)->realisedWidget();
    }
    return last;
}

// Waits for the paint of the last card in view, which comes after the window's background and every
// card above it in the same frame; the zero timer then runs after that frame has been flushed to the
// window. It watches the whole program only until the first paint, when the list is filled, and
// then that one card.
class FirstFrame : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        if (!m_lastCard) {
            const auto *list = Form1 ? Form1->findChild<Controls::ScrollBox *>() : nullptr;
            if (!list || list->controlCount() == 0)
                return false;
            m_lastCard = lastCardInView(list);
            qApp->removeEventFilter(this);
            if (!m_lastCard)
                return false;
            m_lastCard->installEventFilter(this);
        } else if (watched == m_lastCard) {
            m_lastCard->removeEventFilter(this);
            // As a task bar waits for the window's icon: the program sets it before it makes its
            // window, whose first frame then comes with the icon, or the run is a failure.
            const bool iconSet = !Form1->windowHandle()->icon().isNull();
            QTimer::singleShot(0, qApp, [iconSet] { QCoreApplication::exit(iconSet ? 0 : 1); });
        }
        return false;
    }

private:
    QWidget *m_lastCard = nullptr;
};

FirstFrame *watcher = nullptr;

// Runs as soon as the application object exists, before the window is created.
void watchForFirstFrame()
{
    watcher = new FirstFrame(qApp);
    qApp->installEventFilter(watcher);
    // A frame that never comes is a failure, not a hang.
    QTimer::singleShot(10000, qApp, [] { QCoreApplication::exit(1); });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchForFirstFrame)

int main(int argc, char **argv)
{
    return runCardlist(argc, argv);
}
