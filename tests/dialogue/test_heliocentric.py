"""Choice 8: a Julian Date to the heliocentric Julian Date of the current star, and Mlast
offered as the answer 0."""

import unittest

from harness import BANNER, ECLIPTA, D, DialogueCase, I, S, answers, console, log, menu, run

HEAD = [["przeliczenie JD na HJD"], ["dla gwiazdy z wczytanego pliku *.cat"]]


def ask(Mlast):
    return ["podaj JD minimum=     (0-dla jd=", D(Mlast), ")"]


def result(hjd, hcorr):
    return ["HJD = ", D(hjd), "hjd-jd = ", S(hcorr)]


def star_file(name, coordinates):
    return name + "\r\n" + coordinates + " 0 0 0 1.5 2450000.5\r\n"


def parse_result(line):
    """HJD and hcorr of a result record as printed: "HJD = ", 25 columns, "hjd-jd = ", 15."""
    return float(line[6:31].replace(b"D", b"E")), float(line[40:55])


class Heliocentric(DialogueCase):
    def test_stated_corrections(self):
        # the examples given for choice 8, to their 8 decimals; tests/timescale/solar_values.py
        # evaluates the same three from the formula at 40 digits and agrees
        rows = [
            # case, ephemeris file (None: the start-up star at 0 h, 0 deg), JD, HJD, HJD - JD
            ("near the Sun in January", star_file("Sun Side", "18 0 0 -20 0 0"), "2451545.0",
             2451544.99442382, -0.00557618, [18, 0, 0], [-20, 0, 0]),
            ("start-up star", None, "2450000.0", 2450000.00555307, 0.00555307, [0, 0, 0], [0, 0, 0]),
            ("6 h, +30 deg", star_file("Six Thirty", "6 0 0 30 0 0"), "2450000.0",
             2450000.00155326, 0.00155326, [6, 0, 0], [30, 0, 0]),
        ]
        for case, text, jd, hjd, hcorr, ra, dec in rows:
            with self.subTest(case):
                typed = ["1", "s.cat"] if text else []
                name, M0, P = (text.split("\r\n")[0], 2450000.5, 1.5) if text else ("star", 0.0, 0.0)
                r = run(ECLIPTA, answers(*typed, "8", jd, "0"), {"s.cat": text} if text else {})
                screens = console(*HEAD, [name.ljust(14)], [I(v) for v in ra], [I(v) for v in dec],
                                  ask(0.0), result(hjd, hcorr), *menu(name, M0, P, 0.0))
                self.assertTrue(r.stdout.endswith(screens), r.stdout[-len(screens):])
                self.assertTrue(r.oc.endswith(log(result(hjd, hcorr))), r.oc)
                self.assertEqual(r.status, 0)

    def test_coordinates_show_cut_toward_zero(self):
        r = run(ECLIPTA, answers("1", "s.cat", "8", "2450000", "0"),
                {"s.cat": star_file("Cut Star", "5 12 33.9 -5 -30 -0.5")})
        self.assertIn(console([I(5), I(12), I(33)], [I(-5), I(-30), I(0)], end=False), r.stdout)

    def test_answer_0_takes_the_last_hjd(self):
        hjd1 = 2450000.00555307
        r = run(ECLIPTA, answers("8", "2450000", "8", "0", "0"))
        first = console(*HEAD, ["star" + " " * 10], [I(0)] * 3, [I(0)] * 3, ask(0.0),
                        result(hjd1, 0.00555307), *menu(), end=False)
        second = console(*HEAD, ["star" + " " * 10], [I(0)] * 3, [I(0)] * 3, ask(hjd1), end=False)
        self.assertTrue(r.stdout.startswith(console(*BANNER, *menu(), end=False) + first + second))
        # The correction applied once more: a day's motion of the Earth changes it little.
        records = r.oc.split(b"\r\n")
        self.assertEqual(len(records), 3)
        self.assertEqual(records[0] + b"\r\n", log(result(hjd1, 0.00555307)))
        hjd2, hcorr2 = parse_result(records[1])
        self.assertAlmostEqual(hcorr2, 0.00555307, delta=1e-6)
        self.assertAlmostEqual(hjd2 - hjd1, hcorr2, delta=2e-8)

    def test_answer_0_at_the_first_visit_converts_jd_0(self):
        r = run(ECLIPTA, answers("8", "0", "0"))
        self.assertIn(console(ask(0.0), end=False), r.stdout)
        hjd, hcorr = parse_result(r.oc.split(b"\r\n")[0])
        self.assertAlmostEqual(hjd, hcorr, delta=1e-8)  # HJD = 0 + the correction
        self.assertLess(abs(hcorr), 0.0058)


if __name__ == "__main__":
    unittest.main()
