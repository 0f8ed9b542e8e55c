#!/usr/bin/env python3
"""Writes the MusicXML test scores of the conversion library tests (run from this folder).

.vnl files hold plain MusicXML, .vnlx files the compressed container (.mxl)."""
import zipfile

HEAD = ('<?xml version="1.0" encoding="UTF-8"?>\n'
        '<!DOCTYPE score-partwise PUBLIC "-//Recordare//DTD MusicXML 3.1 Partwise//EN" '
        '"http://www.musicxml.org/dtds/partwise.dtd">\n')


def note(step, octave, dur, alter=0, chord=False, lyric=None, syllabic='single', tie=None,
         triplet=False, voice=1, staff=None, rest=False):
    x = '<note>'
    if chord:
        x += '<chord/>'
    if rest:
        x += '<rest/>'
    else:
        x += '<pitch><step>%s</step>%s<octave>%d</octave></pitch>' % (
            step, '<alter>%d</alter>' % alter if alter else '', octave)
    x += '<duration>%d</duration>' % dur
    for t in (tie or []):
        x += '<tie type="%s"/>' % t
    x += '<voice>%d</voice>' % voice
    if triplet:
        x += '<time-modification><actual-notes>3</actual-notes><normal-notes>2</normal-notes></time-modification>'
    if staff:
        x += '<staff>%d</staff>' % staff
    if tie:
        x += '<notations>' + ''.join('<tied type="%s"/>' % t for t in tie) + '</notations>'
    if lyric:
        x += '<lyric number="1"><syllabic>%s</syllabic><text>%s</text></lyric>' % (syllabic, lyric)
    return x + '</note>'


def rest(dur, voice=1):
    return note(None, 0, dur, rest=True, voice=voice)


def attributes(divisions=None, fifths=None, beats=None, beat_type=None, clef=('G', 2),
               octave_change=0, transpose=None):
    x = '<attributes>'
    if divisions:
        x += '<divisions>%d</divisions>' % divisions
    if fifths is not None:
        x += '<key><fifths>%d</fifths><mode>major</mode></key>' % fifths
    if beats:
        x += '<time><beats>%d</beats><beat-type>%d</beat-type></time>' % (beats, beat_type)
    if transpose:
        x += '<transpose><diatonic>%d</diatonic><chromatic>%d</chromatic></transpose>' % transpose
    if clef:
        x += '<clef><sign>%s</sign><line>%d</line>%s</clef>' % (
            clef[0], clef[1],
            '<clef-octave-change>%d</clef-octave-change>' % octave_change if octave_change else '')
    return x + '</attributes>'


def measure(number, content, implicit=False, left='', right=''):
    return '<measure number="%s"%s>%s%s%s</measure>' % (
        number, ' implicit="yes"' if implicit else '', left, content, right)


def score(parts):
    """parts: list of (id, name, measures)."""
    x = HEAD + '<score-partwise version="3.1"><part-list>'
    for pid, name, _ in parts:
        x += '<score-part id="%s"><part-name>%s</part-name></score-part>' % (pid, name)
    x += '</part-list>'
    for pid, _, measures in parts:
        x += '<part id="%s">%s</part>' % (pid, ''.join(measures))
    return x + '</score-partwise>\n'


def entry(name):
    """A zip entry with a fixed time, so the written containers stay byte for byte the same."""
    info = zipfile.ZipInfo(name, date_time=(2026, 1, 1, 0, 0, 0))
    info.compress_type = zipfile.ZIP_DEFLATED
    return info


def write(name, text):
    with open(name, 'w', encoding='utf-8') as f:
        f.write(text)


# A melody with lyrics in F major, 3/4, starting with a one-beat pickup, at 90 beats a minute.
melody = score([('P1', 'Sopran', [
    measure(1, attributes(2, -1, 3, 4)
            + '<direction><direction-type><metronome><beat-unit>quarter</beat-unit>'
              '<per-minute>90</per-minute></metronome></direction-type><sound tempo="90"/></direction>'
            + note('C', 5, 2, lyric='Der'), implicit=True),
    measure(2, note('F', 4, 2, lyric='Mond') + note('F', 4, 2, lyric='ist')
            + note('G', 4, 2, lyric='auf', syllabic='begin')),
    measure(3, note('F', 4, 2, lyric='ge', syllabic='middle')
            + note('B', 4, 2, alter=-1, lyric='gan', syllabic='middle')
            + note('A', 4, 2, lyric='gen', syllabic='end')),
    measure(4, note('G', 4, 4) + rest(2)),
])])
write('melody.vnl', melody)

