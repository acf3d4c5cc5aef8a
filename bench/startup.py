#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Start-up time and peak memory of two programs, run in alternation on the current display.

Each pair runs both programs once, the order swapping from pair to pair (A B, B A, A B, ...), so that
a machine that slows down or speeds up during the run weighs on both alike. Wall time runs from the
spawn to the exit of the child; peak memory is the child's maximum resident set (getrusage).
Prints one JSON object.
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import time


def run_once(command):
    start = time.perf_counter()
    child = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                             stderr=subprocess.PIPE)
    _, status, usage = os.wait4(child.pid, 0)
    elapsed = time.perf_counter() - start
    errors = child.stderr.read().decode(errors="replace")
    child.stderr.close()
    code = os.waitstatus_to_exitcode(status)
    if code != 0:
        sys.exit(f"{command[0]} exited with {code}: {errors.strip()}")
    return elapsed * 1000.0, usage.ru_maxrss  # milliseconds, KiB


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--pairs", type=int, default=40)
    parser.add_argument("--warmup", type=int, default=3, help="untimed pairs first")
    parser.add_argument("program")
    parser.add_argument("baseline")
    args = parser.parse_args()

    commands = {"program": [args.program], "baseline": [args.baseline]}
    for _ in range(args.warmup):
        for command in commands.values():
            run_once(command)

    times = {name: [] for name in commands}
    memory = {name: [] for name in commands}
    for pair in range(args.pairs):
        order = ["program", "baseline"] if pair % 2 == 0 else ["baseline", "program"]
        for name in order:
            ms, kib = run_once(commands[name])
            times[name].append(ms)
            memory[name].append(kib)

    ratios = [p / b for p, b in zip(times["program"], times["baseline"])]
    result = {
        "pairs": args.pairs,
        "time_ms": {name: statistics.median(values) for name, values in times.items()},
        "time_ratio": statistics.median(ratios),
        "maxrss_kib": {name: statistics.median(values) for name, values in memory.items()},
        "samples_ms": times,
    }
    json.dump(result, sys.stdout)
    print()


if __name__ == "__main__":
    main()
