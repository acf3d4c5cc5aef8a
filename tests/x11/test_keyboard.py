# SPDX-License-Identifier: MIT
"""Down and Up typed on the real keyboard: the selection moves on each release and the list scrolls
the selected card just into view. Right and Left move the focus between the buttons, as Tab and
Shift+Tab do."""

import time
import unittest

from Xlib import X, display

import xharness as h

# Long enough for Xvfb's key repeat (660 ms delay, then 25 a second) to send a dozen repeats.
HOLD_SECONDS = 1.2


class KeyboardTest(h.ProgramTestCase):
    def setUp(self):
        self.window = self.start_program().window
        self.window.focus()
        self.layout = h.closed_layout()
        self.selected = 0
        self.scroll = 0

    def expect_move(self, step):
        """Moves the expected selection by step within the list and scrolls the expected view."""
        self.selected = min(max(self.selected + step, 0), h.CARD_COUNT - 1)
        top, height = self.layout[self.selected]
        self.scroll = h.scrolled_into_view(self.scroll, top, top + height)

    def assertView(self, what):
        self.assertCards(self.window, h.expected_cards(self.layout, self.selected, self.scroll), what)

    def test_down_and_up_move_the_selection_and_scroll_it_into_view(self):
        # The list scrolls only once the selection leaves the view: card 8's bottom comes to rest on
        # the view's bottom, and going back up card 0's top comes to rest on the view's top. A press
        # that moved the focus on to the next button would scroll further than that.
        for key, step, count in (("Down", 1, 8), ("Up", -1, 8)):
            for i in range(count):
                self.window.key(key)
                self.expect_move(step)
                self.assertView(f"after {key} number {i + 1}")

    def test_the_selection_moves_on_the_release_not_the_press(self):
        # With Down held (and not repeating), a click selects card 5; the release then moves on
        # from there. Had the press moved the selection, the release would find card 5 already
        # selected and leave it.
        self.window.d.change_keyboard_control(auto_repeat_mode=X.AutoRepeatModeOff)
        self.window.key_press("Down")
        self.window.click(*h.card_point(5, 200, 45))
        self.expect_move(5)
        self.assertView("after a click on card 5 with Down held")
        self.window.key_release("Down")
        self.expect_move(1)
        self.assertView("after Down's release")

    def test_right_and_left_move_the_focus_between_the_buttons(self):
        # Space opens and closes the card whose button has the focus, which shows where it is.
        self.window.click(*h.card_point(1, 200, 45))
        self.selected = 1
        self.assertView("after a click on card 1")
        self.window.key("Right")
        self.window.key("space")
        self.layout, self.selected = h.opened_layout(2), 2
        self.assertView("after Right and Space")
        self.window.key("space")
        self.layout = h.closed_layout()
        self.assertView("after Space again")
        self.window.key("Left")
        self.window.key("space")
        self.layout, self.selected = h.opened_layout(1), 1
        self.assertView("after Left and Space")

    def test_held_down_key_moves_once_per_repeat(self):
        counter = PressCounter(self.window, "Down")
        self.addCleanup(counter.close)
        self.window.key_press("Down")
        time.sleep(HOLD_SECONDS)
        self.window.key_release("Down")
        presses = counter.wait_for_count()
        # The program sees a release after each press: a repeat's own, and the last one.
        self.assertGreaterEqual(presses, 3, "holding Down should repeat it")
        for _ in range(presses):
            self.expect_move(1)
        self.assertView(f"after holding Down for {presses} presses")

        # Every view with a card resting on its bottom looks alike; walk back up to card 2 and
        # scroll the list to its top, where it shows which card is selected.
        while self.selected > 2:
            self.window.key("Up")
            self.expect_move(-1)
            self.assertView(f"on the way back up, at card {self.selected}")
        for _ in range(5):
            self.window.click(300, 200, button=4)  # the mouse wheel, up
        self.scroll = 0
        self.assertView(f"{presses} Downs and {presses - 2} Ups later, scrolled to the top")


class PressCounter:
    """Counts the presses of one key the server delivers to the program's window, as a second
    client sees them. Each press, first or repeated, ends in one release for the program."""

    def __init__(self, window, key):
        self.window = window
        self.code = window.keycode(key)
        self.d = display.Display(window.server.name)
        self.win = self.d.create_resource_object("window", window.xid)
        self.win.change_attributes(event_mask=X.KeyPressMask | X.KeyReleaseMask)
        self.d.sync()
        self.presses = 0

    def wait_for_count(self):
        """The number of presses once every event of the key has arrived. A Shift tap sent after
        the key's release arrives after all of them."""
        self.window.key("Shift_L")
        marker = self.window.keycode("Shift_L")

        def arrived():
            while self.d.pending_events():
                ev = self.d.next_event()
                if ev.type == X.KeyPress and ev.detail == self.code:
                    self.presses += 1
                elif ev.type == X.KeyRelease and ev.detail == marker:
                    return True
            return False

        if not h.wait_until(arrived):
            raise AssertionError("the key events never reached the window")
        return self.presses

    def close(self):
        self.d.close()


if __name__ == "__main__":
    unittest.main()
