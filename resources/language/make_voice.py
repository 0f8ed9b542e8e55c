#!/usr/bin/env python3
"""Sings the practice voice of a template: a WAV file of a synthetic singing voice that
follows the first voice of a Standard MIDI File note for note, at the file's tempo, on the
vowels of its lyrics. The tutorial videos play it into the program's microphone.
  make_voice.py <template.mid> <out.wav> [--beats N] [--lead SECONDS] [--off INDEX:CENTS ...]
  make_voice.py --free <out.wav>     (a short free line: a scale up and a held tone)

The voice: harmonics of a glottal source (falling 12 dB an octave) shaped by the formants
of the syllable's vowel, a scoop from below at each onset, a slow vibrato on long tones,
breath noise, and a small gap between tones. --off detunes single tones (0-based index,
cents) so that a rating shows something to improve. Only the standard library is used;
the same input gives the same file.
"""
import argparse
import math
import random
import struct
import wave

RATE = 22050

# Formant frequencies and bandwidths (Hz) of sung vowels, an average voice.
VOWELS = {
    'a': ((800, 80), (1150, 90), (2800, 120)),
    'e': ((480, 70), (1950, 100), (2650, 120)),
    'i': ((300, 60), (2300, 100), (3000, 120)),
    'o': ((450, 70), (800, 80), (2830, 100)),
    'u': ((330, 60), (700, 70), (2700, 100)),
}
# Letters to vowels, in the order they are looked for in a syllable.
VOWEL_LETTERS = [('ä', 'e'), ('ö', 'e'), ('ü', 'i'), ('y', 'i'), ('a', 'a'), ('e', 'e'),
                 ('i', 'i'), ('o', 'o'), ('u', 'u')]


def read_midi(path):
    """Notes (start s, end s, MIDI pitch, lyric) of the first track with notes, and the
    tempo; the tempo is taken as constant (the templates have one)."""
    with open(path, 'rb') as f:
        data = f.read()
    if data[:4] != b'MThd':
        raise SystemExit(f'{path}: not a Standard MIDI File')
    ntracks, tpq = struct.unpack('>HH', data[10:14])
    pos = 8 + struct.unpack('>I', data[4:8])[0]
    tempo = 500000
    tracks = []
    for _ in range(ntracks):
        length = struct.unpack('>I', data[pos + 4:pos + 8])[0]
        body, pos = data[pos + 8:pos + 8 + length], pos + 8 + length
        tick, i, status, events = 0, 0, 0, []

        def var():
            nonlocal i
            value = 0
            while True:
                byte = body[i]
                i += 1
                value = (value << 7) | (byte & 0x7F)
                if not byte & 0x80:
                    return value
        while i < len(body):
            tick += var()
            if body[i] & 0x80:
                status = body[i]
                i += 1
            if status == 0xFF:
                kind = body[i]
                i += 1
                size = var()
                payload = body[i:i + size]
                i += size
                if kind == 0x51:
                    tempo = int.from_bytes(payload, 'big')
                elif kind == 0x05:
                    events.append((tick, 'lyric', payload.decode('utf-8', 'replace')))
            elif status in (0xF0, 0xF7):
                i += var()
            else:
                kind = status & 0xF0
                size = 1 if kind in (0xC0, 0xD0) else 2
                args = body[i:i + size]
                i += size
                if kind == 0x90 and args[1] > 0:
                    events.append((tick, 'on', args[0]))
                elif kind == 0x80 or (kind == 0x90 and args[1] == 0):
                    events.append((tick, 'off', args[0]))
        tracks.append(events)
    seconds = tempo / 1e6 / tpq
    for events in tracks:
        notes, lyric, open_notes = [], '', {}
        for tick, kind, value in events:
            if kind == 'lyric':
                lyric = value
            elif kind == 'on':
                open_notes[value] = (tick, lyric)
                lyric = ''
            elif value in open_notes:
                start, text = open_notes.pop(value)
                notes.append((start * seconds, tick * seconds, value, text))
        if notes:
            return sorted(notes), 60e6 / tempo
    raise SystemExit(f'{path}: no notes')


