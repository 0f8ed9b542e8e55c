#!/usr/bin/env python3
"""Writes the notation benchmark's own MusicXML scores into a folder, written as a notation
program writes them (note types, dots, tuplets, words beside the jump marks), so that both
programs of the benchmark read what the score means:

    bench_scores.py FOLDER
"""
import os
import sys
from fractions import Fraction as F

HEAD = ('<?xml version="1.0" encoding="UTF-8"?>\n'
        '<!DOCTYPE score-partwise PUBLIC "-//Recordare//DTD MusicXML 3.1 Partwise//EN" '
        '"http://www.musicxml.org/dtds/partwise.dtd">\n')

TYPES = [(F(4), 'whole'), (F(2), 'half'), (F(1), 'quarter'), (F(1, 2), 'eighth'),
         (F(1, 4), '16th'), (F(1, 8), '32nd'), (F(1, 16), '64th')]


def type_of(value):
    """Note type and dots of a displayed value in quarters."""
    for q, name in TYPES:
        for dots, factor in ((0, F(1)), (1, F(3, 2)), (2, F(7, 4))):
            if q * factor == value:
                return name, dots
    raise ValueError('no note type for %s quarters' % value)


class Measure:
    def __init__(self, divisions):
        self.divisions = divisions
        self.parts = []

    def raw(self, xml):
        self.parts.append(xml)
        return self

    def note(self, pitch, value, divs=None, tuplet=None, voice=1, staff=None, chord=False,
             tie=None, lyric=None, notations='', grace=None):
        """pitch 'C#5', 'Bb3' or 'r'; value in quarters as written (before the tuplet);
        divs overrides the duration in divisions (files round tuplets to whole ones)."""
        played = value * F(tuplet[1], tuplet[0]) if tuplet else value
        duration = divs if divs is not None else played * self.divisions
        if grace is None and F(duration).denominator != 1:
            raise ValueError('duration %s is no whole number of divisions' % duration)
        x = '<note>'
        if grace is not None:
            x += '<grace%s/>' % (' slash="yes"' if grace == 'slash' else '')
        if chord:
            x += '<chord/>'
        if pitch == 'r':
            x += '<rest/>'
        else:
            step, octave = pitch[0], pitch[-1]
            alter = {'#': 1, 'b': -1, '##': 2, 'bb': -2}.get(pitch[1:-1], 0)
            x += '<pitch><step>%s</step>%s<octave>%s</octave></pitch>' % (
                step, '<alter>%d</alter>' % alter if alter else '', octave)
        if grace is None:
            x += '<duration>%d</duration>' % int(duration)
        for t in (tie or []):
            x += '<tie type="%s"/>' % t
        x += '<voice>%d</voice>' % voice
        name, dots = type_of(value)
        x += '<type>%s</type>' % name + '<dot/>' * dots
        if tuplet:
            x += ('<time-modification><actual-notes>%d</actual-notes><normal-notes>%d'
                  '</normal-notes></time-modification>' % tuplet)
        if staff:
            x += '<staff>%d</staff>' % staff
        tied = ''.join('<tied type="%s"/>' % t for t in (tie or []))
        if tied or notations:
            x += '<notations>%s%s</notations>' % (tied, notations)
        if lyric:
            syllabic, text = lyric
            x += ('<lyric number="1"><syllabic>%s</syllabic><text>%s</text></lyric>'
                  % (syllabic, text))
        self.parts.append(x + '</note>')
        return self

    def backup(self, quarters):
        self.parts.append('<backup><duration>%d</duration></backup>'
                          % (quarters * self.divisions))
        return self

    def xml(self, number, implicit=False):
        return '<measure number="%s"%s>%s</measure>' % (
            number, ' implicit="yes"' if implicit else '', ''.join(self.parts))


def attributes(divisions=None, fifths=None, time=None, clefs=(('G', 2),), transpose=None,
               staves=None):
    x = '<attributes>'
    if divisions:
        x += '<divisions>%d</divisions>' % divisions
    if fifths is not None:
        x += '<key><fifths>%d</fifths></key>' % fifths
    if time:
        x += '<time>%s</time>' % time
    if staves:
        x += '<staves>%d</staves>' % staves
    for i, (sign, line) in enumerate(clefs or ()):
        x += '<clef%s><sign>%s</sign><line>%d</line></clef>' % (
            ' number="%d"' % (i + 1) if len(clefs) > 1 else '', sign, line)
    if transpose is not None:
        x += '<transpose><diatonic>%d</diatonic><chromatic>%d</chromatic></transpose>' % transpose
    return x + '</attributes>'


