"""Whole dialogues of eclipta-lite: the menu, choices 1 to 7 and the error report."""

import re
import unittest
from datetime import datetime, timedelta

from harness import (A, D, F, I, LITE, LITE_CLEAR, S, DialogueCase, answers, console,
                     lite_menu, log, run)


class Lite:
    """One run built step by step: the lines typed, the console records and the
    results-log records expected, and the current star the next menu shows."""

    def __init__(self):
        self.keys, self.screen, self.oc = [], [], []
        self.star = ("star", 0.0, 0.0, 0.0)

    def choose(self, choice, *typed):
        self.screen += lite_menu(*self.star) + LITE_CLEAR
        self.keys += [str(choice), *typed]
        return self

    def show(self, *records):
        self.screen += records

    def logs(self, *records):
        self.oc += records

    def both(self, *records):
        """Each record on the console, then the same record in the log."""
        for r in records:
            self.show(r)
            self.logs(r)

    def star_from_keyboard(self, name, M0, P, q):
        """Choice 1 from the keyboard, the numbers given as typed."""
        self.choose(1, "0", name, M0, P, q)
        self.show(CHOICE1_PROMPT, ["zbior = "], ["podaj nazwe gwiazdy "], ["podaj Mo "],
                  ["podaj P "], ["podaj q "])
        self.echo_star(name.strip("'"), float(M0), float(P), float(q))

    def echo_star(self, name, M0, P, q):
        name12 = name.ljust(12)[:12]
        self.logs([name12], [D(M0), D(P), D(q)])
        self.show([name12], [D(M0), D(P), D(q)])
        self.star = (name, M0, P, q)

    def finish(self, case, files=None, want_files=None):
        self.choose(0)
        r = run(LITE, answers(*self.keys), files)
        case.assertBytes(r.stdout, console(*self.screen))
        case.assertBytes(r.oc, log(*self.oc))
        case.assertEqual(r.stderr, b"")
        case.assertEqual(r.status, 0)
        return r


CHOICE1_PROMPT = ["podaj nazwe zbioru *.cat z elementami efemerydy       0 - podawanie z klawiatury"]
KO_AQL = b"KO Aql\r\n19 34 12.3 1 23 45.6 10.5 0.8 0.5 2.1 2450000.5\r\n"


# ---- the menu -----------------------------------------------------------------------
class Menu(DialogueCase):
    def test_starts_with_the_star_and_the_menu_and_no_banner(self):
        r = Lite().finish(self)
        self.assertEqual(r.oc, b"")  # connected at start-up, never written

    def test_zero_at_once_leaves_an_old_log_unchanged(self):
        s = Lite()
        s.choose(0)
        r = run(LITE, answers(*s.keys), {"oc.out": b"an earlier run\r\n"})
        self.assertBytes(r.stdout, console(*s.screen))
        self.assertEqual(r.oc, b"an earlier run\r\n")
        self.assertEqual(r.status, 0)

    def test_choices_beyond_seven_and_negative_show_the_menu_again(self):
        s = Lite()
        for c in (8, 9, 10, 11, 12, -1, 99):
            s.choose(c)
        s.finish(self)


# ---- choice 1 -----------------------------------------------------------------------
class Ephemeris(DialogueCase):
    def test_file_keeps_the_first_12_characters_of_the_name_record(self):
        rows = [
            (KO_AQL, "KO Aql"),
            (b"V1234 Sagittarii\r\n0 0 0 0 0 0 0 0 0 2.1 2450000.5\r\n", "V1234 Sagitt"),
            # one word: the data record still follows the name record
            (b"Algol\r\n3 8 10.1 40 57 20 0 0 0 2.1 2450000.5\r\n", "Algol"),
            # the numbers may run over lines and be separated by commas
            (b"KO Aql\r\n19,34,12.3,1,23,45.6\r\n10.5 0.8 0.5\r\n2.1 2450000.5 0.5\r\n", "KO Aql"),
        ]
        for data, name in rows:
            with self.subTest(name=name):
                s = Lite()
                s.choose(1, "ko.cat")
                s.show(CHOICE1_PROMPT, ["zbior = "])
                s.echo_star(name, 2450000.5, 2.1, 0.0)
                s.finish(self, files={"ko.cat": data})

    def test_keyboard_then_file_sets_q_back_to_zero(self):
        s = Lite()
        s.star_from_keyboard("'AB Cas'", "2450000.25", "1.5", "1e-9")
        s.choose(1, "ko.cat")
        s.show(CHOICE1_PROMPT, ["zbior = "])
        s.echo_star("KO Aql", 2450000.5, 2.1, 0.0)
        s.finish(self, files={"ko.cat": KO_AQL})


