#!/usr/bin/env python3
"""Writes the built-in sight-singing course "courseZelta".

Output (below the folder given with --out, by default the folder of this script):
  courseZelta/ex_CC_EE.mid          the 100 exercise scores as Standard MIDI Files
  courseZelta/courseZelta_LL.xml    the course description in German, English and Dutch
  courses.qrc                       the resource collection that compiles them in

The course climbs from steps in C major through thirds, the major triad, fourths and
fifths, eighth notes and three-four time to other keys, dotted notes, sixths, the bass
clef, minor keys with accompaniment, the octave treble clef, sevenths and octaves, rests
and syncopation, six-eight time and keys with three accidentals. It begins between c'
and d'', where most voices sing comfortably. Every melody is drawn by a small seeded
random generator under the rules of the chapter and kept only when it passes the checks
below: every exercise of a chapter named after intervals sings them at least three
times, each interval of the title at least once and, where the title means a minor and a
major size, both of them wherever its key's band allows; the triad chapter sings do, mi
and sol and leaps between them; a chapter named after a rhythm shows it in every
exercise. The same script therefore always writes the same bytes (only the standard
library is used, and no Python random generator whose algorithm could change).

Every score: the practice voice comes first (track 0, channel 1, monophonic) and carries
the track name, time signature, key signature and tempo; scores of accompanied chapters
are format 1 with a second track of chords on channel 2, the others format 0.
"""
import argparse
import os
import struct

COURSE_ID = 'courseZelta'
LANGUAGES = ('de', 'en', 'nl')
DIVISION = 480          # ticks per quarter note
EIGHTH = DIVISION // 2  # rhythms below count in eighth notes

MELODY_PROGRAM = 0      # Acoustic Grand Piano: a clear pitch to sing after
ACCOMP_PROGRAM = 48     # String Ensemble 1: sustained chords under the voice
MELODY_VELOCITY = 100
ACCOMP_VELOCITY = 60

# --- Keys -----------------------------------------------------------------------------

MAJOR = (0, 2, 4, 5, 7, 9, 11)
MINOR = (0, 2, 3, 5, 7, 8, 10)

# Per key: tonic letter (0 = C .. 6 = B), tonic pitch class, mode, key signature
# (sharps > 0, flats < 0) and its names.
KEYS = {
    'C': (0, 0, 'major', 0, ('C-Dur', 'C major', 'C majeur')),
    'G': (4, 7, 'major', 1, ('G-Dur', 'G major', 'G majeur')),
    'F': (3, 5, 'major', -1, ('F-Dur', 'F major', 'F majeur')),
    'D': (1, 2, 'major', 2, ('D-Dur', 'D major', 'D majeur')),
    'Bb': (6, 10, 'major', -2, ('B-Dur', 'B-flat major', 'Bes majeur')),
    'Eb': (2, 3, 'major', -3, ('Es-Dur', 'E-flat major', 'Es majeur')),
    'A': (5, 9, 'major', 3, ('A-Dur', 'A major', 'A majeur')),
    'am': (5, 9, 'minor', 0, ('a-Moll', 'A minor', 'a mineur')),
    'em': (2, 4, 'minor', 1, ('e-Moll', 'E minor', 'e mineur')),
    'dm': (1, 2, 'minor', -1, ('d-Moll', 'D minor', 'd mineur')),
}

# --- Clefs ----------------------------------------------------------------------------
# The program chooses the clef of a MIDI template from the mean diatonic step of its
# practice voice (c' = step 60): the candidate whose middle line lies nearest. Each
# exercise must land in the clef its name gives. Pitch limits keep it singable.

CLEFS = {
    # name: (middle-line step, lowest MIDI pitch, highest MIDI pitch, names)
    'treble': (66, 60, 77, ('Violinschlüssel', 'Treble clef', 'Vioolsleutel')),
    'treble8': (59, 48, 67, ('Violinschlüssel (oktaviert)', 'Treble clef (octave lower)',
                             'Vioolsleutel (octaaf lager)')),
    'bass': (54, 40, 64, ('Bassschlüssel', 'Bass clef', 'Bassleutel')),
}
CLEF_ORDER = ('treble', 'treble8', 'bass')

