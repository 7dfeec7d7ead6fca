"""The tournament lobby's and the leaderboard's own pictures: the loading spinner, the rename
pencil, the rules button, the countdown clock, the ticket, the plates behind the lobby's three
games and the podium steps of the results. Same family as the icons: bright fills, a soft top
light and the dark purple outline."""

import math

from icons import GOLD, INK, WHITE, icon, outlined
from svgkit import Svg, darker, hex_color, lighter, num, rounded_polygon, star_points

FOLDER = "tournament"
TEAL = (88, 186, 182)
VIOLET = (86, 68, 172)
PODIUM = {1: GOLD, 2: (200, 210, 230), 3: (225, 150, 90)}


def spinner():
    """Twelve dots round a circle, fading towards the tail; an animator turns it."""
    svg = icon()
    for i in range(12):
        a = i / 12 * 2 * math.pi - math.pi / 2
        x, y = 64 + 46 * math.cos(a), 64 + 46 * math.sin(a)
        svg.circle(x, y, 6 + 5 * (i / 11), fill=WHITE, fill_opacity=0.25 + 0.75 * (i / 11))
    return svg


def pencil():
    svg = icon()
    body = [(30, 110), (22, 106), (18, 98), (84, 32), (96, 44)]
    outlined(svg, rounded_polygon([(84, 32), (96, 20), (108, 32), (96, 44)], 4), hex_color((255, 120, 140)), 7)
    outlined(svg, rounded_polygon(body, 3), svg.linear([(0, lighter(GOLD, 0.4)), (1, darker(GOLD, 0.1))]), 7)
    outlined(svg, rounded_polygon([(18, 98), (30, 110), (12, 116)], 2), hex_color((255, 230, 200)), 5)
    svg.stroke("M30,94 L84,40", WHITE, 5, opacity=0.6)
    return svg


def info():
    svg = icon()
    svg.circle(64, 68, 54, fill="#243A8A", stroke=INK, stroke_width=6)
    svg.circle(64, 62, 54, fill=svg.linear([(0, (120, 190, 255)), (1, (60, 130, 240))]), stroke=INK, stroke_width=6)
    svg.circle(64, 36, 9, fill=WHITE)
    svg.stroke("M64,56 L64,92", WHITE, 16)
    svg.stroke("M36,40 C40,28 48,20 58,18", WHITE, 6, opacity=0.45)
    return svg


def clock():
    svg = icon()
    for side in (-1, 1):
        outlined(svg, rounded_polygon([(64 + side * 30, 14), (64 + side * 52, 30), (64 + side * 42, 40)], 5),
                 hex_color((255, 110, 110)), 6)
    svg.circle(64, 72, 46, fill=svg.linear([(0, (255, 255, 255)), (1, (214, 214, 236))]), stroke=INK, stroke_width=7)
    for i in range(12):
        a = i / 12 * 2 * math.pi
        r0 = 34 if i % 3 else 30
        svg.stroke(f"M{num(64 + r0 * math.sin(a))},{num(72 - r0 * math.cos(a))} "
                   f"L{num(64 + 39 * math.sin(a))},{num(72 - 39 * math.cos(a))}", INK, 4)
    svg.stroke("M64,72 L64,44", INK, 7)
    svg.stroke("M64,72 L84,82", hex_color((230, 60, 80)), 6)
    svg.circle(64, 72, 6, fill=INK)
    return svg


def ticket():
    """A gold ticket with notched ends and a star, slightly tilted."""
    svg = Svg(256, 160, (256, 160))
    shape = [(24, 26), (232, 26), (232, 62), (220, 80), (232, 98), (232, 134), (24, 134), (24, 98), (36, 80),
             (24, 62)]
    svg.add('<g transform="rotate(-8 128 80)">')
    outlined(svg, rounded_polygon([(x, y + 6) for x, y in shape], 10), hex_color(darker(GOLD, 0.45)), 7)
    outlined(svg, rounded_polygon(shape, 10), svg.linear([(0, lighter(GOLD, 0.4)), (1, darker(GOLD, 0.1))]), 7)
    svg.path("M78,38 L78,122", fill="none", stroke=hex_color(darker(GOLD, 0.35)), stroke_width=5,
             stroke_dasharray="10 8")
    svg.path(rounded_polygon(star_points(154, 80, 32, 14), 3), fill=hex_color(darker(GOLD, 0.3)))
    svg.path(rounded_polygon(star_points(154, 76, 32, 14), 3), fill=WHITE, fill_opacity=0.9)
    svg.rect(42, 34, 170, 12, 6, fill=WHITE, fill_opacity=0.45)
    svg.add("</g>")
    return svg


def round_plate():
    """The plate behind one of the lobby's three games: mid violet, so teal, white and black
    all read on it; 9-sliced."""
    svg = Svg(160, 160)
    svg.rect(4, 10, 152, 146, 36, fill=hex_color(darker(VIOLET, 0.55)))
    svg.rect(4, 4, 152, 146, 36, fill=svg.linear([(0, lighter(VIOLET, 0.2)), (1, darker(VIOLET, 0.1))]),
             stroke=INK, stroke_width=5)
    svg.rect(20, 12, 120, 16, 8, fill=WHITE, fill_opacity=0.22)
    return svg


def podium(place):
    """A podium step in the place's medal colour, its number on the front."""
    c = PODIUM[place]
    svg = Svg(220, 200, (220, 200))
    outlined(svg, rounded_polygon([(10, 40), (210, 40), (210, 194), (10, 194)], 16),
             svg.linear([(0, lighter(c, 0.2)), (1, darker(c, 0.25))]), 6)
    outlined(svg, rounded_polygon([(24, 10), (196, 10), (210, 40), (10, 40)], 8), hex_color(lighter(c, 0.45)), 6)
    svg.rect(26, 52, 168, 12, 6, fill=WHITE, fill_opacity=0.35)
    return svg


PICTURES = {"spinner": spinner, "pencil": pencil, "info": info, "clock": clock, "ticket": ticket,
            "round": round_plate, "podium1": lambda: podium(1), "podium2": lambda: podium(2),
            "podium3": lambda: podium(3)}
BORDERS = {"round": [44, 44, 44, 44]}


def write(art):
    for name, draw in PICTURES.items():
        border = BORDERS.get(name)
        art.write(f"{FOLDER}/{name}", draw(), {"border": border} if border else None)
