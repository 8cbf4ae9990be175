"""BJD_TDB and precise HJD_UTC from astropy, the reference eclipta-bjd is checked against.

Run only under Debian's /usr/bin/python3 (python3-astropy). astropy is kept offline: no IERS
download, no age limit on its bundled tables, and its warnings about them (UT1 and polar
motion outside the bundled IERS-B table, ERFA's "dubious year" after its leap-second table)
silenced. Its "builtin" solar-system ephemeris is ERFA's eraEpv00, the series eclipta-bjd
uses.

A case is a dict: scale ('utc', 'tt', 'hjd', 'hjd-legacy'), jd1, jd2 (the moment, UTC for
every scale but 'tt'), ra, dec (ICRS degrees), pmra (times cos dec), pmdec (mas/yr), plx
(mas), epoch (Julian year), site (None or (lon, lat, height) in degrees and metres).
"""
import warnings
from decimal import Decimal, ROUND_HALF_EVEN

import numpy as np
from astropy.utils import iers

iers.conf.auto_download = False
iers.conf.auto_max_age = None
iers.conf.iers_degraded_accuracy = "warn"

import astropy.units as u  # noqa: E402
from astropy.coordinates import (Distance, EarthLocation, SkyCoord,  # noqa: E402
                                 solar_system_ephemeris)
from astropy.time import Time  # noqa: E402

solar_system_ephemeris.set("builtin")


def jd_text(jd1, jd2, decimals):
    """jd1 + jd2 exactly, rounded to the decimals, as text."""
    value = Decimal(float(jd1)) + Decimal(float(jd2))
    return str(value.quantize(Decimal(1).scaleb(-decimals), rounding=ROUND_HALF_EVEN))


def split(jd1, jd2):
    """The whole day and the fraction in [0, 1), from astropy's two parts."""
    value = Decimal(float(jd1)) + Decimal(float(jd2))
    day = int(value // 1)
    return day, float(value - day)


def _locations(cases):
    lon = np.array([c["site"][0] if c["site"] else 0.0 for c in cases])
    lat = np.array([c["site"][1] if c["site"] else 0.0 for c in cases])
    h = np.array([c["site"][2] if c["site"] else 0.0 for c in cases])
    geo = EarthLocation.from_geodetic(lon * u.deg, lat * u.deg, h * u.m)
    x, y, z = geo.x.to_value(u.m), geo.y.to_value(u.m), geo.z.to_value(u.m)
    none = np.array([c["site"] is None for c in cases])
    x[none] = y[none] = z[none] = 0.0  # the Earth's centre
    return EarthLocation.from_geocentric(x * u.m, y * u.m, z * u.m)


def _stars(cases, tdb):
    """The stars at the moments, carried by their space motion as SkyCoord does."""
    ra = np.array([c["ra"] for c in cases])
    dec = np.array([c["dec"] for c in cases])
    pmra = np.array([c["pmra"] for c in cases])
    pmdec = np.array([c["pmdec"] for c in cases])
    plx = np.array([c["plx"] for c in cases])
    epoch = Time(np.array([c["epoch"] for c in cases]), format="jyear", scale="tdb")
    ra_out = ra.copy()
    dec_out = dec.copy()
    moving = (pmra != 0) | (pmdec != 0)
    for with_plx in (True, False):
        sel = moving & ((plx > 0) == with_plx)
        if not sel.any():
            continue
        kw = dict(ra=ra[sel] * u.deg, dec=dec[sel] * u.deg,
                  pm_ra_cosdec=pmra[sel] * u.mas / u.yr, pm_dec=pmdec[sel] * u.mas / u.yr,
                  obstime=epoch[sel], frame="icrs")
        if with_plx:
            kw["distance"] = Distance(parallax=plx[sel] * u.mas)
            kw["radial_velocity"] = np.zeros(sel.sum()) * u.km / u.s
        moved = SkyCoord(**kw).apply_space_motion(new_obstime=tdb[sel])
        ra_out[sel] = moved.ra.deg
        dec_out[sel] = moved.dec.deg
    return SkyCoord(ra=ra_out * u.deg, dec=dec_out * u.deg, frame="icrs")


def reference(cases):
    """For each case (bjd_day, bjd_frac, hjd_day, hjd_frac); the HJD is None for a TT
    moment before 1960."""
    if not cases:
        return []
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        loc = _locations(cases)
        jd1 = np.array([c["jd1"] for c in cases])
        jd2 = np.array([c["jd2"] for c in cases])
        tt = np.array([c["scale"] == "tt" for c in cases])
        t_utc = Time(jd1, jd2, format="jd", scale="utc", location=loc)
        t_tt = Time(jd1, jd2, format="jd", scale="tt", location=loc)
        # one array of moments: TT cases as TT, the others as UTC
        t = Time(np.where(tt, t_tt.tai.jd1, t_utc.tai.jd1),
                 np.where(tt, t_tt.tai.jd2, t_utc.tai.jd2), format="jd", scale="tai",
                 location=loc)
        tdb = t.tdb
        star = _stars(cases, tdb)
        bjd = tdb + t.light_travel_time(star, kind="barycentric")
        hjd = (t.utc + t.light_travel_time(star, kind="heliocentric")).utc
        out = []
        for i, c in enumerate(cases):
            b = split(bjd.jd1[i], bjd.jd2[i])
            h = split(hjd.jd1[i], hjd.jd2[i]) if (c["scale"] != "tt" or
                                                  t.utc.jd1[i] + t.utc.jd2[i] >= 2436934.5) else None
            out.append((b, h))
        return out
