"""Choice 5: O-C of minima typed at the keyboard and read from observation files of the
four layouts, the O-C2 lines of a quadratic ephemeris, and the linear correction of the
ephemeris with its answers."""

import math
import unittest
from decimal import Decimal, ROUND_HALF_UP

from harness import BANNER, ECLIPTA, D, DialogueCase, I, S, answers, console, log, menu, run
from star_sessions import Star, data_record, oc_line

SOURCE = [["podaj zbior z Mobs  (0 - wpis. zklawiatury) "]]
LAYOUTS = [["typ minimum kodujemy: 1-pri, 2-sec, 0-nie wiem"], [], [], [],
           ["typ pliku 0- tylko CZAS "], ["          1- CZAS  i TYP_MINIMUM "],
           ["          2- plik min*.* z bazy TAKR"], ["          3- plik o-c*.* z bazy TAKR"], []]
QUESTION = ["czy poprawi\xe6 efemeryde ? t/n "]
HEADING = ["liniowa poprawka efemerydy"]
NO_OC2 = "brak epoki z |o-c2| <= P/2"


def keyboard_prompts(Mlast):
    return [["podaj m-obs i jego typ (1 pri./2 sec./0 nie wiem /"], [],
            ["               (0-dla m-obs=", D(Mlast), ")"], ["Mobs= "], ["   Typ=        "]]


def epoch(x, secondary):
    if not secondary:
        return float(Decimal(x).to_integral_value(rounding=ROUND_HALF_UP))  # halves away from 0
    if x == math.trunc(x):
        return x + 0.5 if x >= 0 else x - 0.5
    return math.floor(x) + 0.5


def quadratic(E, M0, P, q):
    return (E * P + M0) + ((q * E) * E)


def reduce(star, Mobs, kind, keyboard=False):
    """Expected console and log records of one reduction, and its (E, O-C) for the fit.
    The O-C2 epoch is the start when it is within P/2, else the only epoch of its kind
    within P/2 among thousands around it."""
    secondary = kind == 2
    E = epoch((Mobs - star.M0) / star.P, secondary)
    oc = Mobs - (E * star.P + star.M0)
    con = [oc_line(oc, E, Mobs, e_single=secondary and keyboard)]
    lg = [oc_line(oc, E, Mobs, e_single=True)]
    if star.q:
        E2 = E
        oc2 = Mobs - quadratic(E, star.M0, star.P, star.q)
        if abs(oc2) > star.P / 2:
            near = [E + k for k in range(-5000, 5001)
                    if abs(Mobs - quadratic(E + k, star.M0, star.P, star.q)) <= star.P / 2]
            assert len(near) == 1, near
            E2 = near[0]
            oc2 = Mobs - quadratic(E2, star.M0, star.P, star.q)
        rec = ["o-c2= ", D(oc2), "E= ", D(E2), ",Mobs= ", D(Mobs)]
        con.append(rec)
        lg.append(rec)
    return con, lg, (E, oc)


def fit(pairs):
    """dP, dM0 and r from the sums, in the program's order of operations."""
    n = len(pairs)
    SE = SO = SEO = SEE = SOO = 0.0
    for E, oc in pairs:
        SE += E
        SO += oc
        SEO += E * oc
        SEE += E * E
        SOO += oc * oc
    dP = (n * SEO - SE * SO) / (n * SEE - SE * SE)
    dM0 = (SEE * SO - SE * SEO) / (n * SEE - SE * SE)
    r = (n * SEO - SE * SO) / math.sqrt((n * SEE - SE * SE) * (n * SOO - SO * SO))
    return dP, dM0, r


class FileVisit:
    """Expected records of one file visit of choice 5 over the given minima (Mobs, type),
    up to the question (or the message when no fit can be formed)."""

    def __init__(self, star, minima, failure=None):
        self.console, self.log, pairs = [*SOURCE, *LAYOUTS], [], []
        for Mobs, kind in minima:
            con, lg, pair = reduce(star, Mobs, kind)
            self.console += con
            self.log += lg
            pairs.append(pair)
        self.log.append(["ilosc minimow=", I(len(minima))])
        self.console.append(HEADING)
        if failure:
            self.console.append([failure])
            return
        self.dP, self.dM0, self.r = fit(pairs)
        self.values = [["delta p=", D(self.dP), "  delta m0=", D(self.dM0)], ["wsp. korelacji=", S(self.r)]]
        self.console += [*self.values, QUESTION]


def session(star, extra_answers, files=None):
    return run(ECLIPTA, answers(*star.answers, *extra_answers, "0"), {**star.files, **(files or {})})


