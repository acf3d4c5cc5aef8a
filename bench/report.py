#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Judges the benchmark results against their goals, prints them, and writes the plot and the table.

Reads the start-up result of startup.py and the JSON lines of bench_interactions (several runs per
list length; each figure is the median over the runs). Prints every figure with its goal and PASS or
MISS, draws the interaction costs against the list length on log-log axes, and writes a markdown
page with the machine the figures come from. Given the JSON lines of bench_listview, run in turn
with bench_interactions, it also sets the same figures of a QListView next to the program's, with
their ratio, and draws them dashed.
"""
import argparse
import datetime
import json
import os
import platform
import statistics
import subprocess
import sys

INTERACTIONS = [("select", "select by click"), ("toggle", "expand button"), ("key", "arrow key"),
                ("tab", "Tab"), ("wheel", "wheel notch")]
GOALS = {
    "startup_ratio": 1.05,  # window start-up over a bare Qt window's
    "memory_extra_mib": 2.0,  # peak resident memory over a bare Qt window's
    # One interaction with its repaint, by list length and interaction.
    "step_ms": {
        31: {"select": 0.3, "toggle": 0.3, "key": 0.3, "tab": 0.3, "wheel": 0.3},
        10000: {"select": 0.1, "toggle": 0.5, "key": 0.3, "tab": 0.05, "wheel": 0.2},
        100000: {"select": 1.0, "toggle": 3.0, "key": 1.0, "tab": 1.0, "wheel": 1.0},
        # Within one frame of a 60 Hz screen.
        1000000: {"select": 16.7, "toggle": 16.7, "key": 16.7, "tab": 16.7, "wheel": 16.7},
    },
    # At most this many times the list view's own figure in the same run, by list length.
    "listview_ratio": {
        10000: {"select": 1.0, "toggle": 0.5, "key": 0.5, "tab": 0.5, "wheel": 0.5},
    },
    "growth": 10.0,  # cost at ten times the cards over the cost at the shorter list: linear at most
    # Building the list from its 31 cards up to this many.
    "build_ms": {10000: 10.0, 100000: 100.0, 1000000: 1000.0},
    "build_listview_ratio": {10000: 2.5},
    # Peak memory over that with 31 cards.
    "long_list_extra_mib": {10000: 6.0, 100000: 50.0, 1000000: 500.0},
}
# The list lengths the goals are set for, and the pairs of lengths whose growth is judged.
JUDGED_LENGTHS = sorted(GOALS["step_ms"])
GROWTH_PAIRS = [(1000, 10000), (10000, 100000), (100000, 1000000)]


def verdict(ok):
    return "PASS" if ok else "MISS"


def load_interactions(path):
    runs = {}
    with open(path) as lines:
        for line in lines:
            if line.strip():
                record = json.loads(line)
                runs.setdefault(record["cards"], []).append(record)
    table = {}
    for cards, records in sorted(runs.items()):
        row = {"runs": len(records), "build_ms": statistics.median(r["build_ms"] for r in records),
               "maxrss_kib": statistics.median(r.get("maxrss_kib", 0) for r in records)}
        for key, _ in INTERACTIONS:
            row[key] = statistics.median(r[key]["ms"] for r in records)
            row[key + "_paints"] = statistics.median(r[key]["paints"] for r in records)
        table[cards] = row
    return table


def machine():
    model = "unknown"
    try:
        with open("/proc/cpuinfo") as info:
            for line in info:
                if line.startswith("model name"):
                    model = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    try:
        qt = subprocess.run(["dpkg-query", "-W", "-f=${Version}", "libqt6widgets6"],
                            capture_output=True, text=True).stdout.strip() or "unknown"
    except OSError:
        qt = "unknown"
    load = os.getloadavg()[0] if hasattr(os, "getloadavg") else float("nan")
    return {
        "cpu": model,
        "nproc": os.cpu_count(),
        "kernel": platform.release(),
        "qt": qt,
        "date": datetime.date.today().isoformat(),
        "load": load,
    }


def ratio(program, listview):
    return f"{program / listview:.2f}" if listview > 0 else "–"


def comparison_rows(table, listview):
    """Each list length measured by both: its cards, then for the build and each interaction the
    program's figure, the list view's and their ratio (program over list view), and last the list
    view's paints per step, as text."""
    rows = []
    for cards in sorted(set(table) & set(listview)):
        program, view = table[cards], listview[cards]
        row = [f"{cards:,}"]
        if cards > 31:
            row += [f"{program['build_ms']:.1f}", f"{view['build_ms']:.1f}",
                    ratio(program["build_ms"], view["build_ms"])]
        else:
            row += ["–", "–", "–"]
        for key, _ in INTERACTIONS:
            row += [f"{program[key]:.3f}", f"{view[key]:.3f}", ratio(program[key], view[key])]
        row.append(", ".join(f"{view[key + '_paints']:g}" for key, _ in INTERACTIONS))
        rows.append(row)
    return rows


