# SPDX-License-Identifier: MIT
"""What a blind user of a German desktop hears: Orca and the program both run with LANG=de_DE.UTF-8
and LANGUAGE=de. A click on a card is heard with the card's name and its state in Orca's German;
flat review of the line then reads the card's labels and its button, whose name is the program's
own words in German; none of the English ones is heard. The card's name is the program's data, the
same in every language.

The card is what Orca follows: a list item with the accessible focus while its button has the
keyboard focus, so the focus speaks the card and its state, not the button. Flat review reads what
is on the focused card's line, the button's name with it, alike in Orca 43 and 48.

As in test_screenreader.py, the test has a fresh X server with openbox, its own Orca, speech server
and accessibility bus (screenreader.py), and Orca's debug log tells what it says; each step waits
until Orca has taken in and presented the program's events for it. No German glibc locale need
exist: Orca reads its German from its catalogue by LANGUAGE, the program by LANG and LANGUAGE.
"""

import sys
import unittest

import screenreader as sr
import xharness as h

GERMAN = {"LANG": "de_DE.UTF-8", "LANGUAGE": "de"}
GREETING = "Bildschirmleser an."  # Orca's "Screen reader on."

# What is heard of a click on card 3 and then of flat review of its line: the card's name and its
# state in Orca's German; the button's name, the program's words in German (a role word may follow
# it, in German or, where no German glibc locale exists for the accessibility library's own words,
# in English). Neither holds the English words.
HEARD = {"click": ["Element3", "eingeklappt"], "flat review": ["Element3 ausklappen"]}
NOT_HEARD = ["Expand", "collapsed", "Element0"]
# Flat review's current line: keypad 8 in Orca's desktop layout, with Num Lock off.
FLAT_REVIEW_LINE = "KP_Up"


def setUpModule():
    why = sr.cannot_run()
    if why:
        raise unittest.SkipTest(why)


class GermanScreenReaderTest(unittest.TestCase):
    def test_click_and_flat_review_heard_in_german(self):
        server = h.XServer(wm=True).start()
        self.addCleanup(server.stop)
        reader = sr.ScreenReader(server, extra_env=GERMAN, greeting=GREETING)
        self.addCleanup(reader.stop)
        reader.start()
        reader.mark()
        app = h.App(server, extra_env=GERMAN)
        self.addCleanup(app.stop)
        app.start()
        # The window's first announcement ends with its focused card and its state.
        for words in ("Element0", "eingeklappt"):
            reader.wait_said(words, timeout=sr.ORCA_TIMEOUT)
        reader.wait_handled()
        reader.checkpoint()

        def click():
            # Inside the card, below its icon and left of its title: the card itself.
            app.window.click(*h.card_point(3, 45, 45))
            app.window.wait_cards(h.expected_cards(h.closed_layout(), 3))

        said = {"click": self.hear(reader, "click", click),
                "flat review": self.hear(reader, "flat review", lambda: app.window.key(FLAT_REVIEW_LINE))}
        faults = [f"not heard on {step}: {words}" for step, words_heard in HEARD.items()
                  for words in words_heard if not sr.holds(" ".join(said[step]), words)]
        faults += [f"heard on {step}: {words}" for step in said for words in NOT_HEARD
                   if sr.holds(" ".join(said[step]), words)]
        self.assertEqual(faults, [], f"Orca said {said}")

    def hear(self, reader, step, act):
        """What Orca says for one step, once it has taken in and presented the program's events."""
        reader.mark()
        act()
        reader.wait_handled()
        for words in HEARD[step]:
            h.wait_until(lambda: sr.holds(" ".join(reader.said()), words), sr.SPEECH_TIMEOUT, interval=0.05)
        return reader.checkpoint()


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
