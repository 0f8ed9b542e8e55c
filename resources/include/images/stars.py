#!/usr/bin/env python3
"""Draws the three rating stars (empty, full, half) as 155 x 155 RGBA PNGs.

Our own artwork: a five-pointed star with a darker rim and a soft top-to-bottom
shading, rendered with 4 x 4 supersampling. Only the standard library is used.
Run from anywhere: python3 stars.py  (writes star0.png, star1.png, starH.png here).
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
import pngdraw  # noqa: E402  (resources/pngdraw.py)

SIZE = 155
CX, CY = 77.5, 81.0          # the star's centre sits a little low so it looks balanced
R_OUT, R_IN = 75.0, 31.0     # outer and inner radius of the points
RIM = 0.86                   # inner star (fill) scaled against the outer star (rim)
SUB = 4

GOLD_TOP, GOLD_BOTTOM, GOLD_RIM = (255, 214, 64), (240, 164, 0), (176, 112, 0)
GREY_TOP, GREY_BOTTOM, GREY_RIM = (234, 234, 234), (212, 212, 212), (160, 160, 160)


def star_polygon(scale):
    pts = []
    for i in range(10):
        r = (R_OUT if i % 2 == 0 else R_IN) * scale
        a = -math.pi / 2 + i * math.pi / 5
        pts.append((CX + r * math.cos(a), CY + r * math.sin(a)))
    return pts


def inside(poly, x, y):
    res = False
    n = len(poly)
    for i in range(n):
        x1, y1 = poly[i]
        x2, y2 = poly[(i + 1) % n]
        if (y1 > y) != (y2 > y):
            xc = x1 + (y - y1) * (x2 - x1) / (y2 - y1)
            if x < xc:
                res = not res
    return res


def mix(c1, c2, t):
    return tuple(a + (b - a) * t for a, b in zip(c1, c2))


def render(kind):
    outer = star_polygon(1.0)
    inner = star_polygon(RIM)

    def sample(x, y):
        if not inside(outer, x, y):
            return None
        gold = kind == 'full' or (kind == 'half' and x < CX)
        if inside(inner, x, y):
            t = min(1.0, max(0.0, (y - (CY - R_OUT)) / (2 * R_OUT)))
            return mix(GOLD_TOP, GOLD_BOTTOM, t) if gold else mix(GREY_TOP, GREY_BOTTOM, t)
        return GOLD_RIM if gold else GREY_RIM

    return pngdraw.render(SIZE, SIZE, SUB, sample)


if __name__ == '__main__':
    here = os.path.dirname(os.path.abspath(__file__))
    for name, kind in (('star0.png', 'empty'), ('star1.png', 'full'), ('starH.png', 'half')):
        pngdraw.write_png(os.path.join(here, name), SIZE, SIZE, render(kind))
