"""Items, currency and interface icons, and the atlases that hold them.

Icons share one look: bright fills with a soft top light and a dark purple outline, so they read
on any button or panel. Drawn on a 128-unit square.
"""

import math

import banners
import blocks
from svgkit import Svg, darker, hex_color, lighter, num, polyline, rounded_polygon, star_points
from vectorfont import fitted_text_path

S = 128
INK = "#2A1F4A"          # outline of every icon
WHITE = "#FFFFFF"
GOLD = (255, 201, 40)
ROSE = (255, 140, 170)


def icon(nominal=128):
    return Svg(nominal, nominal, (S, S))


def outlined(svg, d, fill, width=7):
    svg.path(d, fill=fill, stroke=INK, stroke_width=width, stroke_linejoin="round", stroke_linecap="round")


def coin_at(svg, cx, cy, r, base=GOLD, emblem="star"):
    """A coin seen from the front: a rim, a lighter face and an embossed emblem."""
    svg.circle(cx, cy + r * 0.1, r, fill=hex_color(darker(base, 0.35)), stroke=INK, stroke_width=r * 0.12)
    svg.circle(cx, cy, r, fill=svg.linear([(0, lighter(base, 0.35)), (1, darker(base, 0.12))]),
               stroke=INK, stroke_width=r * 0.12)
    svg.circle(cx, cy, r * 0.72, fill="none", stroke=hex_color(darker(base, 0.22)), stroke_width=r * 0.08)
    if emblem == "star":
        svg.path(rounded_polygon(star_points(cx, cy + r * 0.03, r * 0.46, r * 0.2), r * 0.04),
                 fill=hex_color(darker(base, 0.2)))
        svg.path(rounded_polygon(star_points(cx, cy - r * 0.02, r * 0.46, r * 0.2), r * 0.04),
                 fill=hex_color(lighter(base, 0.45)))
    else:  # a pig's snout
        svg.ellipse(cx, cy, r * 0.42, r * 0.32, fill=hex_color(lighter(base, 0.3)),
                    stroke=hex_color(darker(base, 0.35)), stroke_width=r * 0.08)
        for side in (-1, 1):
            svg.ellipse(cx + side * r * 0.15, cy, r * 0.07, r * 0.12, fill=hex_color(darker(base, 0.45)))
    svg.path(f"M{num(cx - r * 0.62)},{num(cy - r * 0.3)} A{num(r * 0.7)},{num(r * 0.7)} 0 0 1 {num(cx - r * 0.1)},{num(cy - r * 0.68)}",
             fill="none", stroke=WHITE, stroke_width=r * 0.1, stroke_opacity=0.7, stroke_linecap="round")


def coin():
    svg = icon(64)
    coin_at(svg, 64, 60, 54)
    return svg


def piggy_coin():
    svg = icon(64)
    coin_at(svg, 64, 60, 54, ROSE, emblem="snout")
    return svg


def two_coins():
    svg = icon()
    coin_at(svg, 80, 52, 40)
    coin_at(svg, 48, 78, 40)
    return svg


def key():
    svg = icon(64)
    body = svg.linear([(0, lighter(GOLD, 0.3)), (1, darker(GOLD, 0.15))])
    svg.add('<g transform="rotate(-45 64 64)">')
    shaft = "M56,48 L72,48 L72,122 L56,122 Z M72,86 L92,86 L92,100 L72,100 Z M72,106 L88,106 L88,120 L72,120 Z"
    outlined(svg, shaft, body, 7)
    svg.circle(64, 30, 30, fill=body, stroke=INK, stroke_width=7)
    svg.circle(64, 30, 12, fill="#3A2E63", stroke=INK, stroke_width=6)
    svg.path("M45,20 A20,20 0 0 1 59,9", fill="none", stroke=WHITE, stroke_width=6, stroke_opacity=0.7,
             stroke_linecap="round")
    svg.add("</g>")
    return svg


def swap():
    svg = icon()
    color = svg.linear([(0, (120, 220, 255)), (1, (40, 140, 230))])
    for turn in (0, 180):
        svg.add(f'<g transform="rotate({turn} 64 64)">')
        arc = "M24,58 A40,40 0 0 1 92,34 L100,26 L104,62 L68,58 L78,48 A26,26 0 0 0 38,62 Z"
        outlined(svg, arc, color, 6)
        svg.add("</g>")
    return svg


