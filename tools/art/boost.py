"""The run set-up's pictures: the tour's pointing arrow and the glow around a chosen boost.
Same family as the icons: bright fills, a soft top light and the dark purple outline."""

from icons import GOLD, INK, WHITE, outlined
from svgkit import Svg, hex_color, lighter, rounded_polygon

FOLDERS = ["boost"]


def arrow():
    """A fat arrow pointing right; its tip is at the right edge, halfway up."""
    svg = Svg(120, 96)
    body = rounded_polygon([(8, 30), (62, 30), (62, 8), (112, 48), (62, 88), (62, 66), (8, 66)], 7)
    outlined(svg, body, svg.linear([(0, lighter(GOLD, 0.45)), (1, (245, 150, 40))]), 7)
    svg.stroke("M18,40 L58,40", WHITE, 6, opacity=0.6)
    return svg


def glow():
    """A ring of warm light, faded outward, to lay around a chosen item."""
    size = 160
    svg = Svg(size, size)
    for inset, width, opacity in [(6, 12, 0.18), (10, 10, 0.3), (14, 8, 0.5)]:
        svg.rect(inset, inset, size - 2 * inset, size - 2 * inset, 30, fill="none",
                 stroke=hex_color(lighter(GOLD, 0.3)), stroke_width=width, stroke_opacity=opacity)
    svg.rect(17, 17, size - 34, size - 34, 26, fill="none", stroke=hex_color(lighter(GOLD, 0.6)), stroke_width=5)
    svg.rect(17, 17, size - 34, size - 34, 26, fill=hex_color(GOLD), fill_opacity=0.12)
    return svg


def write(art):
    art.write("boost/arrow", arrow())
    art.write("boost/glow", glow(), {"border": [40, 40, 40, 40]})
