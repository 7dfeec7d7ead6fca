"""A small stroke font, because the game's SVG rasteriser draws no text.

Glyphs are centre lines on a grid whose capitals and digits are 100 units tall (y down, baseline
at 100), drawn as round-capped strokes. Only absolute M, L, C and Z commands are used, so a
glyph is placed by moving and scaling its numbers.
"""

import re

from svgkit import num

CAP = 100

# advance width of the centre lines, path
GLYPHS = {
    "0": (56, "M28,0 C45,0 56,18 56,50 C56,82 45,100 28,100 C11,100 0,82 0,50 C0,18 11,0 28,0 Z"),
    "1": (30, "M4,20 L30,0 L30,100"),
    "2": (56, "M3,24 C5,9 16,0 29,0 C44,0 55,10 55,26 C55,42 45,52 32,64 L2,100 L56,100"),
    "3": (56, "M3,13 C9,4 18,0 28,0 C43,0 53,9 53,24 C53,38 43,47 26,47 "
              "C45,47 56,57 56,73 C56,90 44,100 28,100 C16,100 6,95 0,86"),
    "4": (58, "M42,100 L42,0 L0,68 L58,68"),
    "5": (56, "M52,0 L10,0 L5,45 C11,40 19,37 28,37 C45,37 56,50 56,68 "
              "C56,88 44,100 27,100 C15,100 6,95 0,87"),
    "6": (56, "M50,6 C45,2 39,0 32,0 C12,0 0,20 0,52 C0,83 12,100 29,100 "
              "C45,100 56,88 56,69 C56,50 45,38 29,38 C16,38 5,46 0,60"),
    "7": (56, "M0,0 L56,0 L20,100"),
    "8": (56, "M28,0 C41,0 51,9 51,23 C51,37 41,46 28,46 C15,46 5,37 5,23 C5,9 15,0 28,0 Z "
              "M28,46 C44,46 56,57 56,73 C56,89 44,100 28,100 C12,100 0,89 0,73 C0,57 12,46 28,46 Z"),
    "k": (50, "M0,0 L0,100 M46,40 L2,80 M19,64 L50,100"),
    "A": (62, "M0,100 L31,0 L62,100 M11,67 L51,67"),
    "C": (58, "M58,15 C51,5 42,0 32,0 C12,0 0,20 0,50 C0,80 12,100 32,100 C42,100 51,95 58,85"),
    "E": (48, "M48,0 L0,0 L0,100 L48,100 M0,50 L40,50"),
    "F": (48, "M48,0 L0,0 L0,100 M0,50 L40,50"),
    "G": (60, "M58,15 C51,5 42,0 32,0 C12,0 0,20 0,50 C0,80 12,100 32,100 "
              "C47,100 58,90 60,74 L60,56 L34,56"),
    "I": (0, "M0,0 L0,100"),
    "M": (70, "M0,100 L0,0 L35,64 L70,0 L70,100"),
    "N": (58, "M0,100 L0,0 L58,100 L58,0"),
    "P": (54, "M0,100 L0,0 L28,0 C45,0 54,11 54,27 C54,43 45,54 28,54 L0,54"),
    "R": (54, "M0,100 L0,0 L28,0 C45,0 54,11 54,27 C54,43 45,54 28,54 L0,54 M26,54 L54,100"),
    "S": (56, "M53,13 C47,4 38,0 28,0 C13,0 3,9 3,25 C3,42 17,46 29,50 "
              "C43,54 56,59 56,76 C56,92 44,100 28,100 C16,100 6,95 0,86"),
    "T": (62, "M0,0 L62,0 M31,0 L31,100"),
    "X": (58, "M0,0 L58,100 M58,0 L0,100"),
    "?": (52, "M2,22 C4,8 14,0 27,0 C42,0 52,10 52,25 C52,40 40,47 28,55 L28,70 M28,98 L28,98.5"),
    " ": (28, ""),
}

_TOKEN = re.compile(r"[MLCZ]|-?\d+(?:\.\d+)?")


def _turned(glyph):
    """A glyph turned half a circle in its own box: a 9 is a turned 6."""
    advance, d = glyph
    out, coords = [], []
    for token in _TOKEN.findall(d):
        if token.isalpha():
            out.append(token)
            continue
        coords.append(float(token))
        if len(coords) == 2:
            out.append(f"{num(advance - coords[0])},{num(CAP - coords[1])}")
            coords = []
    return advance, " ".join(out)


GLYPHS["9"] = _turned(GLYPHS["6"])


def _place(d, x0, y0, scale):
    out, coords = [], []
    for token in _TOKEN.findall(d):
        if token.isalpha():
            out.append(token)
        else:
            coords.append(float(token))
            if len(coords) == 2:
                out.append(f"{num(x0 + coords[0] * scale)},{num(y0 + coords[1] * scale)}")
                coords = []
    return " ".join(out)


# Pairs whose open sides would leave a gap.
KERNING = {("A", "T"): -14, ("T", "A"): -14}


def _kern(text, i):
    return KERNING.get((text[i], text[i + 1]), 0) if i + 1 < len(text) else 0


def measure(text, weight, tracking):
    """The width of a line's strokes (their round ends included) in font units."""
    advances = [GLYPHS[c][0] + _kern(text, i) for i, c in enumerate(text)]
    return sum(advances) + len(text) * weight + (len(text) - 1) * tracking


def text_path(text, x, y, height, weight=20, tracking=8):
    """The path data of a line whose cap height is height, its strokes' outer box starting at
    (x, y) top left. Returns (d, the stroke width to draw it with, the box width)."""
    scale = height / (CAP + weight)
    pen = weight / 2
    parts = []
    for i, c in enumerate(text):
        advance, d = GLYPHS[c]
        if d:
            parts.append(_place(d, x + pen * scale, y + weight / 2 * scale, scale))
        pen += advance + _kern(text, i) + weight + tracking
    return " ".join(parts), weight * scale, measure(text, weight, tracking) * scale


def fitted_text_path(text, cx, cy, max_w, max_h, weight=20, tracking=8):
    """As text_path, centred on (cx, cy) and as large as fits in max_w by max_h."""
    full_w = measure(text, weight, tracking)
    full_h = CAP + weight
    scale = min(max_w / full_w, max_h / full_h)
    w, h = full_w * scale, full_h * scale
    return text_path(text, cx - w / 2, cy - h / 2, h, weight, tracking)
