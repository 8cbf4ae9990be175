"""Choices 4, 6 and 7: the calculated minimum of an epoch and the lists of the next 40
minima, as Julian Dates and as UT calendar dates, each date laid out from the civil calendar."""

import math
import unittest
from datetime import datetime, timedelta

from harness import BANNER, ECLIPTA, D, DialogueCase, I, answers, console, log, menu, run
from star_sessions import Star

NO_EPHEMERIS = ["brak efemerydy: P = 0"]
MONTHS = ["JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"]


def session(star, extra_answers, records, files=None):
    """Runs choice 1 for the star, then the answers; returns the result and the expected
    console of the whole session, given the records that follow the star's menu."""
    r = run(ECLIPTA, answers(*star.answers, *extra_answers, "0"), {**star.files, **(files or {})})
    want = console(*BANNER, *menu(), *star.console, *menu(**star.menu_args()), *records)
    return r, want


def quadratic(E, M0, P, q):
    return (E * P + M0) + ((q * E) * E)


class Mcalc(DialogueCase):
    def test_epoch_zero_gives_m0_and_a_half_epoch_adds_its_periods(self):
        star = Star(2450000.0, 1.0)
        visits = [("0", 2450000.0), ("100.5", 2450100.5), ("-3", 2449997.0)]
        records, log_records = [], []
        for E, mc in visits:
            records += [["Wyliczanie M calc."], [" podaj E:   "], ["mc = ", D(mc)], *menu(**star.menu_args())]
            log_records.append(["mc = ", D(mc)])
        r, want = session(star, [a for E, _ in visits for a in ("4", E)], records)
        self.assertBytes(r.stdout, want)
        self.assertBytes(r.oc, log(*star.log, *log_records))
        self.assertEqual(r.status, 0)

    def test_quadratic_term_enters_choice_4(self):
        star = Star(2450000.0, 1.0, q=1e-6)
        mc = quadratic(1000.0, 2450000.0, 1.0, 1e-6)  # 2451000.001
        r, want = session(star, ["4", "1000"], [["Wyliczanie M calc."], [" podaj E:   "], ["mc = ", D(mc)],
                                               *menu(**star.menu_args())])
        self.assertBytes(r.stdout, want)


class MinimaAsJulianDates(DialogueCase):
    def run_list(self, star, JD0, label):
        E0 = float(math.trunc((JD0 - star.M0) / star.P - 2))
        rows = []
        for i in range(1, 41):
            E = E0 + 0.5 * i
            mc = quadratic(E, star.M0, star.P, star.q) if star.q else E * star.P + star.M0
            rows.append([label, D(mc), "E= ", D(E)])
        r, want = session(star, ["6", repr(JD0)],
                          [["Wyliczanie minimow na przod"], ["podaj JD  "], *rows, *menu(**star.menu_args())])
        self.assertBytes(r.stdout, want)
        self.assertBytes(r.oc, log(*star.log, *rows))
        return rows

    def test_linear_list_runs_from_half_epoch_8_5_to_28(self):
        rows = self.run_list(Star(2450000.0, 1.0), 2450010.3, "Mc-lin= ")
        self.assertEqual(rows[0][1].v, 2450008.5)
        self.assertEqual(rows[-1][1].v, 2450028.0)

    def test_quadratic_term_labels_every_record_mc_par(self):
        self.run_list(Star(2450000.0, 1.0, q=1e-9), 2450010.3, "Mc-par= ")

    def test_start_before_m0_truncates_toward_zero_into_negative_epochs(self):
        # (JD0 - M0) / P - 2 = -2.7: the list starts after -2, at -1.5
        rows = self.run_list(Star(2450000.0, 1.0), 2449999.3, "Mc-lin= ")
        self.assertEqual(rows[0][3].v, -1.5)


class MinimaAsDates(DialogueCase):
    def test_dates_and_times_of_the_next_minima(self):
        # P = 13/16 day keeps every time exact: the hours fall on quarters of an hour.
        M0, P = 2451545.25, 0.8125
        star = Star(M0, P)
        # 2000-01-01 with day 1.9: jdr 51544.5 + 0.9, so JD0 = 2451545.4 and E0 = -1.
        jdr = 51544.5 + (1.9 - 1.0)
        E0 = -1.0
        self.assertEqual(math.trunc((jdr + 2400000 - M0) / P - 2), E0)
        con, lg = [], []
        for i in range(1, 41):
            E = E0 + 0.5 * i
            kind = 2 if E - math.trunc(E) > 0.4 else 1   # negative half-epochs are kind 1
            mc = E * P + M0
            t = datetime(2000, 1, 1, 12) + timedelta(days=mc - 2451545.0)
            hours = t.hour + t.minute / 60
            if t.hour == 0 and t.minute == 0:  # midnight: the date before, at hour 24
                t -= timedelta(days=1)
                hours = 24.0
            minute = (hours - math.trunc(hours)) * 60
            row = [I(kind), I(t.year), MONTHS[t.month - 1], I(t.day), I(math.trunc(hours))]
            con.append(row + [D(minute)])
            lg.append(row + [I(math.trunc(minute))])
        # the calendar: JD 2451545.0 is noon of 1 January 2000, so E = 0 (JD 2451545.25) falls on
        # 1 January at 18 h, and E = 4 (JD 2451548.5) on 5 January at 0 h: 4 January at hour 24
        self.assertEqual(lg[1][2], "JAN")
        self.assertEqual([x.v for x in (lg[1][0], lg[1][1], lg[1][3], lg[1][4], lg[1][5])], [1, 2000, 1, 18, 0])
        self.assertEqual([x.v for x in (lg[9][3], lg[9][4], lg[9][5])], [4, 24, 0])
        self.assertEqual(lg[0][0].v, 1)
        r, want = session(star, ["7", "2000", "1", "1.9"],
                          [["Wyliczanie minimow na przod"], ["podaj rok:  "], ["podaj numer miesiaca: "],
                           ["podaj dzien (ew. z ulamkiem): "], [D(jdr)],
                           ["Epoka poczatkowa =", D(E0)], ["1-pri/2-sec,   rok , ies.  dzien, godz , minuta [UT]"],
                           *con, *menu(**star.menu_args())])
        self.assertBytes(r.stdout, want)
        self.assertBytes(r.oc, log(*star.log, ["Epoka poczatkowa =", D(E0)],
                                   ["1-pri/2-sec, rok ,mies. dzien, godz , minuta [UT}"], *lg))


class NoEphemeris(DialogueCase):
    def test_choices_6_and_7_without_a_period_say_so_and_show_the_menu(self):
        r = run(ECLIPTA, answers("6", "7", "4", "12.5", "0"))
        self.assertBytes(r.stdout, console(*BANNER, *menu(), NO_EPHEMERIS, *menu(), NO_EPHEMERIS, *menu(),
                                           ["Wyliczanie M calc."], [" podaj E:   "], ["mc = ", D(0.0)], *menu()))
        # choice 4 needs no period: M0 + q E^2 = 0
        self.assertBytes(r.oc, log(["mc = ", D(0.0)]))
        self.assertEqual(r.status, 0)


if __name__ == "__main__":
    unittest.main()
