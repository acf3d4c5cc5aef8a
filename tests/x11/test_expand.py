# SPDX-License-Identifier: MIT
"""Opening and closing a card with real clicks on its button and with the Space key."""

import unittest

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
