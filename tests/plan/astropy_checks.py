"""eclipta-plan against astropy on random sites (latitudes -70 to +70), stars and dates
from 2000 to 2050. One check per run, its largest differences printed:

  altitude   star altitudes without refraction (0.02 deg) and with it (0.05 deg)
  twilight   the Sun's crossings of -0.833, -12 and -18 deg, each within 20 s of the root
             of astropy's Sun altitudes, and none missed
  moon       the Moon's illumination (0.01) and its distance from the star (0.1 deg)
  utc        the UTC at the site of a time of minimum given in HJD or BJD: eclipta-bjd
             maps it back to the time within 1 ms
  complete   the minima listed equal those found by brute force at a 30 s step from
             astropy's altitudes, apart from those within a minute of a limit

Exit status 77 (skipped) where astropy is not installed."""
import argparse
import csv
import math
import os
import subprocess
import sys
import tempfile
import warnings
from decimal import Decimal

try:
    import numpy as np
    from astropy import units as u
    from astropy.coordinates import AltAz, EarthLocation, SkyCoord, get_body, get_sun
    from astropy.coordinates.erfa_astrom import ErfaAstromInterpolator, erfa_astrom
    from astropy.time import Time
    from astropy.utils import iers
except ImportError:
    print("astropy not installed: skipped")
    sys.exit(77)

# offline: the bundled tables, UT1 - UTC taken as 0 past them (as the planner does)
iers.conf.auto_download = False
iers.conf.auto_max_age = None
iers.conf.iers_degraded_accuracy = "ignore"
warnings.simplefilter("ignore")

DAY = 86400.0
GRAZE = 4 / 1440  # days: twice the grid step of astropy's Sun


def random_sites(rng, n):
    lat = rng.uniform(-70, 70, n)
    lon = rng.uniform(-180, 180, n)
    h = rng.uniform(0, 3000, n)
    return lat, lon, h


def random_stars(rng, n):
    ra = rng.uniform(0, 360, n)
    dec = np.degrees(np.arcsin(rng.uniform(-1, 1, n)))
    return ra, dec


def random_jd(rng, n):
    return rng.uniform(Time("2000-01-01").jd, Time("2050-12-31").jd, n)


def probe(path, lines):
    out = subprocess.run([path], input="\n".join(lines) + "\n", capture_output=True, text=True,
                         check=True).stdout
    return out.splitlines()


def standard_pressure(h):
    # the planner's standard atmosphere: 1013.25 hPa at sea level, scale height 29.3 m/K x 283.15 K
    return 1013.25 * math.exp(-h / (29.3 * 283.15))


def altaz(t, loc, refraction=False, pressure=None):
    if not refraction:
        return AltAz(obstime=t, location=loc, pressure=0 * u.hPa)
    return AltAz(obstime=t, location=loc, pressure=pressure * u.hPa, temperature=10 * u.deg_C,
                 relative_humidity=0.5, obswl=0.55 * u.micron)


def check_altitude(args, rng):
    n = 400
    lat, lon, h = random_sites(rng, n)
    ra, dec = random_stars(rng, n)
    jd = random_jd(rng, n)
    worst = {}
    ok = True
    for refraction, tol in ((False, 0.02), (True, 0.05)):
        lines = [f"alt {lat[i]!r} {lon[i]!r} {h[i]!r} {ra[i]!r} {dec[i]!r} {jd[i]!r} {int(refraction)}"
                 for i in range(n)]
        mine = np.array([[float(x) for x in l.split()] for l in probe(args.probe, lines)])
        loc = EarthLocation.from_geodetic(lon * u.deg, lat * u.deg, h * u.m)
        t = Time(jd, format="jd", scale="utc")
        star = SkyCoord(ra * u.deg, dec * u.deg, frame="icrs")
        pressure = np.array([standard_pressure(x) for x in h])
        frame = altaz(t, loc, refraction, pressure)
        ref = star.transform_to(frame)
        # refraction is compared where the star is up (astropy and ERFA cap it below)
        keep = ref.alt.deg > (3 if refraction else -90)
        dalt = np.abs(mine[:, 0] - ref.alt.deg)[keep]
        daz = (np.abs((mine[:, 1] - ref.az.deg + 180) % 360 - 180) * np.cos(np.radians(ref.alt.deg)))[keep]
        name = "with refraction" if refraction else "geometric"
        print(f"{name}: {keep.sum()} cases, largest altitude difference {dalt.max():.5f} deg, "
              f"azimuth x cos(alt) {daz.max():.5f} deg (limit {tol})")
        ok &= dalt.max() <= tol and daz.max() <= tol
        worst[name] = dalt.max()
    return ok


