#!/usr/bin/env python3
"""Notation benchmark: converts MusicXML scores into MIDI files with our conversion library
(through the program's binding, tool notationmidi) and with MuseScore (mscore3, headless),
compares the notes (onset, pitch, duration, track) and prints the share that agrees per
file and overall.

    notation_bench.py --tool NOTATIONMIDI --library LIBDIR --work DIR SCORE...

A SCORE is a MusicXML file (.musicxml, .xml, .vnl plain; .mxl, .vnlx compressed) or a folder
of them. Times are compared in quarter notes, so the two programs' resolutions and tempos do
not matter. Our files begin a score with a pickup after the bar's missing part, MuseScore's at
0: each file is compared at the offset under which most notes meet. A note agrees when the
other file has one in the same track with the same pitch, onset and duration (within 1/48
quarter); the share counts agreeing notes of both files among all notes of both.

MuseScore has interpretations of its own. To count them as its choices and not as our
faults, each file is converted again by both programs with the marks in question taken out
of the score, kind by kind; what agrees then and did not before is MuseScore's choice:
  arpeggio  it rolls arpeggiated chords;
  gliss     it plays glissandos and slides as runs of notes;
  cue       it sounds cue notes (MusicXML's cue notes are silent);
  ornament  it plays ornaments and grace notes with its own speeds and shares (both play them);
  tie       it resolves ties in the order of the score, not as played: a tie into a repeat,
            an ending or a jump is held over the jump, and a tied-to note after a jump stays
            silent;
  past end  notes after the end of our performance (it plays on past a Fine).
"""
import argparse
import os
import struct
import subprocess
import sys
import xml.etree.ElementTree as ET
import zipfile
from collections import defaultdict

TOLERANCE = 1.0 / 48  # quarters: both files round to their own ticks

XML_SUFFIXES = ('.musicxml', '.xml', '.vnl')
MXL_SUFFIXES = ('.mxl', '.vnlx')


def read_midi(path):
    """The notes of a Standard MIDI File as (track, onset, pitch, duration) in quarters; only
    tracks with notes count, numbered in their order."""
    data = open(path, 'rb').read()
    if data[:4] != b'MThd':
        raise ValueError('%s: no MIDI file' % path)
    _, _, division = struct.unpack('>HHH', data[8:14])
    if division & 0x8000:
        raise ValueError('%s: SMPTE time is not compared' % path)
    pos = 8 + struct.unpack('>I', data[4:8])[0]
    tracks = []
    while pos + 8 <= len(data):
        kind, length = data[pos:pos + 4], struct.unpack('>I', data[pos + 4:pos + 8])[0]
        body = data[pos + 8:pos + 8 + length]
        pos += 8 + length
        if kind == b'MTrk':
            tracks.append(body)
    notes = []
    track_no = 0
    for body in tracks:
        i, tick, status = 0, 0, 0
        sounding = defaultdict(list)
        found = []

        def var():
            nonlocal i
            v = 0
            while True:
                c = body[i]
                i += 1
                v = (v << 7) | (c & 0x7F)
                if not c & 0x80:
                    return v
        while i < len(body):
            tick += var()
            if body[i] & 0x80:
                status = body[i]
                i += 1
            if status == 0xFF:
                i += 1
                length = var()
                i += length
                continue
            if status in (0xF0, 0xF7):
                length = var()
                i += length
                continue
            kind = status & 0xF0
            d1 = body[i]
            d2 = body[i + 1] if kind not in (0xC0, 0xD0) else 0
            i += 1 if kind in (0xC0, 0xD0) else 2
            key = (status & 0x0F, d1)
            if kind == 0x90 and d2 > 0:
                sounding[key].append(tick)
            elif kind == 0x80 or (kind == 0x90 and d2 == 0):
                if sounding[key]:
                    on = sounding[key].pop(0)
                    found.append((on, d1, tick - on))
        if found:
            notes += [(track_no, on / division, key, length / division)
                      for on, key, length in sorted(found)]
            track_no += 1
    return notes


def match(ours, theirs, offset):
    """Pairs notes of one track and pitch whose onsets meet within the tolerance."""
    by_key = defaultdict(list)
    for j, n in enumerate(theirs):
        by_key[(n[0], n[2])].append(j)
    used = set()
    pairs = []
    for i, n in enumerate(ours):
        best = None
        for j in by_key.get((n[0], n[2]), ()):
            if j in used:
                continue
            d = abs(theirs[j][1] - (n[1] - offset))
            if d <= TOLERANCE and (best is None or d < best[0]):
                best = (d, j)
        if best:
            used.add(best[1])
            pairs.append((i, best[1]))
    return pairs