# Where the tonic sits and which scale degrees (relative to it) a melody may use, per
# clef and key. The bands keep the melodies in the middle of their staff.
BANDS = {
    ('treble', 'C'): (60, 0, 8), ('treble', 'G'): (67, -3, 5), ('treble', 'F'): (65, -1, 7),
    ('treble', 'D'): (62, 0, 8), ('treble', 'Bb'): (70, -3, 4), ('treble', 'Eb'): (63, 0, 8),
    ('treble', 'A'): (69, -3, 4), ('treble', 'am'): (69, -3, 4), ('treble', 'em'): (64, -1, 7),
    ('treble', 'dm'): (62, -1, 7),
    ('treble8', 'C'): (60, -4, 3), ('treble8', 'G'): (55, -1, 6), ('treble8', 'F'): (53, 0, 7),
    ('treble8', 'D'): (50, 1, 8),
    ('bass', 'C'): (48, -3, 4), ('bass', 'G'): (55, -5, 1), ('bass', 'F'): (53, -5, 2),
    ('bass', 'am'): (45, 0, 7), ('bass', 'dm'): (50, -3, 4),
}


# --- Rhythms --------------------------------------------------------------------------
# Bar patterns in eighth notes; a negative value is a rest. "end" patterns close a
# phrase with a long note.

METERS = {
    # name: (numerator, denominator, eighths per bar, eighths per strong beat,
    #        MIDI clocks per click)
    '4/4': (4, 4, 8, 4, 24),
    '3/4': (3, 4, 6, 6, 24),
    '6/8': (6, 8, 6, 3, 36),
}

RHYTHMS = {
    ('4/4', 'quarters'): ([2, 2, 2, 2], [2, 2, 2, 2], [2, 2, 4], [4, 2, 2], [4, 4]),
    ('4/4', 'eighths'): ([2, 2, 2, 2], [1, 1, 2, 2, 2], [2, 2, 1, 1, 2], [2, 1, 1, 2, 2],
                         [1, 1, 1, 1, 2, 2], [2, 1, 1, 4], [4, 2, 2]),
    ('4/4', 'dotted'): ([3, 1, 2, 2], [2, 2, 3, 1], [3, 1, 4], [6, 2], [3, 1, 3, 1],
                        [2, 2, 2, 2], [1, 1, 2, 2, 2]),
    ('4/4', 'rests'): ([2, 2, 2, -2], [2, 4, 2], [1, 2, 1, 2, 2], [1, 2, 1, 4], [-2, 2, 2, 2],
                       [2, 2, 2, 2], [3, 1, 2, 2]),
    ('3/4', 'quarters'): ([2, 2, 2], [2, 2, 2], [4, 2], [2, 4]),
    ('3/4', 'eighths'): ([2, 2, 2], [4, 2], [1, 1, 2, 2], [2, 1, 1, 2], [2, 2, 1, 1],
                         [3, 1, 2]),
    ('6/8', 'eighths'): ([3, 3], [2, 1, 3], [2, 1, 2, 1], [3, 2, 1], [1, 1, 1, 3],
                         [3, 1, 1, 1]),
}
END_RHYTHMS = {
    '4/4': ([2, 2, 4], [4, 4], [8]),
    '3/4': ([6], [2, 4]),
    '6/8': ([6], [3, 3], [2, 1, 3]),
}


def syncopated(bar):
    """A note of a four-four bar that starts on a weaker part of the bar than one it
    holds over (an eighth across a beat, a quarter across the half bar)."""
    def weight(pos):  # 0 the downbeat .. 3 an eighth between the beats
        return next(w for w, unit in enumerate((8, 4, 2, 1)) if pos % unit == 0)
    pos = 0
    for dur in bar:
        if dur > 0 and any(weight(p) < weight(pos) for p in range(pos + 1, pos + dur)):
            return True
        pos += abs(dur)
    return False


