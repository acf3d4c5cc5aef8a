# SPDX-License-Identifier: MIT
"""Opening and closing a card with real clicks on its button and with the Space key; a held button
let up by Escape or by the pointer leaving it, as a push button is."""

import unittest

from Xlib import X
from Xlib.ext import xtest

import xharness as h

BX, BY, BW, BH = h.BUTTON_RECT


class ExpandTest(h.ProgramTestCase):
    def setUp(self):
        self.window = self.start_program().window
        self.window.focus()

    def button_arrow(self, n, layout):
        """The arrow card n's button shows: "down" for a closed card, "up" for an open one."""
        x, y = h.card_point(n, BX, BY, layout)
        return self.window.area(x + 3, y + 3, BW - 6, BH - 6).arrow()

    def assertArrow(self, n, layout, expected):
        arrow = h.wait_until(lambda: self.button_arrow(n, layout) == expected)
        self.assertTrue(arrow, f"card {n}'s button should show the {expected} arrow, it shows "
                        f"{self.button_arrow(n, layout)}")

    def click_button(self, n, layout):
        self.window.click(*h.card_point(n, BX + BW // 2, BY + BH // 2, layout))

    def button_pixels(self, n, layout):
        """The pixels of card n's button as the server shows them."""
        x, y = h.card_point(n, BX, BY, layout)
        return self.window.area(x, y, BW, BH).data

    def look_other_than(self, n, layout, before, what):
        """Card n's button once it looks otherwise than before: the new look."""
        look = h.wait_until(lambda: (lambda now: now if now != before else None)(self.button_pixels(n, layout)))
        self.assertTrue(look, f"card {n}'s button should change its look {what}")
        return look

    def assertLook(self, n, layout, expected, what):
        same = h.wait_until(lambda: self.button_pixels(n, layout) == expected)
        self.assertTrue(same, f"card {n}'s button should look {what}")

    def press(self):
        xtest.fake_input(self.window.d, X.ButtonPress, 1)
        self.window.d.sync()

    def release(self):
        xtest.fake_input(self.window.d, X.ButtonRelease, 1)
        self.window.d.sync()

    def hold_card_3s_button(self):
        """Selects card 3, which gives its button the focus, and holds its button down with the
        mouse: the button's looks with the pointer beside it, over it, and held."""
        closed = h.closed_layout()
        self.window.click(*h.card_point(3, 200, 45))
        self.assertCards(self.window, h.expected_cards(closed, selected=3), "after a click on card 3")
        plain = self.button_pixels(3, closed)
        self.window.move_pointer(*h.card_point(3, BX + BW // 2, BY + BH // 2))
        lit = self.look_other_than(3, closed, plain, "under the pointer")
        self.press()
        sunken = self.look_other_than(3, closed, lit, "when pressed")
        return plain, lit, sunken

    def test_escape_lets_the_held_button_up_and_its_release_opens_nothing(self):
        closed = h.closed_layout()
        _, lit, _ = self.hold_card_3s_button()
        self.window.key("Escape")
        self.assertLook(3, closed, lit, "up after Escape, lit under the pointer as before the press")
        self.release()
        self.assertCards(self.window, h.expected_cards(closed, selected=3),
                         "after the release of the button that Escape let up")
        self.assertArrow(3, closed, "down")

    def test_held_button_comes_up_off_it_and_down_again_back_on_it(self):
        closed, opened = h.closed_layout(), h.opened_layout(3)
        plain, _, sunken = self.hold_card_3s_button()
        self.window.move_pointer(*h.card_point(3, 200, 45))
        self.assertLook(3, closed, plain, "up and unlit with the pointer dragged off it")
        self.window.move_pointer(*h.card_point(3, BX + BW // 2 + 3, BY + BH // 2 + 2))
        self.assertLook(3, closed, sunken, "held down again with the pointer back on it")
        self.release()
        self.assertCards(self.window, h.expected_cards(opened, selected=3), "after the release on the button")
        self.assertArrow(3, opened, "up")

    def test_button_click_opens_and_closes_the_card(self):
        closed, opened = h.closed_layout(), h.opened_layout(3)
        self.assertArrow(3, closed, "down")

        self.click_button(3, closed)
        self.assertCards(self.window, h.expected_cards(opened, selected=3), "after a click on card 3's ▼")
        self.assertArrow(3, opened, "up")

        self.click_button(3, opened)
        self.assertCards(self.window, h.expected_cards(closed, selected=3), "after a click on card 3's ▲")
        self.assertArrow(3, closed, "down")

    def test_space_on_the_focused_button_toggles_its_card(self):
        closed, opened = h.closed_layout(), h.opened_layout(1)
        # A click on the card's body selects it and gives its button the focus.
        self.window.click(*h.card_point(1, 200, 45))
        self.assertCards(self.window, h.expected_cards(closed, selected=1), "after a click on card 1")

        self.window.key("space")
        self.assertCards(self.window, h.expected_cards(opened, selected=1), "after Space on card 1")
        self.assertArrow(1, opened, "up")

        self.window.key("space")
        self.assertCards(self.window, h.expected_cards(closed, selected=1), "after a second Space")
        self.assertArrow(1, closed, "down")

    def test_opening_a_card_closes_the_open_one(self):
        first = h.opened_layout(1)
        self.click_button(1, h.closed_layout())
        self.assertCards(self.window, h.expected_cards(first, selected=1), "after opening card 1")

        self.click_button(3, first)
        # Card 1 shrinks back but nothing above card 3 moves up: card 2 stays where it was.
        second = list(first)
        second[1] = (h.card_top(1), h.CARD_HEIGHT)
        second[3] = (first[3][0], h.OPEN_HEIGHT)
        for n in range(4, h.CARD_COUNT):
            top, height = second[n - 1]
            second[n] = (top + height + h.CARD_GAP, h.CARD_HEIGHT)
        self.assertCards(self.window, h.expected_cards(second, selected=3), "after opening card 3")
        self.assertArrow(1, second, "down")
        self.assertArrow(3, second, "up")


if __name__ == "__main__":
    unittest.main()
