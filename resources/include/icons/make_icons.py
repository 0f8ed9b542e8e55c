#!/usr/bin/python3
"""Draws the notation icons (and the three sound and instrument icons of the MIDI
dialogs) as 32 x 32 RGBA PNGs from the notation font.

The glyphs come from ../../font/varnel3.ttf, read through fontforge (Debian:
python3-fontforge); staff lines, arrows and the other strokes are drawn here. The
outlines are filled with the non-zero rule, antialiased with exact horizontal and
16-fold vertical coverage. Run from anywhere: make_icons.py (writes the PNGs here).
"""
import math
import os
import sys

import fontforge

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
import pngdraw  # noqa: E402  (resources/pngdraw.py)

HERE = os.path.dirname(os.path.abspath(__file__))
FONT = os.path.join(HERE, "..", "..", "font", "varnel3.ttf")
SIZE = 32
SUB = 16          # vertical samples per pixel row
UNITS = 250.0     # font units per staff space

BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
RED = (200, 0, 0)
GREY = (70, 70, 70)

# Code points of the notation font.
NOTE_UP = {1: 0xF0E3, 2: 0xF0A0, 4: 0xF0A2, 8: 0xF0A4, 16: 0xF0A6, 32: 0xF0A8}
REST = {1: 0xF049, 2: 0xF04A, 4: 0xF04B, 8: 0xF04C, 16: 0xF04D, 32: 0xF04E}
FLAT, SHARP = 0xF051, 0xF053
HEAD_BLACK = 0xF0E5
CLEFS = {"Treble": (0xF041, -2), "Alto": (0xF043, 0), "Tenor": (0xF043, 2), "Bass": (0xF045, 2)}
OCTAVE_MARK = 0xF048
TRIPLET = 0xF0F9
KEY_SHARPS = (4, 1, 5, 2, -1, 3)   # treble clef
KEY_FLATS = (0, 3, -1, 2, -2, 1)