def vowel_of(text):
    text = text.lower()
    for letter, vowel in VOWEL_LETTERS:
        if letter in text:
            return vowel
    return 'a'


def envelope(freq, vowel):
    """The vowel's formant filter at a frequency: a sum of resonance curves."""
    gain = 0.0
    for i, (centre, width) in enumerate(VOWELS[vowel]):
        gain += (0.5 ** i) / (1.0 + ((freq - centre) / width) ** 2)
    return gain + 0.02


class Singer:
    def __init__(self, seed):
        self.samples = []
        self.phase = 0.0
        self.rng = random.Random(seed)

    def silence_until(self, t):
        while len(self.samples) < int(t * RATE):
            self.samples.append(0.0)

    def tone(self, start, end, midi, vowel, cents=0.0, scoop=True):
        """One sung tone from start to end (s); the tone ends 30 ms early as a breath."""
        self.silence_until(start)
        n = max(0, int((end - 0.03) * RATE) - len(self.samples))
        base = 440.0 * 2 ** ((midi - 69 + cents / 100.0) / 12)
        # Quick tones get a smaller scoop.
        scoop_cents = 50.0 * min(1.0, (end - start) / 0.6) if scoop else 0.0
        block = 128
        gains = []
        for k in range(n):
            t = k / RATE
            if k % block == 0:
                # The scoop from below is reached within 60 ms; the vibrato (5.5 Hz,
                # +-30 cents) grows in after 250 ms of a long tone.
                bend = -scoop_cents * max(0.0, 1.0 - t / 0.06)
                depth = 30.0 * min(1.0, max(0.0, (t - 0.25) / 0.3))
                f0 = base * 2 ** ((bend + depth * math.sin(2 * math.pi * 5.5 * t)) / 1200)
                count = min(24, int(RATE / 2 / f0) - 1)
                gains = [envelope(h * f0, vowel) / h for h in range(1, count + 1)]
                step = 2 * math.pi * f0 / RATE
            self.phase += step
            value = 0.0
            for h, g in enumerate(gains, 1):
                value += g * math.sin(h * self.phase)
            attack = min(1.0, t / 0.04)
            release = min(1.0, (n - k) / (0.03 * RATE))
            noise = (self.rng.random() - 0.5) * 0.01
            self.samples.append((value * 0.35 + noise) * attack * release)

    def write(self, path):
        peak = max(1e-9, max(abs(s) for s in self.samples))
        # A second of silence after the last tone, then 16-bit mono at -3 dB peak.
        self.samples += [0.0] * RATE
        scale = 0.7 * 32767 / peak
        with wave.open(path, 'wb') as out:
            out.setnchannels(1)
            out.setsampwidth(2)
            out.setframerate(RATE)
            out.writeframes(b''.join(struct.pack('<h', int(s * scale)) for s in self.samples))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('template', nargs='?')
    parser.add_argument('out')
    parser.add_argument('--beats', type=float, default=0.0,
                        help='beats of the template\'s tempo before its time 0 (a count-in)')
    parser.add_argument('--lead', type=float, default=0.0,
                        help='seconds added to (or, negative, taken from) that silence')
    parser.add_argument('--off', action='append', default=[], metavar='INDEX:CENTS')
    parser.add_argument('--free', action='store_true')
    args = parser.parse_args()
    singer = Singer(seed=7)
    if args.free:
        # Up the C major scale and back on "la", then a held "a" with vibrato.
        t = max(0.0, args.lead) + 0.3
        for midi in (60, 62, 64, 65, 67, 65, 64, 62):
            singer.tone(t, t + 0.45, midi, 'a')
            t += 0.45
        singer.tone(t + 0.2, t + 2.6, 60, 'o')
    else:
        off = dict((int(a), float(b)) for a, b in (o.split(':') for o in args.off))
        notes, bpm = read_midi(args.template)
        lead = args.beats * 60.0 / bpm + args.lead
        for index, (start, end, midi, text) in enumerate(notes):
            singer.tone(lead + start, lead + end, midi, vowel_of(text), off.get(index, 0.0))
    singer.write(args.out)


if __name__ == '__main__':
    main()