def hammer():
    svg = icon()
    svg.add('<g transform="rotate(-40 64 64)">')
    outlined(svg, "M58,50 L70,50 L72,118 Q64,124 56,118 Z", svg.linear([(0, (214, 150, 90)), (1, (150, 92, 50))]), 6)
    outlined(svg, rounded_polygon([(26, 20), (96, 20), (104, 30), (104, 50), (96, 58), (26, 58)], 6),
             svg.linear([(0, (200, 212, 230)), (1, (120, 132, 160))]), 6)
    svg.rect(30, 26, 60, 8, 4, fill=WHITE, fill_opacity=0.55)
    svg.add("</g>")
    return svg


def speaker(svg):
    outlined(svg, rounded_polygon([(18, 48), (40, 48), (66, 24), (66, 104), (40, 80), (18, 80)], 5), WHITE, 7)


def sound(on):
    svg = icon()
    speaker(svg)
    if on:
        for r in (22, 40):
            d = f"M{num(66 + r * 0.6)},{num(64 - r * 0.8)} A{r},{r} 0 0 1 {num(66 + r * 0.6)},{num(64 + r * 0.8)}"
            svg.stroke(d, INK, 16)
            svg.stroke(d, WHITE, 7)
    else:
        cross(svg, 96, 64, 15, (255, 90, 90))
    return svg


def cross(svg, cx, cy, r, color):
    d = f"M{cx - r},{cy - r} L{cx + r},{cy + r} M{cx + r},{cy - r} L{cx - r},{cy + r}"
    svg.stroke(d, INK, 22)
    svg.stroke(d, hex_color(color), 11)


def music(on):
    svg = icon()
    note = ("M44,34 L100,20 L100,86 A14,12 0 1 1 88,74 L88,42 L56,50 L56,98 A14,12 0 1 1 44,86 Z")
    outlined(svg, note, WHITE, 7)
    if not on:
        d = "M22,110 L108,22"
        svg.stroke(d, INK, 22)
        svg.stroke(d, hex_color((255, 90, 90)), 11)
    return svg


def trophy():
    svg = icon()
    gold = svg.linear([(0, lighter(GOLD, 0.4)), (1, darker(GOLD, 0.2))])
    for side in (-1, 1):
        x = 64 + side * 38
        svg.stroke(f"M{64 + side * 26},34 C{x + side * 22},34 {x + side * 18},70 {64 + side * 18},72", INK, 16)
        svg.stroke(f"M{64 + side * 26},34 C{x + side * 22},34 {x + side * 18},70 {64 + side * 18},72",
                   hex_color(darker(GOLD, 0.1)), 7)
    outlined(svg, "M30,18 L98,18 L96,44 C94,70 80,82 64,84 C48,82 34,70 32,44 Z", gold)
    outlined(svg, "M56,82 L72,82 L74,98 L54,98 Z", gold, 6)
    outlined(svg, rounded_polygon([(36, 98), (92, 98), (96, 116), (32, 116)], 4),
             svg.linear([(0, (140, 90, 200)), (1, (90, 50, 150))]), 6)
    svg.path(rounded_polygon(star_points(64, 48, 17, 7.5), 2), fill=hex_color(lighter(GOLD, 0.6)))
    svg.path("M40,26 L40,44 C41,56 46,64 52,70", fill="none", stroke=WHITE, stroke_width=5, stroke_opacity=0.6,
             stroke_linecap="round")
    return svg


def question_button():
    svg = icon()
    svg.circle(64, 68, 54, fill="#3A2A80", stroke=INK, stroke_width=6)
    svg.circle(64, 62, 54, fill=svg.linear([(0, (160, 130, 255)), (1, (100, 70, 220))]), stroke=INK, stroke_width=6)
    d, width, _ = fitted_text_path("?", 64, 62, 60, 66, weight=22)
    svg.stroke(d, INK, width + 9)
    svg.stroke(d, WHITE, width)
    return svg


# Sprites that stretch to the width a screen gives them keep their rounded ends (9-slice borders).
BORDERS = {"classic taskbar": [60, 40, 60, 40], "speed taskbar": [60, 40, 60, 40],
           "button join": [60, 50, 60, 50], "button play again": [60, 50, 60, 50]}


