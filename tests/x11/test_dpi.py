# SPDX-License-Identifier: MIT
"""The window on screens of 96, 144 and 192 dpi (the Xft.dpi resource): it scales as a whole and
its text still fits its labels and buttons. At 120 dpi, a fractional scale, every card's frame is
equally wide."""

import math
import unittest

import xharness as h

TITLE_POINTS = 14

# dpi: the window's possible sizes on screen; 679 * 1.5 falls between two pixels.
SIZES = {
    96: [(679, 478)],
    144: [(1018, 717), (1019, 717)],
    192: [(1358, 956)],
}


# dpi: how many device pixels a card's 2-pixel frame takes; 2 x 1.25 = 2.5 gives 3.
FRAME_WIDTHS = {120: 3}


def device_pixel_edge(v, scale):
    """The device pixel edge nearest to v 96-dpi units, as Qt rounds a widget's edges."""
    return math.floor(v * scale + 0.5)


def scaled_rect(x, y, width, height, scale):
    """The device pixels [left, right) x [top, bottom) that a rectangle of 96-dpi units covers."""
    return (math.floor(x * scale), math.floor(y * scale),
            math.ceil((x + width) * scale), math.ceil((y + height) * scale))


class DpiTest(unittest.TestCase):
    def test_window_scales_and_its_text_fits(self):
        for dpi, sizes in SIZES.items():
            with self.subTest(dpi=dpi):
                self.check(dpi, sizes)

    def check(self, dpi, sizes):
        scale = dpi / 96
        with ProgramOnScreen(dpi) as window:
            _, _, width, height = window.geometry()
            self.assertIn((width, height), sizes, f"the window's size at {dpi} dpi")

            card_x, card_y = h.card_point(0, 0, 0)
            # The text of card 0's title: every dark pixel of the card left of its button must lie
            # inside the title label, clear of the label's last row and column, or it was clipped.
            tx, ty, tw, th = h.TITLE_RECT
            left, top, right, bottom = scaled_rect(card_x + tx, card_y + ty, tw, th, scale)
            bx = h.BUTTON_RECT[0]
            search = scaled_rect(card_x + 2, card_y + 2, bx - 4, h.CARD_HEIGHT - 4, scale)
            area = window.area(search[0], search[1], search[2] - search[0], search[3] - search[1])
            box = area.dark_box()
            self.assertIsNotNone(box, f"card 0's title should be drawn at {dpi} dpi")
            inner_right = math.floor((card_x + tx + tw) * scale) - 1
            inner_bottom = math.floor((card_y + ty + th) * scale) - 1
            self.assertTrue(left <= box[0] and top <= box[1] and box[2] < inner_right
                            and box[3] < inner_bottom,
                            f"at {dpi} dpi the title's text {box} should lie inside the label "
                            f"{(left, top, inner_right, inner_bottom)}, clear of its last row and column")
            # Drawn whole: "Element0" in 14-point bold DejaVu Sans is about 5.25 em wide and, capitals
            # to baseline, 0.77 em high. Text cut by a label too small would come out shorter.
            em = TITLE_POINTS * dpi / 72
            ink = ((box[2] - box[0] + 1) / em, (box[3] - box[1] + 1) / em)
            self.assertTrue(5.0 <= ink[0] <= 5.5 and 0.7 <= ink[1] <= 0.85,
                            f"at {dpi} dpi the title's text should be about 5.25 x 0.77 em, "
                            f"it is {ink[0]:.2f} x {ink[1]:.2f} em")

            bx, by, bw, bh = h.BUTTON_RECT
            button = scaled_rect(card_x + bx + 3, card_y + by + 3, bw - 6, bh - 6, scale)
            arrow = window.area(button[0], button[1], button[2] - button[0], button[3] - button[1]).arrow()
            self.assertEqual(arrow, "down", f"card 0's button should show its ▼ at {dpi} dpi")


class FrameTest(unittest.TestCase):
    def test_card_frames_are_equally_wide(self):
        for dpi, width in FRAME_WIDTHS.items():
            with self.subTest(dpi=dpi):
                self.check(dpi, width)

    def check(self, dpi, width):
        scale = dpi / 96
        with ProgramOnScreen(dpi) as window:
            faults = []

            def frames_even():
                faults[:] = self.frame_faults(window, scale, width)
                return not faults
            h.wait_until(frames_even)
            self.assertEqual(faults, [], f"at {dpi} dpi every card's frame should be {width} device "
                             f"pixels wide, then the card's fill")

    @staticmethod
    def frame_faults(window, scale, width):
        """What is wrong with the frames of the cards wholly in view: one entry per side, with the
        colours seen from its edge inwards. Each side is read on a line through the card where no
        part of it lies, list-x or card-y 45."""
        lx, ly = (device_pixel_edge(v, scale) for v in h.LIST_POS)
        shown = window.area(lx, ly, device_pixel_edge(h.LIST_POS[0] + h.CARD_WIDTH, scale) - lx,
                            device_pixel_edge(h.LIST_POS[1] + h.VIEW_HEIGHT, scale) - ly)
        faults = []
        for n, (top, height) in enumerate(h.closed_layout()):
            if top + height > h.VIEW_HEIGHT:
                break
            x, y = h.card_point(n, 0, 0)
            left, upper = device_pixel_edge(x, scale), device_pixel_edge(y, scale)
            right = device_pixel_edge(x + h.CARD_WIDTH, scale) - 1
            lower = device_pixel_edge(y + height, scale) - 1
            column = math.floor((x + h.LOOK_COLUMN + 0.5) * scale)
            row = math.floor((y + 45 + 0.5) * scale)
            frame, fill = (h.MAROON, h.RED) if n == 0 else (h.BLACK, h.WHITE)
            expected = [frame] * width + [fill]
            for side, (ex, ey), (dx, dy) in (("top", (column, upper), (0, 1)),
                                             ("bottom", (column, lower), (0, -1)),
                                             ("left", (left, row), (1, 0)),
                                             ("right", (right, row), (-1, 0))):
                seen = [shown.at(ex + dx * d, ey + dy * d) for d in range(width + 1)]
                if seen != expected:
                    faults.append(f"card {n} {side} from ({ex}, {ey}): "
                                  + ", ".join(h.look(rgb, None) for rgb in seen))
        return faults


class ProgramOnScreen:
    """The program on its own X server at the given dpi, stopped when the block ends."""

    def __init__(self, dpi):
        self.server = h.XServer(screen="2048x1536x24", dpi=dpi)
        self.app = None

    def __enter__(self):
        try:
            self.server.start()
            self.app = h.App(self.server)
            self.app.start()
        except BaseException:
            self.__exit__()
            raise
        return self.app.window

    def __exit__(self, *exc):
        if self.app is not None:
            self.app.stop()
        self.server.stop()


if __name__ == "__main__":
    unittest.main()
