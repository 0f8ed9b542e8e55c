#!/usr/bin/env python3
"""Notation benchmark: converts MusicXML scores into MIDI files with our conversion library
(through the program's binding, tool notationmidi) and with MuseScore (mscore3, headless),
compares the notes (onset, pitch, duration, track) and prints the share that agrees per
file and overall.

    notation_bench.py --tool NOTATIONMIDI --library LIBDIR --work DIR SCORE...

A SCORE is a MusicXML file (.musicxml, .xml, .vnl plain; .mxl, .vnlx compressed) or a folder
of them. Times are compared in quarter notes, so the two programs' resolutions and tempos do
not matter. Our files begin a score with a pickup after the bar's missing part, MuseScore's at
0: each file is compared at the offset under which most notes meet.

Where the two differ, the difference is sorted:
  - MuseScore's own interpretations, counted as its choices and not as our faults:
      rolled   a chord that MuseScore arpeggiates (its notes start up to half a quarter late),
      gated    a note MuseScore sounds shorter or longer than written (articulations such as
               staccato, its gate between tied and slurred notes),
      past end notes after the end of our performance (MuseScore plays on past a Fine, or
               repeats what we end),
      figure   an ornament or grace note that both play, with other notes or timing
               (MuseScore's trill speed, grace-note share);
  - the rest, counted against the agreement.
"""
import argparse
import os
import shutil
import struct
import subprocess
import sys
from collections import defaultdict

TOLERANCE = 1.0 / 48  # quarters: both files round to their own ticks
ROLL_WINDOW = 0.5     # quarters a rolled chord's note may start late
FIGURE_WINDOW = 0.75  # quarters around an unmatched note in which ornament notes are looked for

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
    offsets = {0.0}
    if ours and theirs:
        offsets.add(min(n[1] for n in ours) - min(n[1] for n in theirs))
    offset, pairs = max(((o, match(ours, theirs, o)) for o in offsets),
                        key=lambda x: (len(x[1]), -abs(x[0])))
    result = defaultdict(int)
    result['ours'] = len(ours)
    result['theirs'] = len(theirs)
    matched_ours = {i for i, _ in pairs}
    matched_theirs = {j for _, j in pairs}
    for i, j in pairs:
        if abs(ours[i][3] - theirs[j][3]) <= TOLERANCE:
            result['agree'] += 1
        else:
            result['gated'] += 1
    our_end = max((n[1] + n[3] - offset for n in ours), default=0.0)
    lone_ours = [ours[i] for i in range(len(ours)) if i not in matched_ours]
    lone_theirs = [theirs[j] for j in range(len(theirs)) if j not in matched_theirs]
    # Rolled chords: our note, and MuseScore's of the same pitch a little later.
    rolled_theirs = set()
    for n in lone_ours:
        for j, m in enumerate(lone_theirs):
            if j in rolled_theirs or m[0] != n[0] or m[2] != n[2]:
                continue
            late = m[1] - (n[1] - offset)
            if 0 < late <= ROLL_WINDOW:
                rolled_theirs.add(j)
                result['rolled'] += 1
                break
        else:
            result['lone ours'] += 1
    for j, m in enumerate(lone_theirs):
        if j in rolled_theirs:
            continue
        if m[1] >= our_end - TOLERANCE:
            result['past end'] += 1
        else:
            result['lone theirs'] += 1
    # Ornaments and grace notes: lone notes of both sides close to each other in one track.
    lone = [(n[0], n[1] - offset, 'o') for n in lone_ours] + \
           [(m[0], m[1], 't') for j, m in enumerate(lone_theirs)
            if j not in rolled_theirs and m[1] < our_end - TOLERANCE]
    lone.sort()
    figure = 0
    for k, (track, t, side) in enumerate(lone):
        near = [x for x in lone if x[0] == track and abs(x[1] - t) <= FIGURE_WINDOW and x[2] != side]
        if near:
            figure += 1
            result['lone ours' if side == 'o' else 'lone theirs'] -= 1
    result['figure'] = figure
    result['offset'] = offset
    return result


