"""The fits against independent references on the same data: numpy.polyfit, weighted, with
its covariance, for the linear and quadratic models (1e-9 relative), and
scipy.optimize.curve_fit started at the truth for the light-time model (0.01 sigma).
Exits 77 when numpy or scipy is missing. argv: the eclipta-plot program."""
import csv
import math
import os
import subprocess
import sys
import tempfile

try:
    import numpy as np
    from scipy.optimize import curve_fit
except ImportError:
    sys.exit(77)

PLOT = sys.argv[1]
M0, P = 2450000.1234, 0.8765432


def irwin(t, A, P3, e, omega, T3):
    """Irwin's light-time term with the true anomaly."""
    M = 2 * np.pi * (t - T3) / P3
    Ea = M.copy()
    for _ in range(60):
        Ea = Ea - (Ea - e * np.sin(Ea) - M) / (1 - e * np.cos(Ea))
    v = 2 * np.arctan2(np.sqrt(1 + e) * np.sin(Ea / 2), np.sqrt(1 - e) * np.cos(Ea / 2))
    return A * ((1 - e * e) / (1 + e * np.cos(v)) * np.sin(v + omega) + e * np.sin(omega))


def run(table, model, work):
    out = subprocess.run([PLOT, "oc", "--no-pictures", "--clip", "0", "-o", work + "/", table, "--ephemeris",
                          "%r,%r" % (M0, P), "--model", model], capture_output=True, text=True)
    assert out.returncode == 0, out.stderr
    with open(os.path.join(work, "set.oc-param.csv")) as f:
        return {(r["parameter"], r["unit"]): (float(r["value"]), float(r["error"]) if r["error"] else 0)
                for r in csv.DictReader(f)}


def write(path, t, err):
    """The table, and the times and errors as the program reads them back."""
    rows = [("%.10f" % ti, "%.10f" % ei) for ti, ei in zip(t, err)]
    with open(path, "w") as f:
        f.write("time,error,type\n")
        for ti, ei in rows:
            f.write("%s,%s,p\n" % (ti, ei))
    return np.array([float(r[0]) for r in rows]), np.array([float(r[1]) for r in rows])


def main():
    rng = np.random.default_rng(5)
    failures = []
    work = tempfile.mkdtemp(prefix="ocref-")
    E = np.sort(rng.choice(np.arange(0, 16000), 400, replace=False)).astype(float)
    err = np.exp(rng.uniform(np.log(0.0003), np.log(0.003), E.size))
    tcalc = M0 + P * E
    # polynomials: O-C with a slope and a curvature
    oc = 0.004 - 2e-7 * E + 3e-11 * E * E + rng.normal(0, err)
    t, err = write(os.path.join(work, "set.txt"), tcalc + oc, err)
    oc = t - (M0 + P * E)  # the O-C of the times read, as the program forms it
    for model, deg in (("linear", 1), ("quadratic", 2)):
        got = run(os.path.join(work, "set.txt"), model, work)
        c, C = np.polyfit(E, oc, deg, w=1 / err, cov="unscaled")
        names = [("M0", "JD"), ("P", "d"), ("Q", "d/epoch^2")][: deg + 1]
        for k, name in enumerate(names):
            want = c[deg - k] + (M0 if k == 0 else P if k == 1 else 0)
            sigma = math.sqrt(C[deg - k, deg - k])
            value, error = got[name]
            if abs(value - want) > 1e-9 * abs(want):
                failures.append("%s %s: %r against numpy %r" % (model, name[0], value, want))
            if abs(error - sigma) > 1e-9 * sigma:
                failures.append("%s %s error: %r against numpy %r" % (model, name[0], error, sigma))
            print("%-9s %-2s value %.12g numpy %.12g, error %.3g numpy %.3g" % (model, name[0], value, want, error,
                                                                                sigma))
    # the light-time orbit on a line
    truth = dict(A=0.008, P3=4200.0, e=0.4, omega=1.9, T3=2451700.0)
    oc = 0.002 + 1e-7 * E + irwin(tcalc, **truth) + rng.normal(0, err)
    write(os.path.join(work, "set.txt"), tcalc + oc, err)
    got = run(os.path.join(work, "set.txt"), "lite", work)

    def model(x, a, b, A, P3, e, omega, T3):
        return a + b * x + irwin(M0 + P * x, A, P3, e, omega, T3)

    p0 = [0.002, 1e-7, truth["A"], truth["P3"], truth["e"], truth["omega"], truth["T3"]]
    p, C = curve_fit(model, E, oc, p0=p0, sigma=err, absolute_sigma=True, maxfev=20000, xtol=1e-14, ftol=1e-14)
    sig = np.sqrt(np.diag(C))
    refs = [(("M0", "JD"), p[0] + M0, sig[0]), (("P", "d"), p[1] + P, sig[1]), (("A", "d"), p[2], sig[2]),
            (("P3", "d"), p[3], sig[3]), (("e", ""), p[4], sig[4]),
            (("omega", "deg"), math.degrees(p[5]) % 360, math.degrees(sig[5])), (("T3", "JD"), p[6], sig[6])]
    for name, want, sigma in refs:
        value, error = got[name]
        d = value - want
        if name[0] == "T3":
            d -= p[3] * round(d / p[3])
        print("lite      %-5s value %.10g scipy %.10g, %.4f sigma apart; error %.3g scipy %.3g" % (
            name[0], value, want, abs(d) / sigma, error, sigma))
        if abs(d) > 0.01 * sigma:
            failures.append("lite %s: %r against scipy %r (sigma %r)" % (name[0], value, want, sigma))
    for f in failures:
        print("FAIL", f)
    return 1 if failures else 0


sys.exit(main())
