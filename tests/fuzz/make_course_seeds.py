#!/usr/bin/env python3
"""Writes the seeds of fuzz_courseprogress (progress files) and fuzz_coursebundle (export
bundles of one course user): valid files as the program writes them."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def i32(v):
    return struct.pack('<i', v)


def qstr(s):
    data = s.encode('utf-16-le')
    return struct.pack('<I', len(data)) + data


def date_v12(jd, msecs):
    # Qt 4.6 form: quint32 Julian day, quint32 msecs, 2 for UTC.
    return struct.pack('<IIb', jd, msecs, 2)


def date_v19(jd, msecs):
    # Qt 5.15 form: qint64 Julian day, quint32 msecs, Qt::UTC.
    return struct.pack('<qIb', jd, msecs, 1)


def state(date, completeness, mean, total):
    return i32(1) + b'\x01' + date + i32(1) + struct.pack('<ddd', completeness, mean, total)


def progress(stream_version, entries, date_fn):
    out = i32(1) + i32(stream_version) + i32(1) + i32(len(entries))
    out += b''.join(qstr(ex_id) for ex_id, _ in entries)
    out += i32(len(entries))
    out += b''.join(state(date_fn(2460312 + n, 11045006), *rating)
                    for n, (_, rating) in enumerate(entries))
    return out


def bundle(user, files, stream_version=12):
    out = struct.pack('<I', 0x23057802) + i32(1) + i32(stream_version)
    out += qstr('courseZelta') + qstr(user) + i32(len(files))
    for name, data in files:
        out += qstr(name) + i32(len(data)) + data
    return out


def write(target, name, data):
    folder = os.path.join(HERE, 'corpus', target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), 'wb') as f:
        f.write(data)


ONE = [('ex_01_01', (0.75, 0.25, 0.4375))]
THREE = [('ex_01_01', (0.75, 0.25, 0.4375)), ('ex_02_01', (0.0, -1.0, 1.0)),
         ('ex_01_02', (1.0, 0.0, 0.0))]

write('fuzz_courseprogress', 'one', progress(12, ONE, date_v12))
write('fuzz_courseprogress', 'three', progress(12, THREE, date_v12))
write('fuzz_courseprogress', 'none', progress(12, [], date_v12))
write('fuzz_courseprogress', 'stream_v19', progress(19, THREE, date_v19))

PROJECT = bytes((i * 7) & 0xFF for i in range(300))
write('fuzz_coursebundle', 'user', bundle('Anna', [('content.inf', progress(12, THREE, date_v12)),
                                                   ('ex_01_01.prj', PROJECT)]))
write('fuzz_coursebundle', 'progress_only', bundle('Ben', [('content.inf',
                                                            progress(12, ONE, date_v12))]))
write('fuzz_coursebundle', 'stream_v13', bundle('Carla', [('ex_02_01.prj', b'x' * 20)], 13))
write('fuzz_coursebundle', 'no_files', bundle('Dora', []))
