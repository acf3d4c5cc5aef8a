# SPDX-License-Identifier: MIT
"""What a blind user hears: the real screen reader Orca reads the real program while real input
comes through XTEST, and each row of ROWS says what a user should and should not hear for one
action, and which card is selected afterwards (read from the screen: the red card).

Every row starts on a fresh X server with openbox, its own Orca, speech server and accessibility
bus, and the program; Orca's preferences are the test's own. Orca's debug log tells what it says
(screenreader.py). Each step waits until Orca has taken in the last event the program sent for it
and presented all it has taken in (screenreader.ScreenReader.wait_handled), so that no step's
speech leaks into the next. The speech of an action is everything Orca says from the action on
until it answers a command given after it (screenreader.ScreenReader.checkpoint), so that late and
doubled utterances count too.

The card is what Orca follows: it has the accessible focus while its button has the keyboard
focus, so Orca speaks a list item, with its name, its open or closed state and its place.

Rows that the program does not pass yet are listed in KNOWN_FAILING with what Orca says instead:
such a row still runs, and shows as skipped with the reason and the speech it heard while it
fails, and fails once it passes, so that it leaves the list.
"""

import os
import re
import subprocess
import sys
import time
import unittest
from dataclasses import dataclass, field

from Xlib import X

import screenreader as sr
import xharness as h


# The Qt the program is built with, as major.minor, from the test's environment.
QT_VERSION = tuple(int(n) for n in os.environ.get("CARDLIST_QT_VERSION", "6.4").split(".")[:2])
# Orca says "not selected" for an item only where its list offers the accessible selection
# interface, which Qt's bridge has from 6.5 on.
QT_HAS_SELECTION = QT_VERSION >= (6, 5)

# Rows the program fails, with what Orca says instead. Empty it as the program learns them.
KNOWN_FAILING = {
    "down after tab selects the focused card": "Orca says nothing: Tab has put the focus on the card, "
                                               "and Down selects the card that has the focus; Orca "
                                               "speaks a focused list item that becomes selected only "
                                               "after Space (onSelectedChanged), and a selection that "
                                               "lands on its locus of focus moves nothing "
                                               "(onSelectionChanged)",
}
# The Qt whose bridge those rows were seen to fail with: with it a listed row that passes fails the
# test, to leave the list; with another Qt a listed row may pass.
KNOWN_FAILING_QT = (6, 4)

# Orca's preferences of each row, over screenreader.BASE_SETTINGS.
SETTINGS = {
    "default": {},
    "positions": {"enablePositionSpeaking": True},  # "speak child position"
    "no description": {"speakDescription": False},
}

# The keypad as Orca's desktop layout reads it, with Num Lock off: where am I, and flat review's
# current line (8), character (2) and word (5), previous (7) and next line (9), previous (4) and
# next word (6), and entering and leaving flat review (minus).
KEYPAD = {"KP_Enter": "KP_Enter", "KP_8": "KP_Up", "KP_2": "KP_Down", "KP_5": "KP_Begin",
          "KP_7": "KP_Home", "KP_9": "KP_Page_Up", "KP_4": "KP_Left", "KP_6": "KP_Right",
          "KP_Minus": "KP_Subtract"}

# A keyboard user's minimise key, bound in openbox as desktops bind it; Alt+Tab, openbox's own,
# brings the window back.
MINIMISE_KEY = "W-Down"

NOT_SELECTED = ["not selected"] if QT_HAS_SELECTION else []
OPENED = ("expanded", "Collapse")  # the new state, or the button's new name, where no state change comes
CLOSED = ("collapsed", "Expand")


@dataclass
class Row:
    """One action and what a user hears for it. before: the steps that lead there, without
    judging their speech; action: the step that is judged; heard: words that the speech holds
    (a tuple: one of them), each a whole word or phrase in any case; not_heard: words it must not
    hold; once: words (one of them) that exactly one utterance holds; selected and opened: the
    selected and the open card on the screen afterwards; repeats: whether an utterance may come
    twice, as for several commands that read the same thing."""
    name: str
    action: str
    heard: list
    not_heard: list = field(default_factory=list)
    before: list = field(default_factory=list)
    selected: int = 0
    opened: int = None
    once: tuple = ()
    settings: str = "default"
    repeats: bool = False
    pause: float = 0.0  # seconds between the steps before the action, over the waits of each step


