"""The background and block-skin popups' small pictures: the page dot of the paged list and the
frame around the chosen background or skin. Same family as the icons: soft light, purple ink."""

from icons import GOLD, INK
from svgkit import Svg, hex_color, lighter

FOLDERS = ["cosmetics"]


def dot():
    """A round page marker, white so that the screens tint it."""
    svg = Svg(48, 48)
    svg.circle(24, 24, 21, fill="#FFFFFF")
    svg.circle(24, 24, 21, fill="none", stroke=INK, stroke_width=3, stroke_opacity=0.35)
    return svg


def frame():
    """A bright gold rounded border with an inner glow, for the chosen item; 9-sliced."""
    size = 160
    svg = Svg(size, size)
    svg.rect(3, 3, size - 6, size - 6, 30, fill="none", stroke=hex_color(lighter(GOLD, 0.25)), stroke_width=6,
             stroke_opacity=0.45)
    svg.rect(9, 9, size - 18, size - 18, 26, fill="none", stroke=hex_color(GOLD), stroke_width=8)
    svg.rect(13, 13, size - 26, size - 26, 22, fill=hex_color(GOLD), fill_opacity=0.14)
    return svg


def write(art):
    art.write("cosmetics/dot", dot())
    art.write("cosmetics/frame", frame(), {"border": [40, 40, 40, 40]})