# What a chapter named after a rhythm shows in every exercise.
RHYTHM_NEEDS = {
    'eighth': lambda bars: any(1 in bar for bar in bars),
    'dotted': lambda bars: any(3 in bar or 6 in bar for bar in bars),
    'rest': lambda bars: any(d < 0 for bar in bars for d in bar),
    'syncopation': lambda bars: any(syncopated(bar) for bar in bars),
}


# --- Chapters -------------------------------------------------------------------------
class Chapter:
    def __init__(self, desc, exercises, meter, rhythm, bars, tempo, moves, focus=(),
                 starts=(0,), leaps='free', accompanied=False, tones=(), rhythm_needs=(),
                 span=0):
        self.desc = desc                # (de, en, nl)
        # [(clef, key, what this melody sings besides the chapter's focus), ...]
        self.exercises = [(e + ((),))[:3] for e in exercises]
        self.meter = meter
        self.rhythm = rhythm
        self.bars = bars
        self.tempo = tempo              # quarter notes per minute
        self.moves = moves              # {interval in scale steps: weight}
        # What every melody sings: ((interval sizes in semitones), how often), ...
        self.focus = focus
        self.starts = starts            # scale degrees a melody may begin on
        # 'triad': leaps only between notes of the tonic triad; 'anchored': leaps of a
        # fourth or more start or end on do or sol; 'free'.
        self.leaps = leaps
        self.accompanied = accompanied
        self.tones = tones              # scale degrees every melody sings
        self.rhythm_needs = rhythm_needs  # RHYTHM_NEEDS every rhythm shows
        self.span = span                # semitones at least between lowest and highest note


def each_of(*sizes, total=3):
    """Every interval size (semitones) at least once, all of them at least total times."""
    return tuple(((size,), 1) for size in sizes) + ((sizes, total),)


def any_of(*sizes, total):
    """Intervals of these sizes (semitones) at least total times."""
    return ((sizes, total),)


# The sizes in semitones a melody may sing per interval in scale steps: no augmented or
# diminished interval, and the major seventh only where a chapter practises it.
PLAIN_SIZES = {0: (0,), 1: (1, 2), 2: (3, 4), 3: (5,), 4: (7,), 5: (8, 9), 6: (10,), 7: (12,)}
MAJOR_SEVENTH = 11
M7 = (((MAJOR_SEVENTH,), 1),)


STEPS = {0: 1, 1: 10}
THIRDS = {0: 1, 1: 6, 2: 5}
TRIAD = {0: 1, 1: 3, 2: 6, 3: 4, 4: 3, 5: 2, 7: 1}
FOURTHS = {0: 1, 1: 6, 2: 4, 3: 3, 4: 2}
MIXED = {0: 1, 1: 7, 2: 4, 3: 2, 4: 1}
SIXTHS = {0: 1, 1: 7, 2: 4, 3: 2, 4: 1, 5: 3}
WIDE = {0: 1, 1: 7, 2: 4, 3: 2, 4: 2, 5: 1, 6: 2, 7: 2}
LATE = {0: 1, 1: 7, 2: 4, 3: 2, 4: 2, 5: 1, 7: 1}

