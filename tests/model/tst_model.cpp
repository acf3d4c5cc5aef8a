// SPDX-License-Identifier: MIT
// The window under long runs of random mouse and keyboard input, held after every step against a
// reference model of the list (cardlistmodel.h): places, sizes and captions of the cards, the
// selection, the focus, the scroll position, and every few steps the pixels of the view.
//
// What the model covers of the focus: clicks, the arrow keys, Space and Tab, and Left/Right on an
// expand button, which Qt's push button treats like Tab. The focus chain is modelled as the
// expand buttons in card order followed by the list, the only widgets in the window that take the
// focus; the set-up checks that the window starts where the model does.
//
// Environment: CARDLIST_MODEL_STEPS sets the steps per seed (2000 by default), CARDLIST_MODEL_SEEDS
// a comma-separated list of seeds to run instead of the usual ones, e.g. to replay a failure.
#include "inputstep.h"
#include "modelsession.h"
#include "stepgenerator.h"
#include "testmain.h"

#include <QDeadlineTimer>
#include <QTest>

#include <algorithm>
#include <optional>

using namespace ModelTest;

namespace {

constexpr int defaultStepsPerSeed = 2000;
constexpr int pixelCheckInterval = 25;
const QList<quint32> defaultSeeds { 1, 20240601, 7777, 314159, 4242 };

struct Failure
{
    int step = -1; // index of the step after which window and model differ
    QStringList differences;
};

// Plays the steps on a fresh window, checking the pixels after every one; the first point where
// window and model part, if any.
std::optional<Failure> replay(const QList<InputStep> &steps)
{
    ModelSession session;
    if (!session.setupProblems().isEmpty())
        return Failure { -1, session.setupProblems() };
    for (int n = 0; n < steps.size(); ++n) {
        const QStringList differences = session.run(steps.at(n), true);
        if (!differences.isEmpty())
            return Failure { n, differences };
    }
    return std::nullopt;
}

// Cuts a failing sequence down by taking out runs of steps, long runs first, as long as what is
// left still fails on a fresh window; stops at the deadline with the shortest one found so far.
QList<InputStep> shrink(QList<InputStep> steps, Failure &failure, QDeadlineTimer deadline)
{
    qsizetype chunk = steps.size() / 2;
    while (chunk >= 1 && !deadline.hasExpired()) {
        bool removed = false;
        for (qsizetype start = steps.size() - chunk; start >= 0 && !deadline.hasExpired();) {
            QList<InputStep> candidate = steps;
            candidate.remove(start, chunk);
            if (const std::optional<Failure> found = replay(candidate); found && found->step >= 0) {
                steps = candidate.mid(0, found->step + 1);
                failure = *found;
                removed = true;
            }
            start = std::min(start - chunk, steps.size() - chunk);
        }
        // After a pass that took nothing out, try shorter runs.
        if (!removed)
            chunk /= 2;
        chunk = std::min(chunk, steps.size() / 2);
    }
    return steps;
}

// The first few differences; a fault that moves one card usually shows in many pixels.
QString summary(const QStringList &differences)
{
    constexpr qsizetype shown = 6;
    QString text = differences.mid(0, shown).join(QStringLiteral("; "));
    if (differences.size() > shown)
        text += QStringLiteral("; and %1 more").arg(differences.size() - shown);
    return text;
}

// The steps, numbered from 1; of a long list only the last ones.
QString listSteps(const QList<InputStep> &steps)
{
    constexpr qsizetype shown = 40;
    QString text;
    if (steps.size() > shown)
        text += QStringLiteral("\n  (%1 steps before these)").arg(steps.size() - shown);
    for (qsizetype n = std::max<qsizetype>(0, steps.size() - shown); n < steps.size(); ++n)
        text += QStringLiteral("\n  %1. %2").arg(n + 1).arg(steps.at(n).describe());
    return text;
}

int stepsPerSeed()
{
    bool ok = false;
    const int steps = qEnvironmentVariableIntValue("CARDLIST_MODEL_STEPS", &ok);
    return ok && steps > 0 ? steps : defaultStepsPerSeed;
}

QList<quint32> seeds()
{
    const QString list = qEnvironmentVariable("CARDLIST_MODEL_SEEDS");
    QList<quint32> chosen;
    for (const QString &part : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const quint32 seed = part.trimmed().toUInt(&ok);
        if (ok)
            chosen << seed;
    }
    return chosen.isEmpty() ? defaultSeeds : chosen;
}

} // namespace

class TestModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void randomInputKeepsWindowAsModelled_data();
    void randomInputKeepsWindowAsModelled();
};

void TestModel::randomInputKeepsWindowAsModelled_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("steps");
    for (quint32 seed : seeds())
        QTest::addRow("seed %u", seed) << seed << stepsPerSeed();
}

void TestModel::randomInputKeepsWindowAsModelled()
{
    QFETCH(quint32, seed);
    QFETCH(int, steps);

    QList<InputStep> played;
    std::optional<Failure> failure;
    {
        ModelSession session;
        QVERIFY2(session.setupProblems().isEmpty(),
            qPrintable(QStringLiteral("the window does not start as the model does: ")
                + summary(session.setupProblems())));
        StepGenerator generator(seed);
        for (int n = 0; n < steps && !failure; ++n) {
            played << generator.next(session.model());
            const bool pixels = (n + 1) % pixelCheckInterval == 0 || n + 1 == steps;
            if (const QStringList differences = session.run(played.last(), pixels); !differences.isEmpty())
                failure = Failure { n, differences };
        }
    }
    if (!failure)
        return;

    QString report = QStringLiteral("seed %1: after step %2 of %3 the window differs from the model: %4"
                                    "\nReplay with CARDLIST_MODEL_SEEDS=%1 CARDLIST_MODEL_STEPS=%3.")
                         .arg(seed)
                         .arg(failure->step + 1)
                         .arg(steps)
                         .arg(summary(failure->differences));
    // A fresh window shows whether the steps alone bring the fault back.
    std::optional<Failure> again = replay(played);
    if (!again || again->step < 0) {
        report += QStringLiteral("\nThe steps did not fail again on a fresh window. They were:")
            + listSteps(played);
        QFAIL(qPrintable(report));
    }
    Failure shortest = *again;
    const QList<InputStep> shrunk
        = shrink(played.mid(0, again->step + 1), shortest, QDeadlineTimer(std::chrono::seconds(60)));
    report += QStringLiteral("\nShortest failing sequence found, %1 steps, differing after the last: %2%3")
                  .arg(shrunk.size())
                  .arg(summary(shortest.differences), listSteps(shrunk));
    QFAIL(qPrintable(report));
}

CARDLIST_TEST_MAIN(TestModel)
#include "tst_model.moc"
