// SPDX-License-Identifier: MIT
// The cost of building the list and of one interaction with it, each with the repaint it causes.
//
//   bench_interactions CARDS [REPETITIONS] [ONLY]
//
// Shows the window (which fills the list with its 31 cards), appends cards up to CARDS, then times
// REPETITIONS of each interaction: a click on another card, the expand button of a card near the
// top (every card below it is moved), and the release of Down or Up. Each time runs from the call
// of the handler until the repaint it caused has been done. Prints one JSON object. ONLY (select,
// toggle or key) runs just that interaction, for profiling.
#include "controls/accessibility.h"
#include "controls/application.h"
#include "controls/keys.h"
#include "controls/panel.h"
#include "controls/scrollbox.h"
#include "unit1/unit1.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QScrollBar>
#include <QStringList>
#include <QTextStream>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

// Counts the paint events of the whole program while it is installed.
class PaintCounter : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

// Everything the handler left for later, the repaint included, done now.
void finishRepaint()
{
    QCoreApplication::sendPostedEvents();
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// One interaction and its repaint, in milliseconds. Kept out of line so that a profiler can be told
// to count only inside it (valgrind --tool=callgrind --toggle-collect='*timedStep*').
[[gnu::noinline]] double timedStep(const std::function<void(int)> &step, int n)
{
    QElapsedTimer timer;
    timer.start();
    step(n);
    finishRepaint();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Appends cards to the shown list up to the given count, as the program appends its own (the
// extent changing once), with the repaint after; returns the milliseconds taken (profile with
// --toggle-collect='*buildList*').
[[gnu::noinline]] double buildList(Controls::ScrollBox *list, int cards)
{
    QElapsedTimer timer;
    timer.start();
    {
        const Controls::ScrollBox::ExtentUpdate extentUpdate(list);
        for (int i = list->controlCount(); i < cards; ++i)
            Form1->AddListEle(QStringLiteral("Element%1|2|%1").arg(i), i);
    }
    finishRepaint();
    return double(timer.nsecsElapsed()) / 1e6;
}

struct Result
{
    double medianMs = 0;
    double paintsPerStep = 0;
};

// Times step(n) for n = 0, 1, 2, ...: a few untimed steps first, then one counted pass for the
// number of widgets painted, then the timed ones.
Result measure(int repetitions, const std::function<void(int)> &step)
{
    int n = 0;
    for (int i = 0; i < 4; ++i, ++n) {
        step(n);
        finishRepaint();
    }

    PaintCounter counter;
    qApp->installEventFilter(&counter);
    const int counted = 8;
    for (int i = 0; i < counted; ++i, ++n) {
        step(n);
        finishRepaint();
    }
    qApp->removeEventFilter(&counter);

    std::vector<double> times;
    times.reserve(size_t(repetitions));
    for (int i = 0; i < repetitions; ++i, ++n)
        times.push_back(timedStep(step, n));
    return { median(times), double(counter.count) / counted };
}

QString json(const char *name, const Result &r)
{
    return QStringLiteral("\"%1\": {\"ms\": %2, \"paints\": %3}")
        .arg(QLatin1String(name))
        .arg(r.medianMs, 0, 'f', 5)
        .arg(r.paintsPerStep, 0, 'f', 1);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Controls::Application app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: %s CARDS [REPETITIONS] [select|toggle|key]\n", argv[0]);
        return 2;
    }
    const int cards = std::max(31, args.at(1).toInt());
    const int repetitions = args.size() > 2 ? std::max(1, args.at(2).toInt()) : 200;
    const QString only = args.value(3);

    // As the program starts: every widget shown gets an accessible interface from Qt, whether or not
    // assistive technology listens, and the program's own factory makes those of its controls.
    Controls::installAccessibility();
    app.createForm(Form1);
    Form1->show();
    QCoreApplication::processEvents();
    auto *list = Form1->findChild<Controls::ScrollBox *>();
    if (!list || list->controlCount() != 31 || !Form1->windowHandle()->isExposed()) {
        std::fprintf(stderr, "The window did not come up with its list.\n");
        return 1;
    }

    const double buildMs = buildList(list, cards);
    if (list->controlCount() != cards) {
        std::fprintf(stderr, "The list holds %d cards, not %d.\n", list->controlCount(), cards);
        return 1;
    }

    auto card = [list](int i) { return qobject_cast<Controls::Panel *>(list->control(i)); };
    auto button = [&](int i) { return Form1->GetSubEleByTag(card(i), 5); };

    QStringList parts { QStringLiteral("\"cards\": %1").arg(cards),
        QStringLiteral("\"build_ms\": %1").arg(buildMs, 0, 'f', 3) };

    if (only.isEmpty() || only == QLatin1String("select")) {
        // Back and forth between two cards in view.
        const Result r = measure(repetitions, [&](int n) { Form1->pnBaseClick(card(1 + n % 2)); });
        parts << json("select", r);
    }
    if (only.isEmpty() || only == QLatin1String("toggle")) {
        // Opens and closes the second card; every card after it is restacked each time.
        const Result r = measure(repetitions, [&](int) { Form1->btnMoreClick(button(1)); });
        if (Form1->GetSubEleByTag(card(1), 5) && card(1)->height() != 50)
            Form1->btnMoreClick(button(1));
        parts << json("toggle", r);
    }
    if (only.isEmpty() || only == QLatin1String("key")) {
        // Walks down and back up over at most 60 cards, as a held key would, scrolling on most steps.
        Form1->pnBaseClick(card(0));
        list->verticalScrollBar()->setValue(0);
        finishRepaint();
        const int span = std::min(60, cards - 1);
        const Result r = measure(repetitions, [&](int n) {
            quint16 key = (n / span) % 2 ? Controls::VK_UP : Controls::VK_DOWN;
            Form1->FormKeyUp(Form1, key, Qt::NoModifier);
        });
        parts << json("key", r);
    }

    QTextStream(stdout) << QLatin1Char('{') << parts.join(QStringLiteral(", ")) << QStringLiteral("}\n");
    // Tearing down a list of many thousand cards widget by widget takes longer than the whole
    // measurement and is not part of it.
    std::fflush(stdout);
    std::_Exit(0);
}
