# SPDX-License-Identifier: MIT
"""Clicks that select no card, given with the real mouse: the keyboard focus stays on the selected
card's expand button, so Space typed on the real keyboard still opens and closes that card."""

import unittest

from Xlib import X
from Xlib.ext import xtest

import xharness as h

SELECTED = 3
OTHER = 5
BAR_X = h.LIST_SIZE[0] - 4  # list-x inside the vertical scroll bar
STRIP_X = h.CARD_WIDTH + 6  # list-x right of the cards, left of the bar


def list_point(x, y):
    """Window coordinates of the point (x, y) of the list's view."""
    return h.LIST_POS[0] + x, h.LIST_POS[1] + y


# Where each click is pressed and released, and with which button. The list is scrolled to its
# top and card 3 is selected when each starts.
CARD_BODY = h.card_point(SELECTED, 45, 45)
OTHER_BODY = h.card_point(OTHER, 45, 45)
OTHER_BUTTON = h.card_point(OTHER, h.BUTTON_RECT[0] + 16, h.BUTTON_RECT[1] + 16)
GAP = list_point(100, h.card_top(SELECTED) + h.CARD_HEIGHT + h.CARD_GAP // 2)
CLICKS = [
    ("gap between cards", GAP, GAP, 1),
    ("right of the cards", list_point(STRIP_X, 200), list_point(STRIP_X, 200), 1),
    ("scroll bar's up arrow", list_point(BAR_X, 3), list_point(BAR_X, 3), 1),
    ("scroll bar's down arrow", list_point(BAR_X, h.VIEW_HEIGHT - 4), list_point(BAR_X, h.VIEW_HEIGHT - 4), 1),
    ("scroll bar's trough", list_point(BAR_X, h.VIEW_HEIGHT * 3 // 4), list_point(BAR_X, h.VIEW_HEIGHT * 3 // 4), 1),
    ("right button on the selected card", CARD_BODY, CARD_BODY, 3),
    ("right button on another card", OTHER_BODY, OTHER_BODY, 3),
    ("middle button on another card", OTHER_BODY, OTHER_BODY, 2),
    ("right button on another card's button", OTHER_BUTTON, OTHER_BUTTON, 3),
    ("pressed on another card's button, released beside it", OTHER_BUTTON, OTHER_BODY, 1),
    ("pressed on the selected card, released on another", CARD_BODY, OTHER_BODY, 1),
    ("pressed on another card, released in the gap", OTHER_BODY, GAP, 1),
]


class FocusTest(h.ProgramTestCase):
    def setUp(self):
        self.window = self.start_program().window
        self.window.focus()

    def drag(self, start, end, button):
        self.window.move_pointer(*start)
        xtest.fake_input(self.window.d, X.ButtonPress, button)
        self.window.d.sync()
        self.window.move_pointer(*end)
        xtest.fake_input(self.window.d, X.ButtonRelease, button)
        self.window.d.sync()

    def scroll_to_top(self):
        # The wheel scrolls the list without moving the focus; more turns than the list is long.
        for _ in range(40):
            self.window.click(*list_point(200, 200), button=4)

    def test_clicks_that_select_nothing_leave_space_on_the_selected_card(self):
        self.window.click(*CARD_BODY)
        closed = h.expected_cards(h.closed_layout(), SELECTED)
        self.assertCards(self.window, closed, "after a click on card 3")
        for name, start, end, button in CLICKS:
            with self.subTest(click=name):
                self.drag(start, end, button)
                self.window.key("space")
                self.scroll_to_top()
                self.assertCards(self.window, h.expected_cards(h.opened_layout(SELECTED), SELECTED),
                                 f"Space after a click on the {name}")
                self.window.key("space")
                self.assertCards(self.window, closed, f"Space again after a click on the {name}")


if __name__ == "__main__":
    unittest.main()