# The cards used stay within the first seven, which the list shows without scrolling.
ROWS = [
    Row("start announces the window, the list and the focused card", "start",
        heard=["Form1", "list", "Element0"], not_heard=["Element1"]),
    Row("start tells the number of cards", "start", heard=["31 items"]),
    Row("click selects a card", "click 5", heard=["Element5", "collapsed"],
        not_heard=["Element0", "not selected"], selected=5),
    Row("down selects the next card", "Down", before=["click 3"],
        heard=["Element4", "collapsed"], not_heard=["Element3", "not selected"], selected=4),
    Row("up selects the previous card", "Up", before=["click 3"],
        heard=["Element2", "collapsed"], not_heard=["Element3", "not selected"], selected=2),
    Row("position on focus", "Down", before=["click 3"], settings="positions",
        heard=["Element4", "5 of 31"], not_heard=["4 of 31", "not selected"], selected=4),
    Row("name without description speech", "Down", before=["click 3"], settings="no description",
        heard=["Element4"], not_heard=["Element3"], selected=4),
    Row("space opens the card", "space", before=["click 3"], heard=[OPENED], once=OPENED,
        not_heard=["Element2", "Element4"], selected=3, opened=3),
    Row("space closes the card", "space", before=["click 3", "space"], heard=[CLOSED], once=CLOSED,
        not_heard=["Element2", "Element4"], selected=3),
    Row("tab to the next card", "Tab", before=["click 3"], heard=["Element4"] + NOT_SELECTED,
        not_heard=["Element3"], selected=3),
    Row("shift tab to the previous card", "Shift+Tab", before=["click 3"], heard=["Element2"] + NOT_SELECTED,
        not_heard=["Element3"], selected=3),
    Row("down after tab selects the focused card", "Down", before=["click 3", "Tab"], heard=["Element4"],
        not_heard=["Element3", "not selected"], selected=4),
    Row("space after tab opens that card", "space", before=["click 3", "Tab"], heard=[OPENED], once=OPENED,
        not_heard=["Element3"], selected=4, opened=4),
    Row("where am i tells the place", "KP_Enter", before=["click 3"], heard=["Element3", "4 of 31"],
        not_heard=["Element0", "not selected"], selected=3),
    Row("where am i after tab", "KP_Enter", before=["click 3", "Tab"],
        heard=["Element4", "5 of 31"] + NOT_SELECTED, not_heard=["Element3"], selected=3),
    Row("flat review starts at the focused card", "KP_8", before=["click 3"], heard=["Element3"],
        not_heard=["Element0"], selected=3),
    Row("flat review next line", "KP_9", before=["click 3", "KP_8"], heard=["Element4"],
        not_heard=["Element0", "Element1"], selected=3),
    # Every screen-reader command of the keypad but the clicks: none moves the selection.
    Row("screen reader commands leave the selection", "KP_8 KP_2 KP_5 KP_9 KP_9 KP_7 KP_6 KP_4 KP_Minus "
        "KP_Minus KP_Enter", before=["click 3"], heard=[], selected=3, repeats=True),
    Row("minimise and restore announce the window and the focus again", "minimise and restore",
        before=["click 3"], heard=["Form1", "Element3"], not_heard=["Element0"], selected=3),
    # A key acts when it is released; pressed, it says nothing.
    Row("a pressed down says nothing", "press Down", before=["click 3"], heard=[], selected=3),
    Row("a pressed space says nothing", "press space", before=["click 3"], heard=[], selected=3),
]

# The rows whose speech was seen to change with a pause after each step before the action, while a
# step did not wait for Orca to take in the program's events: each runs again with a pause, and the
# two runs are to say the same.
PAUSED = ["down after tab selects the focused card", "space after tab opens that card", "where am i after tab"]
PAUSE = 1.0  # seconds


