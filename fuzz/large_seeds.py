#!/usr/bin/env python3
"""Writes the seeds of format_walk and field_edit that reach the large-magnitude paths of
F editing: scale factors with F, integer parts past 2^53, 2^63 and 2^64, widths at their
limits. Run from the repository root; the seeds go to fuzz/corpus/<target>/large*."""
import math
import struct


def be64(v):
    return struct.pack('>Q', v & (2**64 - 1))


def bits(x):
    return struct.pack('>d', x)


# format_walk: the format, a NUL, the item count, then per item a mode byte and its bytes.
def int64_over_ten(v, k=0):  # the integer v / 10^k
    return bytes([3]) + be64(v) + bytes([k])


def scaled(m, e):  # the integer m (below 2^53) times 2^e
    return bytes([4]) + be64(m << 11) + bytes([e + 73])


walk = {
    'large0': (b'(4PF21.0)', [int64_over_ten(10**15)]),
    'large1': (b'(3PF20.0,4PF22.0,-3PF9.0)', [int64_over_ten(93 * 10**14), int64_over_ten(-18 * 10**14),
                                              int64_over_ten(10**15)]),
    'large2': (b'(F21.0,F22.1,F25.3)', [scaled(1, 63), scaled(2**53 - 1, 11), scaled(1, 64)]),
    'large3': (b'(19PF20.0,18PF22.2,2PF19.0)', [int64_over_ten(5, 1), int64_over_ten(7), scaled(2**52 + 1, 1)]),
    'large4': (b'(F999.0,F999.998,1PE999.0)', [scaled(2**53 - 1, 37), int64_over_ten(2**63 - 1, 29),
                                               scaled(3, 60)]),
    'large5': (b'(8(9PF40.20))', [int64_over_ten(2**63 - 1, k) for k in range(0, 24, 3)]),
}
for name, (fmt, items) in walk.items():
    with open(f'fuzz/corpus/format_walk/{name}', 'wb') as f:
        f.write(fmt + b'\0' + bytes([len(items)]) + b''.join(items))


# field_edit: the layout's number, then per item a kind byte (2: a double) and the value's
# mode byte (0: the bits of a double), then the free-form items (kind 1: a number).
def doubles(layout, values, listed=()):
    out = bytes([layout])
    for x in values:
        out += bytes([2, 0]) + bits(x)
    out += bytes([len(listed)])
    for x in listed:
        out += bytes([1, 2, 0]) + bits(x)
    return out


edit = {
    'large0': doubles(10, [2.0**63, 1e19], [2.0**64, 1e22]),                      # (2F20.10)
    'large1': doubles(10, [9999999999.0, 2.0**53]),
    'large2': doubles(3, [2.0**53, 0, 1e13, 99999999.9995, 99999.9995, -1e13]),  # F14.5 and F9.3
    'large3': doubles(2, [99.5, -9.9, 999.95, -99.5, 2.0**31, 99.95, 1e5, 99.9995, 9.95, 9999.99999999995,
                          2.0**53, 2.0**63]),                                    # the ephemeris record
    'large4': doubles(4, [99999999.999995, 99.995, -9.995, 2.0**64 - 2048]),
}
for name, data in edit.items():
    with open(f'fuzz/corpus/field_edit/{name}', 'wb') as f:
        f.write(data)
