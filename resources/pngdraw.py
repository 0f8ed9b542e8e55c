"""Shared by the scripts that draw the program's pictures: supersampled rendering of a
colour function into RGBA rows and PNG writing, with the standard library only."""
import struct
import zlib


def render(width, height, sub, sample):
    """Rows of RGBA pixels (each row led by PNG filter byte 0). sample(x, y) gives the
    RGB colour at a point, or None where the picture is transparent; every pixel
    averages sub x sub points, its alpha the share of points that were covered."""
    rows = []
    for py in range(height):
        row = bytearray([0])
        for px in range(width):
            acc = [0.0, 0.0, 0.0]
            cover = 0
            for sy in range(sub):
                for sx in range(sub):
                    c = sample(px + (sx + 0.5) / sub, py + (sy + 0.5) / sub)
                    if c is None:
                        continue
                    cover += 1
                    for k in range(3):
                        acc[k] += c[k]
            if cover:
                rgb = [int(round(a / cover)) for a in acc]
                alpha = int(round(255 * cover / (sub * sub)))
            else:
                rgb, alpha = [0, 0, 0], 0
            row += bytes(rgb + [alpha])
        rows.append(bytes(row))
    return b''.join(rows)


def write_png(path, width, height, raw):
    """Writes rows from render as an 8-bit RGBA PNG."""
    def chunk(tag, data):
        c = struct.pack('>I', len(data)) + tag + data
        return c + struct.pack('>I', zlib.crc32(tag + data) & 0xffffffff)
    ihdr = struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n')
        f.write(chunk(b'IHDR', ihdr))
        f.write(chunk(b'IDAT', zlib.compress(raw, 9)))
        f.write(chunk(b'IEND', b''))