# ---- choices 2 and 3 ----------------------------------------------------------------
DATE_PROMPTS = [["podaj rok:  "], ["podaj numer miesiaca: "], ["podaj dzien (ew. z ulamkiem): "]]
TIME_PROMPTS = [["podaj godzine: "], ["podaj minute: "], ["podaj sekunde: "]]


class Dates(DialogueCase):
    def test_date_to_jd_takes_whole_minutes(self):
        # 12 h 30 min on 1 January 2000; a typed 30.9 is cut to 30
        jd = 2451545.0 + 0.5 / 24
        for minute in ("30", "30.9"):
            with self.subTest(minute=minute):
                s = Lite()
                s.choose(2, "2000", "1", "1", "12", minute, "0")
                s.show(*DATE_PROMPTS, *TIME_PROMPTS)
                s.show(["JD dla zadanej daty: rok, miesac, dzien.ulamek"], [D(jd), I(2000), I(1), D(1 + 12.5 / 24)])
                s.logs(["JD dla zadanej daty: rok, miesac, dzien.ulamek"], [D(jd), I(2000), I(1), D(1 + 12.5 / 24)])
                s.finish(self)

    def test_jd_to_civil_date(self):
        rows = [
            # typed, reduced JD shown, year, month, decimal day of the civil date
            ("2451545.0", 51545.0, 2000, "JAN", 1.5),
            ("2451545.7", 2451545.7 - 2400000, 2000, "JAN", 2.2),
            ("2451575.7", 2451575.7 - 2400000, 2000, "FEB", 1.2),
            ("51545.25", 51545.25, 2000, "JAN", 1.75),  # typed already reduced
            ("2455987.0", 55987.0, 2012, "FEB", 29.5),
            ("2415080.0", 15080.0, 1900, "MAR", 1.5),
            ("2451545.4999", 2451545.4999 - 2400000, 2000, "JAN", 1.9999),
            ("2451545.5", 51545.5, 2000, "JAN", 2.0),   # midnight begins the next day
        ]
        s = Lite()
        for typed, jd, year, month, d in rows:
            s.choose(3, typed)
            s.show(["podaj JD: "], ["JD odpowiada  dacie: rok, miesac, dzien.ulamek"],
                   [D(jd), I(year), " ", month, S(d)])
            s.logs(["JD odpowiada  dacie: rok, miesac, dzien.ulamek"], [D(jd), I(year), month, S(d)])
        s.finish(self)


# ---- choices 4 and 6 ----------------------------------------------------------------
class Calculated(DialogueCase):
    def test_mcalc_for_an_epoch(self):
        s = Lite()
        s.star_from_keyboard("X", "2450000.5", "2.1", "0")
        s.choose(4, "100.5")
        s.show(["Wyliczanie M calc."], [" podaj E:   "])
        s.both(["mc = ", D(100.5 * 2.1 + 2450000.5)])
        s.star_from_keyboard("X", "2450000.5", "2.1", "1e-6")
        s.choose(4, "100")
        s.show(["Wyliczanie M calc."], [" podaj E:   "])
        s.both(["mc = ", D((100 * 2.1 + 2450000.5) + 1e-6 * 100 * 100)])
        s.finish(self)

    def test_minima_as_julian_dates(self):
        for q, label in ((0.0, "Mc-lin= "), (1e-9, "Mc-par= ")):
            with self.subTest(q=q):
                s = Lite()
                s.star_from_keyboard("X", "2450000.0", "1.0", repr(q))
                s.choose(6, "2450010.3")
                s.show(["Wyliczanie minimow na przod"], ["podaj JD  "])
                # E0 = AINT(10.3 - 2) = 8: from 8.5 to 28 in halves
                for k in range(1, 41):
                    E = 8 + k / 2
                    s.both([label, D((E * 1.0 + 2450000.0) + (q * E) * E), "E= ", D(E)])
                s.finish(self)


# ---- choice 5 -----------------------------------------------------------------------
OC_PROMPT = ["podaj zbior z Mobs  (0 - wpis. zklawiatury) "]
KEYBOARD_PROMPTS = [["podaj m-obs i jego typ (1 pri./2 sec./0 nie wiem /"], ["Mobs=   Typ=        "]]
FILE_PROMPTS = [["typ minimum kodujemy: 1-pri, 2-sec, 0-nie wiem"], [], [], [],
                ["jesli  plik tylko z CZAS  --> nacisnij 0"],
                ["           jesli CZAS  i TYP_MINIMUM --> 1  "], []]


