"""Small helpers for writing SVG that SDL_image's rasteriser (nanosvg) draws faithfully.

nanosvg draws no text, no filters, masks or clip paths, and reads bounding-box gradient
coordinates only as percentages; everything here keeps to what it draws.
"""

import colorsys
import math


def hex_color(rgb):
    r, g, b = (max(0, min(255, round(c))) for c in rgb)
    return f"#{r:02X}{g:02X}{b:02X}"


def mix(a, b, t):
    """The colour t of the way from a to b."""
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def lighter(rgb, t):
    return mix(rgb, (255, 255, 255), t)


def darker(rgb, t):
    return mix(rgb, (0, 0, 0), t)


def hsv(h, s, v):
    """A colour from hue (turns), saturation and value in 0..1."""
    return tuple(c * 255 for c in colorsys.hsv_to_rgb(h % 1.0, s, v))


def num(v):
    """A short decimal text for a coordinate."""
    text = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if text == "-0" else text


def attrs(**kw):
    """Attribute text; a trailing underscore is dropped and other underscores become dashes."""
    parts = []
    for key, value in kw.items():
        if value is None:
            continue
        name = key.rstrip("_").replace("_", "-")
        parts.append(f'{name}="{num(value) if isinstance(value, float) else value}"')
    return " ".join(parts)


class Svg:
    """One SVG document: definitions (gradients) and drawing elements, in order."""

    def __init__(self, width, height, view=None):
        self.width, self.height = width, height
        self.view = view or (width, height)
        self.defs = []
        self.body = []
        self._ids = 0

    def _id(self, prefix):
        self._ids += 1
        return f"{prefix}{self._ids}"

    def linear(self, stops, x1=0, y1=0, x2=0, y2=100):
        """A bounding-box linear gradient (coordinates in percent); returns its paint."""
        gid = self._id("l")
        self.defs.append(
            f'<linearGradient id="{gid}" x1="{num(x1)}%" y1="{num(y1)}%" x2="{num(x2)}%" y2="{num(y2)}%">'
            + _stops(stops) + "</linearGradient>")
        return f"url(#{gid})"

    def linear_user(self, stops, x1, y1, x2, y2):
        """A linear gradient in drawing coordinates, the same across every shape it fills."""
        gid = self._id("u")
        self.defs.append(
            f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" '
            f'{attrs(x1=float(x1), y1=float(y1), x2=float(x2), y2=float(y2))}>' + _stops(stops)
            + "</linearGradient>")
        return f"url(#{gid})"

    def radial(self, stops, cx, cy, r):
        """A radial gradient in drawing coordinates."""
        gid = self._id("r")
        self.defs.append(
            f'<radialGradient id="{gid}" gradientUnits="userSpaceOnUse" '
            f'{attrs(cx=float(cx), cy=float(cy), r=float(r))}>' + _stops(stops) + "</radialGradient>")
        return f"url(#{gid})"

    def radial_box(self, stops):
        """A radial gradient filling a shape's bounding box from its centre (an ellipse in a
        wide box)."""
        gid = self._id("b")
        self.defs.append(f'<radialGradient id="{gid}" cx="50%" cy="50%" r="50%">' + _stops(stops) + "</radialGradient>")
        return f"url(#{gid})"

    def add(self, element):
        self.body.append(element)

    def rect(self, x, y, w, h, rx=0, **kw):
        self.add(f"<rect {attrs(x=float(x), y=float(y), width=float(w), height=float(h), rx=float(rx) if rx else None, **kw)}/>")

    def circle(self, cx, cy, r, **kw):
        self.add(f"<circle {attrs(cx=float(cx), cy=float(cy), r=float(r), **kw)}/>")

    def ellipse(self, cx, cy, rx, ry, **kw):
        self.add(f"<ellipse {attrs(cx=float(cx), cy=float(cy), rx=float(rx), ry=float(ry), **kw)}/>")

    def path(self, d, **kw):
        self.add(f'<path d="{d}" {attrs(**kw)}/>')

    def polygon(self, points, **kw):
        self.path(polyline(points, closed=True), **kw)

    def stroke(self, d, color, width, opacity=None):
        """A line with round ends and corners."""
        self.path(d, fill="none", stroke=color, stroke_width=float(width), stroke_opacity=opacity,
                  stroke_linecap="round", stroke_linejoin="round")

    def text(self):
        vw, vh = self.view
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{num(self.width)}" height="{num(self.height)}" '
                f'viewBox="0 0 {num(vw)} {num(vh)}">')
        defs = ["<defs>", *("  " + d for d in self.defs), "</defs>"] if self.defs else []
        return "\n".join([head, *defs, *self.body, "</svg>"]) + "\n"


def _stops(stops):
    """Stops as (offset 0..1, colour) or (offset, colour, opacity)."""
    out = []
    for stop in stops:
        offset, color = stop[0], stop[1]
        opacity = f' stop-opacity="{num(stop[2])}"' if len(stop) > 2 else ""
        out.append(f'<stop offset="{num(offset * 100)}%" stop-color="{hex_color(color)}"{opacity}/>')
    return "".join(out)


def polyline(points, closed=False):
    d = "M" + " L".join(f"{num(x)},{num(y)}" for x, y in points)
    return d + (" Z" if closed else "")


def rounded_polygon(points, radius):
    """A closed path through points whose corners are rounded by quadratic curves."""
    n = len(points)
    parts = []
    for i in range(n):
        prev, cur, nxt = points[i - 1], points[i], points[(i + 1) % n]
        a = _towards(cur, prev, radius)
        b = _towards(cur, nxt, radius)
        parts.append(("M" if i == 0 else "L") + f"{num(a[0])},{num(a[1])}")
        parts.append(f"Q{num(cur[0])},{num(cur[1])} {num(b[0])},{num(b[1])}")
    return " ".join(parts) + " Z"


def _towards(p, q, dist):
    dx, dy = q[0] - p[0], q[1] - p[1]
    length = (dx * dx + dy * dy) ** 0.5 or 1.0
    t = min(dist, length / 2) / length
    return p[0] + dx * t, p[1] + dy * t


def star_points(cx, cy, outer, inner, count=5, turn=-0.25):
    """The corners of a star with count points, the first pointing up."""
    pts = []
    for i in range(count * 2):
        r = outer if i % 2 == 0 else inner
        a = (turn + i / (count * 2)) * 2 * math.pi
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def sparkle(svg, cx, cy, r, color=(255, 255, 255), opacity=1.0):
    """A four-pointed glint."""
    k = r * 0.22
    d = (f"M{num(cx)},{num(cy - r)} Q{num(cx + k)},{num(cy - k)} {num(cx + r)},{num(cy)} "
         f"Q{num(cx + k)},{num(cy + k)} {num(cx)},{num(cy + r)} Q{num(cx - k)},{num(cy + k)} {num(cx - r)},{num(cy)} "
         f"Q{num(cx - k)},{num(cy - k)} {num(cx)},{num(cy - r)} Z")
    svg.path(d, fill=hex_color(color), fill_opacity=opacity if opacity < 1 else None)