T = 'treble'
CHAPTERS = [
    Chapter(('Tonschritte (Sekunden)', 'Stepwise motion (seconds)', 'Stappen (secunden)'),
            [(T, 'C')] * 5, '4/4', 'quarters', 4, 76, STEPS, each_of(1, 2), (0, 2, 4),
            span=7),
    Chapter(('Terzen', 'Thirds', 'Tertsen'),
            [(T, 'C')] * 5, '4/4', 'quarters', 4, 76, THIRDS, each_of(3, 4), (0, 2)),
    Chapter(('Der Dur-Dreiklang', 'The major triad', 'De majeurdrieklank'),
            [(T, 'C')] * 5, '4/4', 'quarters', 4, 76, TRIAD,
            any_of(3, 4, 5, 7, 8, 9, 12, total=6), (0, 2, 4), 'triad', tones=(0, 2, 4)),
    Chapter(('Quarten und Quinten', 'Fourths and fifths', 'Kwarten en kwinten'),
            [(T, 'C')] * 5, '4/4', 'quarters', 4, 76, FOURTHS, each_of(5, 7), (0, 2, 4),
            'anchored'),
    Chapter(('Achtelnoten', 'Eighth notes', 'Achtste noten'),
            [(T, 'C')] * 5, '4/4', 'eighths', 4, 80, MIXED, (), (0, 2, 4),
            rhythm_needs=('eighth',)),
    Chapter(('Dreivierteltakt', 'Three-four time', 'Driekwartsmaat'),
            [(T, 'C')] * 5, '3/4', 'quarters', 8, 92, MIXED, (), (0, 2, 4)),
    Chapter(('Tonart mit einem Kreuz', 'A key with one sharp', 'Toonsoort met één kruis'),
            [(T, 'G')] * 5, '4/4', 'eighths', 4, 84, MIXED, (), (0, 2, 4)),
    Chapter(('Tonart mit einem b', 'A key with one flat', 'Toonsoort met één mol'),
            [(T, 'F')] * 5, '3/4', 'eighths', 8, 96, MIXED, (), (0, 2, 4)),
    Chapter(('Punktierte Noten', 'Dotted notes', 'Gepunteerde noten'),
            [(T, 'C'), (T, 'G'), (T, 'F'), (T, 'C'), (T, 'G')], '4/4', 'dotted', 8, 84,
            MIXED, (), (0, 2, 4, -3), rhythm_needs=('dotted',)),
    Chapter(('Sexten', 'Sixths', 'Sexten'),
            [(T, 'C'), (T, 'G'), (T, 'F'), (T, 'C'), (T, 'F')], '4/4', 'eighths', 8, 84,
            SIXTHS, each_of(8, 9, total=4), (0, 2, 4, -3)),
    Chapter(('Bassschlüssel: Schritte und Terzen', 'Bass clef: steps and thirds',
             'Bassleutel: stappen en tertsen'),
            [('bass', 'C')] * 3 + [('bass', 'G'), ('bass', 'F')], '4/4', 'quarters', 4, 76,
            THIRDS, each_of(3, 4), (0, 2)),
    Chapter(('Bassschlüssel: Sprünge', 'Bass clef: leaps', 'Bassleutel: sprongen'),
            [('bass', 'C'), ('bass', 'G'), ('bass', 'F'), ('bass', 'C'), ('bass', 'G')],
            '4/4', 'eighths', 8, 84, FOURTHS, each_of(5, 7), (0, 2, 4, -3), 'anchored'),
    Chapter(('Tonarten mit zwei Vorzeichen', 'Keys with two sharps or flats',
             'Toonsoorten met twee voortekens'),
            [(T, 'D'), (T, 'D'), (T, 'Bb'), (T, 'Bb')], '4/4', 'dotted', 8, 88, MIXED, (),
            (0, 2, 4)),
    Chapter(('Moll mit Begleitung', 'Minor with accompaniment', 'Mineur met begeleiding'),
            [(T, 'am')] * 5, '4/4', 'quarters', 8, 80, THIRDS, any_of(3, 4, total=2), (0, 2),
            accompanied=True),
    Chapter(('Weitere Molltonarten mit Begleitung', 'More minor keys with accompaniment',
             'Meer mineurtoonsoorten met begeleiding'),
            [(T, 'em'), (T, 'em'), (T, 'dm'), (T, 'dm'), (T, 'em')], '3/4', 'eighths', 8, 92,
            FOURTHS, any_of(5, 7, total=2), (0, 2, 4), accompanied=True),
    Chapter(('Oktavierter Violinschlüssel', 'Octave treble clef',
             'Vioolsleutel een octaaf lager'),
            [('treble8', 'C'), ('treble8', 'G'), ('treble8', 'F'), ('treble8', 'D')], '4/4',
            'eighths', 8, 84, MIXED, (), (0, 2, 4)),
    Chapter(('Septimen und Oktaven', 'Sevenths and octaves', 'Septiemen en octaven'),
            # G major's band d'..e'' holds no major seventh.
            [(T, 'C', M7), (T, 'G'), (T, 'F', M7), (T, 'D', M7)], '4/4', 'eighths', 8, 80,
            # Sevenths are the new interval: three in every exercise, besides an octave.
            WIDE, (((10,), 1), ((12,), 1), ((10, MAJOR_SEVENTH), 3)), (0, 2, 4, -3)),
    Chapter(('Pausen und Synkopen', 'Rests and syncopation', 'Rusten en syncopen'),
            [(T, 'C'), (T, 'F'), (T, 'G'), (T, 'Bb')], '4/4', 'rests', 8, 88, MIXED, (),
            (0, 2, 4), rhythm_needs=('rest', 'syncopation')),
    Chapter(('Sechsachteltakt', 'Six-eight time', 'Zesachtstemaat'),
            [(T, 'C'), (T, 'G'), (T, 'F'), (T, 'D')], '6/8', 'eighths', 8, 96, MIXED, (),
            (0, 2, 4, -3)),
    Chapter(('Tonarten mit drei Vorzeichen', 'Keys with three sharps or flats',
             'Toonsoorten met drie voortekens'),
            [(T, 'Eb'), (T, 'Eb'), (T, 'A'), (T, 'A')], '4/4', 'dotted', 8, 88, LATE, (),
            (0, 2, 4)),
    Chapter(('Abschluss: gemischte Übungen mit Begleitung',
             'Finale: mixed exercises with accompaniment',
             'Afsluiting: gemengde oefeningen met begeleiding'),
            [(T, 'G'), ('bass', 'F'), (T, 'dm'), ('treble8', 'C'), (T, 'Eb'), ('bass', 'am')],
            '4/4', 'dotted', 8, 88, LATE, any_of(5, 7, 8, 9, 12, total=2), (0, 2, 4),
            accompanied=True),
]