def taskbar(selected):
    """The ranking popup's mode bar: two tabs, the chosen one lit (0 classic on the left, 1 speed)."""
    w, h = 900, 130
    svg = Svg(w, h)
    svg.rect(4, 10, w - 8, h - 14, 40, fill="#1E1640")
    svg.rect(4, 4, w - 8, h - 14, 40, fill="#3A2E6E", stroke=INK, stroke_width=6)
    half = (w - 8) / 2
    x = 12 + selected * (half - 4)
    lit = svg.linear([(0, (255, 214, 90)), (1, (245, 150, 40))])
    svg.rect(x, 11, half - 12, h - 28, 34, fill=hex_color((170, 90, 20)))
    svg.rect(x, 11, half - 12, h - 34, 34, fill=lit)
    svg.rect(x + 22, 17, half - 56, 18, 9, fill=WHITE, fill_opacity=0.45)
    return svg


def button(color):
    """A wide push button, its label added by the interface on top."""
    w, h = 420, 140
    svg = Svg(w, h)
    svg.rect(4, 14, w - 8, h - 18, 44, fill=hex_color(darker(color, 0.4)), stroke=INK, stroke_width=6)
    svg.rect(4, 4, w - 8, h - 18, 44, fill=svg.linear([(0, lighter(color, 0.3)), (1, color)]), stroke=INK,
             stroke_width=6)
    svg.rect(26, 14, w - 52, 24, 12, fill=WHITE, fill_opacity=0.4)
    return svg


def medal(place):
    colors = {1: GOLD, 2: (200, 210, 225), 3: (215, 140, 80)}
    c = colors[place]
    svg = icon()
    for side, ribbon in ((-1, "#E0506A"), (1, "#4A7AE0")):
        outlined(svg, polyline([(64 + side * 6, 60), (64 + side * 34, 8), (64 + side * 16, 8), (64 - side * 8, 56)],
                               closed=True), ribbon, 6)
    svg.circle(64, 80, 38, fill=svg.linear([(0, lighter(c, 0.35)), (1, darker(c, 0.15))]), stroke=INK, stroke_width=6)
    svg.circle(64, 80, 27, fill="none", stroke=hex_color(darker(c, 0.25)), stroke_width=4)
    d, width, _ = fitted_text_path(str(place), 64, 80, 30, 34, weight=24)
    svg.stroke(d, hex_color(darker(c, 0.55)), width)
    return svg


def gear():
    svg = icon()
    pts = []
    for i in range(32):
        a = i / 32 * 2 * math.pi
        r = 54 if i % 4 in (0, 1) else 40
        pts.append((64 + r * math.cos(a + math.pi / 32), 64 + r * math.sin(a + math.pi / 32)))
    outlined(svg, rounded_polygon(pts, 3), svg.linear([(0, (220, 226, 240)), (1, (140, 150, 180))]), 6)
    svg.circle(64, 64, 17, fill="#3A2E63", stroke=INK, stroke_width=6)
    return svg


def piggy_bank():
    svg = icon()
    pink = svg.linear([(0, (255, 190, 210)), (1, (240, 120, 160))])
    for x in (40, 80):
        outlined(svg, f"M{x},96 L{x + 14},96 L{x + 14},114 L{x},114 Z", hex_color((230, 110, 150)), 6)
    outlined(svg, "M34,40 L30,20 L50,32 Z", pink, 6)
    svg.ellipse(62, 70, 46, 36, fill=pink, stroke=INK, stroke_width=6)
    outlined(svg, rounded_polygon([(100, 58), (118, 56), (118, 82), (100, 80)], 6), hex_color((255, 170, 195)), 6)
    svg.circle(111, 66, 2.5, fill=INK)
    svg.circle(111, 73, 2.5, fill=INK)
    svg.circle(82, 56, 4.5, fill=INK)
    svg.rect(50, 36, 26, 7, 3.5, fill=INK)
    svg.path("M34,58 A30,26 0 0 1 54,40", fill="none", stroke=WHITE, stroke_width=5, stroke_opacity=0.6,
             stroke_linecap="round")
    return svg


def shop():
    svg = icon()
    svg.stroke("M8,26 L26,26 L40,90 L104,90", INK, 12)
    outlined(svg, rounded_polygon([(30, 36), (116, 36), (106, 76), (38, 76)], 6),
             svg.linear([(0, (120, 220, 140)), (1, (50, 170, 90))]), 6)
    for x in (48, 96):
        svg.circle(x, 106, 10, fill="#5A4A8A", stroke=INK, stroke_width=6)
    return svg


