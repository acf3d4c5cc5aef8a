# SPDX-License-Identifier: MIT
"""The window on a bare X server: where it opens, how it first looks, clicks that select a card,
its icon and closing it."""

import unittest

import xharness as h
from xharness import BLACK, MAROON, RED, WHITE


def frame_profile(window, n):
    """The colours across card n's frame and into its inside, along its four sides:
    {side: [edge pixel, second pixel, first inside pixel]}."""
    x, y = h.card_point(n, 0, 0)
    w, ht = h.CARD_WIDTH, h.CARD_HEIGHT
    mid_x, mid_y = x + h.LOOK_COLUMN, y + ht // 2
    return {
        "left": [window.pixel(x + i, mid_y) for i in (0, 1, 2)],
        "right": [window.pixel(x + w - 1 - i, mid_y) for i in (0, 1, 2)],
        "top": [window.pixel(mid_x, y + i) for i in (0, 1, 2)],
        "bottom": [window.pixel(mid_x, y + ht - 1 - i) for i in (0, 1, 2)],
    }


class WindowTest(h.ProgramTestCase):
    def setUp(self):
        self.app = self.start_program()
        self.window = self.app.window

    def test_opens_at_its_designed_place_and_size(self):
        self.assertEqual(self.window.geometry(), (*h.WINDOW_POS, *h.WINDOW_SIZE))

    def test_first_show_selects_the_first_card(self):
        self.assertCards(self.window, h.expected_cards(h.closed_layout(), selected=0), "first show")
        for n, frame, fill in ((0, MAROON, RED), (1, BLACK, WHITE), (7, BLACK, WHITE)):
            expected = {side: [frame, frame, fill] for side in ("left", "right", "top", "bottom")}
            self.assertEqual(frame_profile(self.window, n), expected,
                             f"card {n} should have a 2-pixel frame around its inside")

    def test_window_is_grey_around_a_white_list(self):
        width, height = h.WINDOW_SIZE
        lx, ly = h.LIST_POS
        lw, lh = h.LIST_SIZE
        grey = self.window.pixel(2, 2)
        self.assertTrue(grey[0] == grey[1] == grey[2] and 0xC0 <= grey[0] < 0xFF,
                        f"the window's background should be a light grey, it is {grey}")
        bands = {
            "left of the list": (0, 0, lx, height),
            "above the list": (lx, 0, lw, ly),
            "below the list": (lx, ly + lh, lw, height - ly - lh),
            "right of the list": (lx + lw, 0, width - lx - lw, height),
        }
        for where, rect in bands.items():
            colours = {rgb for _, _, rgb in self.window.area(*rect).points()}
            self.assertEqual(colours, {grey}, f"the window {where} should be all {grey}")
        # The gaps between the cards and the strip right of them show the list's background.
        gap_row = ly + h.card_top(1) - 2
        gap = {rgb for _, _, rgb in self.window.area(lx, gap_row, h.CARD_WIDTH, 1).points()}
        self.assertEqual(gap, {WHITE}, "the gap between two cards should be white")
        strip = {rgb for _, _, rgb in self.window.area(lx + h.CARD_WIDTH, ly, 8, lh).points()}
        self.assertEqual(strip, {WHITE}, "the list right of its cards should be white")

    def test_click_selects_the_card(self):
        # Each click is on another card; the one selected before must turn back to white.
        targets = [
            ("body", 4, (200, 45)),
            ("title", 6, (h.TITLE_RECT[0] + 10, h.TITLE_RECT[1] + 10)),
            ("icon slot", 2, (h.ICON_RECT[0] + 16, h.ICON_RECT[1] + 16)),
            ("frame", 5, (1, 25)),
            ("same card again", 5, (300, 5)),
        ]
        for part, n, (x, y) in targets:
            with self.subTest(part=part, card=n):
                self.window.click(*h.card_point(n, x, y))
                self.assertCards(self.window, h.expected_cards(h.closed_layout(), selected=n),
                                 f"after a click on the {part} of card {n}")

    def test_icon_has_every_size(self):
        value = self.window.property("_NET_WM_ICON")
        self.assertIsNotNone(value, "the window should have a _NET_WM_ICON")
        sizes = []
        i = 0
        while i + 2 <= len(value):
            width, height = value[i], value[i + 1]
            sizes.append((width, height))
            i += 2 + width * height
        self.assertEqual(i, len(value), "_NET_WM_ICON should hold whole images only")
        self.assertEqual(sorted(sizes, reverse=True),
                         [(s, s) for s in (256, 48, 40, 32, 24, 20, 16)])

    def test_close_ends_the_program_with_status_zero(self):
        self.window.close()
        status = self.app.wait_exit()
        self.assertEqual(status, 0, f"closing the window should end the program with status 0; "
                         f"output: {self.app.output()}")


if __name__ == "__main__":
    unittest.main()
