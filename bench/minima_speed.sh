#!/usr/bin/env bash
# The time eclipta-minima takes over a TESS sector at 2-minute cadence (about 18,000
# points, 100 eclipses of a binary of period 0.52 d), bootstrap included: the file is made
# by /usr/bin/python3 with astropy, the run timed three times.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${BUILD:-$here/../build/release}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
/usr/bin/python3 - <<'PY'
import numpy as np
from astropy.io import fits
rng = np.random.default_rng(1)
P, M0 = 0.52, 2459000.1
btjd = 2000.0 + np.arange(0, 27.0, 2 / 1440)
btjd = btjd[(btjd < 2013.0) | (btjd > 2014.0)]           # the gap of the data downlink
ph = ((btjd + 2457000 - M0) / P + 0.5) % 1.0 - 0.5
dp, ds = np.abs(ph) * P, np.abs(np.abs(ph) - 0.5) * P
flux = 1 - 0.4 * np.exp(-0.5 * (dp / 0.012) ** 2) - 0.15 * np.exp(-0.5 * (ds / 0.012) ** 2)
flux = 1e4 * (flux + rng.normal(0, 0.002, btjd.size))
cols = [fits.Column(name="TIME", format="D", array=btjd),
        fits.Column(name="PDCSAP_FLUX", format="E", array=flux),
        fits.Column(name="PDCSAP_FLUX_ERR", format="E", array=np.full(btjd.size, 20.0)),
        fits.Column(name="QUALITY", format="J", array=np.zeros(btjd.size, dtype=np.int32))]
t = fits.BinTableHDU.from_columns(cols, name="LIGHTCURVE")
t.header["TIMESYS"], t.header["BJDREFI"], t.header["BJDREFF"] = "TDB", 2457000, 0.0
fits.HDUList([fits.PrimaryHDU(), t]).writeto("sector.fits")
open("binary.cat", "w").write(f"Speed Test\n 0 0 0.0 0 0 0.0 0 0 0 {P} {M0}\n")
PY
echo "points: $(/usr/bin/python3 -c 'from astropy.io import fits; print(len(fits.open("sector.fits")[1].data))')"
for run in 1 2 3; do
  /usr/bin/time -f "run $run: %e s wall, %U s user" "$build/minima/eclipta-minima" sector.fits --ephemeris binary.cat >table.txt
done
echo "minima timed: $(($(wc -l <table.txt) - 1))"
