#!/usr/bin/python3
# Makes the table of EditF.LargeValuesAndScaleFactors in test_field_edit.cpp.
"""Fixed-point fields of large values, with scale factors, in exact rational arithmetic.

The printed value is x * 10^k; it is rounded half away from zero at the field's last
decimal or at its 16th significant digit, whichever comes first, and the places after
that print as "0". Prints one C++ table row per case.
"""
from fractions import Fraction

def exponent(v):  # 10^(e-1) <= v < 10^e
    e = 0
    while v >= Fraction(10) ** e:
        e += 1
    while v < Fraction(10) ** (e - 1):
        e -= 1
    return e

def field(x, w, d, k, sig=16):
    v = abs(Fraction(x)) * Fraction(10) ** k
    r = d
    if v != 0:
        r = min(d, sig - exponent(v))
    scaled = v * Fraction(10) ** r
    q = int(scaled)
    if scaled - q >= Fraction(1, 2):
        q += 1
    if q == 0:
        digits = "0" * (d + 1)
    else:
        digits = str(q) + "0" * (d - r)
        digits = digits.rjust(d + 1, "0")
    whole, frac = digits[:-d] if d else digits, digits[-d:] if d else ""
    if whole == "0":  # no integer digits: the "0" only where a column is left
        whole = ""
    body = whole + "." + frac
    if x < 0 and q != 0:
        body = "-" + body
    if len(body) > w:
        return "*" * w
    if whole == "" and len(body) < w:
        body = "0" + body if not body.startswith("-") else "-0" + body[1:]
    return body.rjust(w)

cases = [
    (1e15, 0, 4), (1e15, 0, 3), (9.3e15, 0, 3), (-1.8e15, 0, 4), (1.8446744073709e15, 0, 4),
    (9.223372036854776e15, 0, 3), (2.0**53, 2, 0), (2.0**63, 0, 0), (2.0**63, 1, 0),
    (2.0**64, 3, 0), (18446744073709549568.0, 0, 0), (1e15, 0, 5), (1234567890123456.0, 1, 4),
    (0.5, 0, 19), (7.0, 2, 18), (0.25, 19, 0), (-1.5, 19, 0),
]
for x, d, k in cases:
    f = field(x, 40, d, k).lstrip()
    n = len(f)
    print(f'        {{__LINE__, {x!r}, {n}, {d}, {k}, "{field(x, n, d, k)}"}},')
    print(f'        {{__LINE__, {x!r}, {n - 1}, {d}, {k}, "{field(x, n - 1, d, k)}"}},')