# --- Deterministic random numbers -----------------------------------------------------
class Rng:
    """xorshift32: small, fast and fixed for good."""

    def __init__(self, seed):
        self.state = (seed * 2654435761 + 0x9E3779B9) & 0xFFFFFFFF or 1

    def next(self):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x
        return x

    def below(self, n):
        return self.next() % n

    def choice(self, items):
        return items[self.below(len(items))]

    def weighted(self, pairs):
        total = sum(w for _, w in pairs)
        r = self.below(total)
        for item, w in pairs:
            if r < w:
                return item
            r -= w
        raise AssertionError('weights')


# --- Melodies -------------------------------------------------------------------------
class Key:
    def __init__(self, name, clef):
        self.letter, pc, self.mode, self.sf, _ = KEYS[name]
        self.tonic, self.lo, self.hi = BANDS[(clef, name)]
        assert self.tonic % 12 == pc
        self.scale = MAJOR if self.mode == 'major' else MINOR
        octave = self.tonic // 12 - 1
        self.tonic_step = 60 + 7 * (octave - 4) + self.letter

    def pitch(self, degree, raised=False):
        octave, d = divmod(degree, 7)
        return self.tonic + 12 * octave + self.scale[d] + (1 if raised else 0)


def leading_tone_raised(key, degrees, i):
    """In minor the seventh degree is raised where it leads up to the tonic."""
    return (key.mode == 'minor' and degrees[i] % 7 == 6 and i + 1 < len(degrees)
            and degrees[i + 1] == degrees[i] + 1)


def pitches_of(key, degrees):
    return [key.pitch(d, leading_tone_raised(key, degrees, i)) for i, d in enumerate(degrees)]


def clef_of(steps):
    """The clef the program chooses for these diatonic steps (ties: earlier candidate)."""
    mean = sum(steps) / len(steps)
    mean = int(mean + 0.5) if mean >= 0 else -int(-mean + 0.5)
    return min(CLEF_ORDER, key=lambda c: (abs(mean - CLEFS[c][0]), CLEF_ORDER.index(c)))


def make_rhythm(ch, rng):
    """Bars of durations (eighths; negative = rest) that show the chapter's rhythms."""
    while True:
        bars = draw_rhythm(ch, rng)
        if all(RHYTHM_NEEDS[need](bars) for need in ch.rhythm_needs):
            return bars