def sun_alt(t, loc):
    return get_sun(t).transform_to(altaz(t, loc)).alt.deg


def check_twilight(args, rng):
    n_sites, nights = 40, 3
    lat, lon, h = random_sites(rng, n_sites)
    jd = random_jd(rng, n_sites)
    limits = (-0.833, -12.0, -18.0)
    worst = dict.fromkeys(limits, 0.0)
    events = dict.fromkeys(limits, 0)
    missed = dict.fromkeys(limits, 0)
    for i in range(n_sites):
        dt = Time(jd[i], format="jd").datetime
        loc = EarthLocation.from_geodetic(lon[i] * u.deg, lat[i] * u.deg, h[i] * u.m)
        grid = None
        for limit in limits:
            rows = probe(args.probe, [f"sun {lat[i]!r} {lon[i]!r} {h[i]!r} {dt.year} {dt.month} "
                                      f"{dt.day} {nights} {limit}"])
            mine, spans = [], []
            for r in rows:
                dark, dusk, dawn, noon, next_noon = r.split()
                spans.append((float(noon), float(next_noon)))
                # a dark part of less than GRAZE is a grazing night the grid may not see
                if dark == "1" and float(dawn) - float(dusk) >= GRAZE:
                    if float(dusk) != float(noon):
                        mine.append(float(dusk))
                    if float(dawn) != float(next_noon):
                        mine.append(float(dawn))
            if grid is None:
                # astropy's Sun on a 2-minute grid over the nights
                grid = np.arange(spans[0][0], spans[-1][1], 120 / DAY)
                alt = sun_alt(Time(grid, format="jd", scale="utc"), loc)
            # each crossing of the limit refined by linear interpolation on a 10 s grid
            g = alt - limit
            roots = []
            for c in np.nonzero(np.sign(g[:-1]) != np.sign(g[1:]))[0]:
                fine = np.arange(grid[c], grid[c + 1] + 1e-9, 10 / DAY)
                gf = sun_alt(Time(fine, format="jd", scale="utc"), loc) - limit
                k = np.nonzero(np.sign(gf[:-1]) != np.sign(gf[1:]))[0][0]
                roots.append(fine[k] - gf[k] * (fine[k + 1] - fine[k]) / (gf[k + 1] - gf[k]))
            # the same for astropy: two crossings closer than GRAZE are left out
            kept = []
            for k, x in enumerate(roots):
                near = (k > 0 and x - roots[k - 1] < GRAZE) or (k + 1 < len(roots) and roots[k + 1] - x < GRAZE)
                if not near:
                    kept.append(x)
            roots = kept
            events[limit] += len(roots)
            missed[limit] += abs(len(mine) - len(roots))
            for r in roots:
                d = min((abs(r - x) * DAY for x in mine), default=math.inf)
                if d > 60:
                    missed[limit] += 1
                else:
                    worst[limit] = max(worst[limit], d)
    ok = True
    for limit in limits:
        print(f"Sun at {limit} deg: {events[limit]} crossings at {n_sites} sites over {nights} "
              f"nights, largest difference {worst[limit]:.2f} s (limit 20 s), missed or extra "
              f"{missed[limit]}")
        ok &= worst[limit] <= 20 and missed[limit] == 0
    return ok


def check_moon(args, rng):
    n = 400
    lat, lon, h = random_sites(rng, n)
    ra, dec = random_stars(rng, n)
    jd = random_jd(rng, n)
    lines = [f"moon {lat[i]!r} {lon[i]!r} {h[i]!r} {ra[i]!r} {dec[i]!r} {jd[i]!r}" for i in range(n)]
    mine = np.array([[float(x) for x in l.split()] for l in probe(args.probe, lines)])
    t = Time(jd, format="jd", scale="utc")
    loc = EarthLocation.from_geodetic(lon * u.deg, lat * u.deg, h * u.m)
    sun = get_sun(t)
    moon = get_body("moon", t)
    # the phase angle from the two geocentric places, as astroplan's moon_illumination has it
    elong = sun.separation(moon)
    phase = np.arctan2(sun.distance * np.sin(elong), moon.distance - sun.distance * np.cos(elong))
    illum = (1 + np.cos(phase)) / 2
    topo = get_body("moon", t, location=loc)
    star = SkyCoord(ra * u.deg, dec * u.deg, frame="icrs")
    sep = topo.separation(star).deg
    di = np.abs(mine[:, 0] - illum.value).max()
    ds = np.abs(mine[:, 1] - sep).max()
    print(f"{n} cases: largest illumination difference {di:.5f} (limit 0.01), "
          f"separation {ds:.5f} deg (limit 0.1)")
    return di <= 0.01 and ds <= 0.1


