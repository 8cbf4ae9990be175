"""Choice 10: the time of a minimum from a light-curve file by KWEE, checked pass by pass
against a single-precision computation of the method made here."""

import math
import struct
import unittest
from decimal import Decimal, ROUND_HALF_UP

from harness import BANNER, ECLIPTA, D, DialogueCase, F, S, answers, console, log, menu, run


# ---- single precision ---------------------------------------------------------------
def f32(x):
    """x rounded to single precision. Sums, differences, products, quotients and square
    roots of singles formed in double and rounded once are those of single arithmetic."""
    return struct.unpack("f", struct.pack("f", x))[0]


def _neighbour(x, up):
    bits = struct.unpack("<i", struct.pack("<f", x))[0]
    bits += 1 if up == (x >= 0) else -1
    return struct.unpack("<f", struct.pack("<i", bits))[0]


def single_of(text):
    """The single nearest to a decimal text, decided on the exact decimal value."""
    exact, best = Decimal(text), f32(float(text))
    for n in (_neighbour(best, True), _neighbour(best, False)):
        if abs(Decimal(n) - exact) < abs(Decimal(best) - exact):
            best = n
    return best


def kwee(records, T0, W):
    """The passes of KWEE over records (time text, brightness text): a list of
    ("pass", H, S1, S2, S3) and ("parabola", A, B, C, VAR), the time and the error."""
    W = f32(W)
    Tb = T0 - math.fmod(T0, 1.0)
    x0 = f32(T0 - Tb)
    X, Y, tmin = [], [], None
    for ts, ys in records:
        tmin = float(ts)
        dt = f32(tmin - Tb)
        if abs(f32(dt - x0)) < W:
            X.append(dt)
            Y.append(single_of(ys))
    n = len(X)
    D_ = [f32(f32(Y[k + 1] - Y[k]) / f32(X[k + 1] - X[k])) for k in range(n - 1)]
    H = f32(f32(X[-1] - X[0]) / (n - 1))

    def interpolated(grid):
        j, w = 0, []
        for g in grid:
            while not (X[j] <= g < X[j + 1]):
                j += 1  # an IndexError would mean the grid left the points
            w.append(f32(Y[j] + f32(f32(g - X[j]) * D_[j])))
        return w

    out, err = [], 0.0
    for _ in range(11):
        Tp, Tm = f32(x0 + f32(0.5 * H)), f32(x0 - f32(0.5 * H))
        x02, Tp2, Tm2 = f32(x0 * x0), f32(Tp * Tp), f32(Tm * Tm)
        N = min(int(f32(f32(X[-1] - Tp) / H)), int(f32(f32(Tm - X[0]) / H)))
        assert 2 * N + 2 <= 500
        S1 = S2 = S3 = 0.0
        if N >= 1:
            U = [f32(x0 - f32(N * H))]
            U += [f32(U[0] + f32(i * H)) for i in range(1, 2 * N + 1)]
            V = [f32(Tm - f32(N * H))]
            V += [f32(V[0] + f32(i * H)) for i in range(1, 2 * N + 2)]
            WU, WV = interpolated(U), interpolated(V)
            for i in range(1, N + 1):
                S1 = f32(S1 + f32(f32(WU[i - 1] - WU[2 * N + 1 - i]) ** 2))
                S2 = f32(S2 + f32(f32(WV[i] - WV[2 * N + 2 - i]) ** 2))
                S3 = f32(S3 + f32(f32(WV[i - 1] - WV[2 * N + 1 - i]) ** 2))
        out.append(("pass", H, S1, S2, S3))
        if not (S2 > S1 and S3 > S1):
            x0 = Tm if S1 > S3 else Tp
            continue
        A = f32(f32(f32(S2 + S3) - f32(2 * S1)) / f32(f32(Tp2 + Tm2) - f32(2 * x02)))
        B = f32(f32(f32(S2 - S3) + f32(f32(Tm2 - Tp2) * A)) / f32(Tp - Tm))
        C = f32(f32(S1 - f32(A * x02)) - f32(B * x0))
        vertex = f32(B / f32(-2 * A))
        Zm1 = f32(f32(f32(f32(6.2831855) * n) / 16) - 1)
        VAR = f32(f32(f32(f32(4 * A) * C) - f32(B * B)) / f32(f32(4 * f32(A * A)) * Zm1))
        err = f32(math.sqrt(VAR)) if VAR > 0 else 0.0
        out.append(("parabola", A, B, C, VAR))
        tmin = Tb + vertex
        if VAR > 0:
            break
        H = f32(0.5 * H)
    return out, tmin, err