def draw_rhythm(ch, rng):
    pats = RHYTHMS[(ch.meter, ch.rhythm)]
    ends = END_RHYTHMS[ch.meter]
    bars = []
    for b in range(ch.bars):
        phrase_end = b == ch.bars - 1 or (ch.bars == 8 and b == 3)
        if phrase_end:
            bars.append(list(rng.choice(ends)))
        elif ch.bars == 8 and b in (4, 5) and rng.below(2):
            bars.append(list(bars[b - 4]))  # the second phrase answers the first's rhythm
        else:
            pat = list(rng.choice(pats))
            if b == 0 and pat[0] < 0:
                pat = [2, 2, 2, 2]  # no melody opens with a rest
            bars.append(pat)
    return bars


def melody_ok(ch, focus, key, clef, degrees, half_cadence_index):
    pitches = pitches_of(key, degrees)
    _, lowest, highest, _ = CLEFS[clef]
    if min(pitches) < lowest or max(pitches) > highest:
        return False
    if not ch.span <= max(pitches) - min(pitches) <= 16:
        return False
    if clef_of([key.tonic_step + d for d in degrees]) != clef:
        return False
    major_seventh = any(MAJOR_SEVENTH in sizes for sizes, _ in focus)
    sizes = []
    for i in range(1, len(degrees)):
        step = abs(degrees[i] - degrees[i - 1])
        semis = abs(pitches[i] - pitches[i - 1])
        if semis not in PLAIN_SIZES[step] and not (major_seventh and semis == MAJOR_SEVENTH):
            return False
        sizes.append(semis)
    if any(sum(1 for s in sizes if s in wanted) < count for wanted, count in focus):
        return False
    if not set(ch.tones) <= {d % 7 for d in degrees}:
        return False
    if half_cadence_index is not None and degrees[half_cadence_index] % 7 not in (1, 4):
        return False
    return True


def move_allowed(ch, key, degrees, d):
    """The voice-leading rules for the next degree d after the melody so far."""
    prev = degrees[-1]
    last_move = prev - degrees[-2] if len(degrees) > 1 else 0
    move = d - prev
    if not key.lo <= d <= key.hi:
        return False
    # A leap of a fourth or more turns back by a step or a third.
    if abs(last_move) >= 3 and (move * last_move >= 0 or abs(move) > 2):
        return False
    # The leading tone goes to the tonic or down by a step or a third.
    if prev % 7 == 6 and move not in (1, -1, -2):
        return False
    # A tone is repeated once at most.
    if move == 0 and last_move == 0 and len(degrees) > 1:
        return False
    if ch.leaps == 'triad' and abs(move) >= 2 and (
            prev % 7 not in (0, 2, 4) or d % 7 not in (0, 2, 4)):
        return False
    if ch.leaps == 'anchored' and abs(move) >= 3 and prev % 7 not in (0, 4) and d % 7 not in (0, 4):
        return False
    return True


def make_melody(ch, focus, key, clef, rng, note_count, half_cadence_index):
    """Scale degrees of a melody: a seeded walk under the chapter's rules that ends on
    re or ti and then do."""
    starts = [s for s in ch.starts if key.lo <= s <= key.hi]
    tonics = [t for t in (-7, 0, 7) if key.lo <= t <= key.hi]
    for _ in range(20000):
        degrees = [rng.choice(starts)]
        while len(degrees) < note_count - 2:
            options = []
            for size, w in ch.moves.items():
                for d in {degrees[-1] + size, degrees[-1] - size}:
                    if move_allowed(ch, key, degrees, d):
                        options.append((d, w))
            if not options:
                break
            degrees.append(rng.weighted(sorted(options)))
        if len(degrees) < note_count - 2:
            continue
        endings = [(t + a, t) for t in tonics for a in (1, -1)
                   if abs(t + a - degrees[-1]) in ch.moves and move_allowed(ch, key, degrees, t + a)
                   and move_allowed(ch, key, degrees + [t + a], t)]
        if not endings:
            continue
        degrees += list(rng.choice(endings))
        if melody_ok(ch, focus, key, clef, degrees, half_cadence_index):
            return degrees
    raise RuntimeError('no melody found')


# --- Accompaniment --------------------------------------------------------------------
MAJOR_CHORDS = ((0, 2, 4), (4, 6, 1), (3, 5, 0), (5, 0, 2), (1, 3, 5))  # I V IV vi ii
MINOR_CHORDS = ((0, 2, 4), (4, 6, 1), (3, 5, 0), (5, 0, 2))             # i V iv VI


