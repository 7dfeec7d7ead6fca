"""The five combo banners, NICE to MAGNIFICENT, in combo order."""

from svgkit import Svg, darker, hex_color, lighter, sparkle
from vectorfont import text_path

COMBOS = [("NICE", (120, 230, 80)), ("GREAT", (80, 190, 255)), ("FASCINATING", (255, 120, 200)),
          ("EXPERT", (255, 160, 50)), ("MAGNIFICENT", (255, 210, 60))]
HEIGHT = 150       # nominal pixels, as the banner shows over the board
CAP = 84           # height of the letters' stroke box
MAX_WIDTH = 500    # the board is about 500 pixels wide
MARGIN = 24


def banner(text, color, level):
    """level 0 to 4: a bigger combo glows brighter and sparkles more."""
    d, width, text_w = text_path(text, 0, 0, CAP, weight=24, tracking=6)
    scale = min(1.0, (MAX_WIDTH - 2 * MARGIN) / text_w)
    w = text_w * scale + 2 * MARGIN
    svg = Svg(w, HEIGHT)
    d, width, text_w = text_path(text, MARGIN, (HEIGHT - CAP * scale) / 2, CAP * scale, weight=24, tracking=6)
    top, bottom = (HEIGHT - CAP * scale) / 2, (HEIGHT + CAP * scale) / 2
    outline = darker(color, 0.72)
    strength = 0.25 + 0.1 * level
    svg.ellipse(w / 2, HEIGHT / 2, w / 2, HEIGHT / 2, fill=svg.radial_box([(0, color, strength), (1, color, 0)]))
    svg.stroke(d, hex_color(outline), width + 16 * scale ** 0.5)
    svg.path(d, transform=f"translate(0 {5 * scale:.2f})", fill="none", stroke=hex_color(outline),
             stroke_width=f"{width + 16 * scale ** 0.5:.2f}", stroke_linecap="round", stroke_linejoin="round")
    fill = svg.linear_user([(0, lighter(color, 0.75)), (0.45, lighter(color, 0.15)), (1, darker(color, 0.2))],
                           0, top, 0, bottom)
    svg.stroke(d, fill, width)
    svg.stroke(d, "#FFFFFF", width * 0.28, opacity=0.35)
    glints = [(MARGIN * 0.7, top + 6, 14), (w - MARGIN * 0.8, bottom - 4, 11), (w * 0.55, top - 10, 9),
              (w * 0.25, bottom + 8, 8), (w * 0.8, top - 6, 12)]
    for x, y, r in glints[:level + 1]:
        sparkle(svg, x, y, r * max(scale, 0.7))
    return svg


def write(art):
    for index, (text, color) in enumerate(COMBOS):
        art.write(f"cheer text/combo{index}", banner(text, color, index))
