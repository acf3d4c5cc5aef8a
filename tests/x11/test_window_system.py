# SPDX-License-Identifier: MIT
"""The window under a window manager (openbox) when the window system misbehaves: minimised and
restored again and again, and the X server going away under it."""

import signal
import time
import unittest

import xharness as h

CYCLES = 100


class MinimiseTest(h.ProgramTestCase):
    def setUp(self):
        self.window = self.start_program(wm=True).window

    def test_minimise_and_restore_keep_the_list_and_the_selection(self):
        closed = h.closed_layout()
        self.window.click(*h.card_point(2, 200, 45))
        expected = h.expected_cards(closed, selected=2)
        self.assertCards(self.window, expected, "after a click on card 2")

        for cycle in range(1, CYCLES + 1):
            self.window.iconify()
            self.assertTrue(h.wait_until(lambda: self.window.wm_state() == h.ICONIC_STATE),
                            f"minimising number {cycle}: WM_STATE is {self.window.wm_state()}, "
                            f"expected IconicState")
            self.window.restore()
            self.assertTrue(h.wait_until(lambda: self.window.wm_state() == h.NORMAL_STATE
                                         and self.window.is_viewable()),
                            f"restoring number {cycle}: WM_STATE is {self.window.wm_state()}, "
                            f"expected NormalState")
            self.assertCards(self.window, expected, f"after restoring number {cycle}")

        # Still 31 cards: 28 Downs reach card 30 and one more goes
        # nowhere, so 28 Ups come back to card 2. Views with a card resting on an edge of the view
        # all look alike, so only the list's top, reached with the wheel, tells the cards apart.
        scroll = 0
        walk = [(1, n) for n in range(3, h.CARD_COUNT)] + [(1, h.CARD_COUNT - 1)]
        walk += [(-1, n) for n in range(h.CARD_COUNT - 2, 1, -1)]
        for step, n in walk:
            self.window.key("Down" if step > 0 else "Up")
            top, height = closed[n]
            scroll = h.scrolled_into_view(scroll, top, top + height)
            self.assertCards(self.window, h.expected_cards(closed, n, scroll), f"on the way to card {n}")
        for _ in range(5):
            self.window.click(300, 200, button=4)  # the mouse wheel, up
        self.assertCards(self.window, h.expected_cards(closed, 2),
                         "back at card 2 and scrolled to the list's top")


class ServerLossTest(unittest.TestCase):
    def test_program_ends_when_the_x_server_goes_away(self):
        for sig in (signal.SIGKILL, signal.SIGTERM):
            with self.subTest(signal=sig.name):
                server = h.XServer(wm=True)
                self.addCleanup(server.stop)
                server.start()
                app = h.App(server)
                self.addCleanup(app.stop)
                app.start()

                started = time.monotonic()
                server.kill(sig)
                status = app.wait_exit(timeout=5)
                took = time.monotonic() - started
                self.assertIsNotNone(status, f"the program was still running 5 s after the X server "
                                     f"got {sig.name}")
                self.assertEqual(status, 1, f"the program should fail with status 1 when its X server "
                                 f"goes away; it exited with {status} after {took:.1f} s")


if __name__ == "__main__":
    unittest.main()
