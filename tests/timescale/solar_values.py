#!/usr/bin/python3
"""The expected values of SUNCOOR_test.cpp and HELCORR_test.cpp, two ways.

1. The prescribed low-precision solar theory and heliocentric correction, term by term
   and in the prescribed order, evaluated in 40-digit decimal arithmetic (the constants
   held in single precision taken at their single values). The program evaluates the
   same formulas in doubles, so the two agree to about 1e-12 and the tests hold them to
   1e-11 rad, 1e-12 AU and 1e-13 d.
2. astropy's heliocentric light travel time for a geocentric observer, with the star's
   coordinates taken as those of the mean equinox of the date (FK5 of the date). The
   method itself is off from this by up to 0.043 s (README, Accuracy), so the tests hold
   the program to 0.1 s of it.

Run with Debian's Python (astropy): /usr/bin/python3 tests/timescale/solar_values.py
"""
import struct
from decimal import Decimal as D, getcontext

getcontext().prec = 40
PI = D("3.141592653589793238462643383279502884197169399")
DEG = PI / 180
TWO_PI = PI + PI


def single(x):
    return D(struct.unpack("f", struct.pack("f", x))[0])


def reduce(x):  # the truncating remainder of x / 2 pi
    q = (x / TWO_PI).to_integral_value(rounding="ROUND_DOWN")
    return x - TWO_PI * q


def sin(x):
    x = reduce(x)
    term, total, n = x, x, 1
    while abs(term) > D(10) ** -45:
        term = -term * x * x / ((2 * n) * (2 * n + 1))
        total += term
        n += 1
    return total


def cos(x):
    return sin(x + PI / 2)


def suncoor(T):
    T = D(T)
    T2, T3 = T * T, T ** 3
    gamma = D("281.22183333") + D("1.719174999") * T + D("0.0004527777") * T2 + D("3.33e-06") * T3
    manom = D("358.4758333") + D("35999.04975277") * T - single(0.00015) * T2 - D("3.333e-06") * T3
    manom, gamma = reduce(manom * DEG), reduce(gamma * DEG)
    ecc = single(0.01675104) - D("4.18e-05") * T - D("1.26e-07") * T2
    ceq = ((2 * ecc - single(0.25) * ecc ** 3 + single(5 / 96) * ecc ** 5) * sin(manom)
           + (single(1.25) * ecc ** 2 - single(11 / 24) * ecc ** 4) * sin(2 * manom)
           + (single(13 / 12) * ecc ** 3 - single(43 / 64) * ecc ** 5) * sin(3 * manom)
           + single(103 / 96) * ecc ** 4 * sin(4 * manom))
    nu = ceq + manom
    lam = nu + gamma
    r0 = (1 - ecc * ecc) / (1 + ecc * cos(nu)) * single(1.0000002)
    pA = reduce((single(153.23) + D("22518.7541") * T) * DEG)
    pB = reduce((single(216.57) + D("45037.5082") * T) * DEG)
    pC = reduce((single(312.69) + D("32964.3577") * T) * DEG)
    pD = reduce((single(350.74) + D("445267.1142") * T - single(0.00144) * T2) * DEG)
    pE = reduce((single(231.19) + single(20.2) * T) * DEG)
    pH = reduce((single(353.4) + D("65928.7155") * T) * DEG)
    dL = ((single(0.00134) * cos(pA) + single(0.00154) * cos(pB) + single(0.00200) * cos(pC)) * DEG
          + (single(0.00179) * sin(pD) + single(0.00178) * sin(pE)) * DEG)
    dR = (D("5.43e-06") * sin(pA) + D("1.575e-05") * sin(pB) + D("1.627e-05") * sin(pC)
          + D("3.076e-05") * cos(pD) + D("9.27e-06") * sin(pH))
    return reduce(lam + dL), r0 + dR


def helcorr(ra, dec, T):
    T = D(T)
    eps = -((D("0.0130125") * T - D("23.45229444")) + D("1.63888e-06") * T * T)
    eps = (eps + D("5.02777e-07") * T ** 3) * DEG
    L, R = suncoor(T)
    a = cos(ra) * cos(dec) * cos(L)
    s = sin(L) * (sin(dec) * sin(eps) + sin(ra) * cos(dec) * cos(eps))
    return -((a + s) * R * single(0.0057755))


def astropy_hcorr(jd, ra_deg, dec_deg):
    import warnings
    import astropy.units as u
    from astropy.utils import iers
    iers.conf.auto_download = False  # the bundled tables: polar motion does not matter here
    warnings.simplefilter("ignore")
    from astropy.coordinates import EarthLocation, FK5, SkyCoord
    from astropy.time import Time
    t = Time(jd, format="jd", scale="utc")
    star = SkyCoord(ra_deg * u.deg, dec_deg * u.deg, frame=FK5(equinox=t))
    centre = EarthLocation.from_geocentric(0, 0, 0, unit=u.m)
    return t.light_travel_time(star, "heliocentric", location=centre).to_value(u.day)


SUN_T = [-2.0, -0.5, 0.0, 0.3, 0.9577002053388091, 1.0, 1.27, 2.0]
# (JD, right ascension in hours, declination in degrees)
STARS = [(2451545.0, 18, -20), (2450000.0, 0, 0), (2450000.0, 6, 30), (2415020.0, 13.5, 62.25),
         (2460000.5, 21.2, -75.0), (2433282.5, 3.1, 40.95)]

print("// SUNCOOR: T, L (rad), R (AU)")
for T in SUN_T:
    L, R = suncoor(T)
    print(f"        {{__LINE__, {T!r}, {float(L)!r}, {float(R)!r}}},")
print("// HELCORR: JD, RA (h), Dec (deg), hcorr (d) of the formula, hcorr (d) of astropy")
for jd, ra_h, dec_deg in STARS:
    T = (D(jd) - 2415020) / 36525
    h = helcorr(D(ra_h) * 15 * DEG, D(dec_deg) * DEG, float(T))
    print(f"        {{__LINE__, {jd!r}, {ra_h!r}, {dec_deg!r}, {float(h)!r}, {astropy_hcorr(jd, ra_h * 15, dec_deg)!r}}},")
