#!/usr/bin/env python3
"""Draws the picture of the course book shown in the course dialog, courseZelta.png.

Our own artwork, 180 x 240 RGBA: a closed book seen from the front, a blue cover with a
darker spine and the page block showing at the right and bottom edge; on the cover a
cream label with a five-line staff and an ascending line of notes, and three title bars
below it. Rendered with 3 x 3 supersampling (resources/pngdraw.py); only the standard
library is used.
Run from anywhere: python3 coursebook.py  (writes courseZelta.png here).
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
import pngdraw  # noqa: E402  (resources/pngdraw.py)

W, H = 180, 240
SUB = 3

COVER_TOP, COVER_BOTTOM = (52, 94, 168), (28, 58, 120)
SPINE = (20, 40, 88)
PAGES, PAGE_LINE = (244, 238, 222), (205, 196, 176)
LABEL, LABEL_RIM = (250, 244, 226), (196, 168, 96)
INK = (36, 36, 44)
TITLE = (230, 200, 110)

# Geometry (pixels): the cover, the page block behind it, the label.
COVER = (8, 6, 164, 226)       # left, top, right, bottom
PAGE_OFFSET = 7
SPINE_RIGHT = 24
LABEL_BOX = (36, 34, 152, 138)
STAFF_TOP, STAFF_GAP = 62, 11  # first line and line distance
STAFF_LEFT, STAFF_RIGHT = 44, 146
NOTES = [(64, 4), (84, 3), (104, 2), (124, 1)]  # x and staff position (0 = top line,
                                                # 1 = first space, ... in half gaps)


def in_round_rect(x, y, box, r):
    left, top, right, bottom = box
    if not (left <= x <= right and top <= y <= bottom):
        return False
    cx = min(max(x, left + r), right - r)
    cy = min(max(y, top + r), bottom - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def note_y(pos):
    return STAFF_TOP + pos * STAFF_GAP / 2


def in_note_head(x, y, cx, cy):
    # An ellipse tilted by -20 degrees, as note heads are printed.
    a = math.radians(-20)
    dx, dy = x - cx, y - cy
    u = dx * math.cos(a) + dy * math.sin(a)
    v = -dx * math.sin(a) + dy * math.cos(a)
    return (u / 7.0) ** 2 + (v / 4.8) ** 2 <= 1.0


def sample(x, y):
    """Colour and coverage of one sub-sample, later layers painted over earlier ones."""
    colour = None
    left, top, right, bottom = COVER
    pages = (left + PAGE_OFFSET, top + PAGE_OFFSET, right + PAGE_OFFSET, bottom + PAGE_OFFSET)
    if in_round_rect(x, y, pages, 4):
        # Page edges: thin lines parallel to the outer edge.
        edge = min(pages[2] - x, pages[3] - y)
        colour = PAGE_LINE if int(edge) % 3 == 0 else PAGES
    if in_round_rect(x, y, COVER, 5):
        t = (y - top) / (bottom - top)
        colour = tuple(a + (b - a) * t for a, b in zip(COVER_TOP, COVER_BOTTOM))
        if x < SPINE_RIGHT:
            colour = SPINE
        elif x < SPINE_RIGHT + 2:
            colour = (90, 130, 200)  # the spine's crease catches the light
    if in_round_rect(x, y, LABEL_BOX, 6):
        inner = (LABEL_BOX[0] + 3, LABEL_BOX[1] + 3, LABEL_BOX[2] - 3, LABEL_BOX[3] - 3)
        colour = LABEL if in_round_rect(x, y, inner, 4) else LABEL_RIM
        for i in range(5):
            ly = STAFF_TOP + i * STAFF_GAP
            if STAFF_LEFT <= x <= STAFF_RIGHT and abs(y - ly) <= 0.6:
                colour = INK
        for nx, pos in NOTES:
            ny = note_y(pos)
            if in_note_head(x, y, nx, ny):
                colour = INK
            # Stems up on the right of the head.
            if nx + 5.4 <= x <= nx + 6.8 and ny - 32 <= y <= ny - 1:
                colour = INK
    for i, (x0, x1, y0) in enumerate([(40, 148, 158), (52, 136, 176), (64, 124, 190)]):
        if in_round_rect(x, y, (x0, y0, x1, y0 + (8 if i == 0 else 5)), 2.5):
            colour = TITLE
    return colour


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'courseZelta.png')
    pngdraw.write_png(out, W, H, pngdraw.render(W, H, SUB, sample))


if __name__ == '__main__':
    main()