def start(star):
    return [*BANNER, *menu(), *star.console, *menu(**star.menu_args())]


STAR = Star(2450000.0, 1.0)


class Keyboard(DialogueCase):
    def test_oc_lines_of_typed_minima_and_the_last_time_of_minimum(self):
        visits = [  # typed Mobs, typed type, the reduced Mobs and type, Mlast shown
            ("2450010.3", "1", 2450010.3, 1, 0.0),
            ("0", "2", 2450010.3, 2, 2450010.3),      # 0 stands for Mlast
            ("2450010.3", ",", 2450010.3, 0, 2450010.3),  # no type given: 0, as 1 with q = 0
            ("3684567.6", "2", 3684567.6, 2, 2450010.3),  # E 1234567.5, a single on the console
        ]
        con, lg, typed = [], [], []
        for mobs, kind, Mobs, k, Mlast in visits:
            c, l, _ = reduce(STAR, Mobs, k, keyboard=True)
            con += [*SOURCE, *keyboard_prompts(Mlast), *c, *menu(**STAR.menu_args())]
            lg += l
            typed += ["5", "0", mobs, kind]
        r = session(STAR, typed)
        self.assertBytes(r.stdout, console(*start(STAR), *con))
        self.assertBytes(r.oc, log(*STAR.log, *lg))
        # M0 2450000.0, P 1.0 and Mobs 2450010.3 give E 10 and O-C 0.3, column by column: a
        # blank, "o-c= ", a blank, O-C in 12 columns with 8 decimals, a blank, "E= " in 5, a
        # blank, E in 11 with 2, a blank, ",Mobs= ", a blank, Mobs in 15 with 7
        line = b" o-c=    0.30000000   E=        10.00 ,Mobs=  2450010.3000000"
        self.assertEqual(lg[0], line)
        records = r.oc.split(b"\r\n")
        self.assertIn(line, records)
        self.assertEqual({len(rec) for rec in records if rec.startswith(b" o-c= ")}, {61})  # every O-C line
        self.assertIn(b"\r\no-c=    0.30000000   E=        10.00 ,Mobs=  2450010.3000000\r\n", r.stdout)
        self.assertIn(b"E=   1234568.00 ", r.stdout)   # secondary typed: E single on the console
        self.assertEqual(r.status, 0)

    def test_text_typed_for_mobs_ends_the_run_with_the_log_complete(self):
        r = session(STAR, ["5", "0", "abc"])
        self.assertEqual(r.status, 4)
        self.assertBytes(r.oc, log(*STAR.log))


LAYOUT0 = "2450000.010\r\n2450100.020 extra 5\r\n\r\n2450200.030\r\n"
THREE = [(2450000.010, 0), (2450100.020, 0), (2450200.030, 0)]


class Correction(DialogueCase):
    def test_answers_t_n_and_T(self):
        visit = FileVisit(STAR, THREE)
        # the three-minimum example: O-C 0.010, 0.020, 0.030 at E 0, 100, 200
        self.assertAlmostEqual(visit.dP, 0.0001, places=12)
        self.assertAlmostEqual(visit.dM0, 0.010, places=9)
        self.assertAlmostEqual(visit.r, 1.0, places=9)
        P, M0 = STAR.P + visit.dP, STAR.M0 + visit.dM0
        for answer in ["n", "T", "t"]:
            with self.subTest(answer):
                r = session(STAR, ["5", "obs.dat", "0", answer, "4", "100"], {"obs.dat": LAYOUT0})
                after = Star(M0, P) if answer == "t" else STAR
                mc = 100 * after.P + after.M0
                want = console(*start(STAR), *visit.console, *menu(**after.menu_args()),
                               ["Wyliczanie M calc."], [" podaj E:   "], ["mc = ", D(mc)],
                               *menu(**after.menu_args()))
                self.assertBytes(r.stdout, want)
                block = []
                if answer == "t":
                    block = [HEADING, *visit.values, ["nowy *.cat:"], [], [STAR.name], data_record(P, M0)]
                self.assertBytes(r.oc, log(*STAR.log, *visit.log, *block, ["mc = ", D(mc)]))

    def test_a_fit_that_cannot_be_formed_gives_a_message_and_asks_nothing(self):
        rows = [
            ("empty file", "empty.dat", {"empty.dat": ""}, "0", [], "za malo minimow - brak poprawki"),
            ("missing file", "new.dat", {}, "1", [], "za malo minimow - brak poprawki"),
            ("one minimum", "one.dat", {"one.dat": "2450010.3\r\n"}, "0", [(2450010.3, 0)],
             "za malo minimow - brak poprawki"),
            ("one epoch", "same.dat", {"same.dat": "2450010.3\r\n2450010.2\r\n"}, "0",
             [(2450010.3, 0), (2450010.2, 0)], "minima z jednej epoki - brak poprawki"),
            ("equal O-C", "eq.dat", {"eq.dat": "2450010.25\r\n2450020.25\r\n"}, "0",
             [(2450010.25, 0), (2450020.25, 0)], "wszystkie o-c rowne - brak poprawki"),
        ]
        for case, name, files, layout, minima, message in rows:
            with self.subTest(case):
                r = session(STAR, ["5", name, layout], files)
                visit = FileVisit(STAR, minima, failure=message)
                self.assertBytes(r.stdout, console(*start(STAR), *visit.console, *menu(**STAR.menu_args())))
                self.assertBytes(r.oc, log(*STAR.log, *visit.log))
                self.assertEqual(r.files[name], files.get(name, "").encode())


