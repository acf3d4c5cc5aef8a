// SPDX-License-Identifier: MIT
// The cost of building the list and of one interaction with it, each with the repaint it causes.
//
//   bench_interactions CARDS [REPETITIONS] [ONLY]
//
// Shows the window (which fills the list with its 31 cards), appends cards up to CARDS, then times
// REPETITIONS of each interaction: a click on another card, the expand button of a card near the
// top (every card below it is moved), and the release of Down or Up. Each time runs from the call
// of the handler until the repaint it caused has been done: also Tab and Shift+Tab between two
// buttons, and one notch of the mouse wheel. Prints one JSON object. ONLY (select, toggle, key,
// tab or wheel) runs just that interaction, for profiling.
#include "controls/accessibility.h"
#include "controls/application.h"
#include "controls/keys.h"
#include "controls/panel.h"
#include "controls/scrollbox.h"
#include "unit1/unit1.h"

#include "measure.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

using Bench::finishRepaint;

// Appends cards to the shown list up to the given count, as the program appends its own (the
// extent changing once), with the repaint after; returns the milliseconds taken (profile with
// --toggle-collect='*buildList*').
[[gnu::noinline]] double buildList(Controls::ScrollBox *list, int cards)
{
    QElapsedTimer timer;
    timer.start();
    {
        const Controls::ScrollBox::ExtentUpdate extentUpdate(list);
        for (int i = list->controlCount(); i < cards; ++i) {
            const QString n = QString::number(i);
            Form1->AddListEle(u"Element" + n + u"|2|" + n, i);
        }
    }
    finishRepaint();
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Controls::Application app(argc, argv);
    Bench::Options options;
    if (!Bench::parseOptions(options))
        return 2;
    const int cards = options.cards;
    const int repetitions = options.repetitions;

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

    auto card = [list](int i) { return list->control(i); };
    auto button = [&](int i) { return Form1->GetSubEleByTag(card(i), 5); };

    Bench::Report report(cards, buildMs);

    if (options.runs("select")) {
        // Back and forth between two cards in view.
        const Bench::Result r
            = Bench::measure(repetitions, [&](int n) { Form1->pnBaseClick(card(1 + n % 2)); });
        report.add("select", r);
    }
    if (options.runs("toggle")) {
        // Opens and closes the second card; every card after it is restacked each time.
        const Bench::Result r = Bench::measure(repetitions, [&](int) { Form1->btnMoreClick(button(1)); });
        if (card(1)->height() != 50)
            Form1->btnMoreClick(button(1));
        report.add("toggle", r);
    }
    if (options.runs("key")) {
        // Walks down and back up over at most 60 cards, as a held key would, scrolling on most steps.
        Form1->pnBaseClick(card(0));
        list->verticalScrollBar()->setValue(0);
        finishRepaint();
        const int span = std::min(60, cards - 1);
        const Bench::Result r = Bench::measure(repetitions, [&](int n) {
            quint16 key = (n / span) % 2 ? Controls::VK_UP : Controls::VK_DOWN;
            Form1->FormKeyUp(Form1, key, Qt::NoModifier);
        });
        report.add("key", r);
    }

    if (options.runs("tab")) {
        // Only when asked for: Tab and Shift+Tab in turn from the first card's button, each moving
        // the focus to the next button or back, as the window's focus walk does.
        Form1->pnBaseClick(card(0));
        finishRepaint();
        const Bench::Result r = Bench::measure(repetitions, [&](int n) {
            const bool back = n % 2;
            QKeyEvent press(QEvent::KeyPress, back ? Qt::Key_Backtab : Qt::Key_Tab,
                back ? Qt::ShiftModifier : Qt::NoModifier);
            QCoreApplication::sendEvent(QApplication::focusWidget(), &press);
        });
        report.add("tab", r);
    }
    if (options.runs("wheel")) {
        // One notch down and one back up, in the middle of the list.
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum() / 2);
        finishRepaint();
        const Bench::Result r = Bench::measure(
            repetitions, [&](int n) { Bench::sendWheelNotch(list->viewport(), n % 2 == 0); });
        report.add("wheel", r);
    }

    report.print();
    // Freeing a list of up to 100,000 cards, each a record of control objects, is left out of the
    // measurement.
    std::_Exit(0);
}