def tempo(bpm):
    return ('<direction placement="above"><direction-type><metronome><beat-unit>quarter'
            '</beat-unit><per-minute>%d</per-minute></metronome></direction-type>'
            '<sound tempo="%d"/></direction>' % (bpm, bpm))


def words(text, sound=''):
    return ('<direction placement="above"><direction-type><words>%s</words></direction-type>'
            '%s</direction>' % (text, sound))


def score(parts):
    """parts: list of (name, [measure xml, ...])."""
    x = HEAD + '<score-partwise version="3.1"><part-list>'
    for i, (name, _) in enumerate(parts):
        x += ('<score-part id="P%d"><part-name>%s</part-name><score-instrument id="P%d-I1">'
              '<instrument-name>%s</instrument-name></score-instrument><midi-instrument '
              'id="P%d-I1"><midi-channel>%d</midi-channel><midi-program>%d</midi-program>'
              '</midi-instrument></score-part>'
              % (i + 1, name, i + 1, name, i + 1, i + 1, 1 if 'Klavier' in name else 53))
    x += '</part-list>'
    for i, (_, measures) in enumerate(parts):
        x += '<part id="P%d">%s</part>' % (i + 1, ''.join(measures))
    return x + '</score-partwise>\n'


def lied_triplets():
    """A song in 3/4 with a pickup, divisions 256, triplet sixteenths rounded to 42/43/43."""
    d = 256
    melody = ['G4', 'A4', 'B4', 'C5', 'D5', 'E5', 'D5', 'C5', 'B4', 'A4', 'G4', 'F#4']
    measures = []
    m = Measure(d).raw(attributes(d, 1, '<beats>3</beats><beat-type>4</beat-type>')).raw(
        tempo(84))
    m.note('D4', F(1), lyric=('single', 'Ein'))
    measures.append(m.xml(0, implicit=True))
    k = 0
    for bar in range(1, 25):
        m = Measure(d)
        if bar % 2:
            for beat in range(3):
                for j, divs in enumerate((42, 43, 43, 42, 43, 43)):
                    m.note(melody[k % 12], F(1, 4), divs=divs, tuplet=(3, 2),
                           lyric=('single', 'la') if j == 0 and beat == 0 else None)
                    k += 1
        else:
            m.note(melody[k % 12], F(2), lyric=('single', 'Lied'))
            m.note(melody[(k + 3) % 12], F(1))
            k += 1
        measures.append(m.xml(bar))
    return score([('Sopran', measures)])


def zwei_stimmen():
    """One staff, two voices that meet in unisons, with ties across bar lines."""
    d = 4
    measures = []
    for bar in range(1, 9):
        m = Measure(d)
        if bar == 1:
            m.raw(attributes(d, 0, '<beats>4</beats><beat-type>4</beat-type>'))
        top = ['G4', 'G4', 'A4', 'B4', 'C5', 'B4', 'A4', 'G4']
        for i, p in enumerate(top):
            tie = ['start'] if bar % 4 == 2 and i == 7 else None
            if bar % 4 == 3 and i == 0:
                tie = ['stop']
                p = 'G4'
            m.note(p, F(1, 2), tie=tie)
        m.backup(4)
        for p in ('G4', 'E4', 'G4', 'D4'):
            m.note(p, F(1), voice=2)
        measures.append(m.xml(bar))
    return score([('Klavier', measures)])


