"""Writes night2.dat: one night of a made-up contact binary, EW Dem (ephemeris file
ewdem.cat), with a primary and a secondary minimum, observed every 1.5 minutes with a
noise of 0.006 mag and a few points lost. Run with /usr/bin/python3 (numpy)."""
import numpy as np

M0, P = 2461400.1830, 0.3714522          # elements of ewdem.cat
rng = np.random.default_rng(25)
t = np.arange(2461400.29, 2461400.62, 1.5 / 1440)
t = t[rng.random(t.size) > 0.05]
phase = ((t - M0) / P) % 1.0
dp = np.minimum(phase, 1 - phase)               # from the primary
ds = np.abs(phase - 0.5)                        # from the secondary
mag = 11.20 + 0.55 * np.exp(-0.5 * (dp / 0.055) ** 2) + 0.42 * np.exp(-0.5 * (ds / 0.055) ** 2)
mag += rng.normal(0, 0.006, t.size)
with open("night2.dat", "w") as f:
    for ti, mi in zip(t, mag):
        f.write(f"{ti:.5f} {mi:.3f}\n")