def compare(ours, theirs):
    """Counts of notes: ours, theirs, agree (pairs), length (pairs that differ in duration),
    lone ours, lone theirs, past end (MuseScore's notes after our last end)."""
    offsets = {0.0}
    if ours and theirs:
        offsets.add(min(n[1] for n in ours) - min(n[1] for n in theirs))
    offset, pairs = max(((o, match(ours, theirs, o)) for o in offsets),
                        key=lambda x: (len(x[1]), -abs(x[0])))
    r = defaultdict(int)
    r['ours'] = len(ours)
    r['theirs'] = len(theirs)
    for i, j in pairs:
        r['agree' if abs(ours[i][3] - theirs[j][3]) <= TOLERANCE else 'length'] += 1
    our_end = max((n[1] + n[3] - offset for n in ours), default=0.0)
    r['lone ours'] = len(ours) - len(pairs)
    matched = {j for _, j in pairs}
    for j, m in enumerate(theirs):
        if j not in matched:
            r['past end' if m[1] >= our_end - TOLERANCE else 'lone theirs'] += 1
    return r


def share(r, choices=0):
    total = r['ours'] + r['theirs']
    return 100.0 * (2 * r['agree'] + choices) / total if total else 100.0


# Normalisations of a score that take out what MuseScore interprets in its own way.
def _parents(root):
    return {child: parent for parent in root.iter() for child in parent}


def _remove(root, tags):
    parents = _parents(root)
    found = [e for e in root.iter() if e.tag in tags]
    for e in found:
        parents[e].remove(e)
    return len(found)


def take_out_arpeggio(root):
    return _remove(root, ('arpeggiate', 'non-arpeggiate'))


def take_out_gliss(root):
    return _remove(root, ('glissando', 'slide'))


def take_out_cue(root):
    """Cue notes become forwards of their duration (chord notes go)."""
    count = 0
    for measure in root.iter('measure'):
        for i, e in enumerate(list(measure)):
            if e.tag != 'note' or e.find('cue') is None:
                continue
            count += 1
            if e.find('chord') is not None or e.find('duration') is None:
                measure.remove(e)
                continue
            forward = ET.Element('forward')
            for tag in ('duration', 'voice', 'staff'):
                if e.find(tag) is not None:
                    forward.append(e.find(tag))
            measure.insert(list(measure).index(e), forward)
            measure.remove(e)
    return count


def take_out_ornament(root):
    count = 0
    for measure in root.iter('measure'):
        for e in list(measure):
            if e.tag == 'note' and e.find('grace') is not None:
                measure.remove(e)
                count += 1
    return count + _remove(root, ('ornaments',))


def take_out_tie(root):
    """Ties out of a measure that jumps (backward repeat, da capo, dal segno, to coda) and
    into a measure that is jumped to (forward repeat, ending, segno, coda)."""
    parts = root.findall('part')
    count = max((len(p.findall('measure')) for p in parts), default=0)
    jumps, targets = set(), set()
    for p in parts:
        for k, m in enumerate(p.findall('measure')):
            for e in m.iter():
                if e.tag == 'repeat' and e.get('direction') == 'backward':
                    jumps.add(k)
                if e.tag == 'repeat' and e.get('direction') == 'forward':
                    targets.add(k)
                if e.tag == 'ending' and e.get('type') == 'start':
                    targets.add(k)
                if e.tag == 'sound' and (e.get('dacapo') == 'yes' or e.get('dalsegno')
                                         or e.get('tocoda')):
                    jumps.add(k)
                if (e.tag == 'sound' and (e.get('segno') or e.get('coda'))) or \
                        e.tag in ('segno', 'coda'):
                    targets.add(k)
    starts = {k for k in jumps} | {k - 1 for k in targets if k > 0}
    stops = {k for k in targets} | {k + 1 for k in jumps if k + 1 < count}
    removed = 0
    for p in parts:
        for k, m in enumerate(p.findall('measure')):
            for kind, where in (('start', starts), ('stop', stops)):
                if k not in where:
                    continue
                parents = _parents(m)
                for e in [e for e in m.iter() if e.tag in ('tie', 'tied') and e.get('type') == kind]:
                    parents[e].remove(e)
                    removed += 1
    return removed


KINDS = [('arpeggio', take_out_arpeggio), ('gliss', take_out_gliss), ('cue', take_out_cue),
         ('ornament', take_out_ornament), ('tie', take_out_tie)]


def read_score(path):
    """The plain MusicXML text of a score file."""
    data = open(path, 'rb').read()
    if data[:2] == b'PK':
        with zipfile.ZipFile(path) as z:
            names = z.namelist()
            root = None
            if 'META-INF/container.xml' in names:
                c = ET.fromstring(z.read('META-INF/container.xml'))
                for e in c.iter():
                    if e.tag.endswith('rootfile') and e.get('full-path'):
                        root = e.get('full-path')
                        break
            if root is None:
                root = next(n for n in names if n.endswith(('.xml', '.musicxml'))
                            and not n.startswith('META-INF'))
            data = z.read(root)
    return data


