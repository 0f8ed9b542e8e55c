#!/usr/bin/env python3
"""Writes the seed files of fuzz_midifile: small valid Standard MIDI Files."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, 'corpus', 'fuzz_midifile')


def varlen(v):
    out = [v & 0x7F]
    v >>= 7
    while v:
        out.insert(0, 0x80 | (v & 0x7F))
        v >>= 7
    return bytes(out)


def meta(delta, kind, payload):
    return varlen(delta) + bytes([0xFF, kind]) + varlen(len(payload)) + payload


def ev(delta, *data):
    return varlen(delta) + bytes(data)


def track(*events):
    body = b''.join(events) + b'\x00\xff\x2f\x00'
    return b'MTrk' + struct.pack('>I', len(body)) + body


def smf(fmt, division, *tracks):
    return b'MThd' + struct.pack('>IHHH', 6, fmt, len(tracks), division) + b''.join(tracks)


SEEDS = {
    'format0_two_channels': smf(0, 96, track(
        meta(0, 0x51, b'\x07\xa1\x20'), meta(0, 0x58, bytes([3, 2, 24, 8])),
        meta(0, 0x59, b'\xfe\x01'), meta(0, 0x05, b'Hal-'),
        ev(0, 0xC0, 52), ev(0, 0xB0, 7, 100), ev(0, 0x90, 60, 80), ev(0, 0x99, 36, 90),
        meta(96, 0x05, b'le'), ev(0, 0x80, 60, 0), ev(0, 0x90, 62, 80), ev(96, 62, 0),
        ev(0, 0x89, 36, 0))),
    'format1_voices': smf(1, 480,
        track(meta(0, 0x03, b'Tempo'), meta(0, 0x51, b'\x07\xa1\x20'),
              meta(1920, 0x51, b'\x0f\x42\x40')),
        track(meta(0, 0x03, b'Sopran'), meta(0, 0x05, b'S\xc3\xa4n'), ev(0, 0x90, 72, 80),
              ev(480, 0xE0, 0, 0x50), ev(0, 0x80, 72, 0), meta(0, 0x05, b'ger'),
              ev(0, 0x90, 74, 70), ev(480, 0x80, 74, 0)),
        track(meta(0, 0x03, b'Sopran'), ev(0, 0x90, 60, 80), ev(960, 0x80, 60, 0)),
        track(meta(0, 0x03, b'Schlagzeug'), ev(0, 0x99, 42, 100), ev(240, 0x89, 42, 0))),
    'sysex_running_status': smf(1, 1, track(
        ev(0, 0xF0, 3, 0x7E, 0x7F, 0xF7), ev(0, 0xF7, 1, 0x01), ev(0, 0xB3, 10, 20),
        ev(0, 11, 30), ev(0x81, 0xD3, 5), ev(0, 0xA3, 60, 1), ev(0, 0xC3, 1),
        meta(0, 0x01, b'text'), ev(0, 0x06, 0))),
    'empty_tracks': smf(1, 0x7FFF, track(), track(meta(0, 0x03, b''))),
}

os.makedirs(OUT, exist_ok=True)
for name, data in SEEDS.items():
    with open(os.path.join(OUT, name), 'wb') as f:
        f.write(data)