def oc_line(oc, E, Mcalc, single_E=True):
    """The O-C line of the compact edition as it stands in the log."""
    return (b" " + A("o-c= ", 5) + b" " + F(oc, 12, 8, is_single=True) + b" " + A("E= ", 5) + b" "
            + F(E, 11, 4, is_single=single_E) + b" " + A(",Mcalc= ", 7) + b" " + F(Mcalc, 15, 7))


class Lines:
    """The expected lines of one reduced minimum (M0, P, q of the star)."""

    def __init__(self, s, M0, P, q):
        self.s, self.M0, self.P, self.q = s, M0, P, q

    def minimum(self, Mobs, E, keyboard_secondary=False, E2=None):
        Mcalc = E * self.P + self.M0
        oc = Mobs - Mcalc
        self.s.show(oc_line(oc, E, Mcalc, single_E=keyboard_secondary))
        self.s.logs(oc_line(oc, E, Mcalc))
        if self.q:
            E2 = E if E2 is None else E2
            Mcalc2 = (E2 * self.P + self.M0) + (self.q * E2) * E2
            self.s.both(["o-c2= ", D(Mobs - Mcalc2), "E= ", D(E2), ",Mcalc= ", D(Mcalc2)])


class OC(DialogueCase):
    def test_the_61_character_line_of_both_types(self):
        s = Lite()
        s.star_from_keyboard("X", "2450000.0", "1.0", "0")
        s.choose(5, "0", "2450010.3 1")
        s.show(OC_PROMPT, *KEYBOARD_PROMPTS)
        want = b" o-c=    0.30000000   E=      10.0000 ,Mcalc= 2450010.0000000"
        self.assertEqual(len(want), 61)
        self.assertEqual(oc_line(2450010.3 - 2450010.0, 10.0, 2450010.0), want)
        s.show(want)
        s.logs(want)
        s.choose(5, "0", "2450010.3 2")
        s.show(OC_PROMPT, *KEYBOARD_PROMPTS)
        want = b" o-c=   -0.20000000   E=      10.5000 ,Mcalc= 2450010.5000000"
        self.assertEqual(len(want), 61)
        self.assertEqual(oc_line(2450010.3 - 2450010.5, 10.5, 2450010.5), want)
        s.show(want)
        s.logs(want)
        s.finish(self)

    def test_epochs_from_the_keyboard(self):
        rows = [
            # typed answer line(s), epoch
            (["2449998.8 1"], -1.0),   # 1.2 periods before M0
            (["2449998.8 2"], -1.5),
            (["2449999.7 2"], -0.5),   # 0.3 periods before M0
            (["2450002.5 1"], 3.0),    # a half goes away from zero
            (["2449997.5 1"], -3.0),
            (["2450002 2"], 2.5),      # a whole x goes to x + 1/2 ...
            (["2449998 2"], -2.5),     # ... or below zero to x - 1/2
            (["2450010.3 /"], 10.0),   # the slash leaves the type 0
            (["2450010.3", "2"], 10.5),  # the type on the next line
            (["2450010.3 7"], 10.0),   # any other type is taken as undetermined
        ]
        s = Lite()
        s.star_from_keyboard("X", "2450000.0", "1.0", "0")
        lines = Lines(s, 2450000.0, 1.0, 0.0)
        for typed, E in rows:
            s.choose(5, "0", *typed)
            s.show(OC_PROMPT, *KEYBOARD_PROMPTS)
            lines.minimum(float(typed[0].split()[0]), E, keyboard_secondary=E % 1 != 0)
        s.finish(self)

    def test_quadratic_term_adds_the_oc2_line(self):
        # q = 0.01: from E = 10 the full formula gives O-C -0.7, beyond P/2; E = 9 gives
        # 0.49, the only whole epoch within P/2. A minimum of type 0 is a primary one.
        s = Lite()
        s.star_from_keyboard("X", "2450000.0", "1.0", "0.01")
        lines = Lines(s, 2450000.0, 1.0, 0.01)
        for typed, E, E2 in ((["2450010.3 1"], 10.0, 9.0), (["2450010.3 0"], 10.0, 9.0),
                             (["2450001.4 2"], 1.5, 1.5)):
            s.choose(5, "0", *typed)
            s.show(OC_PROMPT, *KEYBOARD_PROMPTS)
            lines.minimum(float(typed[0].split()[0]), E, keyboard_secondary=E % 1 != 0, E2=E2)
        s.finish(self)

    def test_no_epoch_within_half_a_period_gives_a_message_in_place_of_the_oc2_line(self):
        # q = 1: Mcalc = M0 + E + E^2 runs 6, 12 days after M0 at E 2, 3 (2.5 and 3.5 give
        # 8.75 and 15.75): no epoch comes within half a day of 10.3
        near = [k / 2 for k in range(-200, 200) if abs(10.3 - (k / 2 + (k / 2) ** 2)) <= 0.5]
        self.assertEqual(near, [])
        s = Lite()
        s.star_from_keyboard("X", "2450000", "1", "1")
        for typed, E in (("2450010.3 1", 10.0), ("2450010.3 2", 10.5)):
            s.choose(5, "0", typed)
            s.show(OC_PROMPT, *KEYBOARD_PROMPTS)
            Mcalc = E * 1.0 + 2450000.0
            s.show(oc_line(2450010.3 - Mcalc, E, Mcalc, single_E=E % 1 != 0))
            s.logs(oc_line(2450010.3 - Mcalc, E, Mcalc))
            s.both(["brak epoki z |o-c2| <= P/2"])
        s.finish(self)

    def test_layout_0_file_ends_quietly_at_a_damaged_record(self):
        data = b"2450010.3\r\n2450011.6 2 more words\r\nabc\r\n2450012.3\r\n"
        s = Lite()
        s.star_from_keyboard("X", "2450000.0", "1.0", "0")
        lines = Lines(s, 2450000.0, 1.0, 0.0)
        s.choose(5, "obs.dat", "0")
        s.show(OC_PROMPT, *FILE_PROMPTS)
        lines.minimum(2450010.3, 10.0)
        lines.minimum(2450011.6, 12.0)  # further values on the record are passed over
        # the file is read again from its start after the menu head's rewind
        s.choose(5, "obs.dat", "0")
        s.show(OC_PROMPT, *FILE_PROMPTS)
        lines.minimum(2450010.3, 10.0)
        lines.minimum(2450011.6, 12.0)
        s.finish(self, files={"obs.dat": data})

    def test_layout_1_file_with_types(self):
        # a record with the time alone is continued by the next record
        data = b"2450010.3 1\r\n2450010.3 2\r\n2450011.6\r\n0\r\n2450012.3,2\r\n"
        s = Lite()
        s.star_from_keyboard("X", "2450000.0", "1.0", "0")
        lines = Lines(s, 2450000.0, 1.0, 0.0)
        s.choose(5, "obs.dat", "1")
        s.show(OC_PROMPT, *FILE_PROMPTS)
        lines.minimum(2450010.3, 10.0)
        lines.minimum(2450010.3, 10.5)  # a file's secondary line has E as a double
        lines.minimum(2450011.6, 12.0)
        lines.minimum(2450012.3, 12.5)
        s.finish(self, files={"obs.dat": data})

    def test_missing_file_is_created_empty_and_gives_no_line(self):
        s = Lite()
        s.star_from_keyboard("X", "2450000.0", "1.0", "0")
        s.choose(5, "none.dat", "1")
        s.show(OC_PROMPT, *FILE_PROMPTS)
        r = s.finish(self)
        self.assertEqual(r.files.get("none.dat"), b"")

    def test_unknown_layout_reads_no_file(self):
        s = Lite()
        s.star_from_keyboard("X", "2450000.0", "1.0", "0")
        for layout in ("2", "-1", "0.5"):
            s.choose(5, "none.dat", layout)
            s.show(OC_PROMPT, *FILE_PROMPTS, ["nieznany typ pliku (tylko 0-1)"])
        r = s.finish(self)
        self.assertNotIn("none.dat", r.files)