# ---- records --------------------------------------------------------------------------
def E1P(x, w=15, d=4):
    """1P,Ew.d output: one digit before the point, d after, rounded half away from zero."""
    a = abs(Decimal(x))
    if a == 0:
        body, k = "0." + "0" * d, 0
    else:
        k = a.adjusted()
        m = a.scaleb(d - k).quantize(Decimal(1), rounding=ROUND_HALF_UP)
        if m >= 10 ** (d + 1):
            k += 1
            m = a.scaleb(d - k).quantize(Decimal(1), rounding=ROUND_HALF_UP)
        digits = str(m)
        body = digits[0] + "." + digits[1:]
    exp = ("E%+03d" % k) if -99 <= k <= 99 else ("%+04d" % k)
    return (("-" if x < 0 else "") + body + exp).rjust(w).encode()


def values(*xs):
    return b"".join(E1P(x) for x in xs)


HEADING = b" " * 7 + b"A" + b" " * 14 + b"B" + b" " * 14 + b"C" + b" " * 12 + b"SIGMA"
ASK = [["metoda kwee"], ["UWAGA!! wynik nie pewny, ZAWSZE GO SPRAWDZ!"],
       ["PODAJ NAZWE ZBIORU DANYCH (kolumny: czas, jasnosci) "]]
ASK_T0 = [["podaj przyblizone minimum i przedzial szukania"],
          ["(przedzial musi byc miejszy niz zakres danych): "]]
NOT_FOUND = [["minimum nie znaleziono,"], ["sprobuj inna wartosc pocztkowa"]]


def start(T0, W):
    return F(T0, 20, 10) + F(W, 20, 10, is_single=True)


def passes(out):
    recs = []
    for kind, *xs in out:
        if kind == "parabola":
            recs += [["elementy paraboli"], HEADING]
        recs.append(values(*xs))
    return recs


def ending(tmin, err, why=None):
    found = [["minimum= ", D(tmin), "+/-", S(err)]]
    return ([[why]] if why else []) + found + ([] if err else NOT_FOUND)


def kwee_run(name, T0, W, body):
    """Console records after the menu answer 10, and the log records, of one run."""
    screens = [*ASK, *ASK_T0, start(T0, W), *body]
    logged = [["file=", name.ljust(10)[:10]], start(T0, W), *body]
    return screens, logged


# A dip of 0.8 mag sampled every 0.0045 d, with a small ripple, three decimals each.
CURVE = [
    ("2450123.5300", "10.000"), ("2450123.5345", "10.003"), ("2450123.5390", "10.004"),
    ("2450123.5435", "10.000"), ("2450123.5480", "9.997"), ("2450123.5525", "9.997"),
    ("2450123.5570", "10.003"), ("2450123.5615", "10.014"), ("2450123.5660", "10.033"),
    ("2450123.5705", "10.070"), ("2450123.5750", "10.139"), ("2450123.5795", "10.252"),
    ("2450123.5840", "10.409"), ("2450123.5885", "10.583"), ("2450123.5930", "10.728"),
    ("2450123.5975", "10.798"), ("2450123.6020", "10.771"), ("2450123.6065", "10.659"),
    ("2450123.6110", "10.499"), ("2450123.6155", "10.337"), ("2450123.6200", "10.201"),
    ("2450123.6245", "10.105"), ("2450123.6290", "10.046"), ("2450123.6335", "10.015"),
    ("2450123.6380", "10.004"), ("2450123.6425", "10.003"), ("2450123.6470", "10.004"),
    ("2450123.6515", "10.003"), ("2450123.6560", "9.999"), ("2450123.6605", "9.996"),
    ("2450123.6650", "9.997"),
]


def text(records):
    return "".join("%s %s\r\n" % r for r in records)