def plot(table, path, listview=None):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    cards = sorted(table)
    # With the list view's curves the legend is long; it goes to the right of the axes.
    figure, axes = plt.subplots(figsize=(9.5, 4.5) if listview else (7, 4.5), dpi=100)
    for key, label in INTERACTIONS:
        (line,) = axes.plot(cards, [table[n][key] for n in cards], marker="o", label=label)
        if listview:
            view_cards = sorted(listview)
            axes.plot(view_cards, [listview[n][key] for n in view_cards], marker="o", markersize=4,
                      linestyle="--", color=line.get_color(), label=f"{label}, QListView")
    # What linear growth from the 1,000-card cost of the dearest interaction would look like.
    if 1000 in table:
        base = max(table[1000][key] for key, _ in INTERACTIONS)
        axes.plot(cards, [base * n / 1000 for n in cards], linestyle=":", color="grey",
                  label="linear growth")
    # The goals of the long lists, one red mark per interaction; the one of 31 cards, a line.
    long_lengths = [n for n in JUDGED_LENGTHS if n > 31]
    axes.plot([n for n in long_lengths for _ in INTERACTIONS],
              [GOALS["step_ms"][n][key] for n in long_lengths for key, _ in INTERACTIONS],
              marker="_", markersize=14, color="red", linestyle="none",
              label="goals at " + " and ".join(f"{n:,}" for n in long_lengths) + " cards")
    small_ms = max(GOALS["step_ms"][31].values())
    axes.axhline(small_ms, linestyle="--", color="orange", linewidth=1,
                 label=f"{small_ms} ms (goal at 31 cards)")
    axes.set_xscale("log")
    axes.set_yscale("log")
    axes.set_xlabel("cards in the list")
    axes.set_ylabel("one interaction with its repaint (ms, median)")
    axes.set_title("Cost of one interaction against the length of the list")
    axes.grid(True, which="both", linewidth=0.3)
    if listview:
        axes.legend(fontsize=8, loc="upper left", bbox_to_anchor=(1.02, 1), borderaxespad=0)
    else:
        axes.legend(fontsize=8)
    figure.tight_layout()
    figure.savefig(path)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--startup", required=True)
    parser.add_argument("--interactions", required=True)
    parser.add_argument("--pinned", help="the same JSON lines, from runs pinned to one CPU")
    parser.add_argument("--listview", help="the JSON lines of bench_listview, run in turn with them")
    parser.add_argument("--plot", required=True)
    parser.add_argument("--markdown", required=True)
    args = parser.parse_args()

    with open(args.startup) as source:
        startup = json.load(source)
    table = load_interactions(args.interactions)
    pinned = load_interactions(args.pinned) if args.pinned else {}
    listview = load_interactions(args.listview) if args.listview else {}
    compared = comparison_rows(table, listview)
    host = machine()

    lines = []  # (figure, value, goal, verdict)
    program_ms = startup["time_ms"]["program"]
    bare_ms = startup["time_ms"]["baseline"]
    ratio = startup["time_ratio"]
    lines.append(("Start-up to the first complete frame on the screen",
                  f"{program_ms:.1f} ms against a bare Qt window's {bare_ms:.1f} ms: "
                  f"{ratio:.3f}x (median of the ratios of {startup['pairs']} alternating pairs)",
                  f"<= {GOALS['startup_ratio']}x", verdict(ratio <= GOALS["startup_ratio"])))
    if "in_process_ms" in startup:
        # The same runs, ended where each program saw its own last paint flushed: no goal.
        inside = startup["in_process_ms"]
        lines.append(("Start-up to the program's own sight of that frame, same runs",
                      f"{inside['program']:.1f} ms against {inside['baseline']:.1f} ms: "
                      f"{startup['in_process_ratio']:.3f}x",
                      "–", "–"))

    program_kib = startup["maxrss_kib"]["program"]
    bare_kib = startup["maxrss_kib"]["baseline"]
    extra_mib = (program_kib - bare_kib) / 1024
    lines.append(("Peak resident memory",
                  f"{program_kib / 1024:.1f} MiB against {bare_kib / 1024:.1f} MiB: "
                  f"{extra_mib:+.2f} MiB",
                  f"<= bare + {GOALS['memory_extra_mib']} MiB",
                  verdict(extra_mib <= GOALS["memory_extra_mib"])))

    # By list length: building the list, each interaction, each against the list view, and the
    # peak memory over that of the 31-card run.
    for cards in JUDGED_LENGTHS:
        if cards not in table:
            continue
        row, view = table[cards], listview.get(cards)
        if cards > 31:
            # The window builds its first 31 cards itself; the benchmark appends the others.
            ms = row["build_ms"]
            goal = GOALS["build_ms"].get(cards)
            lines.append((f"Building the list from 31 up to {cards:,} cards", f"{ms:.1f} ms",
                          f"<= {goal:g} ms" if goal else "–", verdict(ms <= goal) if goal else "–"))
            if view:
                goal_ratio = GOALS["build_listview_ratio"].get(cards)
                times = ms / view["build_ms"]
                lines.append((f"Building the list up to {cards:,} cards, against the list view",
                              f"{times:.2f}x ({ms:.1f} / {view['build_ms']:.1f} ms)",
                              f"<= {goal_ratio}x" if goal_ratio else "–",
                              verdict(times <= goal_ratio) if goal_ratio else "–"))
        for key, label in INTERACTIONS:
            ms = row[key]
            goal = GOALS["step_ms"][cards][key]
            lines.append((f"One {label} interaction, {cards:,} cards", f"{ms:.3f} ms",
                          f"<= {goal:g} ms", verdict(ms <= goal)))
            if view:
                goal_ratio = GOALS["listview_ratio"].get(cards, {}).get(key)
                times = ms / view[key]
                lines.append((f"One {label} interaction, {cards:,} cards, against the list view",
                              f"{times:.2f}x ({ms:.3f} / {view[key]:.3f} ms)",
                              f"<= {goal_ratio}x" if goal_ratio else "–",
                              verdict(times <= goal_ratio) if goal_ratio else "–"))
        if cards > 31 and 31 in table and table[31]["maxrss_kib"] and row["maxrss_kib"]:
            extra = (row["maxrss_kib"] - table[31]["maxrss_kib"]) / 1024
            goal = GOALS["long_list_extra_mib"].get(cards)
            value = (f"{row['maxrss_kib'] / 1024:.1f} MiB against {table[31]['maxrss_kib'] / 1024:.1f} MiB: "
                     f"{extra:+.1f} MiB")
            if view and 31 in listview and view["maxrss_kib"] and listview[31]["maxrss_kib"]:
                value += (f" (the list view: {view['maxrss_kib'] / 1024:.1f} MiB, "
                          f"{(view['maxrss_kib'] - listview[31]['maxrss_kib']) / 1024:+.1f} MiB)")
            lines.append((f"Peak memory with {cards:,} cards over 31 cards", value,
                          f"<= + {goal:g} MiB" if goal else "–",
                          verdict(extra <= goal) if goal else "–"))
    for key, label in INTERACTIONS:
        for shorter, longer in GROWTH_PAIRS:
            if shorter in table and longer in table and table[shorter][key] > 0:
                growth = table[longer][key] / table[shorter][key]
                lines.append((f"Growth of {label}, {shorter:,} to {longer:,} cards", f"{growth:.1f}x",
                              f"<= {GOALS['growth']:.0f}x (linear)", verdict(growth <= GOALS["growth"])))

    plot(table, args.plot, listview)

    width = max(len(figure) for figure, *_ in lines)
    for figure, value, goal, result in lines:
        print(f"{result:<4}  {figure:<{width}}  {value}" + (f"  (goal {goal})" if goal != "–" else ""))
    print()
    print(" cards   build ms   " + "   ".join(f"{key:>9} ms" for key, _ in INTERACTIONS))
    for cards, row in table.items():
        build = f"{row['build_ms']:>10.1f}" if cards > 31 else f"{'-':>10}"
        print(f"{cards:>6} {build}   " + "   ".join(f"{row[key]:>12.3f}" for key, _ in INTERACTIONS))
    if pinned:
        print()
        print("Pinned to one CPU (taskset -c 0), for comparison:")
        for cards, row in pinned.items():
            print(f"{cards:>6} {'':>10}   " + "   ".join(f"{row[key]:>12.3f}" for key, _ in INTERACTIONS))
    if compared:
        print()
        print("The same list as a QListView (bench_listview), run in turn: program ms, list view ms, "
              "program / list view:")
        print(" cards   " + "   ".join(f"{name:^26}" for name in ["build"] + [k for k, _ in INTERACTIONS]))
        for row in compared:
            print(f"{row[0]:>6}   " + "   ".join(f"{row[i]:>8} {row[i + 1]:>8} {row[i + 2]:>8}"
                                                for i in range(1, len(row) - 1, 3)))
    print()
    print(f"Plot: {args.plot}")
    print(f"Table: {args.markdown}")

    with open(args.markdown, "w") as page:
        page.write("# Benchmarks\n\n")
        page.write("Written by `bench/run.sh` (`make bench-docs`); the figures below are from the run of "
                   f"{host['date']}.\n\n")
        page.write(f"Machine: {host['cpu']}, {host['nproc']} CPUs (`nproc`), Linux {host['kernel']}, "
                   f"Qt {host['qt']}; load average {host['load']:.1f} when the report was written. "
                   "The machine is shared, so times vary from run to run; medians of many runs are "
                   "given.\n\n")
        page.write("| Figure | Measured | Goal | |\n|---|---|---|---|\n")
        for figure, value, goal, result in lines:
            page.write(f"| {figure} | {value} | {goal} | {result} |\n")
        page.write("\nStart-up runs the real program (`bench_startup_window`) and a bare Qt window of "
                   "the same size with one label (`bench_startup_bare`) in alternation on one private "
                   "Xvfb without a window manager, after warm-up runs. Each run is timed from the "
                   "spawn to the moment the X server's pixels, read back (GetImage) every "
                   f"{startup.get('poll_ms', 0.5):g} ms once the window is mapped, show the window's "
                   "first complete frame: for the program, every card in the list's view in its "
                   "colours, the selected first card with its maroon frame and red face, down to the "
                   "last card in view, with the window's `_NET_WM_ICON` property set, as a task bar "
                   "waits for it; for the bare window, its background all down its left column and "
                   "its label's text. The bare window sets no icon: the icon is work the program "
                   "chooses to do, and its cost counts against the program. The script then closes "
                   "the window as a window manager's close button does (`WM_DELETE_WINDOW`); peak "
                   "memory is the child's maximum resident set. The ratio is the median of the "
                   "ratios of the pairs. ")
        if "in_process_ms" in startup:
            lag = startup["lag_ms"]
            page.write("The in-process figure comes from the same runs, ended at the moment each "
                       "program saw its own last paint flushed to the window; the screen showed the "
                       f"frame a median {lag['program']:.2f} ms (program) and "
                       f"{lag['baseline']:.2f} ms (bare window) later, polling included. ")
        page.write("Interactions run offscreen (`bench_interactions`), each timed from the handler's "
                   "call to the end of the repaint it causes.\n\n")
        page.write("The window builds its own 31 cards when it is first shown; *Build* is the time "
                   "taken to append the others, with the repaint after them. *Widgets painted* counts "
                   "the paint events of one step of each interaction, in the order of the columns.\n\n")
        page.write("| Cards | Build (ms) | Build per card (µs) | "
                   + " | ".join(f"{label} (ms)" for _, label in INTERACTIONS)
                   + " | Widgets painted |\n")
        page.write("|---:|---:|---:|" + "---:|" * len(INTERACTIONS) + "---|\n")
        for cards, row in table.items():
            paints = ", ".join(f"{row[key + '_paints']:g}" for key, _ in INTERACTIONS)
            appended = cards - 31
            build = f"{row['build_ms']:.1f}" if appended > 0 else "–"
            per_card = f"{1000 * row['build_ms'] / appended:.0f}" if appended > 0 else "–"
            page.write(f"| {cards:,} | {build} | {per_card} | "
                       + " | ".join(f"{row[key]:.3f}" for key, _ in INTERACTIONS)
                       + f" | {paints} |\n")
        if pinned:
            page.write("\nThe same interactions with the benchmark pinned to one CPU (`taskset -c 0`), "
                       "for comparison: Qt hands parts of some paints to its thread pool, and on a busy "
                       "machine waiting for those threads can cost more than the paint. The goals are "
                       "judged on the unpinned figures above.\n\n")
            page.write("| Cards | " + " | ".join(f"{label} (ms)" for _, label in INTERACTIONS) + " |\n")
            page.write("|---:|" + "---:|" * len(INTERACTIONS) + "\n")
            for cards, row in pinned.items():
                page.write(f"| {cards:,} | " + " | ".join(f"{row[key]:.3f}" for key, _ in INTERACTIONS)
                           + " |\n")
        if compared:
            page.write("\nThe same list built the way long lists usually are in Qt, for comparison "
                       "(`bench_listview`): a `QListView` (per-pixel scrolling, rows of their own "
                       "heights) over a `QAbstractListModel`, whose `QStyledItemDelegate` paints the "
                       "same cards, with the expand button drawn by the style. A click makes a row the "
                       "current and selected one; the expand button flips the row's open state in the "
                       "model (closing any other, with `dataChanged`) and calls the view's "
                       "`doItemsLayout()`, since a list view measures its rows again only when it lays "
                       "them out; the arrow key goes to the view's own key handling. Each run of "
                       "`bench_listview` follows one of `bench_interactions` with the same length, so "
                       "both see the same load; each figure is the median over the runs, and the ratio "
                       "is the program's figure over the list view's (above 1, the program takes "
                       "longer). *Widgets painted* counts the list view's paint events per step, in the "
                       "order of the interactions. The goals set against the list view are judged in the "
                       "first table.\n\n")
            page.write("| Cards | Build (ms) | Build, list view (ms) | Ratio | "
                       + " | ".join(f"{label} (ms) | {label}, list view (ms) | Ratio"
                                    for _, label in INTERACTIONS)
                       + " | Widgets painted, list view |\n")
            page.write("|---:|" + "---:|" * (3 + 3 * len(INTERACTIONS)) + "---|\n")
            for row in compared:
                page.write("| " + " | ".join(row) + " |\n")
        page.write(f"\n![Interaction cost against the number of cards]({os.path.basename(args.plot)})\n")


if __name__ == "__main__":
    sys.exit(main())