# ---- P = 0 --------------------------------------------------------------------------
class NoPeriod(DialogueCase):
    def test_choices_dividing_by_the_period_refuse_without_one(self):
        s = Lite()
        for c in (5, 6, 7):
            s.choose(c)
            s.show(["brak efemerydy: P = 0"])
        # choice 4 does not divide: M0 + q E^2
        s.choose(4, "3")
        s.show(["Wyliczanie M calc."], [" podaj E:   "])
        s.both(["mc = ", D(0.0)])
        s.finish(self)


# ---- choice 7 -----------------------------------------------------------------------
NOON_2000 = datetime(2000, 1, 1, 12)  # JD 2451545.0
MONTHS = ["JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"]


def minima_dates(s, typed_date, jd0, M0, P):
    """Choice 7 from typed_date (year, month, day) for a star of q = 0; each minimum's UT
    date and time from the calendar arithmetic of datetime."""
    s.choose(7, *typed_date)
    s.show(["Wyliczanie minimow na przod"], *DATE_PROMPTS)
    E0 = float(int((jd0 - M0) / P - 2))
    s.show(["Epoka poczatkowa =", D(E0)], ["1-pri/2-sec,    rok ,    mies.  dzien, godz , minuta"])
    s.logs(["Epoka poczatkowa =", D(E0)], ["1-pri/2-sec, rok ,mies. dzien, godz , minuta"])
    rows = []
    for k in range(1, 41):
        E = E0 + k / 2
        kind = 2 if E - int(E) > 0.4 else 1
        t = NOON_2000 + timedelta(days=(E * P + M0) - 2451545.0)
        rows.append((kind, t))
        s.both([I(kind), I(t.year), " ", MONTHS[t.month - 1], I(t.day), I(t.hour), I(t.minute)])
    return rows