class Kwee(DialogueCase):
    def test_minimum_found_twice_from_the_first_record_and_kept_as_mlast(self):
        out, tmin, err = kwee(CURVE, 2450123.6, 0.06)
        self.assertEqual([o[0] for o in out], ["pass", "pass", "parabola"])  # one shift to Tm
        self.assertGreater(err, 0)
        screens, logged = kwee_run("lc.dat", 2450123.6, 0.06, passes(out) + ending(tmin, err))
        r = run(ECLIPTA, answers("10", "lc.dat", "2450123.6 0.06", "10", "lc.dat", "2450123.6 0.06",
                                 "8", "0", "0"), {"lc.dat": text(CURVE)})
        self.assertTrue(r.oc.startswith(log(*logged, *logged)), r.oc)
        ask_hjd = ["podaj JD minimum=     (0-dla jd=", D(tmin), ")"]
        self.assertTrue(r.stdout.startswith(console(*BANNER, *menu(), *screens, *menu(), *screens,
                                                    *menu(), ["przeliczenie JD na HJD"], end=False)))
        self.assertIn(console(ask_hjd, end=False), r.stdout)
        self.assertEqual(r.status, 0)

    def test_start_too_far_from_the_minimum_runs_out_of_passes(self):
        out, tmin, err = kwee(CURVE, 2450123.57, 0.06)
        self.assertEqual(len(out), 11)
        self.assertEqual(err, 0)
        screens, logged = kwee_run("lc.dat", 2450123.57, 0.06, passes(out) + ending(tmin, err))
        r = run(ECLIPTA, answers("10", "lc.dat", "2450123.57 0.06", "0"), {"lc.dat": text(CURVE)})
        self.assertBytes(r.oc, log(*logged))
        self.assertBytes(r.stdout, console(*BANNER, *menu(), *screens, *menu()))

    def test_file_name_is_cut_to_10_characters(self):
        out, tmin, err = kwee(CURVE, 2450123.6, 0.06)
        _, logged = kwee_run("lightcurve", 2450123.6, 0.06, passes(out) + ending(tmin, err))
        r = run(ECLIPTA, answers("10", "lightcurve.dat", "2450123.6 0.06", "0"),
                {"lightcurve": text(CURVE)})
        self.assertBytes(r.oc, log(*logged))

    def test_runs_that_cannot_be_formed_end_in_the_not_found_report(self):
        last = float(CURVE[-1][0])
        many = [("%.5f" % (2450123.5 + i * 1e-4), "10.0") for i in range(600)]
        huge = [(t, "-3e38" if i % 2 else "3e38") for i, (t, _) in enumerate(CURVE)]
        rows = [
            # case, records, T0, W, reason, time shown
            ("one point in the window", CURVE, 2450123.6015, 0.001,
             "za malo punktow w przedziale szukania (mniej niz 2)", last),
            ("empty file", [], 2450123.6, 0.06,
             "za malo punktow w przedziale szukania (mniej niz 2)", 0.0),
            ("two points at one time", CURVE[:10] + [CURVE[9]] + CURVE[10:], 2450123.6, 0.06,
             "czasy punktow w przedziale nie rosna", last),
            ("out of time order", CURVE[:10] + [CURVE[12]] + CURVE[10:], 2450123.6, 0.06,
             "czasy punktow w przedziale nie rosna", last),
            # the reading stops at the 501st point of the window
            ("more than 500 points", many, 2450123.53, 0.06,
             "za duzo punktow w przedziale szukania (wiecej niz 500)", float(many[500][0])),
            # the interpolated differences overflow: no sum to compare
            ("brightness near the single range", huge, 2450123.6, 0.06,
             "sumy kwadratow poza zakresem pojedynczej precyzji", last),
        ]
        for case, records, T0, W, why, shown in rows:
            with self.subTest(case):
                screens, logged = kwee_run("lc.dat", T0, W, ending(shown, 0.0, why))
                r = run(ECLIPTA, answers("10", "lc.dat", "%r %r" % (T0, W), "0"),
                        {"lc.dat": text(records)})
                self.assertBytes(r.oc, log(*logged))
                self.assertBytes(r.stdout, console(*BANNER, *menu(), *screens, *menu()))
                self.assertEqual(r.status, 0)

    def test_missing_file_ends_the_run_with_error_151_and_creates_nothing(self):
        r = run(ECLIPTA, answers("10", "nolc.dat", "2450123.6 0.06", "0"))
        self.assertEqual(r.status, 4)
        self.assertIn(b"Error 151", r.stderr)
        self.assertIn(b"KWEE", r.stderr)
        self.assertEqual(sorted(r.files), ["oc.out"])
        self.assertBytes(r.oc, log(["file=", "nolc.dat  "]))


if __name__ == "__main__":
    unittest.main()
