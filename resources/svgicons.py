#!/usr/bin/env python3
"""Renders the program's small SVG icons to PNG at their own size.

Reads the subset of SVG that the icons use: <rect> (x, y, width, height, rx), <circle>
(cx, cy, r), <ellipse> (cx, cy, rx, ry) and <polygon> (points), each filled with a colour
"#rrggbb" or with a <linearGradient> ("url(#id)"), and <polyline> (points) drawn with a
round-ended stroke of such a paint (stroke, stroke-width, fill="none"). Any shape may carry
transform="rotate(angle cx cy)". A gradient runs from (x1, y1) to (x2, y2) over the
shape's bounding box (the default) or in user units (gradientUnits="userSpaceOnUse"),
through two or more stops. Shapes are painted in document order, one user unit per pixel.
Rendered with 8 x 8 supersampling (resources/pngdraw.py); only the standard library is
used. Anything outside the subset stops the script with a message.

Run from anywhere: python3 svgicons.py [icon.svg ...]   (default: every *.svg of
gui/icons and gui/images, each PNG written beside its SVG, and the desktop icons of
desktop/, each rendered scaled to the icon theme's sizes as <name>-<size>.png).
"""
import glob
import math
import os
import re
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
    """Linear gradient through its stops, along (x1, y1)-(x2, y2) of the shape's bounding
    box or of user space."""

    def __init__(self, node):
        stops = node.findall(NS + 'stop')
        if len(stops) < 2:
            sys.exit('a gradient needs two stops or more')
        self.offsets = [float(st.get('offset')) for st in stops]
        self.colours = [parse_colour(st.get('stop-color')) for st in stops]
        if self.offsets != sorted(self.offsets):
            sys.exit('gradient stops out of order')
        self.user_space = node.get('gradientUnits', 'objectBoundingBox') == 'userSpaceOnUse'
        self.x1, self.y1, self.x2, self.y2 = (num(node, a, d) for a, d in
                                              (('x1', 0.0), ('y1', 0.0), ('x2', 1.0), ('y2', 0.0)))
        if self.x1 == self.x2 and self.y1 == self.y2:
            sys.exit('a gradient needs two different end points')

    def at(self, f):
        f = min(self.offsets[-1], max(self.offsets[0], f))
        for i in range(len(self.offsets) - 1):
            o0, o1 = self.offsets[i], self.offsets[i + 1]
            if f <= o1 or i == len(self.offsets) - 2:
                local = (f - o0) / (o1 - o0) if o1 > o0 else 0.0
                return tuple(a + (b - a) * local
                             for a, b in zip(self.colours[i], self.colours[i + 1]))

    def paint(self, box):
        """The colour function (x, y) for a shape with that bounding box."""
        left, top, right, bottom = box
        dx, dy = self.x2 - self.x1, self.y2 - self.y1
        length2 = dx * dx + dy * dy

        def colour(px, py):
            if self.user_space:
                fx, fy = px, py
            else:
                fx = (px - left) / (right - left) if right > left else 0.0
                fy = (py - top) / (bottom - top)
            return self.at(((fx - self.x1) * dx + (fy - self.y1) * dy) / length2)
        return colour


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


def near_polyline(x, y, pts, r):
    """Within r of a segment of the polyline (a stroke of width 2 r with round ends)."""
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        dx, dy = x1 - x0, y1 - y0
        length2 = dx * dx + dy * dy
        t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
        ex, ey = x0 + t * dx - x, y0 + t * dy - y
        if ex * ex + ey * ey <= r * r:
            return True
    return False


def points(node):
    vals = [float(v) for v in node.get('points').replace(',', ' ').split()]
    return list(zip(vals[0::2], vals[1::2]))


def rotation(node):
    """The point mapping from the drawing into the shape's own coordinates, or None."""
    text = node.get('transform')
    if text is None:
        return None
    m = re.fullmatch(r'\s*rotate\(\s*([-\d.]+)[\s,]+([-\d.]+)[\s,]+([-\d.]+)\s*\)\s*', text)
    if not m:
        sys.exit('unsupported transform: ' + text)
    angle, cx, cy = (float(v) for v in m.groups())
    c, s = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    return lambda x, y: (cx + (x - cx) * c + (y - cy) * s, cy - (x - cx) * s + (y - cy) * c)


def paint_of(text, gradients, box):
    if text.startswith('url(#'):
        grad = gradients[text[5:-1]]
        return grad.paint(box)
    colour = parse_colour(text)
    return lambda px, py: colour


