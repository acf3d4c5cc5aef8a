# SPDX-License-Identifier: MIT
"""What a blind user of a German desktop hears: Orca and the program both run with LANG=de_DE.UTF-8
and LANGUAGE=de, and a click on a card is heard with the card's name, its state in Orca's German
and the program's own words for its button in German, with none of the English ones. The card's
name is the program's data, the same in every language.

As in test_screenreader.py, the test has a fresh X server with openbox, its own Orca, speech server
and accessibility bus (screenreader.py), and Orca's debug log tells what it says. No German glibc
locale need exist: Orca reads its German from its catalogue by LANGUAGE, the program by LANG and
LANGUAGE.
"""

import re
import sys
import unittest

import screenreader as sr
import xharness as h

GERMAN = {"LANG": "de_DE.UTF-8", "LANGUAGE": "de"}
GREETING = "Bildschirmleser an."  # Orca's "Screen reader on."

# A click on card 3: its button's name, the program's words in German; the button's state, in
# Orca's. A role word may follow the name, in German or, where no German glibc locale exists for
# the accessibility library's own words, in English.
HEARD = ["Element3 ausklappen", "eingeklappt"]
NOT_HEARD = ["Expand", "collapsed", "Element0"]


def setUpModule():
    why = sr.cannot_run()
    if why:
        raise unittest.SkipTest(why)


def holds(speech, words):
    """Whether words, a whole word or phrase, occur in the speech, in any case."""
    return re.search(r"(?<!\w)" + re.escape(words) + r"(?!\w)", speech, re.IGNORECASE) is not None


class GermanScreenReaderTest(unittest.TestCase):
    def test_click_selects_a_card_heard_in_german(self):
        server = h.XServer(wm=True).start()
        self.addCleanup(server.stop)
        reader = sr.ScreenReader(server, extra_env=GERMAN, greeting=GREETING)
        self.addCleanup(reader.stop)
        reader.start()
        reader.mark()
        app = h.App(server, extra_env=GERMAN)
        self.addCleanup(app.stop)
        app.start()
        # The window's first announcement ends with its focused button.
        reader.wait_said("Element0 ausklappen", timeout=sr.ORCA_TIMEOUT)
        reader.checkpoint()
        reader.mark()

        # Inside the card, below its icon and left of its title: the card itself.
        app.window.click(*h.card_point(3, 45, 45))
        app.window.wait_cards(h.expected_cards(h.closed_layout(), 3))
        for words in HEARD:
            h.wait_until(lambda: holds(" ".join(reader.said()), words), sr.SPEECH_TIMEOUT, interval=0.05)
        said = reader.checkpoint()
        speech = " ".join(said)
        faults = [f"not heard: {words}" for words in HEARD if not holds(speech, words)]
        faults += [f"heard: {words}" for words in NOT_HEARD if holds(speech, words)]
        self.assertEqual(faults, [], f"Orca said {said}")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
