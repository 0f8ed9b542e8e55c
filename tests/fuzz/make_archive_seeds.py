#!/usr/bin/env python3
"""Writes the seed streams of fuzz_archive and fuzz_wavepool (valid archive streams)."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def i32(v, be=False):
    return struct.pack('>i' if be else '<i', v)


def u32(v, be=False):
    return struct.pack('>I' if be else '<I', v)


def i16(v, be=False):
    return struct.pack('>h' if be else '<h', v)


def qstr(s, be=False):
    if s is None:
        return u32(0xFFFFFFFF, be)
    data = s.encode('utf-16-be' if be else 'utf-16-le')
    return u32(len(data), be) + data


def vec(items, fn, be=False):
    return i32(len(items), be) + b''.join(fn(x, be) for x in items)


def runlength(values, blocks, be=False, elem=i16):
    """blocks: list of (count, repeated, values)."""
    out = i32(len(values), be) + i32(len(blocks), be)
    for count, rep, vals in blocks:
        out += i32(count, be) + bytes([1 if rep else 0]) + b''.join(elem(v, be) for v in vals)
    return out


def archive_ops(be):
    f = '>' if be else '<'
    ops = {}
    ops['primitives'] = bytes([0]) + i32(-2, be) + u32(0x89ABCDEF, be) + i32(1, be) + i16(-300, be) \
        + i16(258, be) + struct.pack(f + 'H', 65535) + b'\xc8' + b'\x80' + b'\x01' + b'\xab' \
        + struct.pack(f + 'f', 1.5) + struct.pack(f + 'd', -2.0)
    ops['string'] = bytes([1]) + qstr('ab', be)
    ops['nullstring'] = bytes([1]) + qstr(None, be)
    # 2024-01-02 03:04:05.006 UTC, then with an offset of 5400 s, then local time
    dt = struct.pack(f + 'q', 2460312) + struct.pack(f + 'I', 11045006)
    ops['dateutc'] = bytes([2]) + dt + b'\x01'
    ops['dateoffset'] = bytes([2]) + dt + b'\x02' + i32(5400, be)
    ops['datelocal'] = bytes([2]) + dt + b'\x00'
    ops['datenull'] = bytes([2]) + struct.pack(f + 'q', -2**63) + u32(0xFFFFFFFF, be) + b'\x00'
    ops['datezone'] = bytes([2]) + dt + b'\x03' + qstr('Europe/Berlin', be)
    ops['datecustomzone'] = bytes([2]) + dt + b'\x03' + qstr('OffsetFromUtc', be) + qstr('Quorilo/Test', be) \
        + i32(3600, be) + qstr('Test Time', be) + qstr('QTT', be) + i32(0, be) + qstr('test', be)
    ops['ints'] = bytes([3]) + vec([1, -2, 3], i32, be)
    ops['shorts'] = bytes([4]) + vec([1, -32768], i16, be)
    ops['floats'] = bytes([5]) + vec([0.5, -1.0], lambda x, b: struct.pack(('>' if b else '<') + 'f', x), be)
    ops['doubles'] = bytes([6]) + vec([0.25], lambda x, b: struct.pack(('>' if b else '<') + 'd', x), be)
    ops['strings'] = bytes([7]) + vec(['eins', None, ''], qstr, be)
    ops['bytes'] = bytes([8]) + vec([1, 255], lambda x, b: bytes([x]), be)
    ops['nested'] = bytes([9]) + vec([[1, 2], [], [3]], lambda r, b: vec(r, i32, b), be) \
        + vec([[['x', 'y']], []], lambda r, b: vec(r, lambda q, c: vec(q, qstr, c), b), be)
    ops['nested2'] = bytes([10]) + vec([[0.5]], lambda r, b: vec(r, lambda x, c: struct.pack(('>' if c else '<') + 'd', x), b), be) \
        + vec([[[1.0]]], lambda r, b: vec(r, lambda q, c: vec(q, lambda x, d: struct.pack(('>' if d else '<') + 'f', x), c), b), be) \
        + vec([[7, 8]], lambda r, b: vec(r, i16, b), be)
    rec = lambda r, b: i32(r[0], b) + qstr(r[1], b) + vec(r[2], lambda x, c: struct.pack(('>' if c else '<') + 'd', x), b)
    ops['records'] = bytes([11]) + vec([(1, 'a', [1.0, 2.0]), (2, None, [])], rec, be)
    ops['boolbits'] = bytes([12]) + i32(10, be) + b'\x81\x01'
    ops['runlength'] = bytes([13]) + runlength([5, 5, 5, 1, 2, 7, 7, 7, 7],
                                               [(3, True, [5]), (2, False, [1, 2]), (4, True, [7])], be)
    ops['runlength8'] = bytes([14]) + runlength([0] * 30 + [1, -1],
                                                [(30, True, [0]), (2, False, [1, -1])], be,
                                                elem=lambda v, b: struct.pack('b', v))
    ops['flags'] = bytes([0x3F]) + b'\xa5'
    return ops


def write(folder, name, data):
    with open(os.path.join(HERE, 'corpus', folder, name), 'wb') as fh:
        fh.write(data)


def main():
    for be in (False, True):
        ops = archive_ops(be)
        order = 'be' if be else 'le'
        for name, data in ops.items():
            write('fuzz_archive', f'{order}_{name}', bytes([2 if be else 0]) + data)
        combined = b''.join(ops.values())
        write('fuzz_archive', f'{order}_all', bytes([2 if be else 0]) + combined)
        write('fuzz_archive', f'{order}_all_sequential', bytes([3 if be else 1]) + combined)

    # Sample buffer: plain form and run-length form.
    plain = i32(22050) + vec([32767, -32768, 16384, -16384, 0], i16)
    rle = i32(22050) + i32(40) + runlength([0] * 10 + [8192] * 25 + [0] * 5,
                                            [(10, False, [0] * 10), (25, True, [8192]), (5, False, [0] * 5)])
    phrase = [int(12000 * ((i * 37) % 200 - 100) / 100) for i in range(120)]
    take = [0] * 300 + phrase + [0] * 400
    rle_take = i32(22050) + i32(len(take)) + runlength(
        take, [(300, True, [0]), (len(phrase), False, phrase), (400, True, [0])])
    empty_plain = i32(22050) + i32(0)
    empty_rle = i32(22050) + i32(0) + i32(0) + i32(0)
    write('fuzz_wavepool', 'plain', bytes([0]) + plain)
    write('fuzz_wavepool', 'plain_sequential', bytes([2]) + plain)
    write('fuzz_wavepool', 'plain_empty', bytes([4]) + empty_plain)
    write('fuzz_wavepool', 'runlength', bytes([1]) + rle)
    write('fuzz_wavepool', 'runlength_sequential', bytes([3]) + rle)
    write('fuzz_wavepool', 'runlength_take', bytes([5]) + rle_take)
    write('fuzz_wavepool', 'runlength_empty', bytes([1]) + empty_rle)


if __name__ == '__main__':
    main()