def check_utc(args, rng):
    # at each site the minima of twenty stars within a night, converted together as a plan's
    # are, then each mapped back by eclipta-bjd at that site
    n_sites, per_site = 10, 20
    lat, lon, h = random_sites(rng, n_sites)
    jd = random_jd(rng, n_sites)
    worst = {"hjd": 0.0, "bjd": 0.0}
    for s in range(n_sites):
        ra, dec = random_stars(rng, per_site)
        times = jd[s] + rng.uniform(0, 0.4, per_site)
        scales = ["hjd" if i % 2 == 0 else "bjd" for i in range(per_site)]
        request = " ".join(f"{scales[i]} {ra[i]!r} {dec[i]!r} {times[i]!r}" for i in range(per_site))
        [got] = probe(args.probe, [f"utc {lat[s]!r} {lon[s]!r} {h[s]!r} {request}"])
        for i, utc in enumerate(got.split()):
            out = subprocess.run(
                [args.bjd, f"--ra={ra[i]!r}", f"--dec={dec[i]!r}", f"--lon={lon[s]!r}",
                 f"--lat={lat[s]!r}", f"--height={h[s]!r}", "--hjd", "--decimals=12", utc],
                capture_output=True, text=True, check=True).stdout.split()
            # in decimals: two doubles near JD 2.4e6 are 40 us apart, as is the UTC passed on
            back = Decimal(out[1] if scales[i] == "bjd" else out[2])
            worst[scales[i]] = max(worst[scales[i]], abs(float(back - Decimal(times[i]))) * DAY)
    for scale, w in worst.items():
        print(f"{scale}: {n_sites * per_site // 2} times, eclipta-bjd maps the UTC back within "
              f"{w * 1e6:.1f} us (limit 1 ms)")
    return max(worst.values()) <= 1e-3


def ephemeris_to_utc(t, scale, star, loc):
    """The UTC of an ephemeris time by astropy alone: t = UTC + light time, iterated."""
    if scale == "jd":
        return t
    utc = Time(t, format="jd", scale="utc")
    for _ in range(2):
        x = Time(utc, location=loc)
        if scale == "hjd":
            reached = (x.utc + x.light_travel_time(star, kind="heliocentric")).utc.jd
        else:
            reached = (x.tdb + x.light_travel_time(star, kind="barycentric")).tdb.jd
        utc = Time(utc.jd + (t - reached), format="jd", scale="utc")
    return utc.jd