def verzierungen():
    """Ornaments and grace notes in G major. No mordents: MuseScore 3.2 stops reading a part
    at a mordent."""
    d = 8
    orn = lambda x: '<ornaments>%s</ornaments>' % x
    bars = [
        lambda m: m.note('E5', F(1), notations=orn('<trill-mark/>')).note('D5', F(1))
        .note('B4', F(2), notations=orn('<trill-mark/>')),
        lambda m: m.note('G5', F(1), notations=orn('<turn/>')).note('F#5', F(1))
        .note('E5', F(1), notations=orn('<turn/>')).note('D5', F(1)),
        lambda m: m.note('C5', F(1, 2), grace='').note('B4', F(1)).note('D5', F(1, 2), grace='slash')
        .note('C5', F(1)).note('A4', F(2), notations=orn('<tremolo type="single">3</tremolo>')),
        lambda m: m.note('G4', F(2), notations=orn('<inverted-turn/>')).note('G4', F(2)),
    ]
    measures = []
    for bar in range(1, 9):
        m = Measure(d)
        if bar == 1:
            m.raw(attributes(d, 1, '<beats>4</beats><beat-type>4</beat-type>')).raw(tempo(72))
        bars[(bar - 1) % 4](m)
        measures.append(m.xml(bar))
    return score([('Violine', measures)])


def taktarten():
    """Compound and free metres: 3+2/8, 3/8+2/8+3/4, a bar without metre, then 4/4."""
    d = 2
    measures = []
    scale = ['C5', 'D5', 'E5', 'F5', 'G5', 'A5', 'B5', 'C6', 'B5', 'A5', 'G5']
    metres = [('<beats>3+2</beats><beat-type>8</beat-type>', 5, 4),
              ('<beats>3</beats><beat-type>8</beat-type><beats>2</beats><beat-type>8</beat-type>'
               '<beats>3</beats><beat-type>4</beat-type>', 11, 4),
              ('<senza-misura/>', 13, 1),
              ('<beats>4</beats><beat-type>4</beat-type>', 8, 2)]
    bar = 1
    for time, eighths, count in metres:
        for i in range(count):
            m = Measure(d)
            if i == 0:
                m.raw(attributes(d if bar == 1 else None, 0 if bar == 1 else None, time))
            for e in range(eighths):
                m.note(scale[e % len(scale)], F(1, 2))
            measures.append(m.xml(bar))
            bar += 1
    return score([('Floete', measures)])


def septolen():
    """Septuplet sixteenths at divisions 7, forty bars."""
    d = 7
    measures = []
    notes = ['C5', 'D5', 'E5', 'F5', 'G5', 'F5', 'E5']
    for bar in range(1, 41):
        m = Measure(d)
        if bar == 1:
            m.raw(attributes(d, 0, '<beats>4</beats><beat-type>4</beat-type>'))
        for beat in range(4):
            for j in range(7):
                m.note(notes[(j + beat + bar) % 7], F(1, 4), divs=1, tuplet=(7, 4))
        measures.append(m.xml(bar))
    return score([('Klavier', measures)])


def klavier():
    """Two staves with chords, a pickup, repeats with two endings and a tie into the second."""
    d = 2
    measures = []
    m = Measure(d).raw(attributes(d, -1, '<beats>4</beats><beat-type>4</beat-type>',
                                  (('G', 2), ('F', 4)), staves=2))
    m.note('C5', F(1), staff=1).backup(1).note('r', F(1), staff=2, voice=5)
    measures.append(m.xml(0, implicit=True))
    chords = [('F3', 'A3', 'C4'), ('Bb2', 'D3', 'F3'), ('C3', 'E3', 'G3'), ('F3', 'A3', 'C4')]
    tunes = [['A4', 'G4', 'F4', 'G4'], ['A4', 'A4', 'Bb4', 'C5'], ['D5', 'C5', 'Bb4', 'A4'],
             ['G4', 'F4', 'E4', 'F4']]
    for bar in range(1, 7):
        m = Measure(d)
        if bar == 1:
            m.raw('<barline location="left"><repeat direction="forward"/></barline>')
        if bar == 5:
            m.raw('<barline location="left"><ending number="1" type="start"/></barline>')
        if bar == 6:
            m.raw('<barline location="left"><ending number="2" type="start"/></barline>')
        tune = tunes[(bar - 1) % 4]
        for i, p in enumerate(tune):
            tie = None
            if bar == 5 and i == 3:
                tie = ['start']  # into the repeat and into the second ending
            if bar == 6 and i == 0:
                tie = ['stop']
                p = tunes[0][3]
            m.note(p, F(1), staff=1, tie=tie)
        m.backup(4)
        for i, p in enumerate(chords[(bar - 1) % 4]):
            m.note(p, F(2), staff=2, voice=5, chord=i > 0)
        for i, p in enumerate(chords[bar % 4]):
            m.note(p, F(2), staff=2, voice=5, chord=i > 0)
        if bar == 5:
            m.raw('<barline location="right"><ending number="1" type="stop"/>'
                  '<repeat direction="backward"/></barline>')
        if bar == 6:
            m.raw('<barline location="right"><ending number="2" type="discontinue"/></barline>')
        measures.append(m.xml(bar))
    return score([('Klavier', measures)])


