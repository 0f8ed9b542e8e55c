#!/usr/bin/env python3
"""Renders the program's small SVG icons to PNG at their own size.

Reads the subset of SVG that the icons use: <rect> (x, y, width, height, rx), <circle>
(cx, cy, r) and <polygon> (points), each filled with a colour "#rrggbb" or with a
vertical <linearGradient> of two stops ("url(#id)"), painted in document order, one user
unit per pixel. Rendered with 8 x 8 supersampling (resources/pngdraw.py); only the
standard library is used. Anything outside the subset stops the script with a message.

Run from anywhere: python3 svgicons.py [icon.svg ...]   (default: every *.svg of
gui/icons and gui/images; each PNG is written beside its SVG).
"""
import glob
import os
import sys
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import pngdraw  # noqa: E402  (resources/pngdraw.py)

NS = '{http://www.w3.org/2000/svg}'
SUB = 8


def parse_colour(text):
    if len(text) != 7 or text[0] != '#':
        sys.exit('unsupported colour: ' + text)
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


def num(node, name, default=None):
    value = node.get(name)
    if value is None:
        if default is None:
            sys.exit('missing attribute %s of <%s>' % (name, node.tag[len(NS):]))
        return default
    return float(value)


class Gradient:
    """Vertical two-stop gradient over the bounding box of the shape it fills."""

    def __init__(self, node):
        stops = node.findall(NS + 'stop')
        if len(stops) != 2 or node.get('x1', '0') != node.get('x2', '0'):
            sys.exit('only vertical two-stop gradients are supported')
        self.top = parse_colour(stops[0].get('stop-color'))
        self.bottom = parse_colour(stops[1].get('stop-color'))

    def at(self, f):
        f = min(1.0, max(0.0, f))
        return tuple(a + (b - a) * f for a, b in zip(self.top, self.bottom))


def in_round_rect(x, y, left, top, width, height, r):
    if not (left <= x < left + width and top <= y < top + height):
        return False
    dx = max(left + r - x, x - (left + width - r), 0.0)
    dy = max(top + r - y, y - (top + height - r), 0.0)
    return dx * dx + dy * dy <= r * r


def in_polygon(x, y, pts):
    inside = False
    for (x0, y0), (x1, y1) in zip(pts, pts[1:] + pts[:1]):
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            inside = not inside
    return inside


def load_shapes(root):
    """(hit test, top, bottom, paint) per shape in painting order."""
    gradients = {g.get('id'): Gradient(g) for g in root.iter(NS + 'linearGradient')}
    shapes = []
    for node in root:
        tag = node.tag[len(NS):]
        if tag == 'defs':
            continue
        if tag == 'rect':
            x, y, w, h = (num(node, a) for a in ('x', 'y', 'width', 'height'))
            r = num(node, 'rx', 0.0)
            hit = (lambda x, y, w, h, r: lambda px, py: in_round_rect(px, py, x, y, w, h, r))(
                x, y, w, h, r)
            top, bottom = y, y + h
        elif tag == 'circle':
            cx, cy, r = (num(node, a) for a in ('cx', 'cy', 'r'))
            hit = (lambda cx, cy, r: lambda px, py: (px - cx) ** 2 + (py - cy) ** 2 <= r * r)(
                cx, cy, r)
            top, bottom = cy - r, cy + r
        elif tag == 'polygon':
            vals = [float(v) for v in node.get('points').replace(',', ' ').split()]
            pts = list(zip(vals[0::2], vals[1::2]))
            hit = (lambda pts: lambda px, py: in_polygon(px, py, pts))(pts)
            top, bottom = min(p[1] for p in pts), max(p[1] for p in pts)
        else:
            sys.exit('unsupported element <%s>' % tag)
        fill = node.get('fill', '')
        if fill.startswith('url(#'):
            grad = gradients[fill[5:-1]]
            paint = (lambda g, t, b: lambda py: g.at((py - t) / (b - t)))(grad, top, bottom)
        else:
            colour = parse_colour(fill)
            paint = (lambda c: lambda py: c)(colour)
        shapes.append((hit, paint))
    return shapes


def render_svg(path):
    root = ET.parse(path).getroot()
    width, height = int(root.get('width')), int(root.get('height'))
    shapes = load_shapes(root)

    def sample(x, y):
        colour = None
        for hit, paint in shapes:
            if hit(x, y):
                colour = paint(y)
        return colour

    out = os.path.splitext(path)[0] + '.png'
    pngdraw.write_png(out, width, height, pngdraw.render(width, height, SUB, sample))
    return out


def main(paths):
    if not paths:
        paths = sorted(glob.glob(os.path.join(HERE, 'gui', 'icons', '*.svg'))
                       + glob.glob(os.path.join(HERE, 'gui', 'images', '*.svg')))
    for path in paths:
        print(render_svg(path))


if __name__ == '__main__':
    main(sys.argv[1:])