def check_complete(args, rng):
    cases, agree, compared, borderline = args.cases, 0, 0, 0
    bad = []
    step = 30 / DAY
    margin = 0.25  # degrees: a minute of the fastest altitude change, 15 deg an hour
    with tempfile.TemporaryDirectory() as tmp:
        for case in range(cases):
            lat, lon, h = (x[0] for x in random_sites(rng, 1))
            jd0 = random_jd(rng, 1)[0]
            dt = Time(jd0, format="jd").datetime
            y, m, d = dt.year, dt.month, dt.day
            min_alt = float(rng.choice([10, 20, 30]))
            sun_limit = float(rng.choice([-6, -12, -18]))
            nights = 3
            stars = []
            for s in range(3):
                ra, dec = (x[0] for x in random_stars(rng, 1))
                p = float(np.exp(rng.uniform(np.log(0.25), np.log(6))))
                dur = float(rng.uniform(0.5, 6))
                scale = str(rng.choice(["jd", "hjd", "bjd"]))
                m0 = float(jd0 + rng.uniform(-2000, 2000))
                stars.append((f"S{s}", ra, dec, m0, p, dur, scale))
            cat = os.path.join(tmp, "c.csv")
            with open(cat, "w") as f:
                f.write("name,ra,dec,m0,p,duration,scale\n")
                for st in stars:
                    f.write(",".join(f"{x!r}" if isinstance(x, float) else x for x in st) + "\n")
            out_csv = os.path.join(tmp, "out.csv")
            text = subprocess.run(
                [args.plan, f"--site={lat!r},{lon!r},{h!r}", f"--from={y:04d}-{m:02d}-{d:02d}",
                 f"--nights={nights}", f"--min-alt={min_alt}", f"--sun={sun_limit}", "--partial",
                 f"--csv={out_csv}", cat], capture_output=True, text=True, check=True).stdout
            span = next(l for l in text.splitlines() if "from the Sun's highest point" in l)
            words = span.split()
            i = words.index("point")
            first = Time(words[i + 1] + " " + words[i + 2]).jd
            last = Time(words[i + 5] + " " + words[i + 6]).jd
            listed = {}
            with open(out_csv) as f:
                for row in csv.DictReader(f):
                    listed[(row["star"], row["type"], float(row["epoch"]))] = row["coverage"]
            loc = EarthLocation.from_geodetic(lon * u.deg, lat * u.deg, h * u.m)
            found = {}
            # every minimum of the three stars near the span, in arrays
            keys, eph, ras, decs, scales, halves = [], [], [], [], [], []
            for name, ra, dec, m0, p, dur, scale in stars:
                for e in range(math.floor((first - 0.02 - m0) / p), math.ceil((last + 0.02 - m0) / p) + 1):
                    for kind, ph in (("p", 0.0), ("s", 0.5)):
                        keys.append((name, kind, e + ph))
                        eph.append(m0 + p * (e + ph))
                        ras.append(ra)
                        decs.append(dec)
                        scales.append(scale)
                        halves.append(dur / 48)
            if keys:
                eph, ras, decs, halves = map(np.array, (eph, ras, decs, halves))
                scales = np.array(scales)
                mids = eph.copy()
                for scale in ("hjd", "bjd"):
                    sel = scales == scale
                    if sel.any():
                        star = SkyCoord(ras[sel] * u.deg, decs[sel] * u.deg, frame="icrs")
                        mids[sel] = ephemeris_to_utc(eph[sel], scale, star, loc)
                tm = Time(mids, format="jd", scale="utc")
                sun_m = sun_alt(tm, loc)
                star_m = SkyCoord(ras * u.deg, decs * u.deg, frame="icrs").transform_to(altaz(tm, loc)).alt.deg
                # the windows of the minima whose mid-point is observable, at a 30 s step,
                # all in one transformation
                windows, owners = [], []
                for i, key in enumerate(keys):
                    mid = mids[i]
                    if mid < first + 5 / 1440 or mid >= last - 5 / 1440:
                        continue  # the ends of the span are known to the minute only
                    mid_margin = min(sun_limit - sun_m[i], star_m[i] - min_alt)
                    if abs(mid_margin) < margin:
                        found[key] = "borderline"
                    elif mid_margin > 0:
                        w = np.append(np.arange(mid - halves[i], mid + halves[i], step), mid + halves[i])
                        windows.append(w)
                        owners.append(i)
                if windows:
                    tw = Time(np.concatenate(windows), format="jd", scale="utc")
                    wra = np.concatenate([np.full(len(w), ras[i]) for w, i in zip(windows, owners)])
                    wdec = np.concatenate([np.full(len(w), decs[i]) for w, i in zip(windows, owners)])
                    star_w = SkyCoord(wra * u.deg, wdec * u.deg, frame="icrs").transform_to(altaz(tw, loc))
                    worst = np.minimum(sun_limit - sun_alt(tw, loc), star_w.alt.deg - min_alt)
                    at = 0
                    for w, i in zip(windows, owners):
                        wm = worst[at:at + len(w)].min()
                        at += len(w)
                        if abs(wm) < margin:
                            found[keys[i]] = "borderline"
                        else:
                            found[keys[i]] = "whole" if wm > 0 else "partial"
            for key in set(found) | set(listed):
                if found.get(key) == "borderline":
                    borderline += 1
                    continue
                if key not in found and key in listed:
                    # listed but not in the span astropy looked at: only near its ends
                    name, kind, e = key
                    st = next(s for s in stars if s[0] == name)
                    t_mid = st[3] + st[4] * e
                    if t_mid < first + 0.02 or t_mid >= last - 0.02:
                        continue
                compared += 1
                if found.get(key) == listed.get(key):
                    agree += 1
                else:
                    bad.append((case, key, found.get(key), listed.get(key), lat, lon, y, m, d))
    print(f"{cases} cases: {compared} minima compared, {agree} agree, {borderline} within a "
          f"minute of a limit left out")
    for b in bad[:20]:
        print("differs:", b)
    return not bad


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("check", choices=["altitude", "twilight", "moon", "utc", "complete"])
    ap.add_argument("--probe", required=True)
    ap.add_argument("--plan", required=True)
    ap.add_argument("--bjd", required=True)
    ap.add_argument("--seed", type=int, default=None)
    ap.add_argument("--cases", type=int, default=200)
    args = ap.parse_args()
    seed = args.seed if args.seed is not None else int.from_bytes(os.urandom(4), "little")
    print(f"seed {seed}")
    rng = np.random.default_rng(seed)
    if args.check == "complete":
        # astropy's own interpolation of the star-independent parameters over 5 minutes
        # (below a milli-arcsecond) for the many samples of the brute force
        with erfa_astrom.set(ErfaAstromInterpolator(300 * u.s)):
            ok = check_complete(args, rng)
    else:
        ok = globals()["check_" + args.check](args, rng)
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