def chord_classes(key, chord):
    """Pitch classes of a chord given by scale degrees, root first; in minor the
    dominant takes the raised leading tone."""
    return [(key.tonic + key.scale[d] + (1 if key.mode == 'minor' and d == 6 else 0)) % 12
            for d in chord]


def choose_chords(key, segs, final):
    """One chord per segment (half a bar of 4/4 or 6/8, a bar of 3/4): the one that fits
    the melody best, the tone sounding at the segment's start counting most; the first
    segment and the final bar are the tonic (every melody begins on a tone of the tonic
    triad), and the segment before the final bar leans to the dominant.
    segs: per segment a list of (pitch, sounds at the segment's start); final: the
    index of the first segment of the last bar."""
    chords = [chord_classes(key, c) for c in (MAJOR_CHORDS if key.mode == 'major'
                                              else MINOR_CHORDS)]
    result = []
    for s, tones in enumerate(segs):
        if s == 0 or s >= final:
            result.append(chords[0])
            continue
        best, best_score = None, None
        for rank, chord in enumerate(chords):
            score = sum((3 if first else 1) * (1 if p % 12 in chord else -1)
                        for p, first in tones)
            if s == final - 1 and rank == 1:
                score += 2
            if best_score is None or score > best_score:
                best, best_score = chord, score
        result.append(best)
    return result


def voice_chord(classes, melody_low, melody_high, treble):
    """Chord pitches in a one-octave window away from the melody: below it with a bass
    note under a treble-clef voice, above it for the lower voices."""
    if not treble:
        low = melody_high + 2
        return sorted(low + (pc - low) % 12 for pc in classes)
    top = min(melody_low - 2, 64)
    bass_top = top - 12
    return [bass_top - (bass_top - classes[0]) % 12] + sorted(top - (top - pc) % 12
                                                            for pc in classes)


