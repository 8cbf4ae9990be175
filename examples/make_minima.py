"""Writes minima.txt: the timings of a made-up eclipsing binary with a third body, as the
minimum-timing program writes them (time,error,type), for the O-C example of eclipta-plot.
Irwin's light-time formula with the true anomaly from Kepler's equation, a slow period
increase, seasons of observation with gaps of years, and errors of 0.0003 to 0.003 d."""
import math
import random

M0, P, Q = 2443200.2640, 1.1952529, 1.2e-10
A, P3, E3, OMEGA, T3 = 0.0110, 19.0 * 365.25, 0.35, math.radians(110.0), 2447500.0


def lite(t):
    M = 2 * math.pi * (t - T3) / P3
    Ea = M
    for _ in range(50):
        Ea -= (Ea - E3 * math.sin(Ea) - M) / (1 - E3 * math.cos(Ea))
    v = 2 * math.atan2(math.sqrt(1 + E3) * math.sin(Ea / 2), math.sqrt(1 - E3) * math.cos(Ea / 2))
    return A * ((1 - E3 ** 2) / (1 + E3 * math.cos(v)) * math.sin(v + OMEGA) + E3 * math.sin(OMEGA))


rng = random.Random(21)
rows = []
while len(rows) < 320:
    day = rng.uniform(0, 46 * 365.25)
    if (day % 365.25) > 200 or 9000 < day < 10800:  # seasons, and a gap of five years
        continue
    E = round(day / P) + (0.5 if rng.random() < 0.25 else 0)
    err = math.exp(rng.uniform(math.log(0.0003), math.log(0.003)))
    tcalc = M0 + P * E
    t = tcalc + Q * E * E + lite(tcalc) + rng.gauss(0, err)
    rows.append((t, err, "s" if E % 1 else "p"))
rows.sort()
with open("minima.txt", "w") as f:
    f.write("time,error,type\n")
    for t, err, kind in rows:
        f.write("%.5f,%.5f,%s\n" % (t, err, kind))