def setUpModule():
    why = sr.cannot_run()
    if why:
        raise unittest.SkipTest(why)


def one_of(words):
    """The alternatives of a row's words: a tuple, or one word or phrase."""
    return words if isinstance(words, tuple) else (words,)


def heard_one(speech, words):
    """Whether the speech holds one of the alternatives of words."""
    return any(sr.holds(speech, w) for w in one_of(words))


def bind_minimise_key(server):
    """Binds MINIMISE_KEY to Iconify in openbox: openbox reads the configuration in the server's
    home, which it is told to read again."""
    folder = os.path.join(server.home, ".config", "openbox")
    os.makedirs(folder, exist_ok=True)
    with open("/etc/xdg/openbox/rc.xml") as f:
        rc = f.read()
    binding = f'<keybind key="{MINIMISE_KEY}"><action name="Iconify"/></keybind>\n</keyboard>'
    with open(os.path.join(folder, "rc.xml"), "w") as f:
        f.write(rc.replace("</keyboard>", binding, 1))
    subprocess.run(["openbox", "--reconfigure"], env=server.env(), check=True)


class Harness(unittest.TestCase):
    """A row's server, Orca and program, its steps and what is heard of them."""


    def start(self, settings):
        self.x = h.XServer(wm=True).start()
        self.addCleanup(self.x.stop)
        bind_minimise_key(self.x)
        # A key held in a row stays down without repeating, as a person holds it.
        self.x.display.change_keyboard_control(auto_repeat_mode=X.AutoRepeatModeOff)
        self.reader = sr.ScreenReader(self.x, SETTINGS[settings])
        # With CARDLIST_ORCA_LOGS set to a folder, each row leaves Orca's debug log there.
        logs = os.environ.get("CARDLIST_ORCA_LOGS")
        self.addCleanup(self.reader.stop, logs and os.path.join(logs, self.id().split(".")[-1] + ".log"))
        self.reader.start()
        self.reader.mark()
        self.app = h.App(self.x)
        self.addCleanup(self.app.stop)
        self.app.start()
        self.window = self.app.window
        # The window's first announcement ends with its focused card.
        self.reader.wait_said("Element0", timeout=sr.ORCA_TIMEOUT)
        self.reader.wait_handled()

    def shows(self, selected, opened=None):
        layout = h.closed_layout() if opened is None else h.opened_layout(opened)
        return h.expected_cards(layout, selected)

    def focus_events_seen(self):
        # Orca 43 logs the focus events of Qt's bridge; Orca 48 only the focused-state changes.
        log = self.reader.log()
        return log.count("EVENT MANAGER: focus: for") + len(
            re.findall(r"EVENT MANAGER: object:state-changed:focused for .*\(1, 0, ", log))

    def step(self, step, state):
        """Does one step as a user would and waits until the program has taken it in, where
        the screen or Orca's log shows it; state (selected, opened, focus) follows the program."""
        w = self.window
        focus_events = self.focus_events_seen()
        if step.startswith("click "):
            card = int(step.split()[1])
            # Inside the card, below its icon and left of its title: the card itself.
            w.click(*h.card_point(card, 45, 45))
            state.update(selected=card, focus=card)
        elif step in ("Down", "Up"):
            w.key(step)
            state["selected"] += 1 if step == "Down" else -1
            state["focus"] = state["selected"]
        elif step in ("Tab", "Shift+Tab"):
            if step == "Tab":
                w.key("Tab")
            else:
                w.key_press("Shift_L")
                w.key("Tab")
                w.key_release("Shift_L")
            state["focus"] += 1 if step == "Tab" else -1
            h.wait_for(lambda: self.focus_events_seen() > focus_events, f"Orca to see the focus move on {step}")
        elif step == "space":
            w.key("space")
            opening = state["opened"] != state["focus"]
            state.update(selected=state["focus"], opened=state["focus"] if opening else None)
        elif step.startswith("press "):
            w.key_press(step.split()[1])
        elif step == "minimise and restore":
            logged = len(self.reader.log())
            # Seen here: openbox lets a Super+Down that comes at once after Orca's checkpoint
            # command (Insert+T) through to the program instead of minimising; a person's minimise
            # comes a moment later.
            time.sleep(1.0)
            w.key_press("Super_L")
            w.key("Down")
            w.key_release("Super_L")
            h.wait_for(lambda: w.wm_state() == h.ICONIC_STATE, "the window to be minimised")
            # A person looks away before bringing the window back: Orca takes in that the window
            # went (or, failing that, runs on) first.
            h.wait_until(lambda: "window:deactivate" in self.reader.log()[logged:], timeout=5)
            w.key_press("Alt_L")
            w.key("Tab")
            w.key_release("Alt_L")
            h.wait_for(w.is_painted, "the window to be back")
        else:
            for key in step.split():
                w.key(KEYPAD[key])
        seen = w.wait_cards(self.shows(state["selected"], state["opened"]))
        self.reader.wait_handled()
        return seen

    def hear_row(self, row, pause=0.0):
        """Runs a row's steps on a fresh server; returns the view afterwards and what Orca said for
        the action."""
        self.start(row.settings)
        state = {"selected": 0, "opened": None, "focus": 0}
        if row.action == "start":
            seen = self.window.wait_cards(self.shows(0))
        else:
            for step in row.before:
                self.step(step, state)
                time.sleep(pause)
            self.reader.checkpoint()
            self.reader.mark()
            seen = self.step(row.action, state)
        # Waits for what should be heard, then for everything that comes with it.
        known = row.name in KNOWN_FAILING
        for words in row.heard:
            h.wait_until(lambda: heard_one(" ".join(self.reader.said()), words),
                         5 if known else sr.SPEECH_TIMEOUT, interval=0.05)
        return seen, self.reader.checkpoint()

    def run_row(self, row):
        known = row.name in KNOWN_FAILING
        seen, said = self.hear_row(row)
        speech = " ".join(said)

        faults = []
        faults += [f"not heard: {' or '.join(one_of(words))}" for words in row.heard
                   if not heard_one(speech, words)]
        faults += [f"heard: {words}" for words in row.not_heard if sr.holds(speech, words)]
        if row.once:
            times = sum(1 for u in said if heard_one(u, row.once))
            if times != 1:
                faults.append(f"{' or '.join(row.once)} heard {times} times")
        if not row.repeats:
            faults += [f"heard twice: {u!r}" for u in sorted(set(said)) if said.count(u) > 1]
        expected = self.shows(row.selected, row.opened)
        if seen != expected:
            faults.append(f"the view shows the cards (top, bottom, look) {seen}, not {expected}")
        if row.action.startswith("press") and said:
            faults.append("a key press alone is heard")

        report = f"Orca said {said}"
        if known and faults:
            self.skipTest(f"known to fail: {KNOWN_FAILING[row.name]}; {'; '.join(faults)}; {report}")
        if known and QT_VERSION == KNOWN_FAILING_QT:
            self.fail(f"passes now: take {row.name!r} off KNOWN_FAILING; {report}")
        self.assertEqual(faults, [], report)


class ScreenReaderTestCase(Harness):
    """Runs the rows; each test method is one row."""


class PauseTestCase(Harness):
    """Runs the PAUSED rows with and without a pause between their steps; each test method is one
    row."""

    def run_twice(self, row):
        _, said = self.hear_row(row)
        self.doCleanups()
        _, paused = self.hear_row(row, PAUSE)
        self.assertEqual(said, paused, f"the speech of {row.name!r} without and with a pause of {PAUSE} s "
                         "between its steps")


for _row in ROWS:
    if _row.name in PAUSED:
        setattr(PauseTestCase, "test_" + re.sub(r"\W+", "_", _row.name),
                lambda self, row=_row: self.run_twice(row))


def _row_test(row):
    def test(self):
        self.run_row(row)
    test.__doc__ = f"{row.name}: {row.action}"
    return test


for _row in ROWS:
    setattr(ScreenReaderTestCase, "test_" + re.sub(r"\W+", "_", _row.name), _row_test(_row))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