class Layouts(DialogueCase):
    def check(self, files, layout, minima):
        r = session(STAR, ["5", "obs.dat", layout, "n"], files)
        visit = FileVisit(STAR, minima)
        self.assertBytes(r.stdout, console(*start(STAR), *visit.console, *menu(**STAR.menu_args())))
        self.assertBytes(r.oc, log(*STAR.log, *visit.log))
        self.assertEqual(r.status, 0)

    def test_layout_0_text_line_ends_the_reading(self):
        # the two-minimum example: O-C 0.01 at E 0 and -0.01 at E 10; the third is not read
        self.check({"obs.dat": "2450000.01\r\n2450009.99\r\nabc\r\n2450020.3\r\n"}, "0",
                   [(2450000.01, 0), (2450009.99, 0)])
        dP, dM0, r = fit([(0.0, 2450000.01 - 2450000.0), (10.0, 2450009.99 - 2450010.0)])
        self.assertAlmostEqual(dP, -0.002, places=9)
        self.assertAlmostEqual(dM0, 0.01, places=9)
        self.assertAlmostEqual(r, -1.0, places=9)

    def test_layout_1_takes_the_type_and_continues_a_record_of_one_value(self):
        # on the console a secondary from a file shows E as a double: 1234567.50
        self.check({"obs.dat": "2450010.3 2\r\n2450020.3\r\n1\r\n3684567.6,2\r\n2450030.3 0 more\r\n"}, "1",
                   [(2450010.3, 2), (2450020.3, 1), (3684567.6, 2), (2450030.3, 0)])

    def test_layout_2_passes_over_a_damaged_record(self):
        def rec(mobs, kind):
            return "min  " + mobs.rjust(12) + " V  vis" + kind + " tail\r\n"
        text = ("header of the list\r\n" + rec("2450010.3000", "pri") + rec("2450011.3000", "PRI")
                + rec("24500x2.3000", "pri") + rec("2450020.8000", "sec") + "min  2450030.3000\r\n")
        self.assertEqual(text.index("pri") + 1, 25 + len("header of the list\r\n"))
        self.check({"obs.dat": text}, "2",
                   [(2450010.3, 1), (2450011.3, 0), (2450020.8, 0), (2450030.3, 0)])

    def test_layout_3_epoch_column_gives_the_type_and_a_damaged_record_ends_the_reading(self):
        def rec(mobs, epoch):
            return "o-c    " + mobs.rjust(12) + " " * 30 + epoch.rjust(8) + " 0.012\r\n"
        text = ("first header\r\nsecond header\r\n" + rec("2450010.3000", "10.500") + rec("2450010.3000", "10.000")
                + rec("2450x10.3000", "10.000") + rec("2450020.3000", "20.000"))
        self.assertEqual(rec("1", "10.500")[49:57], "  10.500")   # columns 50-57
        self.check({"obs.dat": text}, "3", [(2450010.3, 2), (2450010.3, 1)])

    def test_unknown_layout_reads_nothing(self):
        for layout in ["4", "1.5", "-1"]:
            with self.subTest(layout):
                r = session(STAR, ["5", "obs.dat", layout])
                self.assertBytes(r.stdout, console(*start(STAR), *SOURCE, *LAYOUTS,
                                                   ["nieznany typ pliku (tylko 0-3)"], *menu(**STAR.menu_args())))
                self.assertNotIn("obs.dat", r.files)
                self.assertBytes(r.oc, log(*STAR.log))