# The same melody in the compressed container.
with zipfile.ZipFile('melody.vnlx', 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr(zipfile.ZipInfo('mimetype', date_time=(2026, 1, 1, 0, 0, 0)),
               'application/vnd.recordare.musicxml')
    z.writestr(entry('META-INF/container.xml'),
               '<?xml version="1.0" encoding="UTF-8"?><container><rootfiles>'
               '<rootfile full-path="lieder/mond.musicxml" '
               'media-type="application/vnd.recordare.musicxml+xml"/></rootfiles></container>')
    z.writestr(entry('lieder/mond.musicxml'), melody)

# Two parts in G major, 4/4: a melody and a chord voice.
write('twoparts.vnl', score([
    ('P1', 'Melodie', [
        measure(1, attributes(1, 1, 4, 4) + note('D', 5, 1) + note('B', 4, 1) + note('G', 4, 2)),
        measure(2, note('A', 4, 1) + note('B', 4, 1) + note('C', 5, 1) + note('D', 5, 1)),
    ]),
    ('P2', 'Begleitung', [
        measure(1, attributes(1, 1, 4, 4, clef=('F', 4))
                + note('G', 3, 2) + note('B', 3, 2, chord=True) + note('D', 4, 2, chord=True)
                + note('G', 3, 2) + note('C', 4, 2, chord=True) + note('E', 4, 2, chord=True)),
        measure(2, note('D', 3, 4) + note('F', 3, 4, alter=1, chord=True)
                + note('A', 3, 4, chord=True)),
    ]),
]))

# Triplets and a tie across the bar line, C major, 2/4.
write('ties.vnl', score([('P1', 'Stimme', [
    measure(1, attributes(6, 0, 2, 4)
            + note('E', 4, 2, triplet=True) + note('F', 4, 2, triplet=True)
            + note('G', 4, 2, triplet=True) + note('C', 5, 6, tie=['start'])),
    measure(2, note('C', 5, 6, tie=['stop']) + rest(6)),
])]))

# A tenor in the treble clef an octave lower (F major) and a clarinet in B flat, written in
# G major a whole tone above its sound.
write('transposing.vnl', score([
    ('P1', 'Tenor', [measure(1, attributes(1, -1, 4, 4, octave_change=-1) + note('C', 4, 4))]),
    ('P2', 'Klarinette in B', [
        measure(1, attributes(1, 1, 4, 4, transpose=(-1, -2)) + note('D', 5, 4))]),
]))
write('clarinet.vnl', score([
    ('P1', 'Klarinette in B', [
        measure(1, attributes(1, 1, 4, 4, transpose=(-1, -2)) + note('D', 5, 4))]),
]))

# A repeat with first and second endings: measures 1 2 1 3 4 sound.
write('repeats.vnl', score([('P1', 'Stimme', [
    measure(1, attributes(1, 0, 4, 4) + note('C', 4, 4),
            left='<barline location="left"><repeat direction="forward"/></barline>'),
    measure(2, note('D', 4, 4),
            left='<barline location="left"><ending number="1" type="start"/></barline>',
            right='<barline location="right"><ending number="1" type="stop"/>'
                  '<repeat direction="backward"/></barline>'),
    measure(3, note('E', 4, 4),
            left='<barline location="left"><ending number="2" type="start"/></barline>',
            right='<barline location="right"><ending number="2" type="discontinue"/></barline>'),
    measure(4, note('F', 4, 4)),
])]))

# Jumps: da capo al fine (measures 1 2 3 1 2 sound), and dal segno al coda with a repeat
# and first and second endings before the jump (1 2 3 2 4 5 2 4 6 sound).
write('dacapo.vnl', score([('P1', 'Stimme', [
    measure(1, attributes(1, 0, 4, 4) + note('C', 4, 4)),
    measure(2, note('D', 4, 4) + '<sound fine="yes"/>'),
    measure(3, note('E', 4, 4) + '<direction><direction-type><words>D.C. al Fine</words>'
                                 '</direction-type><sound dacapo="yes"/></direction>'),
])]))
write('dalsegno.vnl', score([('P1', 'Stimme', [
    measure(1, attributes(1, 0, 4, 4) + note('C', 4, 4)),
    measure(2, '<direction><direction-type><segno/></direction-type><sound segno="s"/></direction>'
            + note('D', 4, 4),
            left='<barline location="left"><repeat direction="forward"/></barline>'),
    measure(3, note('E', 4, 4),
            left='<barline location="left"><ending number="1" type="start"/></barline>',
            right='<barline location="right"><ending number="1" type="stop"/>'
                  '<repeat direction="backward"/></barline>'),
    measure(4, note('F', 4, 4) + '<sound tocoda="c"/>',
            left='<barline location="left"><ending number="2" type="start"/></barline>',
            right='<barline location="right"><ending number="2" type="discontinue"/></barline>'),
    measure(5, note('G', 4, 4) + '<sound dalsegno="s"/>'),
    measure(6, '<direction><direction-type><coda/></direction-type><sound coda="c"/></direction>'
            + note('A', 4, 4)),
])]))

# Damaged files.
write('badxml.vnl', melody[:len(melody) // 2])
write('noparts.vnl', HEAD + '<score-partwise version="3.1"><part-list>'
      '<score-part id="P1"><part-name>Sopran</part-name></score-part></part-list></score-partwise>\n')
write('unlisted.vnl', melody.replace('<part id="P1">', '<part id="P7">'))
write('nopartlist.vnl', melody.replace(
    '<part-list><score-part id="P1"><part-name>Sopran</part-name></score-part></part-list>', ''))
write('notascore.vnl', '<?xml version="1.0"?><html><body>Noten</body></html>\n')
write('timewise.vnl', '<?xml version="1.0"?><score-timewise version="3.1"></score-timewise>\n')
write('zerodivisions.vnl', melody.replace('<divisions>2</divisions>', '<divisions>0</divisions>'))
with open('damaged.vnlx', 'wb') as f:
    f.write(b'PK\x03\x04' + b'\x00' * 40 + b'nothing of a zip archive')
with zipfile.ZipFile('noscore.vnlx', 'w') as z:
    z.writestr(entry('readme.txt'), 'no score inside')
