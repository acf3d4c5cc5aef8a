// SPDX-License-Identifier: MIT
// What the interaction benchmarks share: timing one step with the repaint it causes, counting the
// paints, and printing the figures as one JSON object.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <vector>

namespace Bench {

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
inline void finishRepaint()
{
    QCoreApplication::sendPostedEvents();
}

inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// One interaction and its repaint, in milliseconds. Kept out of line so that a profiler can be told
// to count only inside it (valgrind --tool=callgrind --toggle-collect='*timedStep*').
[[gnu::noinline]] inline double timedStep(const std::function<void(int)> &step, int n)
{
    QElapsedTimer timer;
    timer.start();
    step(n);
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
inline Result measure(int repetitions, const std::function<void(int)> &step)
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

// The command line both benchmarks take: CARDS [REPETITIONS] [select|toggle|key|tab|wheel].
struct Options
{
    int cards = 31;
    int repetitions = 200;
    QString only;

    bool runs(const char *interaction) const { return only.isEmpty() || only == QLatin1String(interaction); }
};

// One notch of a mouse wheel over the middle of a view, down or up.
inline void sendWheelNotch(QWidget *viewport, bool down)
{
    const QPointF pos(viewport->width() / 2.0, viewport->height() / 2.0);
    QWheelEvent wheel(pos, viewport->mapToGlobal(pos), QPoint(), QPoint(0, down ? -120 : 120), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(viewport, &wheel);
}

// Reads the command line, or prints the usage and returns false.
inline bool parseOptions(Options &options)
{
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: %s CARDS [REPETITIONS] [select|toggle|key|tab|wheel]\n",
            qPrintable(args.value(0)));
        return false;
    }
    options.cards = std::max(31, args.at(1).toInt());
    options.repetitions = args.size() > 2 ? std::max(1, args.at(2).toInt()) : 200;
    options.only = args.value(3);
    return true;
}

// The figures of one run, gathered into the JSON object the report reads.
class Report
{
public:
    Report(int cards, double buildMs)
        : m_parts { QStringLiteral("\"cards\": %1").arg(cards),
            QStringLiteral("\"build_ms\": %1").arg(buildMs, 0, 'f', 3) }
    { }

    void add(const char *name, const Result &r)
    {
        m_parts << QStringLiteral("\"%1\": {\"ms\": %2, \"paints\": %3}")
                       .arg(QLatin1String(name))
                       .arg(r.medianMs, 0, 'f', 5)
                       .arg(r.paintsPerStep, 0, 'f', 1);
    }

    // With the peak resident memory of the whole run, the list and every step included.
    void print() const
    {
        rusage usage {};
        getrusage(RUSAGE_SELF, &usage);
        QTextStream(stdout) << QLatin1Char('{') << m_parts.join(QStringLiteral(", "))
                            << QStringLiteral(", \"maxrss_kib\": %1}\n").arg(usage.ru_maxrss);
        std::fflush(stdout);
    }

private:
    QStringList m_parts;
};

} // namespace Bench