def da_capo():
    """D.C. al Fine, written with words and sound as notation programs write it."""
    d = 1
    measures = []
    tunes = [['C5', 'D5', 'E5', 'C5'], ['E5', 'F5', 'G5', 'G5'], ['G5', 'F5', 'E5', 'D5'],
             ['C5', 'B4', 'C5', 'C5']]
    for bar in range(1, 5):
        m = Measure(d)
        if bar == 1:
            m.raw(attributes(d, 0, '<beats>4</beats><beat-type>4</beat-type>'))
        for p in tunes[bar - 1]:
            m.note(p, F(1))
        if bar == 2:
            m.raw(words('Fine', '<sound fine="yes"/>'))
        if bar == 4:
            m.raw(words('D.C. al Fine', '<sound dacapo="yes"/>'))
        measures.append(m.xml(bar))
    return score([('Stimme', measures)])


def klarinette():
    """A clarinet in B flat that changes to A in bar 3, and a concert-pitch flute."""
    d = 1
    clarinet, flute = [], []
    for bar in range(1, 5):
        c = Measure(d)
        f = Measure(d)
        if bar == 1:
            c.raw(attributes(d, 2, '<beats>4</beats><beat-type>4</beat-type>',
                             transpose=(-1, -2)))
            f.raw(attributes(d, 0, '<beats>4</beats><beat-type>4</beat-type>'))
        if bar == 3:
            c.raw(words('in A') + attributes(fifths=3, clefs=(), transpose=(-2, -3)))
        for p in ('D5', 'E5', 'F#5', 'G5'):
            c.note(p, F(1))
        for p in ('C5', 'D5', 'E5', 'F5'):
            f.note(p, F(1))
        clarinet.append(c.xml(bar))
        flute.append(f.xml(bar))
    return score([('Floete', flute), ('Klarinette', clarinet)])


def choral():
    """Four voices on four staves, with fermatas."""
    d = 2
    voices = {
        'Sopran': ['G4', 'G4', 'A4', 'B4', 'B4', 'A4', 'G4', 'A4', 'B4', 'B4', 'A4', 'A4'],
        'Alt': ['D4', 'D4', 'F#4', 'G4', 'G4', 'F#4', 'E4', 'F#4', 'G4', 'G4', 'F#4', 'F#4'],
        'Tenor': ['B3', 'B3', 'D4', 'D4', 'D4', 'D4', 'C4', 'D4', 'D4', 'D4', 'D4', 'D4'],
        'Bass': ['G3', 'G3', 'D3', 'G3', 'G3', 'D3', 'C3', 'D3', 'G3', 'G3', 'D3', 'D3'],
    }
    clefs = {'Sopran': ('G', 2), 'Alt': ('G', 2), 'Tenor': ('G', 2), 'Bass': ('F', 4)}
    parts = []
    for name, notes in voices.items():
        measures = []
        for bar in range(3):
            m = Measure(d)
            if bar == 0:
                m.raw(attributes(d, 1, '<beats>4</beats><beat-type>4</beat-type>',
                                 (clefs[name],)))
            for i in range(4):
                last = i == 3
                m.note(notes[bar * 4 + i], F(1),
                       notations='<fermata type="upright"/>' if last and bar < 2 else '')
            measures.append(m.xml(bar + 1))
        parts.append((name, measures))
    return score(parts)


SCORES = {
    'lied_triplets': lied_triplets, 'zwei_stimmen': zwei_stimmen, 'verzierungen': verzierungen,
    'taktarten': taktarten, 'septolen': septolen, 'klavier': klavier, 'da_capo': da_capo,
    'klarinette': klarinette, 'choral': choral,
}


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    os.makedirs(sys.argv[1], exist_ok=True)
    for name, make in SCORES.items():
        with open(os.path.join(sys.argv[1], name + '.musicxml'), 'w', encoding='utf-8') as f:
            f.write(make())
    return 0


if __name__ == '__main__':
    sys.exit(main())