def convert_both(xml_root, path, tool, library):
    """Writes the score and converts it with both programs; None when one of them fails."""
    ET.ElementTree(xml_root).write(path, encoding='UTF-8', xml_declaration=True)
    base = os.path.splitext(path)[0]
    ours = base + '.ours.mid'
    theirs = base + '.musescore.mid'
    run = subprocess.run([tool, '--library', library, path, ours], capture_output=True,
                         text=True, timeout=300, check=False)
    if run.returncode != 0:
        return None, run.stdout.strip() or run.stderr.strip()
    subprocess.run(['mscore3', '-o', theirs, path], env=dict(os.environ, QT_QPA_PLATFORM='offscreen'),
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=300, check=False)
    if not os.path.exists(theirs):
        return None, 'MuseScore wrote no file'
    return compare(read_midi(ours), read_midi(theirs)), None


def collect(paths):
    files = []
    for p in paths:
        if os.path.isdir(p):
            for name in sorted(os.listdir(p)):
                if name.lower().endswith(XML_SUFFIXES + MXL_SUFFIXES):
                    files.append(os.path.join(p, name))
        else:
            files.append(p)
    return files


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('--tool', required=True, help='the notationmidi tool')
    parser.add_argument('--library', required=True, help='folder of trovex.dll and its ini files')
    parser.add_argument('--work', required=True, help='scratch folder')
    parser.add_argument('scores', nargs='+')
    args = parser.parse_args()
    os.makedirs(args.work, exist_ok=True)

    kinds = [k for k, _ in KINDS]
    print('%-26s %5s %6s %7s %8s  %s  %7s %6s %6s %6s' % (
        'score', 'ours', 'mscore', 'agree', 'w/choice', ' '.join('%8s' % k for k in kinds),
        'pastEnd', 'length', 'loneO', 'loneM'))
    totals = defaultdict(float)
    failures = 0
    for score in collect(args.scores):
        name = os.path.splitext(os.path.basename(score))[0]
        text = read_score(score)
        original, error = convert_both(ET.fromstring(text),
                                       os.path.join(args.work, name + '.musicxml'),
                                       args.tool, args.library)
        if original is None:
            print('%-26s not compared: %s' % (name[:26], error))
            failures += 1
            continue
        # Each kind alone, for what it explains; then all together for what remains.
        gains = {}
        everything = ET.fromstring(text)
        for kind, take_out in KINDS:
            root = ET.fromstring(text)
            if not take_out(root):
                gains[kind] = 0.0
                continue
            take_out(everything)
            r, error = convert_both(root, os.path.join(args.work, '%s.%s.musicxml' % (name, kind)),
                                    args.tool, args.library)
            gains[kind] = share(r) - share(original) if r else float('nan')
        rest, _ = convert_both(everything, os.path.join(args.work, name + '.all.musicxml'),
                               args.tool, args.library)
        rest = rest or original
        with_choices = share(rest, rest['past end'])
        print('%-26s %5d %6d %6.1f%% %7.1f%%  %s  %7d %6d %6d %6d' % (
            name[:26], original['ours'], original['theirs'], share(original), with_choices,
            ' '.join('%+7.1f%%' % gains[k] if gains[k] else '%8s' % '-' for k in kinds),
            rest['past end'], rest['length'], rest['lone ours'], rest['lone theirs']))
        for key in ('ours', 'theirs', 'agree'):
            totals['o ' + key] += original[key]
            totals['r ' + key] += rest[key]
        totals['r past'] += rest['past end']
        for key in ('length', 'lone ours', 'lone theirs'):
            totals[key] += rest[key]
    o = {k: totals['o ' + k] for k in ('ours', 'theirs', 'agree')}
    r = {k: totals['r ' + k] for k in ('ours', 'theirs', 'agree')}
    print('%-26s %5d %6d %6.1f%% %7.1f%%  %s  %7d %6d %6d %6d' % (
        'overall', o['ours'], o['theirs'], share(o), share(r, totals['r past']),
        ' '.join('%8s' % '' for _ in kinds), totals['r past'], totals['length'],
        totals['lone ours'], totals['lone theirs']))
    print('agree: notes of both files that meet in track, pitch, onset and duration, of all '
          'notes of both.')
    print('w/choice: the same with MuseScore\'s own interpretations taken out (the kinds '
          'after it: what each gains alone) and its notes past our end counted as its choice.')
    print('length, loneO, loneM: what still differs: pairs of other durations, notes only we '
          'play, notes only MuseScore plays.')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
