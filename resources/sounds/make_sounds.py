#!/usr/bin/env python3
"""Writes the two sound files that the sound set-up reads from the program's "sounds" folder.

forelle22050.bin -- the sound of the wave output test: a short cheerful melody of our
    own (three bars in G major, 112 quarter beats per minute), sung on the vowel "o" by
    an additive voice (harmonics shaped by four vowel formants, vibrato that sets in
    after each onset), about 6.7 s.
SoundWizardWaveOutCalibr22050.bin -- the sound of the wave output calibration: a plucked
    tone on every second, 0 to 4 s, at E4, F4, G4, F4 and E4 again. The calibration plays
    its first 4 s in a loop together with the MIDI figure C4, D4, E4, D4 on the same
    beats, so every beat sounds as a third of two tones. Each tone starts on its first
    sample with a 2 ms rise and has died away 50 ms before the next beat, so the onsets
    are sharp and the loop seam is silent; the fifth tone continues the loop past its
    end for anything that reads a little beyond it.

Both files have the plain stored form of a sample pool: little-endian int32 sample rate
(22050), int32 sample count, then the samples as int16 (value x 32768 rounded half away
from zero and clamped to -32768..32767). Only the standard library is used, and the
output is the same byte for byte on every run; the test suite runs this script again
and compares.

Run: python3 make_sounds.py [output folder]   (default: the folder of this script)
"""
import math
import os
import struct
import sys

RATE = 22050


def midi_frq(pitch):
    return 440.0 * 2.0 ** ((pitch - 69) / 12.0)


def to_code(v):
    """The stored code of a sample: v x 32768 rounded half away from zero, clamped."""
    x = v * 32768.0
    code = int(x + 0.5) if x > 0 else int(x - 0.5)
    return max(-32768, min(32767, code))


def write_pool(path, samples):
    codes = [to_code(v) for v in samples]
    with open(path, 'wb') as f:
        f.write(struct.pack('<ii', RATE, len(codes)))
        f.write(struct.pack('<%dh' % len(codes), *codes))


def normalise(samples, peak):
    top = max(abs(v) for v in samples)
    return [v * peak / top for v in samples]


# --- The test melody --------------------------------------------------------------------

EIGHTH = 60.0 / 112.0 / 2.0
# (MIDI pitch, length in eighths): 3 bars of 4/4.
MELODY = [
    (62, 1), (67, 1), (71, 2), (69, 1), (67, 1), (71, 1), (74, 1),
    (76, 2), (74, 2), (71, 1), (69, 1), (67, 2),
    (69, 1), (71, 1), (72, 1), (69, 1), (67, 4),
]
TAIL = 0.3  # seconds of silence after the last note

# Vowel "o": formant frequency (Hz) and bandwidth (Hz) of a cascade of resonators.
FORMANTS = [(450.0, 90.0), (800.0, 100.0), (2830.0, 150.0), (3500.0, 200.0)]
HARMONIC_LIMIT = 5000.0


def vowel_weight(f):
    """The gain of the formant resonators at f (1 at 0 Hz)."""
    w = 1.0
    for frq, bw in FORMANTS:
        w *= frq * frq / math.sqrt((frq * frq - f * f) ** 2 + (bw * f) ** 2)
    return w


def sung_note(pitch, seconds):
    """One note: harmonics of the vowel, 25 ms rise, 40 ms fall, vibrato from 0.12 s on."""
    n = int(round(seconds * RATE))
    f0 = midi_frq(pitch)
    count = int(HARMONIC_LIMIT // f0)
    weights = [vowel_weight(k * f0) / k ** 1.2 for k in range(1, count + 1)]
    rise, fall = 0.025, 0.04
    out = [0.0] * n
    phase = 0.0
    for i in range(n):
        t = i / RATE
        depth = min(1.0, max(0.0, (t - 0.12) / 0.25)) * 0.3  # semitones
        frq = f0 * 2.0 ** (depth * math.sin(2.0 * math.pi * 5.5 * t) / 12.0)
        phase += 2.0 * math.pi * frq / RATE
        if t < rise:
            env = 0.5 - 0.5 * math.cos(math.pi * t / rise)
        elif t > seconds - fall:
            env = 0.5 + 0.5 * math.cos(math.pi * min(1.0, (t - seconds + fall) / fall))
        else:
            env = 1.0 - 0.15 * t / seconds
        v = 0.0
        for k, w in enumerate(weights, 1):
            v += w * math.sin(k * phase)
        out[i] = env * v
    return out


def make_test_melody():
    samples = []
    for pitch, eighths in MELODY:
        samples += sung_note(pitch, eighths * EIGHTH)
    samples += [0.0] * int(round(TAIL * RATE))
    return normalise(samples, 0.5)


# --- The calibration sound --------------------------------------------------------------

BEAT = 1.0                            # seconds, the calibration's beat
CALIBR_PITCHES = [64, 65, 67, 65, 64]  # one tone per beat from 0 s on
PLUCK_END = 0.95                      # each tone is silent from here to the next beat
PLUCK_PARTIALS = 6


def plucked_tone(pitch):
    n = int(round(BEAT * RATE))
    f0 = midi_frq(pitch)
    rise = 0.002
    fade_start = 0.8
    out = [0.0] * n
    for i in range(n):
        t = i / RATE
        if t >= PLUCK_END:
            break
        v = 0.0
        for k in range(1, PLUCK_PARTIALS + 1):
            v += math.exp(-t * 3.0 * math.sqrt(k)) / k ** 1.2 * math.sin(2.0 * math.pi * k * f0 * t)
        env = 1.0
        if t < rise:
            env = 0.5 - 0.5 * math.cos(math.pi * t / rise)
        elif t > fade_start:
            env = 0.5 + 0.5 * math.cos(math.pi * (t - fade_start) / (PLUCK_END - fade_start))
        out[i] = env * v
    return out


def make_calibration_sound():
    samples = []
    for pitch in CALIBR_PITCHES:
        samples += plucked_tone(pitch)
    return normalise(samples, 0.5)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else here
    os.makedirs(out, exist_ok=True)
    write_pool(os.path.join(out, 'forelle22050.bin'), make_test_melody())
    write_pool(os.path.join(out, 'SoundWizardWaveOutCalibr22050.bin'), make_calibration_sound())


if __name__ == '__main__':
    main()
