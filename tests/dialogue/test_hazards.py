"""Inputs with no rule of their own, each with its sound outcome: a brightness
file longer than the observation table itself, Kwee and van Woerden windows whose grid
meets the last kept point and then outgrows its table or whose parabola cannot be formed
in single precision, and a fit whose correlation is lost to rounding. (The other open
inputs have their dialogue tests beside their choices: see test_mean_minima, test_kwee,
test_oc, test_minima, test_estimates and test_lite.)"""

import unittest
from decimal import Decimal, ROUND_HALF_UP

from harness import ECLIPTA, A, D, DialogueCase, F, I, S, answers, log, run

MENU_END = b"========================== co wybierasz (0-koniec) ? \r\n"


def keyboard_star(M0, P):
    return ["1", "0", "test", repr(M0), repr(P), "0"]


def e15_4(x):
    """1P,E15.4 of a single: one digit, the point, four digits, E and a signed exponent."""
    a = abs(Decimal(x))
    k = 0
    digits = "00000"
    if a:
        k = a.adjusted()
        m = a.scaleb(4 - k).quantize(Decimal(1), rounding=ROUND_HALF_UP)
        if m >= 100000:
            k += 1
            m = a.scaleb(4 - k).quantize(Decimal(1), rounding=ROUND_HALF_UP)
        digits = str(m)
    return (("-" if x < 0 else "") + digits[0] + "." + digits[1:] + "E%+03d" % k).rjust(15).encode()


def values(*xs):
    return b"".join(e15_4(x) for x in xs)


def not_found(why, T0, W, records, tmin):
    """The log of a KWEE run that ends without a minimum, for the reason why."""
    return log(["file=", "lc.dat    "], F(T0, 20, 10) + F(W, 20, 10, is_single=True), *records, [why],
               ["minimum= ", D(tmin), "+/-", S(0.0)], ["minimum nie znaleziono,"],
               ["sprobuj inna wartosc pocztkowa"])


class ObservationTable(DialogueCase):
    def test_more_records_than_the_table_has_rows(self):
        # 6000 records: 5000 would fill every row before the copies; the reading stops
        # at 2500, which with their copies fill the table
        recs = "".join("%.4f 9.5\r\n" % (2450000.1 + i * 1e-4) for i in range(6000))
        r = run(ECLIPTA, answers(*keyboard_star(2450000.0, 1.0), "9", "obs.dat", "0"), {"obs.dat": recs})
        self.assertEqual(r.status, 0, r.stderr)
        message = log(["za duzo obserwacji: wczytano tylko pierwsze 2500"])
        self.assertIn(message, r.oc)
        lines = r.oc[r.oc.index(message) + len(message):].split(b"\r\n")
        self.assertEqual(lines[0], b"sredni czas, n, JDmin, JDmax, srednie E i Mcalc")
        self.assertEqual(lines[1][15:19], b"2500")
        self.assertEqual(len(lines), 3 + 5000 + 1)
        self.assertTrue(r.stdout.endswith(MENU_END))


class KweeWindows(DialogueCase):
    """Light curves in exact binary fractions, so that every single-precision step of the
    method is exact and the sums follow by hand."""

    def kwee(self, T0, W, records):
        r = run(ECLIPTA, answers("10", "lc.dat", "%r %r" % (T0, W), "0"), {"lc.dat": records})
        self.assertEqual(r.status, 0, r.stderr)
        self.assertTrue(r.stdout.endswith(MENU_END))
        return r

    def test_grid_on_the_last_point_then_longer_than_its_table(self):
        # the V 10 + |x| at x = k/64, k = -200..200, about the base day 2450000
        recs = "".join("%.6f %.6f\r\n" % (2450000 + k / 64, 10 + abs(k) / 64) for k in range(-200, 201))
        # x0 = 1/128, H = 1/64, N = 199: the last grid time of V is x = 200/64, the last point
        # itself, where the last segment gives its brightness. Mirrored pairs about x0 differ
        # by 2 x0 = 1/64, about Tp = 1/64 by 2/64, about Tm = 0 not at all: a shift to Tm.
        first = values(1 / 64, 199 / 4096, 796 / 4096, 0.0)
        # about 0 the sums are 0, 199/4096 and 199/4096: A = 796, B = C = VAR = 0; the
        # step is halved, N becomes 399 and V would need 800 entries
        second = values(1 / 64, 0.0, 199 / 4096, 199 / 4096)
        parabola = [["elementy paraboli"], b" " * 7 + b"A" + b" " * 14 + b"B" + b" " * 14 + b"C" + b" " * 12
                    + b"SIGMA", values(796.0, 0.0, 0.0, 0.0)]
        T0 = 2450000 + 1 / 128
        r = self.kwee(T0, 4.0, recs)
        self.assertBytes(r.oc, not_found("siatka interpolacji dluzsza niz 500 punktow", T0, 4.0,
                                         [first, second, *parabola], 2450000.0))

    def test_parabola_that_single_precision_cannot_form(self):
        # 500 points at x = 0.75 + k/16384, k = -249..250, on the V 10 + |k|/1024: with
        # x0 = 0.75 and H = 2^-14 the squares of Tp and Tm round to 0.5625 +- 3 2^-16, so
        # Tp^2 + Tm^2 - 2 x0^2 is 0 although the sums call for a parabola
        recs = "".join("%.14f %.10f\r\n" % (2450000.75 + k / 16384, 10 + abs(k) / 1024) for k in range(-249, 251))
        T0 = 2450000.75
        r = self.kwee(T0, 0.1, recs)
        sums = values(2.0 ** -14, 0.0, 248 * 2.0 ** -20, 248 * 2.0 ** -20)
        self.assertBytes(r.oc, not_found("parabola nie do wyznaczenia w pojedynczej precyzji", T0, 0.1, [sums],
                                         2450000.75 + 250 / 16384))


class FitLostToRounding(DialogueCase):
    def test_no_correction_when_the_spread_of_oc_rounds_away(self):
        # O-C 0.1 + 9.3e-11 at E = 10 and 0.1 - 3.7e-10 at E = 2097162: they differ, but
        # n SOO - SO^2 comes out 0 in double precision, and the correlation has no root
        M0, P = 2450000.0, 1.0
        times = [2450010.1, 4547162.1]
        r = run(ECLIPTA, answers(*keyboard_star(M0, P), "5", "obs.dat", "0", "4", "0", "0"),
                {"obs.dat": "".join("%r\r\n" % t for t in times)})
        self.assertEqual(r.status, 0, r.stderr)
        self.assertIn(b"poprawki nie da sie wyznaczyc", r.stdout)
        self.assertNotIn(b"t/n", r.stdout)
        lines = [b" " + A("o-c= ", 5) + b" " + F(t - (E * P + M0), 12, 8, is_single=True) + b" " + A("E= ", 5)
                 + b" " + F(E, 11, 2, is_single=True) + b" " + A(",Mobs= ", 7) + b" " + F(t, 15, 7)
                 for t, E in zip(times, [10.0, 2097162.0])]
        # the ephemeris stays: choice 4 at E = 0 gives M0
        self.assertTrue(r.oc.endswith(log(*lines, ["ilosc minimow=", I(2)], ["mc = ", D(M0)])))


if __name__ == "__main__":
    unittest.main()