def load_shapes(root):
    """(hit test, paint) per shape in painting order, both in drawing coordinates."""
    gradients = {g.get('id'): Gradient(g) for g in root.iter(NS + 'linearGradient')}
    shapes = []
    for node in root:
        tag = node.tag[len(NS):]
        if tag == 'defs':
            continue
        paint_attr = 'fill'
        if tag == 'rect':
            x, y, w, h = (num(node, a) for a in ('x', 'y', 'width', 'height'))
            r = num(node, 'rx', 0.0)
            hit = (lambda x, y, w, h, r: lambda px, py: in_round_rect(px, py, x, y, w, h, r))(
                x, y, w, h, r)
            box = (x, y, x + w, y + h)
        elif tag == 'circle':
            cx, cy, r = (num(node, a) for a in ('cx', 'cy', 'r'))
            hit = (lambda cx, cy, r: lambda px, py: (px - cx) ** 2 + (py - cy) ** 2 <= r * r)(
                cx, cy, r)
            box = (cx - r, cy - r, cx + r, cy + r)
        elif tag == 'ellipse':
            cx, cy, rx, ry = (num(node, a) for a in ('cx', 'cy', 'rx', 'ry'))
            hit = (lambda cx, cy, rx, ry: lambda px, py:
                   ((px - cx) / rx) ** 2 + ((py - cy) / ry) ** 2 <= 1.0)(cx, cy, rx, ry)
            box = (cx - rx, cy - ry, cx + rx, cy + ry)
        elif tag == 'polygon':
            pts = points(node)
            hit = (lambda pts: lambda px, py: in_polygon(px, py, pts))(pts)
            box = (min(p[0] for p in pts), min(p[1] for p in pts),
                   max(p[0] for p in pts), max(p[1] for p in pts))
        elif tag == 'polyline':
            if node.get('fill') != 'none':
                sys.exit('a <polyline> is stroked only (fill="none")')
            pts = points(node)
            r = num(node, 'stroke-width') / 2
            hit = (lambda pts, r: lambda px, py: near_polyline(px, py, pts, r))(pts, r)
            box = (min(p[0] for p in pts) - r, min(p[1] for p in pts) - r,
                   max(p[0] for p in pts) + r, max(p[1] for p in pts) + r)
            paint_attr = 'stroke'
        else:
            sys.exit('unsupported element <%s>' % tag)
        paint = paint_of(node.get(paint_attr, ''), gradients, box)
        local = rotation(node)
        if local is not None:
            hit = (lambda hit, local: lambda px, py: hit(*local(px, py)))(hit, local)
            paint = (lambda paint, local: lambda px, py: paint(*local(px, py)))(paint, local)
        shapes.append((hit, paint))
    return shapes


# The sizes of the icon theme (hicolor) at which the desktop icons are drawn; larger
# displays use the SVG itself.
DESKTOP_SIZES = (16, 22, 24, 32, 48, 64, 128)


def render_svg(path, size=None):
    """Renders the SVG at its own size into <name>.png, or, with size, scaled to a square
    of that many pixels into <name>-<size>.png."""
    root = ET.parse(path).getroot()
    width, height = int(root.get('width')), int(root.get('height'))
    shapes = load_shapes(root)
    scale = 1.0
    base = os.path.splitext(path)[0]
    out = base + '.png'
    if size is not None:
        if width != height:
            sys.exit('only square pictures scale to icon sizes: ' + path)
        scale = size / width
        width = height = size
        out = '%s-%d.png' % (base, size)

    def sample(x, y):
        x, y = x / scale, y / scale
        colour = None
        for hit, paint in shapes:
            if hit(x, y):
                colour = paint(x, y)
        return colour

    pngdraw.write_png(out, width, height, pngdraw.render(width, height, SUB, sample))
    return out


def main(paths):
    desktop_dir = os.path.join(HERE, 'desktop')
    if not paths:
        paths = sorted(glob.glob(os.path.join(HERE, 'gui', 'icons', '*.svg'))
                       + glob.glob(os.path.join(HERE, 'gui', 'images', '*.svg'))
                       + glob.glob(os.path.join(desktop_dir, '*.svg')))
    for path in paths:
        if os.path.dirname(os.path.abspath(path)) == desktop_dir:
            for size in DESKTOP_SIZES:
                print(render_svg(path, size))
        else:
            print(render_svg(path))


if __name__ == '__main__':
    main(sys.argv[1:])
