#!/usr/bin/env python3
"""Writes valid stored equalisers as seeds of fuzz_waveequalizer (first byte: flags)."""
import os
import struct
import sys

out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(__file__), "corpus", "fuzz_waveequalizer")


def equalizer(pitch_min, pitch_max, min_gain, mode, pitches, gains):
    b = struct.pack("<iiidi", 1, pitch_min, pitch_max, min_gain, mode)
    b += struct.pack("<i", len(pitches)) + b"".join(struct.pack("<i", p) for p in pitches)
    b += struct.pack("<i", len(gains)) + b"".join(struct.pack("<d", g) for g in gains)
    return b


def write(name, flags, body):
    with open(os.path.join(out, name), "wb") as f:
        f.write(bytes([flags]) + body)


os.makedirs(out, exist_ok=True)
write("flat", 0, equalizer(12, 144, -29.99, 1, [12, 144], [0.0, 0.0]))
write("linear_sequential", 1, equalizer(40, 90, -12.5, 0, [40, 60, 90], [0.0, 4.0, -3.0]))
write("inner_knots", 0, equalizer(12, 144, -29.99, 1, [40, 55, 80], [-6.0, 2.5, 3.0]))
write("one_knot", 0, equalizer(0, 127, -60.0, 0, [64], [1.5]))
