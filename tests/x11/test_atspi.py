# SPDX-License-Identifier: MIT
"""The real program as a screen reader reads it over AT-SPI: the list of cards, the selected card,
the open card, the expand buttons, and the events that tell of changes, before and after real input
through XTEST. The card is what a screen reader follows: it is focused while its button has the
keyboard focus, and it is expanded while its button has opened it.

Usage: test_atspi.py PROGRAM, with the x11 suite's xharness.py on PYTHONPATH. It starts a private
Xvfb with its session bus, the accessibility bus announced on that session bus and, for each test,
the program.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

from Xlib import XK, X
from Xlib.ext import xtest

import xharness as h

PROGRAM = sys.argv[1]
# The Qt the program is built with, as major.minor, from the test's environment.
QT_VERSION = tuple(int(n) for n in os.environ.get("CARDLIST_QT_VERSION", "6.4").split(".")[:2])
QT_HAS_SELECTION = QT_VERSION >= (6, 5)
CARD_COUNT = h.CARD_COUNT
OPEN_HEIGHT = h.OPEN_HEIGHT
CLOSED_HEIGHT = h.CARD_HEIGHT
TIMEOUT = 20.0  # seconds; the bus makes every answer slow on a busy machine

x = None
bus = None
bus_runtime = None
pyatspi = None
GLib = None


def setUpModule():
    global x, bus, bus_runtime, pyatspi, GLib
    # The program, the launcher and the AT-SPI library in this process all have to use the server's
    # session bus, on which the launcher announces the accessibility bus.
    x = h.XServer().start()
    os.environ["DBUS_SESSION_BUS_ADDRESS"] = x.bus_address
    # The launcher puts the bus's socket in the runtime folder, or else in a fixed place in the
    # home folder that every other test session would share. Without a display it announces the
    # bus on the session bus only, where Qt and the AT-SPI library look for it.
    bus_runtime = tempfile.mkdtemp(prefix="cardlist-atspi-")  # created 0700
    launcher_env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
    launcher_env["XDG_RUNTIME_DIR"] = bus_runtime
    # Not tied to the test by a death signal: the launcher stops the accessibility bus it started
    # only when it ends in order, which it does once the session bus goes away.
    bus = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env=launcher_env)
    os.environ["DISPLAY"] = x.name
    # Imported only now: the library finds the accessibility bus when it loads.
    import pyatspi as atspi_module
    from gi.repository import GLib as glib_module
    pyatspi, GLib = atspi_module, glib_module


def tearDownModule():
    if bus:
        bus.terminate()
        bus.wait()
    if x:
        x.stop()
    if bus_runtime:
        shutil.rmtree(bus_runtime, ignore_errors=True)


def pump():
    """Lets the AT-SPI library take in what the bus has for it, which calls the event listeners."""
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_for(condition, what):
    """Waits for condition(), taking in what the bus has for the test between tries."""
    return h.wait_for(condition, what, timeout=TIMEOUT, pump=pump)


def states_of(accessible):
    return {pyatspi.stateToString(s) for s in accessible.getState().getStates()}


def children_of(accessible):
    return [accessible.getChildAtIndex(i) for i in range(accessible.childCount)]


def extents_of(accessible):
    return accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)


class ScreenReaderView(unittest.TestCase):
    def setUp(self):
        self.events = []
        self.listened = ("object:state-changed:selected", "object:property-change:accessible-name",
                         "object:state-changed:focused", "object:state-changed:expanded", "focus:")
        pyatspi.Registry.registerEventListener(self.hear, *self.listened)
        self.app = h.App(x, PROGRAM, extra_env={"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})
        self.addCleanup(self.app.stop)
        self.app.start()
        self.program = self.app.process
        self.window = self.app.window
        self.list = wait_for(self.find_list, "the program's list of cards on the accessibility bus")
        self.window.focus()

    def tearDown(self):
        pyatspi.Registry.deregisterEventListener(self.hear, *self.listened)
        if self.program.poll() is None:
            self.window.close()
        status = self.app.wait_exit(timeout=TIMEOUT)
        self.assertEqual(status, 0, "the program should exit with 0 after its window closed; "
                         + ("it still runs" if status is None else f"it exited with {status}"))

    def hear(self, event):
        try:
            source = event.source
            # Every expand button has one of two names; its card tells which one it is.
            where = f"button of {source.parent.name}" if source.getRole() == pyatspi.ROLE_PUSH_BUTTON \
                else source.name or source.getRoleName()
            self.events.append((event.type, source.name, where, event.detail1))
        except Exception:  # the source went away meanwhile
            pass

    def find_list(self):
        """The list in this program's window, once the program serves all its cards."""
        desktop = pyatspi.Registry.getDesktop(0)
        for app in children_of(desktop):
            try:
                if app is None or app.get_process_id() != self.program.pid:
                    continue
                frames = [w for w in children_of(app) if w.name == "Form1"]
                lists = frames and pyatspi.findAllDescendants(
                    frames[0], lambda o: o.getRole() == pyatspi.ROLE_LIST)
                if lists and lists[0].childCount == CARD_COUNT:
                    self.frame = frames[0]
                    return lists[0]
            except Exception:  # still starting
                continue
        return None

    # What a screen reader reads.

    def item(self, n):
        return self.list.getChildAtIndex(n)

    def button(self, n):
        buttons = [c for c in children_of(self.item(n)) if c.getRole() == pyatspi.ROLE_PUSH_BUTTON]
        self.assertEqual(len(buttons), 1, f"card {n} has {len(buttons)} push buttons")
        return buttons[0]

    def selected_items(self):
        return [c.name for c in children_of(self.list) if "selected" in states_of(c)]

    def wait_until_selected(self, name):
        wait_for(lambda: self.selected_items() == [name], f"{name} to be the one selected item")

    def heard(self, kind):
        """The events of one kind heard so far, as (source name, detail) pairs, in order."""
        pump()
        return [(source, detail) for type_, source, _, detail in self.events if type_.startswith(kind)]

    def heard_where(self, kind):
        """Like heard(), with each button named for its card instead."""
        pump()
        return [(where, detail) for type_, _, where, detail in self.events if type_.startswith(kind)]

    # Real input.

    def click(self, accessible, dx=None, dy=None):
        """Clicks at (dx, dy) inside the object's extents, by default at their centre."""
        ex = extents_of(accessible)
        px = ex.x + (ex.width // 2 if dx is None else dx)
        py = ex.y + (ex.height // 2 if dy is None else dy)
        xtest.fake_input(x.display, X.MotionNotify, x=px, y=py)
        xtest.fake_input(x.display, X.ButtonPress, 1)
        xtest.fake_input(x.display, X.ButtonRelease, 1)
        x.display.sync()

    def key(self, name, release=True):
        code = x.display.keysym_to_keycode(XK.string_to_keysym(name))
        xtest.fake_input(x.display, X.KeyPress, code)
        if release:
            xtest.fake_input(x.display, X.KeyRelease, code)
        x.display.sync()

    def click_card(self, n):
        # Inside the card, below its icon and left of its title: the card itself, not a part of it.
        self.click(self.item(n), 45, 45)

    # Tests.

    def test_window_holds_a_list_of_the_cards(self):
        self.assertEqual(self.frame.getRole(), pyatspi.ROLE_FRAME)
        items = children_of(self.list)
        self.assertEqual([i.getRole() for i in items], [pyatspi.ROLE_LIST_ITEM] * CARD_COUNT)
        self.assertEqual([i.name for i in items], [f"Element{n}" for n in range(CARD_COUNT)])
        for item in items:
            self.assertLessEqual({"selectable", "focusable", "expandable"}, states_of(item), item.name)
            self.assertNotIn("expanded", states_of(item), item.name)
            if QT_VERSION >= (6, 8):
                # Its place among all the cards, which a screen reader that counts the items that
                # show (Orca 48) reads in place of its count.
                attributes = dict(a.split(":", 1) for a in item.getAttributes())
                self.assertEqual((attributes.get("posinset"), attributes.get("setsize")),
                                 (str(items.index(item) + 1), str(CARD_COUNT)), item.name)
        self.assertEqual(self.selected_items(), ["Element0"])
        wait_for(lambda: "focused" in states_of(self.item(0)), "the focus on card 0")
        # Card 0 is in the view, card 30 below it: as Qt's item views report a cell outside the view,
        # neither it nor its parts show.
        for n, shown in ((0, True), (30, False)):
            with self.subTest(card=n):
                self.assertEqual({"visible", "showing"} <= states_of(self.item(n)), shown)
                button = self.button(n)
                self.assertEqual((button.name, button.description), (f"Expand Element{n}", ""))
                self.assertLessEqual({"focusable"}, states_of(button))
                self.assertFalse({"focused", "expandable", "expanded"} & states_of(button), states_of(button))
                titles = [c.name for c in children_of(self.item(n)) if c.getRole() == pyatspi.ROLE_LABEL
                          and "showing" in states_of(c)]
                self.assertEqual(titles, [f"Element{n}"] if shown else [], "the labels a closed card shows")

    def test_click_on_a_card_selects_it_and_tells(self):
        self.click_card(2)
        self.wait_until_selected("Element2")
        selection = "object:state-changed:selected"
        wait_for(lambda: len(self.heard(selection)) >= 2, "two selection events")
        self.assertEqual(sorted(self.heard(selection)), [("Element0", 0), ("Element2", 1)])
        wait_for(lambda: "focused" in states_of(self.item(2)), "the focus on card 2")

    def test_expand_button_opens_and_closes_its_card(self):
        self.click_card(2)
        wait_for(lambda: ("Element2", 1) in self.heard("object:state-changed:selected"),
                 "the selection event of card 2")
        self.events.clear()

        for name, description, expanded, height in (("Collapse Element2", "", True, OPEN_HEIGHT),
                                                   ("Expand Element2", "", False, CLOSED_HEIGHT)):
            with self.subTest(after=name):
                self.events.clear()
                self.click(self.button(2))
                wait_for(lambda: self.button(2).name == name, f"the button to be named {name!r}")
                wait_for(lambda: (name, 0) in self.heard("object:property-change:accessible-name"),
                         f"the event of the name change to {name!r}")
                self.assertEqual(self.button(2).description, description)
                self.assertEqual("expanded" in states_of(self.item(2)), expanded)
                self.assertNotIn("expanded", states_of(self.button(2)))
                self.assertEqual(extents_of(self.item(2)).height, height)
                # One event of the card's new state, before the name change: where Qt's bridge
                # drops it, the program sends it, and never beside the bridge's own.
                self.assertEqual(self.heard_where("object:state-changed:expanded"), [("Element2", int(expanded))])
        # The card stayed selected throughout: nothing to tell.
        self.assertEqual(self.heard("object:state-changed:selected"), [])

    def test_opening_a_card_closes_the_open_one(self):
        self.click(self.button(1))
        wait_for(lambda: "expanded" in states_of(self.item(1)), "card 1 to open")
        wait_for(lambda: ("Element1", 1) in self.heard("object:state-changed:expanded"), "card 1's opening")
        self.events.clear()
        # Card 2 now lies below the open card 1, still in view.
        self.click(self.button(2))
        wait_for(lambda: "expanded" in states_of(self.item(2)), "card 2 to open")
        self.assertEqual([n for n in range(CARD_COUNT) if "expanded" in states_of(self.item(n))], [2])
        wait_for(lambda: len(self.heard("object:state-changed:expanded")) >= 2, "two expanded changes")
        self.assertEqual(sorted(self.heard("object:state-changed:expanded")), [("Element1", 0), ("Element2", 1)])
        self.assertEqual(self.button(1).name, "Expand Element1")
        self.wait_until_selected("Element2")

    def test_releasing_down_selects_the_next_card(self):
        self.click_card(2)
        self.wait_until_selected("Element2")
        self.key("Down")
        self.wait_until_selected("Element3")
        wait_for(lambda: "focused" in states_of(self.item(3)), "the focus on card 3")
        wait_for(lambda: ("Element3", 1) in self.heard("object:state-changed:selected"),
                 "the selection event of card 3")
        self.key("Up")
        self.wait_until_selected("Element2")

    def test_each_move_tells_of_one_focus_change(self):
        # The window's handler passes the focus through the list and the card on its way to the
        # card's button; a screen reader should hear only where it ends, the card.
        self.click_card(2)
        wait_for(lambda: ("Element2", 0) in self.heard_where("focus:"), "the focus event of card 2")
        moves = (("Down", lambda: self.key("Down"), 3, 2),
                 ("click on card 5", lambda: self.click_card(5), 5, 3))
        for name, move, card, before in moves:
            with self.subTest(move=name):
                self.events.clear()
                move()
                item = f"Element{card}"
                # The bus keeps the order in which the program sent its events: any others of
                # this move come before the one of the card.
                wait_for(lambda: (item, 0) in self.heard_where("focus:"), f"the focus event of {item}")
                self.assertEqual(self.heard_where("focus:"), [(item, 0)],
                                 f"{name} should tell of one focus change, to card {card}")
                self.assertEqual(self.heard_where("object:state-changed:focused"),
                                 [(f"Element{before}", 0), (item, 1)])
                self.assertIn("focused", states_of(self.item(card)))
                self.assertNotIn("focused", states_of(self.button(card)))

    def test_space_tells_of_one_name_change_and_no_focus_change(self):
        # The button that opens its card keeps the focus throughout: a screen reader hears the
        # card's new state and the button's new name once each, and nothing of the focus.
        self.click_card(5)
        wait_for(lambda: "focused" in states_of(self.item(5)), "the focus on card 5")
        for name, expanded in (("Collapse Element5", 1), ("Expand Element5", 0)):
            with self.subTest(after=name):
                pump()
                self.events.clear()
                self.key("space")
                wait_for(lambda: (name, 0) in self.heard("object:property-change:accessible-name"),
                         f"the event of the name change to {name!r}")
                # Whatever else the program tells of this press comes before the name change.
                self.assertEqual(self.heard("object:property-change:accessible-name"), [(name, 0)])
                self.assertEqual(self.heard("focus:"), [])
                self.assertEqual(self.heard("object:state-changed:focused"), [])
                self.assertEqual(self.heard("object:state-changed:selected"), [])
                self.assertEqual(self.heard("object:state-changed:expanded"), [("Element5", expanded)])

    def test_grab_focus_on_a_card_selects_it(self):
        # The window's own focus event, once it is active, comes first.
        wait_for(lambda: ("Element0", 0) in self.heard_where("focus:"), "the focus event of card 0")
        self.events.clear()
        self.assertTrue(self.item(4).queryComponent().grabFocus(), "the card should take the focus")
        self.wait_until_selected("Element4")
        wait_for(lambda: "focused" in states_of(self.item(4)), "the focus on card 4")
        wait_for(lambda: ("Element4", 0) in self.heard_where("focus:"), "the focus event of card 4")
        self.assertEqual(self.heard_where("focus:"), [("Element4", 0)])
        self.assertEqual(sorted(self.heard("object:state-changed:selected")), [("Element0", 0), ("Element4", 1)])

    def test_list_selects_a_card_through_its_selection(self):
        if not QT_HAS_SELECTION:
            # Qt 6.4 has no accessible selection interface to offer.
            with self.assertRaises(NotImplementedError):
                self.list.querySelection()
            return
        selection = self.list.querySelection()
        self.assertEqual(selection.nSelectedChildren, 1)
        self.assertEqual(selection.getSelectedChild(0).name, "Element0")
        self.assertTrue(selection.selectChild(6), "the list should select card 6")
        self.wait_until_selected("Element6")
        wait_for(lambda: "focused" in states_of(self.item(6)), "the focus on card 6")
        self.assertEqual(selection.nSelectedChildren, 1)
        self.assertFalse(selection.clearSelection(), "one card is always selected")
        self.assertFalse(selection.deselectChild(6), "one card is always selected")
        self.assertEqual(self.selected_items(), ["Element6"])

    def test_press_action_opens_the_card(self):
        # The press of the card is its expand button's.
        for n, of in ((4, self.button), (6, self.item)):
            with self.subTest(card=n, of=of.__name__):
                action = of(n).queryAction()
                names = [action.getName(i) for i in range(action.nActions)]
                self.assertIn("Press", names)
                action.doAction(names.index("Press"))
                wait_for(lambda: "expanded" in states_of(self.item(n)), f"card {n} to open")
                self.assertEqual(self.button(n).name, f"Collapse Element{n}")
                self.wait_until_selected(f"Element{n}")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
