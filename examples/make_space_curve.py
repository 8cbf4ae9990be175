"""Writes rzcas-tess.fits: three days of a made-up TESS light curve of RZ Cas at 2-minute
cadence, as the TESS pipeline lays it out (the first binary table LIGHTCURVE with TIME in
BTJD = BJD_TDB - 2457000, PDCSAP_FLUX, SAP_FLUX and their errors, QUALITY; BJDREFI,
BJDREFF, TIMESYS), eclipses by the elements of rzcas.cat with an O-C of -0.0030 d, a few
rows flagged and a few fluxes missing. Run with /usr/bin/python3 (numpy, astropy)."""
import numpy as np
from astropy.io import fits

M0, P, OC = 2443200.3063, 1.1952499, -0.0030
rng = np.random.default_rng(17)
btjd = 2000.0 + np.arange(0, 3.0, 2 / 1440)
bjd = btjd + 2457000
phase = ((bjd - M0 - OC) / P + 0.5) % 1.0 - 0.5   # 0 at the primary
dp = np.abs(phase) * P                             # days from the primary
ds = np.abs(np.abs(phase) - 0.5) * P               # days from the secondary
flux = 1 - 0.72 * np.exp(-0.5 * (dp / 0.040) ** 2) - 0.04 * np.exp(-0.5 * (ds / 0.040) ** 2)
flux = 15000 * (flux + rng.normal(0, 0.002, btjd.size))
err = np.full(btjd.size, 30.0)
quality = np.zeros(btjd.size, dtype=np.int32)
quality[rng.choice(btjd.size, 40, replace=False)] = 1 << 4
flux[rng.choice(btjd.size, 20, replace=False)] = np.nan
cols = [
    fits.Column(name="TIME", format="D", unit="BJD - 2457000, days", array=btjd),
    fits.Column(name="SAP_FLUX", format="E", unit="e-/s", array=flux * 1.02),
    fits.Column(name="SAP_FLUX_ERR", format="E", unit="e-/s", array=err),
    fits.Column(name="PDCSAP_FLUX", format="E", unit="e-/s", array=flux),
    fits.Column(name="PDCSAP_FLUX_ERR", format="E", unit="e-/s", array=err),
    fits.Column(name="QUALITY", format="J", array=quality),
]
table = fits.BinTableHDU.from_columns(cols, name="LIGHTCURVE")
for key, value in [("TELESCOP", "TESS"), ("TIMEREF", "SOLARSYSTEM"), ("TASSIGN", "SPACECRAFT"),
                   ("TIMESYS", "TDB"), ("BJDREFI", 2457000), ("BJDREFF", 0.0),
                   ("TIMEUNIT", "d"), ("OBJECT", "RZ Cas (synthetic)")]:
    table.header[key] = value
primary = fits.PrimaryHDU()
primary.header["TELESCOP"] = "TESS"
primary.header["OBJECT"] = "RZ Cas (synthetic)"
fits.HDUList([primary, table]).writeto("rzcas-tess.fits", overwrite=True)
