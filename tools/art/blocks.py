"""The five block skins: one tile per block id, its value written across it."""

from svgkit import Svg, darker, hex_color, hsv, lighter, mix, rounded_polygon, sparkle
from vectorfont import fitted_text_path

BLOCK_COUNT = 18
# The colour of each block id, as the game's constants list them (skin 0 wears them).
BLOCK_COLORS = [
    (93, 196, 36), (0, 170, 192), (255, 116, 44), (215, 189, 48), (109, 92, 215), (155, 209, 48),
    (243, 133, 182), (74, 166, 255), (255, 87, 36), (235, 207, 65), (48, 238, 214), (108, 231, 26),
    (234, 115, 30), (255, 177, 139), (202, 87, 219), (255, 147, 6), (132, 212, 105), (238, 187, 17),
]
SIZE = 128      # drawing units of a tile
NOMINAL = 86    # pixels at the 1920-high reference screen: 0.86 world units


def block_value(block_id):
    """The text of a block's value: 2 ... 8192, then 16k ... 256k."""
    score = 2 ** (block_id + 1)
    return str(score) if score < 10000 else f"{score // 1024}k"


def hue_ramp(block_id):
    """A hue per id that steps far from its neighbours, so that adjacent values never look alike."""
    return (0.02 + block_id * 0.381966) % 1.0


def _label(svg, block_id, fill, outline=None, outline_width=9, box=(100, 54), cy=64, weight=20):
    d, width, _ = fitted_text_path(block_value(block_id), SIZE / 2, cy, box[0], box[1], weight=weight)
    if outline:
        svg.stroke(d, hex_color(outline), width + outline_width)
    svg.stroke(d, hex_color(fill), width)
    return d, width


def classic(block_id):
    """Glossy rounded tiles in the block colours."""
    c = BLOCK_COLORS[block_id]
    svg = Svg(NOMINAL, NOMINAL, (SIZE, SIZE))
    svg.rect(4, 10, 120, 114, 26, fill=hex_color(darker(c, 0.38)))
    svg.rect(4, 4, 120, 114, 26, fill=svg.linear([(0, lighter(c, 0.22)), (0.55, c), (1, darker(c, 0.06))]))
    svg.rect(9.5, 9.5, 109, 103, 21, fill="none", stroke=hex_color(lighter(c, 0.45)), stroke_width=2.5,
             stroke_opacity=0.7)
    svg.rect(15, 11, 98, 30, 15, fill=svg.linear([(0, (255, 255, 255), 0.42), (1, (255, 255, 255), 0.04)]))
    _label(svg, block_id, (255, 255, 255), darker(c, 0.5), cy=63)
    return svg


def jelly(block_id):
    """Soft candy bubbles in a bright hue ramp."""
    c = hsv(hue_ramp(block_id), 0.62, 0.97)
    svg = Svg(NOMINAL, NOMINAL, (SIZE, SIZE))
    svg.rect(6, 12, 116, 112, 48, fill=hex_color(darker(c, 0.3)), fill_opacity=0.9)
    svg.rect(6, 6, 116, 112, 48, fill=svg.radial([(0, lighter(c, 0.55)), (0.55, c), (1, darker(c, 0.18))],
                                                  40, 30, 110))
    svg.ellipse(44, 27, 27, 11, fill="#FFFFFF", fill_opacity=0.6)
    svg.circle(82, 23, 4.5, fill="#FFFFFF", fill_opacity=0.7)
    svg.ellipse(64, 106, 36, 6, fill=hex_color(lighter(c, 0.4)), fill_opacity=0.45)
    _label(svg, block_id, (255, 255, 255), darker(c, 0.55), cy=64, box=(96, 52))
    return svg


def neon(block_id):
    """Dark glass tiles with glowing edges and glowing numbers."""
    c = hsv(hue_ramp(block_id), 0.72, 1.0)
    svg = Svg(NOMINAL, NOMINAL, (SIZE, SIZE))
    svg.rect(6, 6, 116, 116, 24, fill=svg.linear([(0, (30, 26, 62)), (1, (12, 10, 30))]))
    svg.rect(10, 10, 108, 108, 20, fill="none", stroke=hex_color(c), stroke_width=11, stroke_opacity=0.22)
    svg.rect(10, 10, 108, 108, 20, fill="none", stroke=hex_color(c), stroke_width=4)
    svg.rect(10, 10, 108, 108, 20, fill="none", stroke=hex_color(lighter(c, 0.7)), stroke_width=1.2)
    d, width = _label(svg, block_id, c, box=(94, 54), cy=64, weight=21)
    svg.stroke(d, hex_color(c), width * 2.2, opacity=0.25)
    svg.stroke(d, hex_color(lighter(c, 0.75)), width * 0.38)
    return svg


def paper(block_id):
    """Flat pastel cards with ink numbers and a row of rank dots."""
    c = hsv(hue_ramp(block_id), 0.3, 0.99)
    ink = (43, 40, 69)
    svg = Svg(NOMINAL, NOMINAL, (SIZE, SIZE))
    svg.rect(7, 11, 114, 113, 14, fill=hex_color(darker(c, 0.3)))
    svg.rect(7, 6, 114, 113, 14, fill=hex_color(c), stroke=hex_color(darker(c, 0.42)), stroke_width=3)
    svg.path("M121,31 L96,6 L107,6 Q121,6 121,20 Z", fill=hex_color(darker(c, 0.12)))
    _label(svg, block_id, ink, box=(96, 52), cy=58, weight=22)
    dots = block_id // 6 + 1
    for i in range(dots):
        svg.circle(64 + (i - (dots - 1) / 2) * 14, 101, 4, fill=hex_color(mix(c, ink, 0.55)))
    return svg


def gem(block_id):
    """Cut jewels: an octagon of light and dark facets around a flat table."""
    c = hsv(hue_ramp(block_id), 0.78, 0.88)
    outer = [(28, 4), (100, 4), (124, 28), (124, 100), (100, 124), (28, 124), (4, 100), (4, 28)]
    inner = [(38, 22), (90, 22), (106, 38), (106, 90), (90, 106), (38, 106), (22, 90), (22, 38)]
    shades = [0.45, 0.3, 0.05, -0.2, -0.38, -0.2, 0.05, 0.3]  # top, then clockwise
    svg = Svg(NOMINAL, NOMINAL, (SIZE, SIZE))
    for i, shade in enumerate(shades):
        quad = [outer[i], outer[(i + 1) % 8], inner[(i + 1) % 8], inner[i]]
        tone = lighter(c, shade) if shade >= 0 else darker(c, -shade)
        svg.polygon(quad, fill=hex_color(tone))
    svg.path(rounded_polygon(inner, 4), fill=svg.linear([(0, lighter(c, 0.25)), (1, darker(c, 0.08))]))
    svg.polygon(outer, fill="none", stroke=hex_color(darker(c, 0.5)), stroke_width=3, stroke_linejoin="round")
    sparkle(svg, 30, 26, 11, opacity=0.9)
    _label(svg, block_id, (255, 255, 255), darker(c, 0.62), box=(80, 48), cy=64)
    return svg


SKINS = [classic, jelly, neon, paper, gem]


def sprite_name(block_id):
    """File names sort in id order, so a sheet's sprites come in id order."""
    return f"block{block_id:02d}"


def write(art):
    for index, skin in enumerate(SKINS):
        for block_id in range(BLOCK_COUNT):
            art.write(f"SkinBlocks/block_skin_{index}/{sprite_name(block_id)}", skin(block_id))
