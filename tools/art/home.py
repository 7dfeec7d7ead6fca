"""The home screen's own pictures: the logo's letter tiles (one per block colour of the logo), the
speed mode's bolt, the notification badge, the glow behind the logo, and the settings' share icon
and the rating form's empty star. Same family as the icons: bright fills, a soft top light and the
dark purple outline."""

from icons import GOLD, INK, WHITE, icon, outlined
from svgkit import Svg, darker, hex_color, lighter, rounded_polygon, star_points

# The logo's tiles wear the first block colours of the game, in block order.
TILE_COLORS = [(93, 196, 36), (0, 170, 192), (255, 116, 44), (215, 189, 48), (109, 92, 215),
               (243, 133, 182), (74, 166, 255), (255, 87, 36), (48, 200, 180)]
FOLDER = "home"


def tile(color):
    """A block-like letter tile: a darker base under a bright face with a glossy top band."""
    svg = Svg(160, 160, (160, 160))
    svg.rect(6, 14, 148, 140, 30, fill=hex_color(darker(color, 0.45)), stroke=INK, stroke_width=6)
    svg.rect(6, 6, 148, 136, 30, fill=svg.linear([(0, lighter(color, 0.25)), (1, darker(color, 0.08))]),
             stroke=INK, stroke_width=6)
    svg.rect(22, 16, 116, 40, 20, fill=WHITE, fill_opacity=0.35)
    svg.circle(128, 116, 7, fill=WHITE, fill_opacity=0.25)
    return svg


def bolt():
    svg = icon()
    outlined(svg, rounded_polygon([(76, 8), (28, 72), (60, 72), (48, 120), (100, 52), (68, 52), (84, 8)], 4),
             svg.linear([(0, lighter(GOLD, 0.5)), (1, darker(GOLD, 0.1))]), 7)
    return svg


def badge():
    svg = icon(64)
    svg.circle(64, 68, 54, fill="#8A1A2A")
    svg.circle(64, 62, 54, fill=svg.linear([(0, (255, 110, 110)), (1, (220, 40, 60))]), stroke=WHITE, stroke_width=10)
    return svg


def glow():
    svg = Svg(256, 256, (256, 256))
    svg.circle(128, 128, 128, fill=svg.radial([(0, (255, 255, 255), 0.55), (0.5, (255, 255, 255), 0.18), (1, (255, 255, 255), 0)], 128, 128, 128))
    return svg


def share():
    svg = icon()
    nodes = [(38, 64), (92, 30), (92, 98)]
    for (x1, y1), (x2, y2) in [(nodes[0], nodes[1]), (nodes[0], nodes[2])]:
        svg.stroke(f"M{x1},{y1} L{x2},{y2}", INK, 20)
        svg.stroke(f"M{x1},{y1} L{x2},{y2}", WHITE, 9)
    for x, y in nodes:
        svg.circle(x, y, 20, fill=svg.linear([(0, (255, 255, 255)), (1, (214, 214, 236))]), stroke=INK, stroke_width=7)
    return svg


def star_empty():
    svg = icon()
    outlined(svg, rounded_polygon(star_points(64, 68, 58, 26), 6), "#3A3170", 6)
    svg.path(rounded_polygon(star_points(64, 68, 44, 19), 4), fill="none", stroke="#6E62B8", stroke_width=4)
    return svg


PICTURES = {"bolt": bolt, "badge": badge, "glow": glow, "share": share, "star empty": star_empty}
PICTURES.update({f"tile{i}": (lambda c=c: tile(c)) for i, c in enumerate(TILE_COLORS)})


def write(art):
    for name, draw in PICTURES.items():
        art.write(f"{FOLDER}/{name}", draw())