class OutlinePen:
    """Collects a glyph's contours as polygons, curves flattened."""

    def __init__(self):
        self.polys = []
        self.cur = None

    def moveTo(self, p):
        self.polys.append([p])
        self.cur = p

    def lineTo(self, p):
        self.polys[-1].append(p)
        self.cur = p

    def _bezier(self, ctrl, steps=12):
        for i in range(1, steps + 1):
            t = i / steps
            pts = list(ctrl)
            while len(pts) > 1:
                pts = [(a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
                       for a, b in zip(pts, pts[1:])]
            self.polys[-1].append(pts[0])
        self.cur = ctrl[-1]

    def qCurveTo(self, *pts):
        offs, end = list(pts[:-1]), pts[-1]
        for i, c in enumerate(offs):
            e = end if i == len(offs) - 1 else ((c[0] + offs[i + 1][0]) / 2,
                                                (c[1] + offs[i + 1][1]) / 2)
            self._bezier((self.cur, c, e))

    def curveTo(self, *pts):
        self._bezier((self.cur,) + pts)

    def closePath(self):
        pass

    def endPath(self):
        pass


class Icon:
    """An RGBA picture built from filled shapes, each composed over the ones before."""

    def __init__(self):
        self.rgba = [[(0.0, 0.0, 0.0, 0.0)] * SIZE for _ in range(SIZE)]

    def fill(self, polys, colour):
        cov = coverage(polys)
        for y in range(SIZE):
            row = self.rgba[y]
            for x in range(SIZE):
                a = min(1.0, cov[y][x])
                if a <= 0.0:
                    continue
                r0, g0, b0, a0 = row[x]
                out = a + a0 * (1.0 - a)
                mixed = [(c * a + c0 * a0 * (1.0 - a)) / out
                         for c, c0 in zip(colour, (r0, g0, b0))]
                row[x] = (mixed[0], mixed[1], mixed[2], out)

    def glyph(self, code, x, baseline, space, colour=BLACK):
        """The glyph with its origin at (x, baseline), space pixels per staff space."""
        pen = OutlinePen()
        FONT_FILE[code].draw(pen)
        f = space / UNITS
        self.fill([[(x + px * f, baseline - py * f) for px, py in poly] for poly in pen.polys],
                  colour)

    def rect(self, x0, y0, x1, y1, colour=BLACK):
        self.fill([[(x0, y0), (x1, y0), (x1, y1), (x0, y1)]], colour)

    def line(self, x0, y0, x1, y1, width, colour=BLACK):
        dx, dy = x1 - x0, y1 - y0
        n = math.hypot(dx, dy)
        ox, oy = -dy / n * width / 2, dx / n * width / 2
        self.fill([[(x0 + ox, y0 + oy), (x1 + ox, y1 + oy), (x1 - ox, y1 - oy),
                    (x0 - ox, y0 - oy)]], colour)

    def polyline(self, pts, width, colour=BLACK):
        for a, b in zip(pts, pts[1:]):
            self.line(a[0], a[1], b[0], b[1], width, colour)

    def polygon(self, pts, colour=BLACK):
        self.fill([pts], colour)

    def staff(self, mid, space, x0=0.0, x1=SIZE):
        for k in (-2, -1, 0, 1, 2):
            y = mid + k * space
            self.rect(x0, y - 0.5, x1, y + 0.5, GREY)

    def png(self):
        raw = bytearray()
        for row in self.rgba:
            raw.append(0)  # filter type none
            for r, g, b, a in row:
                raw += bytes([int(round(r)), int(round(g)), int(round(b)), int(round(a * 255))])
        return bytes(raw)


def coverage(polys):
    """Per-pixel coverage of the polygons under the non-zero rule."""
    edges = []
    for poly in polys:
        for (x0, y0), (x1, y1) in zip(poly, poly[1:] + poly[:1]):
            if y0 != y1:
                edges.append((x0, y0, x1, y1, 1 if y1 > y0 else -1))
    cov = [[0.0] * SIZE for _ in range(SIZE)]
    weight = 1.0 / SUB
    for py in range(SIZE):
        row = cov[py]
        for sub in range(SUB):
            y = py + (sub + 0.5) / SUB
            xs = sorted((x0 + (y - y0) * (x1 - x0) / (y1 - y0), d)
                        for x0, y0, x1, y1, d in edges if min(y0, y1) <= y < max(y0, y1))
            wind, start = 0, 0.0
            for x, d in xs:
                if wind == 0:
                    start = x
                wind += d
                if wind == 0:
                    add_span(row, start, x, weight)
    return cov


def add_span(row, a, b, weight):
    a, b = max(a, 0.0), min(b, float(SIZE))
    if b <= a:
        return
    for px in range(int(math.floor(a)), int(math.ceil(b))):
        row[px] += (min(b, px + 1) - max(a, px)) * weight


def bbox(code):
    x0, y0, x1, y1 = FONT_FILE[code].boundingBox()
    return x0 / UNITS, y0 / UNITS, x1 / UNITS, y1 / UNITS


def centred_glyph(icon, code, space, colour=BLACK, cx=SIZE / 2, cy=SIZE / 2):
    """The glyph with the centre of its outline at (cx, cy)."""
    x0, y0, x1, y1 = bbox(code)
    icon.glyph(code, cx - (x0 + x1) / 2 * space, cy + (y0 + y1) / 2 * space, space, colour)


def arrow(icon, x, y0, y1, colour=BLACK):
    """A vertical arrow from y0 to its head at y1."""
    d = 1 if y1 > y0 else -1
    icon.line(x, y0, x, y1 - d * 4.0, 2.2, colour)
    icon.polygon([(x - 4.5, y1 - d * 6.0), (x + 4.5, y1 - d * 6.0), (x, y1)], colour)


def equals(icon, x0, x1, y, colour=BLACK):
    icon.rect(x0, y - 3.5, x1, y - 1.5, colour)
    icon.rect(x0, y + 1.5, x1, y + 3.5, colour)


def key_icon(fifths):
    icon = Icon()
    space, mid = 4.0, 17.5
    icon.staff(mid, space)
    code, rows = (SHARP, KEY_SHARPS) if fifths > 0 else (FLAT, KEY_FLATS)
    for i in range(abs(fifths)):
        icon.glyph(code, 1.5 + i * 5.0, mid - rows[i] * space / 2, space)
    return icon


def transp_icon(sign, octave):
    icon = Icon()
    if octave:
        centred_glyph(icon, OCTAVE_MARK, 16.0, cx=10.0)
    else:
        icon.glyph(NOTE_UP[4], 3.0, 25.0, 6.0)
    if sign > 0:
        arrow(icon, 24.0, 29.0, 3.0)
    elif sign < 0:
        arrow(icon, 24.0, 3.0, 29.0)
    else:
        equals(icon, 19.0, 30.0, 16.0)
    return icon


def clef_icon(name):
    icon = Icon()
    code, pos = CLEFS[name]
    space, mid = 4.0, 16.5
    icon.staff(mid, space)
    x0, _, x1, _ = bbox(code)
    icon.glyph(code, SIZE / 2 - (x0 + x1) / 2 * space, mid - pos * space / 2, space)
    return icon


def clef_octave_icon(octave):
    icon = Icon()
    code, _ = CLEFS["Treble"]
    space = 3.0
    x0, y0, x1, y1 = bbox(code)
    top = {1: 9.0, 0: 5.5, -1: 1.0}[octave]   # the clef's top edge
    icon.glyph(code, SIZE / 2 - (x0 + x1) / 2 * space, top + y1 * space, space)
    if octave:
        centred_glyph(icon, OCTAVE_MARK, 7.0, cy=4.5 if octave > 0 else 27.5)
    return icon


def accidental_icon(code, colour):
    icon = Icon()
    centred_glyph(icon, code, 10.0, colour)
    return icon


def note_icon(value):
    icon = Icon()
    code = NOTE_UP[value]
    space = 6.0
    x0, _, x1, _ = bbox(code)
    baseline = 16.0 if value == 1 else 27.0
    icon.glyph(code, SIZE / 2 - (x0 + x1) / 2 * space, baseline, space)
    return icon


def rest_icon(value):
    icon = Icon()
    code, space = REST[value or 4], 7.0
    centred_glyph(icon, code, space)
    if value in (1, 2):
        # The whole rest hangs from a staff line, the half rest sits on one.
        x0, y0, x1, y1 = bbox(code)
        line = y1 if value == 1 else y0
        y = SIZE / 2 - (line - (y0 + y1) / 2) * space
        icon.rect(SIZE / 2 - (x1 - x0) / 2 * space - 4, y - 0.6,
                  SIZE / 2 + (x1 - x0) / 2 * space + 4, y + 0.6, GREY)
    if value == 0:  # no smallest rest: the quarter rest struck through
        icon.line(5.0, 28.0, 27.0, 4.0, 2.5, RED)
    return icon


def triplet_icon():
    icon = Icon()
    centred_glyph(icon, TRIPLET, 9.0, cy=8.0)
    gap0, gap1, y = 10.5, 21.5, 8.0
    icon.polyline([(2.0, 14.0), (2.0, y), (gap0, y)], 1.6)
    icon.polyline([(gap1, y), (30.0, y), (30.0, 14.0)], 1.6)
    for i in range(3):
        icon.glyph(HEAD_BLACK, 2.5 + i * 9.5, 25.0, 6.0)
    return icon


def sound_icon():
    icon = Icon()
    icon.polygon([(3, 12), (9, 12), (17, 5), (17, 27), (9, 20), (3, 20)], GREY)
    for r in (6.0, 10.5):
        pts = [(17.0 + r * math.cos(a), 16.0 + r * math.sin(a))
               for a in [math.radians(-50 + 10 * k) for k in range(11)]]
        icon.polyline(pts, 2.2, GREY)
    return icon


def midi_group_icon():
    """A stretch of keyboard: four white keys with three black ones."""
    icon = Icon()
    icon.rect(2, 6, 30, 26, BLACK)
    for i in range(4):
        icon.rect(3 + i * 7, 7, 9 + i * 7, 25, WHITE)
    for i in range(3):
        icon.rect(7.5 + i * 7, 7, 11.5 + i * 7, 18, BLACK)
    return icon


def midi_instr_icon():
    icon = Icon()
    icon.glyph(NOTE_UP[8], 9.0, 26.0, 6.5)
    return icon


def icons():
    yield "musicKey0.png", key_icon(0)
    for n in range(1, 7):
        yield "musicKeySh%d.png" % n, key_icon(n)
        yield "musicKeyFl%d.png" % n, key_icon(-n)
    for octave, tag in ((False, ""), (True, "Oct")):
        for sign, suffix in ((0, "0"), (-1, "M"), (1, "P")):
            yield "musicKeyTransp%s%s.png" % (tag, suffix), transp_icon(sign, octave)
    for name in CLEFS:
        yield "musicClef%s.png" % name, clef_icon(name)
    for octave, suffix in ((0, "0"), (1, "P1"), (-1, "M1")):
        yield "musicClefOct%s.png" % suffix, clef_octave_icon(octave)
    for code, name in ((SHARP, "Sharp"), (FLAT, "Flat")):
        yield "musicAlter%s.png" % name, accidental_icon(code, BLACK)
        yield "musicAlter%sWhite.png" % name, accidental_icon(code, WHITE)
    for value in (1, 2, 4, 8, 16, 32):
        yield "musicNote%d.png" % value, note_icon(value)
    for value in (0, 1, 2, 4, 8, 16, 32):
        yield "musicRest%d.png" % value, rest_icon(value)
    yield "musicTriplet.png", triplet_icon()
    yield "sound.png", sound_icon()
    yield "midiGroup.png", midi_group_icon()
    yield "midiInstr.png", midi_instr_icon()


FONT_FILE = fontforge.open(FONT)

if __name__ == "__main__":
    for file_name, picture in icons():
        pngdraw.write_png(os.path.join(HERE, file_name), SIZE, SIZE, picture.png())