def podium():
    svg = icon()
    for x, top, color in [(10, 60, (200, 210, 225)), (46, 30, GOLD), (82, 76, (215, 140, 80))]:
        outlined(svg, rounded_polygon([(x, top), (x + 36, top), (x + 36, 116), (x, 116)], 5),
                 svg.linear([(0, lighter(color, 0.3)), (1, darker(color, 0.15))]), 6)
    svg.path(rounded_polygon(star_points(64, 14, 12, 5), 1.5), fill=hex_color(lighter(GOLD, 0.3)), stroke=INK,
             stroke_width=4)
    return svg


def gift():
    svg = icon()
    red = svg.linear([(0, (255, 120, 130)), (1, (220, 60, 90))])
    outlined(svg, rounded_polygon([(18, 58), (110, 58), (110, 118), (18, 118)], 6), red, 6)
    outlined(svg, rounded_polygon([(10, 38), (118, 38), (118, 62), (10, 62)], 6), red, 6)
    svg.rect(56, 38, 16, 80, fill=hex_color(GOLD), stroke=INK, stroke_width=5)
    for side in (-1, 1):
        outlined(svg, f"M64,36 C{64 + side * 10},8 {64 + side * 44},14 {64 + side * 20},36 Z", hex_color(GOLD), 6)
    return svg


def checklist():
    svg = icon()
    outlined(svg, rounded_polygon([(22, 10), (106, 10), (106, 118), (22, 118)], 10), "#F6F0FF", 6)
    for i, y in enumerate((38, 64, 90)):
        svg.stroke(f"M34,{y} L42,{y + 8} L56,{y - 8}", "#38B060" if i < 2 else "#B8B0D0", 6)
        svg.stroke(f"M64,{y} L94,{y}", "#8C80B0", 6)
    return svg


def achievement():
    return medal(1)


def picture():
    svg = icon()
    outlined(svg, rounded_polygon([(10, 20), (118, 20), (118, 108), (10, 108)], 10), "#8CC8FF", 6)
    svg.circle(40, 46, 10, fill="#FFE27A")
    svg.path("M14,104 L48,64 L70,86 L88,66 L114,104 Z", fill="#4A8A6A")
    svg.path(rounded_polygon([(10, 20), (118, 20), (118, 108), (10, 108)], 10), fill="none", stroke=INK,
             stroke_width=6)
    return svg


def block_stack():
    svg = icon()
    for (x, y), color in zip([(14, 62), (62, 62), (38, 14)], [(93, 196, 36), (74, 166, 255), (255, 116, 44)]):
        outlined(svg, rounded_polygon([(x, y), (x + 52, y), (x + 52, y + 52), (x, y + 52)], 10),
                 svg.linear([(0, lighter(color, 0.25)), (1, color)]), 6)
        svg.rect(x + 8, y + 6, 36, 10, 5, fill=WHITE, fill_opacity=0.4)
    return svg


def chest():
    svg = icon()
    wood = svg.linear([(0, (214, 140, 70)), (1, (150, 84, 40))])
    outlined(svg, rounded_polygon([(12, 60), (116, 60), (112, 118), (16, 118)], 6), wood, 6)
    outlined(svg, "M12,60 L12,44 C12,20 116,20 116,44 L116,60 Z", wood, 6)
    for x in (34, 94):
        svg.rect(x - 6, 28, 12, 88, fill=hex_color(GOLD), stroke=INK, stroke_width=4)
    outlined(svg, rounded_polygon([(54, 52), (74, 52), (74, 76), (54, 76)], 4), hex_color(GOLD), 5)
    svg.circle(64, 62, 3.5, fill=INK)
    return svg


def no_ads():
    svg = icon()
    svg.circle(64, 64, 52, fill="#FFFFFF", stroke=INK, stroke_width=6)
    svg.rect(34, 44, 60, 40, 8, fill="#8C80B0")
    svg.path("M58,54 L58,74 L74,64 Z", fill=WHITE)
    svg.circle(64, 64, 46, fill="none", stroke="#FF5A5A", stroke_width=11)
    svg.stroke("M28,28 L100,100", "#FF5A5A", 11)
    return svg


def close():
    svg = icon()
    svg.circle(64, 68, 50, fill="#8A2A3A", stroke=INK, stroke_width=6)
    svg.circle(64, 62, 50, fill=svg.linear([(0, (255, 120, 120)), (1, (225, 60, 80))]), stroke=INK, stroke_width=6)
    svg.stroke("M44,42 L84,82 M84,42 L44,82", WHITE, 14)
    return svg


