#!/usr/bin/env python3
"""Writes the example templates that "Beispiel öffnen..." offers: short Standard MIDI Files
(format 1) in de/ and en/ beside this script, one set per user-interface language.

- a melody with lyrics (a traditional children's song),
- a two-voice piece (a traditional round: the second voice enters two bars later),
- a piece whose single voice sings chords (three notes at a time), so that the import
  asks which note of the chords to practise.

Only the standard library is used; the output is the same on every run. Run from
anywhere: python3 make_examples.py
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
TPQ = 480  # ticks per quarter note


def var_len(value):
    out = bytearray([value & 0x7F])
    value >>= 7
    while value:
        out.insert(0, 0x80 | (value & 0x7F))
        value >>= 7
    return bytes(out)


def meta(kind, payload):
    return bytes([0xFF, kind]) + var_len(len(payload)) + payload


class Track:
    """Events at absolute ticks, written in time order (note-offs before note-ons)."""

    def __init__(self, name):
        self.events = [(0, 0, meta(0x03, name.encode('utf-8')))]

    def add(self, tick, data, order=1):
        self.events.append((tick, order, data))

    def chunk(self):
        body = bytearray()
        now = 0
        for tick, _, data in sorted(self.events, key=lambda e: (e[0], e[1])):
            body += var_len(tick - now) + data
            now = tick
        body += var_len(0) + meta(0x2F, b'')
        return b'MTrk' + struct.pack('>I', len(body)) + bytes(body)


def conductor(title, num, den_power, fifths, bpm):
    t = Track(title)
    t.add(0, meta(0x58, bytes([num, den_power, 24, 8])))
    t.add(0, meta(0x59, bytes([fifths & 0xFF, 0])))
    t.add(0, meta(0x51, struct.pack('>I', 60000000 // bpm)[1:]))
    return t


def voice(name, channel, program, notes, start=0, lyrics=None, velocity=80):
    """notes: (pitches, quarters) in order; pitches is a MIDI number, a tuple of them (a
    chord) or None (a rest). lyrics: one syllable per sounding note (None: no lyric)."""
    t = Track(name)
    t.add(0, bytes([0xC0 | channel, program]))
    tick = start
    syllables = iter(lyrics or [])
    for pitches, quarters in notes:
        length = int(round(quarters * TPQ))
        if pitches is not None:
            chord = pitches if isinstance(pitches, tuple) else (pitches,)
            if lyrics:
                text = next(syllables)
                if text:
                    t.add(tick, meta(0x05, text.encode('utf-8')), order=2)
            for p in chord:
                t.add(tick, bytes([0x90 | channel, p, velocity]), order=3)
                t.add(tick + length - TPQ // 16, bytes([0x80 | channel, p, 0]), order=0)
        tick += length
    return t


def write(path, tracks):
    data = b'MThd' + struct.pack('>IHHH', 6, 1, len(tracks), TPQ)
    for t in tracks:
        data += t.chunk()
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(data)


# --- The pieces ---------------------------------------------------------------------------

C4, D4, E4, F4, G4, A4, B4 = 60, 62, 64, 65, 67, 69, 71
C5, D5, E5, F5, G5 = 72, 74, 76, 77, 79
G3, A3, B3 = 55, 57, 59

# "Alle meine Entchen" (traditional), 2/4.
ENTCHEN = [(C4, .5), (D4, .5), (E4, .5), (F4, .5), (G4, 1), (G4, 1),
           (A4, .5), (A4, .5), (A4, .5), (A4, .5), (G4, 2),
           (A4, .5), (A4, .5), (A4, .5), (A4, .5), (G4, 2),
           (F4, .5), (F4, .5), (F4, .5), (F4, .5), (E4, 1), (E4, 1),
           (D4, .5), (D4, .5), (D4, .5), (D4, .5), (C4, 2)]
ENTCHEN_TEXT = ['Al-', 'le', 'mei-', 'ne', 'Ent-', 'chen',
                'schwim-', 'men', 'auf', 'dem', 'See,',
                'schwim-', 'men', 'auf', 'dem', 'See,',
                'Köpf-', 'chen', 'in', 'das', 'Was-', 'ser,',
                'Schwänz-', 'chen', 'in', 'die', 'Höh\'.']

# "Twinkle, Twinkle, Little Star" (traditional tune, words by Jane Taylor), 4/4.
TWINKLE = [(C4, 1), (C4, 1), (G4, 1), (G4, 1), (A4, 1), (A4, 1), (G4, 2),
           (F4, 1), (F4, 1), (E4, 1), (E4, 1), (D4, 1), (D4, 1), (C4, 2)]
TWINKLE_TEXT = ['Twin-', 'kle,', 'twin-', 'kle,', 'lit-', 'tle', 'star,',
                'how', 'I', 'won-', 'der', 'what', 'you', 'are!']

# "Frère Jacques" (traditional round), 4/4, eight bars.
ROUND = [(C4, 1), (D4, 1), (E4, 1), (C4, 1)] * 2 + \
        [(E4, 1), (F4, 1), (G4, 2)] * 2 + \
        [(G4, .5), (A4, .5), (G4, .5), (F4, .5), (E4, 1), (C4, 1)] * 2 + \
        [(C4, 1), (G3, 1), (C4, 2)] * 2
ROUND_DE = ['Bru-', 'der', 'Ja-', 'kob,'] * 2 + ['schläfst', 'du', 'noch?'] * 2 + \
           ['Hörst', 'du', 'nicht', 'die', 'Glo-', 'cken?'] * 2 + ['Ding', 'dang', 'dong.'] * 2
ROUND_EN = ['Are', 'you', 'sleep-', 'ing,', 'are', 'you', 'sleep-', 'ing,'] + \
           ['Bro-', 'ther', 'John?'] * 2 + \
           ['Mor-', 'ning', 'bells', 'are', 'ring-', 'ing,'] * 2 + ['Ding', 'dang', 'dong.'] * 2

# A chorale of our own in three parts, one voice of chords, 3/4, G major.
CHORALE = [((B3, D4, G4), 2), ((C4, E4, A4), 1), ((D4, G4, B4), 2), ((D4, F4 + 1, A4), 1),
           ((B3, E4, G4), 2), ((C4, E4, A4), 1), ((D4, F4 + 1, A4), 3),
           ((D4, G4, B4), 2), ((E4, G4, C5), 1), ((D4, G4, D5), 2), ((C4, E4, C5), 1),
           ((B3, D4, B4), 1), ((C4, E4, A4), 1), ((D4, F4 + 1, A4), 1), ((B3, D4, G4), 3)]


def build(lang):
    folder = os.path.join(HERE, lang)
    if lang == 'de':
        names = ('Alle meine Entchen', 'Bruder Jakob (Kanon)', 'Dreiklang-Choral')
        melody, text, meter = ENTCHEN, ENTCHEN_TEXT, (2, 1)
        round_text, voice_word, choir = ROUND_DE, 'Stimme', 'Chor'
        melody_name = 'Gesang'
    else:
        names = ('Twinkle Twinkle Little Star', 'Are You Sleeping (Round)', 'Triad Chorale')
        melody, text, meter = TWINKLE, TWINKLE_TEXT, (4, 2)
        round_text, voice_word, choir = ROUND_EN, 'Voice', 'Choir'
        melody_name = 'Vocals'
    # Voice 53 "Voice Oohs" for the sung parts, 52 "Choir Aahs" for the chords.
    write(os.path.join(folder, names[0] + '.mid'),
          [conductor(names[0], meter[0], meter[1], 0, 96),
           voice(melody_name, 0, 53, melody, lyrics=text)])
    write(os.path.join(folder, names[1] + '.mid'),
          [conductor(names[1], 4, 2, 0, 100),
           voice(voice_word + ' 1', 0, 53, ROUND, lyrics=round_text),
           voice(voice_word + ' 2', 1, 68, ROUND, start=8 * TPQ, lyrics=round_text)])
    write(os.path.join(folder, names[2] + '.mid'),
          [conductor(names[2], 3, 2, 1, 80),
           voice(choir, 0, 52, CHORALE)])


if __name__ == '__main__':
    for language in ('de', 'en'):
        build(language)
