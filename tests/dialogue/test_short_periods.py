"""Periods too small to number a time: P = 1e-320 (a subnormal) makes the epoch count of
a time a day from M0 infinite, P = 1e-300 makes it larger than any single-precision
epoch. Choices 5, 6, 7 and 9 of eclipta and 5, 6, 7 of eclipta-lite then say
"epoki nie da sie wyznaczyc" and show the menu again, as they do with P = 0, and write
no number that is not one. The edge: the smallest P whose epoch of a time 1 day after
M0 still fits a single, and the next double below it."""

import math
import struct
import unittest

from harness import (BANNER, ECLIPTA, LITE, D, DialogueCase, answers, console, log, menu, run)
from star_sessions import Star, oc_line
from test_lite import DATE_PROMPTS, FILE_PROMPTS, KEYBOARD_PROMPTS, OC_PROMPT, Lite
from test_lite import oc_line as lite_oc_line

NO_EPOCH = ["epoki nie da sie wyznaczyc"]
SOURCE = [["podaj zbior z Mobs  (0 - wpis. zklawiatury) "]]
LAYOUTS = [["typ minimum kodujemy: 1-pri, 2-sec, 0-nie wiem"], [], [], [],
           ["typ pliku 0- tylko CZAS "], ["          1- CZAS  i TYP_MINIMUM "],
           ["          2- plik min*.* z bazy TAKR"], ["          3- plik o-c*.* z bazy TAKR"], []]
KEYBOARD = [["podaj m-obs i jego typ (1 pri./2 sec./0 nie wiem /"], [],
            ["               (0-dla m-obs=", D(0.0), ")"], ["Mobs= "], ["   Typ=        "]]
LIST = [["Wyliczanie minimow na przod"]]
DATES = [["podaj rok:  "], ["podaj numer miesiaca: "], ["podaj dzien (ew. z ulamkiem): "]]
MEAN = [["przeliczanie obserwacji na minimum srednie"], ["dane z pliku textowego: JD, Jasnosc"],
        ["podaj nazwe pliku:  "]]
FILES = {"obs.dat": "2450010.3\r\n2450011.3\r\n", "br.dat": "2450010.2 9.1\r\n2450010.3 9.3\r\n"}
NOT_NUMBERS = (b"Infinity", b"NaN")


def fits_a_single(x):
    """A double that single precision holds as a finite number (rounding included)."""
    return math.isfinite(struct.unpack("f", struct.pack("f", x))[0])


def bits(x):
    return struct.unpack("<q", struct.pack("<d", x))[0]


def smallest_period(d):
    """The smallest positive double P whose epoch count d / P fits a single: a bisection
    over the doubles (in the order of their bit patterns) between d / FLT_MAX, which
    fits, and half of it, which does not."""
    fits, fails = bits(d / 3.4028234663852886e38), bits(d / 6.805646932770577e38)
    assert fits_a_single(d / struct.unpack("<d", struct.pack("<q", fits))[0])
    while fits - fails > 1:
        mid = (fits + fails) // 2
        if fits_a_single(d / struct.unpack("<d", struct.pack("<q", mid))[0]):
            fits = mid
        else:
            fails = mid
    return struct.unpack("<d", struct.pack("<q", fits))[0]


class Edge(DialogueCase):
    def test_the_smallest_period_that_numbers_a_time_and_the_next_below(self):
        P = smallest_period(1.0)
        below = math.nextafter(P, 0.0)
        self.assertTrue(P > 2.9e-39 and P < 3.0e-39)  # 1 / FLT_MAX
        for program in (ECLIPTA, LITE):
            for period, works in ((P, True), (below, False)):
                with self.subTest(program=program, P=period):
                    # M0 = 0, a minimum 1 day later: its epoch is 1 / P
                    typed = ["1", "0", "X", "0", repr(period), "0", "5", "0"]
                    typed += ["1", "1"] if program == ECLIPTA else ["1 1"]
                    r = run(program, answers(*typed, "0"))
                    self.assertEqual(r.status, 0, r.stderr)
                    for word in NOT_NUMBERS:
                        self.assertNotIn(word, r.stdout)
                        self.assertNotIn(word, r.oc)
                    self.assertEqual(console(NO_EPOCH, end=False) in r.stdout, not works)
                    if not works:
                        self.assertNotIn(b"o-c=", r.oc)
                        continue
                    # the epoch is too wide for its field, the O-C a number
                    E = 1.0 / period
                    oc = 1.0 - (E * period + 0.0)
                    if program == ECLIPTA:
                        line = oc_line(oc, E, 1.0, e_single=True)
                    else:
                        line = lite_oc_line(oc, E, E * period + 0.0)
                    self.assertIn(b"*" * 11, line)
                    self.assertIn(line + b"\r\n", r.oc)


class TooSmall(DialogueCase):
    def test_choices_5_6_7_and_9_say_so_and_show_the_menu(self):
        rows = [
            # (case, answers after the choice, the records up to the message)
            ("keyboard", ["5", "0", "2450010.3", "1"], [*SOURCE, *KEYBOARD]),
            ("observation file", ["5", "obs.dat", "0"], [*SOURCE, *LAYOUTS]),
            ("minima as JD", ["6", "2450010"], [*LIST, ["podaj JD  "]]),
            ("minima as dates", ["7", "2000", "1", "1"], [*LIST, *DATES, [D(51544.5)]]),
            ("mean minima", ["9", "br.dat"], MEAN),
        ]
        for P in (1e-320, 1e-300):
            star = Star(2450000.0, P)
            for case, typed, records in rows:
                with self.subTest(case, P=P):
                    r = run(ECLIPTA, answers(*star.answers, *typed, "0"), {**star.files, **FILES})
                    self.assertEqual(r.status, 0, r.stderr)
                    self.assertBytes(r.stdout, console(*BANNER, *menu(), *star.console, *menu(**star.menu_args()),
                                                       *records, NO_EPOCH, *menu(**star.menu_args())))
                    self.assertBytes(r.oc, log(*star.log))

    def test_compact_edition(self):
        for P in ("1e-320", "1e-300"):
            with self.subTest(P=P):
                s = Lite()
                s.star_from_keyboard("X", "2450000", P, "0")
                s.choose(5, "0", "2450010.3 1")
                s.show(OC_PROMPT, *KEYBOARD_PROMPTS, NO_EPOCH)
                s.choose(5, "obs.dat", "1")
                s.show(OC_PROMPT, *FILE_PROMPTS, NO_EPOCH)
                s.choose(6, "2450010")
                s.show(*LIST, ["podaj JD  "], NO_EPOCH)
                s.choose(7, "2000", "1", "1")
                s.show(*LIST, *DATE_PROMPTS, NO_EPOCH)
                s.finish(self, files={"obs.dat": "2450010.3 1\r\n"})


if __name__ == "__main__":
    unittest.main()
