"""Choices 2 and 3: calendar date and time to Julian Date, Julian Date to year, month
name and decimal day."""

import unittest

from harness import BANNER, ECLIPTA, D, DialogueCase, I, S, answers, console, log, menu, run

DATE_PROMPTS = [["podaj rok:  "], ["podaj numer miesiaca: "], ["podaj dzien (ew. z ulamkiem): "],
                ["podaj godzine: "], ["podaj minute: "], ["podaj sekunde: "]]
DATE_HEAD = ["JD dla zadanej daty: rok, miesac, dzien.ulamek"]
JD_HEAD = ["JD odpowiada  dacie: rok, miesac, dzien.ulamek"]


class DateToJD(DialogueCase):
    def test_dates_of_the_civil_calendar(self):
        # typed year, month, day, hour, minute, second -> jd and the decimal day; each jd is
        # the civil calendar's (astropy's Time gives the same date and time for it)
        rows = [
            ("noon of 1 January 2000", ("2000", "1", "1", "12", "0", "0"), 2451545.0, 1.5),
            ("day fraction and hour add up", ("2000", "1", "1.5", "6", "0", "0"), 2451545.25, 1.75),
            ("first Gregorian day", ("1582", "10", "15", "0", "0", "0"), 2299160.5, 15.0),
            # minutes = 30 + 36/60, hour = 1 + minutes/60, fraction = 0.25 + hour/24
            ("minutes and seconds", ("1999", "12", "31.25", "1", "30", "36"), 2451543.8129166667,
             31.312916666666666),
        ]
        for case, typed, jd, day in rows:
            with self.subTest(case):
                r = run(ECLIPTA, answers("2", *typed, "0"))
                result = [D(jd), I(typed[0]), I(typed[1]), D(day)]
                self.assertBytes(r.stdout, console(*BANNER, *menu(), *DATE_PROMPTS, DATE_HEAD, result, *menu()))
                self.assertBytes(r.oc, log(DATE_HEAD, result))
                self.assertEqual(r.status, 0)

    def test_text_for_the_year_ends_the_run(self):
        r = run(ECLIPTA, answers("2", "rok", "0"))
        self.assertEqual(r.status, 4)
        self.assertEqual(r.oc, b"")


class JDToDate(DialogueCase):
    def test_julian_dates_of_the_civil_calendar_in_one_session(self):
        # each date is the civil calendar's for the jd (astropy's Time gives the same); the
        # day counts on from the noon of AINT(jd), with six significant digits
        rows = [
            (2451545.0, 2000, "JAN", 1.5),
            (2451545.7, 2000, "JAN", 2.2),    # six significant digits
            (2451575.7, 2000, "JAN", 32.2),   # counts on from the noon of AINT(jd)
            (2451970.0, 2001, "MAR", 1.5),
            (2460311.0, 2024, "JAN", 1.5),
            (2455987.0, 2012, "FEB", 29.5),
            (2440000.0, 1968, "MAY", 23.5),
        ]
        typed, screen, oc = [], [], b""
        for jd, year, month, day in rows:
            typed += ["3", repr(jd)]
            screen += [["podaj JD: "], JD_HEAD, [D(jd), I(year), " ", month, S(day)], *menu()]
            oc += log(JD_HEAD, [D(jd), I(year), month, S(day)])  # no blank before the month
        r = run(ECLIPTA, answers(*typed, "0"))
        self.assertBytes(r.stdout, console(*BANNER, *menu(), *screen))
        self.assertBytes(r.oc, oc)
        self.assertEqual(r.status, 0)


if __name__ == "__main__":
    unittest.main()
