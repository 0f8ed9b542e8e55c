#!/usr/bin/env python3
"""Writes valid stored wave spectra as seeds of fuzz_wavespectrum (first byte: flags)."""
import math
import os
import struct
import sys

out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(__file__), "corpus", "fuzz_wavespectrum")


def spectrum(samples, frqs, with_dev, fft, times=None):
    b = struct.pack("<iid", samples, len(frqs), 100.0)
    b += b"".join(struct.pack("<d", f) for f in frqs)
    b += b"".join(struct.pack("<i", 1) for _ in frqs)
    for n in range(samples):
        b += struct.pack("<i", len(frqs))
        for i in range(len(frqs)):
            ampl = (37 * n + 11 * i) % 255
            phase = (53 * n + 29 * i) % 255
            b += struct.pack("<BB", ampl, phase)
            if with_dev:
                b += struct.pack("<H", (1000 * i + 7 * n) % 65535)
        b += struct.pack("<d", times[n] if times else -1.0)
    b += struct.pack("<iiidd", 22050, 1 if fft else 0, 1, 2.0, 512 / 22050)
    return b


def write(name, flags, body):
    with open(os.path.join(out, name), "wb") as f:
        f.write(bytes([flags]) + body)


os.makedirs(out, exist_ok=True)
fft17 = [i * 22050 / 32 for i in range(17)]
write("fft_nodev", 0, spectrum(2, fft17, False, True))
write("fft_dev", 1, spectrum(2, fft17, True, True))
write("fft_dev_sequential", 3, spectrum(3, fft17, True, True, [0.0, 0.01, 0.02]))
write("semitones", 1, spectrum(4, [0.0] + [440 * 2 ** ((p - 69) / 12) for p in range(40, 60)],
                               True, False))
write("empty", 0, spectrum(0, [], False, False))