class Quadratic(DialogueCase):
    def test_every_reduction_adds_its_oc2_line_and_the_fit_keeps_the_linear_oc(self):
        star = Star(2450000.0, 1.0, q=1e-4)
        # at E 1000 the q term is 100 days: the O-C2 epoch moves to 916
        minima = [(2450010.3, 0), (2451000.3, 0), (2450020.8, 1)]
        r = session(star, ["5", "obs.dat", "1", "n", "5", "0", "2450020.8", "2"],
                    {"obs.dat": "2450010.3 0\r\n2451000.3 0\r\n2450020.8 1\r\n"})
        visit = FileVisit(star, minima)
        con, lg, _ = reduce(star, 2450020.8, 2, keyboard=True)
        self.assertIn(b"E=     916.000000000000", r.stdout)
        self.assertBytes(r.stdout, console(*start(star), *visit.console, *menu(**star.menu_args()),
                                           *SOURCE, *keyboard_prompts(0.0), *con, *menu(**star.menu_args())))
        self.assertBytes(r.oc, log(*star.log, *visit.log, *lg))
        # the fit is the one of the same minima against the linear ephemeris
        linear = FileVisit(STAR, minima)
        self.assertEqual((visit.dP, visit.dM0, visit.r), (linear.dP, linear.dM0, linear.r))


    def test_no_epoch_within_half_a_period_gives_a_message_in_place_of_the_oc2_line(self):
        rows = [
            # (M0, P, q, Mobs, the real roots of q E^2 + P E + M0 - Mobs, if any)
            # the parabola turns at E 50, 25 days: it never reaches 100
            (0.0, 1.0, -0.01, 100.0, []),
            # it reaches 1e8 near E 995012 and -1005012, where it moves 200 days an epoch
            (0.0, 1.0, 1e-4, 1e8, [995012.4, -1005012.4]),
        ]
        for M0, P, q, Mobs, roots in rows:
            with self.subTest(q=q, Mobs=Mobs):
                near = [E for root in roots for E in range(int(root) - 5000, int(root) + 5000)
                        if abs(Mobs - quadratic(E, M0, P, q)) <= P / 2]
                self.assertEqual(near, [])
                if not roots:
                    self.assertLess(quadratic(50, M0, P, q), Mobs - P / 2)
                star = Star(M0, P, q=q)
                r = session(star, ["5", "0", repr(Mobs), "1"])
                E = epoch((Mobs - M0) / P, False)
                line = oc_line(Mobs - (E * P + M0), E, Mobs, e_single=False)
                self.assertBytes(r.stdout, console(*start(star), *SOURCE, *keyboard_prompts(0.0), line,
                                                   [NO_OC2], *menu(**star.menu_args())))
                self.assertBytes(r.oc, log(*star.log, oc_line(Mobs - (E * P + M0), E, Mobs, e_single=True),
                                           [NO_OC2]))
                self.assertEqual(r.status, 0)

    def test_a_file_visit_tells_each_minimum_without_oc2_and_fits_the_linear_oc(self):
        star = Star(0.0, 1.0, q=-0.01)
        # 2.1 is within P/2 at its own epoch (O-C2 0.14); 100.0 and 60.3 lie above the
        # parabola's top, 25 days at E 50
        r = session(star, ["5", "obs.dat", "0", "n"], {"obs.dat": "2.1\r\n100.0\r\n60.3\r\n"})
        pairs, want = [], []
        for Mobs in (2.1, 100.0, 60.3):
            E = epoch(Mobs, False)
            pairs.append((E, Mobs - E))
            want.append(oc_line(Mobs - E, E, Mobs, e_single=True))
            if Mobs == 2.1:
                want.append(["o-c2= ", D(2.1 - quadratic(2.0, 0.0, 1.0, -0.01)), "E= ", D(2.0), ",Mobs= ", D(2.1)])
            else:
                want.append([NO_OC2])
        self.assertBytes(r.oc, log(*star.log, *want, ["ilosc minimow=", I(3)]))
        dP, dM0, cor = fit(pairs)
        self.assertIn(console(["delta p=", D(dP), "  delta m0=", D(dM0)], ["wsp. korelacji=", S(cor)], QUESTION,
                              end=False), r.stdout)


class NoEphemeris(DialogueCase):
    def test_choice_5_without_a_period_says_so(self):
        r = run(ECLIPTA, answers("5", "0"))
        self.assertBytes(r.stdout, console(*BANNER, *menu(), ["brak efemerydy: P = 0"], *menu()))
        self.assertEqual(r.status, 0)


if __name__ == "__main__":
    unittest.main()