class ComingMinimaDates(DialogueCase):
    def test_civil_dates_and_hours(self):
        # minima at 18 h and 6 h UT; the one of Mcalc 2451545.75 falls on 2 January
        s = Lite()
        s.star_from_keyboard("X", "2451545.25", "1.0", "0")
        rows = minima_dates(s, ("2000", "1", "2"), 2451545.5, 2451545.25, 1.0)
        self.assertIn((1, datetime(2000, 1, 1, 18)), rows)
        self.assertIn((2, datetime(2000, 1, 2, 6)), rows)
        s.finish(self)

    def test_29_february_and_a_minimum_at_midnight(self):
        # M0 at noon of 29 February 2012: the half epochs fall at 0 h UT, one of them
        # at the midnight that begins 29 February, another at the one that ends it
        s = Lite()
        s.star_from_keyboard("X", "2455987.0", "1.0", "0")
        rows = minima_dates(s, ("2012", "2", "28"), 2455985.5, 2455987.0, 1.0)
        for t in (datetime(2012, 2, 29, 0), datetime(2012, 2, 29, 12), datetime(2012, 3, 1, 0)):
            self.assertIn(t, [r[1] for r in rows])
        s.finish(self)

    def test_minutes_are_cut_not_rounded(self):
        # every minimum at 18 h 59.9 min or 6 h 59.9 min UT is listed with minute 59
        M0 = 2451545.0 + (6 * 60 + 59.9) / 1440
        s = Lite()
        s.star_from_keyboard("X", repr(M0), "1.0", "0")
        rows = minima_dates(s, ("2000", "1", "2"), 2451545.5, M0, 1.0)
        self.assertTrue(all(t.hour in (6, 18) and t.minute == 59 for _, t in rows))
        s.finish(self)


# ---- the error report ---------------------------------------------------------------
class ErrorReport(DialogueCase):
    def assertReport(self, r, error=None):
        self.assertEqual(r.status, 4)
        text = r.stderr.decode("latin-1")
        if error is not None:
            self.assertIn(str(error), text)
        names = re.findall(r"(?: in |Called by )(\S+) at line", text)
        self.assertTrue(names)
        self.assertTrue(set(names) <= {"OMINUSC", "JDCONV", "JD"}, names)

    def test_letters_at_the_menu(self):
        r = run(LITE, answers("x"))
        # the read fails before the 12 empty records
        self.assertBytes(r.stdout, console(*lite_menu()))
        self.assertReport(r)
        self.assertIn(" in OMINUSC at line", r.stderr.decode("latin-1"))

    def test_missing_ephemeris_file_keeps_the_log_written_before(self):
        s = Lite()
        s.choose(4, "2")
        s.show(["Wyliczanie M calc."], [" podaj E:   "])
        s.both(["mc = ", D(0.0)])
        s.choose(1, "none.cat")
        s.show(CHOICE1_PROMPT, ["zbior = "])
        r = run(LITE, answers(*s.keys))
        self.assertBytes(r.stdout, console(*s.screen))
        self.assertBytes(r.oc, log(*s.oc))
        self.assertEqual(r.files.get("none.cat"), b"")
        self.assertReport(r, 94)


if __name__ == "__main__":
    unittest.main()
