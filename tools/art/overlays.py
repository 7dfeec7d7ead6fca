"""The first-run tutorial's pointing hand and guide bubble, and the treasure's reward overlay:
its light rays, title ribbon and reward cards. Same family as the icons: bright fills, a soft
top light and the dark purple outline."""

import math

from icons import GOLD, INK, WHITE, outlined
from svgkit import Svg, darker, hex_color, lighter, num, rounded_polygon

PURPLE = (92, 62, 180)
RED = (232, 70, 90)
GLOVE = (255, 255, 255)
GLOVE_SHADE = (214, 214, 236)


def hand():
    """A gloved hand pointing up; the fingertip is at the top centre of the picture."""
    svg = Svg(140, 180, (140, 180))
    glove = svg.linear([(0, GLOVE), (1, GLOVE_SHADE)], 0, 0, 100, 0)
    outlined(svg, rounded_polygon([(40, 142), (104, 142), (104, 174), (40, 174)], 8),
             svg.linear([(0, (120, 210, 255)), (1, (50, 130, 230))]), 6)
    # The fist, with the three folded fingers as knuckles down its right side.
    outlined(svg, rounded_polygon([(34, 80), (108, 80), (114, 126), (100, 152), (42, 152), (28, 118)], 16), glove, 6)
    for top in (70, 92, 114):
        outlined(svg, rounded_polygon([(76, top), (110, top), (110, top + 24), (76, top + 24)], 11), glove, 6)
    # The index finger, standing up from the fist.
    outlined(svg, rounded_polygon([(46, 6), (80, 6), (80, 104), (46, 104)], 16), glove, 6)
    svg.stroke("M55,24 L55,74", WHITE, 7, opacity=0.9)
    # The thumb across the palm.
    outlined(svg, rounded_polygon([(22, 106), (36, 92), (78, 118), (68, 136)], 11), glove, 6)
    return svg


def tap_ring():
    svg = Svg(128, 128)
    svg.circle(64, 64, 54, fill="none", stroke=WHITE, stroke_width=10, stroke_opacity=0.9)
    svg.circle(64, 64, 40, fill=WHITE, fill_opacity=0.25)
    return svg


def guide_bubble():
    """A rounded panel behind the guide text; 9-sliced."""
    svg = Svg(120, 120)
    svg.rect(3, 5, 114, 112, 40, fill=hex_color(darker(PURPLE, 0.55)))
    svg.rect(3, 3, 114, 110, 40, fill=svg.linear([(0, lighter(PURPLE, 0.15)), (1, darker(PURPLE, 0.25))]),
             stroke=hex_color(lighter(GOLD, 0.2)), stroke_width=5)
    svg.rect(16, 10, 88, 14, 7, fill=WHITE, fill_opacity=0.18)
    return svg


def rays():
    """Sixteen wedges of golden light that fade towards the edge."""
    svg = Svg(256, 256)
    light = svg.radial([(0, lighter(GOLD, 0.6), 0.95), (0.55, GOLD, 0.45), (1, GOLD, 0)], 128, 128, 128)
    wedges = []
    for i in range(16):
        a0 = (i - 0.22) / 16 * 2 * math.pi
        a1 = (i + 0.22) / 16 * 2 * math.pi
        wedges.append(f"M128,128 L{num(128 + 128 * math.cos(a0))},{num(128 + 128 * math.sin(a0))} "
                      f"L{num(128 + 128 * math.cos(a1))},{num(128 + 128 * math.sin(a1))} Z")
    svg.path(" ".join(wedges), fill=light)
    svg.circle(128, 128, 70, fill=svg.radial([(0, GLOVE, 0.55), (1, GLOVE, 0)], 128, 128, 70))
    return svg


def ribbon():
    """The title ribbon: a red band with folded tails; 9-sliced across its middle."""
    svg = Svg(360, 120)
    tail = hex_color(darker(RED, 0.3))
    for side in (1, -1):
        x0 = 180 + side * 150
        x1 = 180 + side * 178
        outlined(svg, rounded_polygon([(x0, 34), (x1, 34), (180 + side * 166, 64), (x1, 96), (x0, 96)], 4), tail, 5)
    band = svg.linear([(0, lighter(RED, 0.25)), (1, darker(RED, 0.15))])
    outlined(svg, rounded_polygon([(28, 18), (332, 18), (332, 86), (28, 86)], 14), band, 6)
    svg.rect(40, 26, 280, 12, 6, fill=WHITE, fill_opacity=0.3)
    return svg


def item_card():
    """The card behind one reward: a purple tile with a golden rim and a lighter stage."""
    svg = Svg(240, 280)
    svg.rect(6, 12, 228, 262, 36, fill=hex_color(darker(PURPLE, 0.6)))
    svg.rect(6, 6, 228, 262, 36, fill=svg.linear([(0, lighter(PURPLE, 0.2)), (1, darker(PURPLE, 0.2))]),
             stroke=INK, stroke_width=6)
    svg.rect(14, 14, 212, 246, 30, fill="none", stroke=hex_color(GOLD), stroke_width=6)
    svg.rect(30, 32, 180, 160, 24, fill=svg.radial([(0, lighter(PURPLE, 0.55)), (1, lighter(PURPLE, 0.1))],
                                                   120, 112, 110))
    svg.rect(40, 22, 160, 10, 5, fill=WHITE, fill_opacity=0.35)
    return svg


# Folder / name -> drawing, and the 9-slice borders of the stretched ones.
PICTURES = {"tutorial/hand": hand, "tutorial/tap_ring": tap_ring, "tutorial/guide_bubble": guide_bubble,
            "reward/rays": rays, "reward/ribbon": ribbon, "reward/item_card": item_card}
BORDERS = {"tutorial/guide_bubble": [44, 44, 44, 44], "reward/ribbon": [60, 20, 60, 20]}
FOLDERS = ["tutorial", "reward"]


def write(art):
    for path, draw in PICTURES.items():
        border = BORDERS.get(path)
        art.write(path, draw(), {"border": border} if border else None)
