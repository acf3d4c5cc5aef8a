// SPDX-License-Identifier: MIT
// What both start-up programs do once their first frame has been flushed to the window: end at
// once, so that a profiler counts the start-up and nothing more; or, when the measuring script
// watches the screen and closes the window itself (CARDLIST_BENCH_UNTIL_CLOSED set, as
// bench/startup.py runs them), print the moment on standard output and run on until the window is
// closed. The moment is CLOCK_MONOTONIC in nanoseconds, the clock the script takes its own times on.
//
// Kept out of line, so that a profiler can count the start-up up to it:
//   valgrind --tool=callgrind --dump-before='*firstFrameFlushed*' build/bench/bench_startup_window
// writes the instructions up to the first frame as part 1 of its output, the rest as part 2.
#pragma once

#include <QCoreApplication>
#include <QtGlobal>

#include <cstdio>
#include <ctime>

namespace Bench {

[[gnu::noinline]] inline void firstFrameFlushed(bool complete)
{
    if (!complete) {
        QCoreApplication::exit(1);
        return;
    }
    if (!qEnvironmentVariableIsSet("CARDLIST_BENCH_UNTIL_CLOSED")) {
        QCoreApplication::exit(0);
        return;
    }
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("first-frame %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fflush(stdout);
}

} // namespace Bench