# --- Standard MIDI File ---------------------------------------------------------------
def vlq(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


def track_chunk(events):
    """events: (tick, order, bytes); order puts note-offs before note-ons at one tick."""
    data = bytearray()
    now = 0
    for tick, _, payload in sorted(events, key=lambda e: (e[0], e[1])):
        data += vlq(tick - now) + payload
        now = tick
    data += vlq(0) + b'\xff\x2f\x00'
    return b'MTrk' + struct.pack('>I', len(data)) + bytes(data)


def meta(kind, payload):
    return bytes([0xFF, kind]) + vlq(len(payload)) + payload


def note_events(channel, pitch, start, end, velocity):
    return [(start, 2, bytes([0x90 | channel, pitch, velocity])),
            (end, 1, bytes([0x80 | channel, pitch, 0x40]))]


def build_exercise(ch, clef_name, key_name, focus, seed):
    rng = Rng(seed)
    key = Key(key_name, clef_name)
    bars = make_rhythm(ch, rng)
    notes_per_bar = [sum(1 for d in bar if d > 0) for bar in bars]
    count = sum(notes_per_bar)
    half = sum(notes_per_bar[:4]) - 1 if ch.bars == 8 else None
    degrees = make_melody(ch, focus, key, clef_name, rng, count, half)
    pitches = pitches_of(key, degrees)

    num, den, bar_eighths, strong_eighths, clocks = METERS[ch.meter]
    events = [
        (0, 0, meta(0x03, b'Melodie')),
        (0, 0, meta(0x58, bytes([num, {4: 2, 8: 3}[den], clocks, 8]))),
        (0, 0, meta(0x59, struct.pack('>bB', key.sf, 1 if key.mode == 'minor' else 0))),
        (0, 0, meta(0x51, struct.pack('>I', round(60000000 / ch.tempo))[1:])),
        (0, 0, bytes([0xC0, MELODY_PROGRAM])),
        (0, 0, bytes([0xB0, 7, 110])),
    ]
    tick = 0
    notes = iter(pitches)
    sounding = []  # (start, end, pitch) of every note, for the accompaniment
    for bar in bars:
        for dur in bar:
            length = abs(dur) * EIGHTH
            if dur > 0:
                p = next(notes)
                events += note_events(0, p, tick, tick + length, MELODY_VELOCITY)
                sounding.append((tick, tick + length, p))
            tick += length
    tracks = [track_chunk(events)]

    if ch.accompanied:
        acc = [(0, 0, meta(0x03, b'Begleitung')), (0, 0, bytes([0xC1, ACCOMP_PROGRAM])),
               (0, 0, bytes([0xB1, 7, 80]))]
        seg_ticks = strong_eighths * EIGHTH
        count = tick // seg_ticks
        segs = [[(p, a <= s * seg_ticks) for a, b, p in sounding
                 if a < (s + 1) * seg_ticks and b > s * seg_ticks] for s in range(count)]
        final = count - bar_eighths // strong_eighths
        chords = choose_chords(key, segs, final)
        s = 0
        while s < count:
            e = s + 1
            while e < count and chords[e] == chords[s]:
                e += 1  # a chord that stays is held, not struck again
            for p in voice_chord(chords[s], min(pitches), max(pitches), clef_name == 'treble'):
                acc += note_events(1, p, s * seg_ticks, e * seg_ticks, ACCOMP_VELOCITY)
            s = e
        tracks.append(track_chunk(acc))

    fmt = 1 if len(tracks) > 1 else 0
    header = b'MThd' + struct.pack('>IHHH', 6, fmt, len(tracks), DIVISION)
    return header + b''.join(tracks)


# --- Course description ---------------------------------------------------------------
def xml_attr(text):
    return (text.replace('&', '&amp;').replace('<', '&lt;').replace('>', '&gt;')
            .replace('"', '&quot;'))


def exercise_file(c, e):
    return 'ex_%02d_%02d.mid' % (c + 1, e + 1)


def exercise_name(clef, key, lang):
    return '%s, %s' % (CLEFS[clef][3][lang], KEYS[key][4][lang])


def description(lang_index):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', '<course>']
    for c, ch in enumerate(CHAPTERS):
        lines.append('    <chapter desc="%s" info="%d">' % (xml_attr(ch.desc[lang_index]), c + 1))
        for e, (clef, key, _) in enumerate(ch.exercises):
            lines.append('        <exercise name="%s" file="%s"/>'
                         % (xml_attr(exercise_name(clef, key, lang_index)), exercise_file(c, e)))
        lines.append('    </chapter>')
    lines.append('</course>')
    return ('\n'.join(lines) + '\n').encode('utf-8')


def resource_collection(files):
    lines = ['<!DOCTYPE RCC>', '<!-- Written by make_course.py; do not edit. -->',
             '<RCC version="1.0">', '    <qresource prefix="/courses">']
    lines += ['        <file>%s/%s</file>' % (COURSE_ID, f) for f in files]
    lines += ['    </qresource>', '</RCC>']
    return ('\n'.join(lines) + '\n').encode('utf-8')


def write(path, data):
    with open(path, 'wb') as f:
        f.write(data)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--out', default=os.path.dirname(os.path.abspath(__file__)),
                        help='folder that receives courses.qrc and the course folder')
    out = parser.parse_args().out
    course_dir = os.path.join(out, COURSE_ID)
    os.makedirs(course_dir, exist_ok=True)

    assert len(CHAPTERS) == 21
    assert sum(len(ch.exercises) for ch in CHAPTERS) == 100
    files = []
    for c, ch in enumerate(CHAPTERS):
        assert 3 <= len(ch.exercises) <= 6
        for e, (clef, key, extra) in enumerate(ch.exercises):
            name = exercise_file(c, e)
            write(os.path.join(course_dir, name),
                  build_exercise(ch, clef, key, ch.focus + extra, 100 * c + e))
            files.append(name)
    for i, lang in enumerate(LANGUAGES):
        name = '%s_%s.xml' % (COURSE_ID, lang)
        write(os.path.join(course_dir, name), description(i))
        files.append(name)
    write(os.path.join(out, 'courses.qrc'), resource_collection(sorted(files)))


if __name__ == '__main__':
    main()