def home():
    svg = icon()
    outlined(svg, rounded_polygon([(64, 14), (118, 60), (104, 60), (104, 114), (24, 114), (24, 60), (10, 60)], 5),
             svg.linear([(0, (255, 214, 120)), (1, (245, 160, 60))]), 6)
    outlined(svg, rounded_polygon([(52, 80), (76, 80), (76, 114), (52, 114)], 4), "#8A5A3A", 5)
    return svg


def pause():
    svg = icon()
    for x in (34, 74):
        outlined(svg, rounded_polygon([(x, 22), (x + 22, 22), (x + 22, 106), (x, 106)], 8), WHITE, 7)
    return svg


def play():
    svg = icon()
    outlined(svg, rounded_polygon([(36, 18), (108, 64), (36, 110)], 12), WHITE, 7)
    return svg


def star():
    svg = icon()
    outlined(svg, rounded_polygon(star_points(64, 68, 58, 26), 6), svg.linear([(0, lighter(GOLD, 0.4)), (1, GOLD)]), 6)
    return svg


def lock():
    svg = icon()
    svg.stroke("M40,60 L40,44 C40,14 88,14 88,44 L88,60", INK, 20)
    svg.stroke("M40,60 L40,44 C40,14 88,14 88,44 L88,60", "#C8CEE0", 9)
    outlined(svg, rounded_polygon([(22, 56), (106, 56), (106, 118), (22, 118)], 12),
             svg.linear([(0, lighter(GOLD, 0.3)), (1, darker(GOLD, 0.15))]), 6)
    svg.circle(64, 82, 9, fill=INK)
    svg.rect(60, 84, 8, 18, 4, fill=INK)
    return svg


def check():
    svg = icon()
    svg.circle(64, 64, 52, fill=svg.linear([(0, (120, 230, 140)), (1, (40, 170, 80))]), stroke=INK, stroke_width=6)
    svg.stroke("M38,66 L56,84 L92,46", WHITE, 14)
    return svg


SETTINGS_ATLAS = {
    # the sprites the catalogue keeps
    "icon 2coins": two_coins, "icon swap": swap, "icon hammer": hammer,
    "icon sound on": lambda: sound(True), "icon sound off": lambda: sound(False),
    "icon music on": lambda: music(True), "icon music off": lambda: music(False),
    # the home screen's and settings' other icons, for the screens' templates
    "icon setting": gear, "icon piggy bank": piggy_bank, "icon shop": shop, "icon ranking": podium,
    "icon daily reward": gift, "icon daily quest": checklist, "icon background": picture,
    "icon block skin": block_stack, "icon treasure": chest, "icon remove ads": no_ads, "icon close": close,
    "icon home": home, "icon pause": pause, "icon play": play, "icon star": star, "icon lock": lock,
}
QUEST_ATLAS = {
    "classic taskbar": lambda: taskbar(0), "speed taskbar": lambda: taskbar(1),
    "icon achievement": achievement, "icon check": check, "question button": question_button,
    "rank 1": lambda: medal(1), "rank 2": lambda: medal(2), "rank 3": lambda: medal(3),
}
TOURNAMENT_ATLAS = {
    "trophy": trophy, "button join": lambda: button((70, 200, 100)),
    "button play again": lambda: button((255, 150, 40)),
}
SINGLES = {"coin": coin, "key": key, "piggy coin": piggy_coin}


def text_sprites():
    """The pictures that texts show inline (<sprite name="...">): blocks, combos and skill icons."""
    out = {f"block{i}": (lambda i=i: blocks.classic(i)) for i in range(blocks.BLOCK_COUNT)}
    out.update({f"combo{i}": (lambda i=i: banners.banner(*banners.COMBOS[i], i)) for i in range(len(banners.COMBOS))})
    for name in ("icon swap", "icon hammer", "icon 2coins"):
        out[name] = SETTINGS_ATLAS[name]
    out["question button"] = question_button
    return out


def write(art):
    for folder, atlas in [("mainscreen_setting_piggybank_atlas", SETTINGS_ATLAS),
                          ("dailyquest_reward_ranking_boost", QUEST_ATLAS), ("tournament atlas", TOURNAMENT_ATLAS),
                          ("TextSprites", text_sprites())]:
        for name, draw in atlas.items():
            border = BORDERS.get(name)
            art.write(f"{folder}/{name}", draw(), {"border": border} if border else None)
    for name, draw in SINGLES.items():
        art.write(name, draw())