def share(part, r):
    total = r['ours'] + r['theirs']
    return 100.0 * part / total if total else 100.0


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


def mscore_env():
    env = dict(os.environ, QT_QPA_PLATFORM='offscreen')
    return env


def convert_with_musescore(score, work):
    suffix = '.mxl' if score.lower().endswith(MXL_SUFFIXES) else '.musicxml'
    base = os.path.splitext(os.path.basename(score))[0]
    src = os.path.join(work, base + suffix)
    if os.path.abspath(src) != os.path.abspath(score):
        shutil.copyfile(score, src)
    out = os.path.join(work, base + '.musescore.mid')
    subprocess.run(['mscore3', '-o', out, src], env=mscore_env(), stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, timeout=300, check=False)
    return out if os.path.exists(out) else None


def convert_with_ours(score, work, tool, library):
    base = os.path.splitext(os.path.basename(score))[0]
    out = os.path.join(work, base + '.ours.mid')
    run = subprocess.run([tool, '--library', library, score, out], capture_output=True,
                         text=True, timeout=300, check=False)
    if run.returncode != 0:
        return None, run.stdout.strip() or run.stderr.strip()
    return out, None


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('--tool', required=True, help='the notationmidi tool')
    parser.add_argument('--library', required=True, help='folder of trovex.dll and its ini files')
    parser.add_argument('--work', required=True, help='scratch folder')
    parser.add_argument('scores', nargs='+')
    args = parser.parse_args()
    os.makedirs(args.work, exist_ok=True)

    columns = ['ours', 'theirs', 'agree', 'rolled', 'gated', 'past end', 'figure',
               'lone ours', 'lone theirs']
    print('%-28s %6s %6s %8s %8s %7s %7s %7s %7s %7s %7s' % (
        'score', 'ours', 'mscore', 'agree%', 'w/choice', 'rolled', 'gated', 'pastEnd',
        'figure', 'loneO', 'loneM'))
    total = defaultdict(int)
    failures = 0
    for score in collect(args.scores):
        name = os.path.basename(score)
        ours_mid, error = convert_with_ours(score, args.work, args.tool, args.library)
        theirs_mid = convert_with_musescore(score, args.work)
        if not ours_mid or not theirs_mid:
            print('%-28s not compared: %s' % (name[:28], error or 'MuseScore wrote no file'))
            failures += 1
            continue
        r = compare(read_midi(ours_mid), read_midi(theirs_mid))
        for c in columns:
            total[c] += r[c]
        choices = r['rolled'] + r['gated'] + r['past end'] + r['figure']
        print('%-28s %6d %6d %7.1f%% %7.1f%% %7d %7d %7d %7d %7d %7d' % (
            name[:28], r['ours'], r['theirs'], share(2 * r['agree'], r),
            share(2 * r['agree'] + 2 * (r['rolled'] + r['gated']) + r['past end'] + r['figure'], r),
            r['rolled'], r['gated'], r['past end'], r['figure'], r['lone ours'], r['lone theirs']))
    print('%-28s %6d %6d %7.1f%% %7.1f%% %7d %7d %7d %7d %7d %7d' % (
        'overall', total['ours'], total['theirs'], share(2 * total['agree'], total),
        share(2 * total['agree'] + 2 * (total['rolled'] + total['gated']) + total['past end']
              + total['figure'], total),
        total['rolled'], total['gated'], total['past end'], total['figure'], total['lone ours'],
        total['lone theirs']))
    print('agree%: notes of both files that meet in track, pitch, onset and duration '
          '(within 1/48 quarter), of all notes of both;')
    print('w/choice: the same, counting MuseScore\'s own interpretations (rolled, gated, '
          'past end, figure) as agreeing.')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
