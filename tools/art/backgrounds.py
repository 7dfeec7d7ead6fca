"""Twenty calm backgrounds. Each is a small scene of soft layers in muted tones, darker at the top
and bottom where the header and footer sit, so the board and the white texts stay readable."""

import math
import random

from svgkit import Svg, darker, hex_color, lighter, mix, num, rounded_polygon, star_points

W, H = 720, 1280            # drawing units
NOMINAL_W, NOMINAL_H = 720, 1280


def rgb(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


# --- layers -------------------------------------------------------------------------------

def sky(svg, *colors):
    stops = [(i / (len(colors) - 1), rgb(c)) for i, c in enumerate(colors)]
    svg.rect(0, 0, W, H, fill=svg.linear(stops))


def glow(svg, cx, cy, r, color, opacity=0.5):
    c = rgb(color)
    svg.rect(max(0, cx - r), max(0, cy - r), min(W, cx + r) - max(0, cx - r), min(H, cy + r) - max(0, cy - r),
             fill=svg.radial([(0, c, opacity), (0.4, c, opacity * 0.35), (1, c, 0)], cx, cy, r))


def smooth_through(points):
    """A Catmull-Rom curve through points, as cubic path segments (without the first move)."""
    out = []
    for i in range(len(points) - 1):
        p0 = points[max(0, i - 1)]
        p1, p2 = points[i], points[i + 1]
        p3 = points[min(len(points) - 1, i + 2)]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        out.append(f"C{num(c1[0])},{num(c1[1])} {num(c2[0])},{num(c2[1])} {num(p2[0])},{num(p2[1])}")
    return " ".join(out)


def ridge(rng, base, amplitude, count, jitter=0.35):
    step = W / (count - 1)
    return [(-20 + i * (step + 40 / (count - 1)), base - amplitude * (0.5 + rng.uniform(-jitter, jitter) +
                                                                    0.5 * math.sin(i * 1.7 + rng.random())))
            for i in range(count)]


def hills(svg, rng, base, amplitude, color, count=6, opacity=None, fill=None):
    pts = ridge(rng, base, amplitude, count)
    d = f"M{num(pts[0][0])},{num(pts[0][1])} " + smooth_through(pts) + f" L{W + 20},{H + 20} L-20,{H + 20} Z"
    svg.path(d, fill=fill or color, fill_opacity=opacity)


def mountains(svg, rng, base, height, color, peaks=5, opacity=None):
    pts = [(-20, base)]
    for i in range(peaks):
        x0 = -20 + (i + 0.5) * (W + 40) / peaks + rng.uniform(-30, 30)
        pts.append((x0, base - height * rng.uniform(0.55, 1.0)))
        pts.append((x0 + (W + 40) / peaks / 2, base - height * rng.uniform(0.15, 0.4)))
    pts += [(W + 20, base), (W + 20, H + 20), (-20, H + 20)]
    svg.path(rounded_polygon(pts, 18), fill=color, fill_opacity=opacity)


def stars(svg, rng, count, top, bottom, color="#FFFFFF", big=0.1):
    for _ in range(count):
        x, y = rng.uniform(0, W), rng.uniform(top, bottom)
        if rng.random() < big:
            svg.polygon(star_points(x, y, 6, 1.6, 4, 0), fill=color, fill_opacity=0.8)
        else:
            svg.circle(x, y, rng.uniform(0.8, 2.2), fill=color, fill_opacity=round(rng.uniform(0.3, 0.85), 2))


def bokeh(svg, rng, count, colors, top=0, bottom=H, rmin=20, rmax=90, opacity=(0.06, 0.16)):
    for _ in range(count):
        c = rgb(rng.choice(colors))
        x, y, r = rng.uniform(0, W), rng.uniform(top, bottom), rng.uniform(rmin, rmax)
        a = rng.uniform(*opacity)
        svg.circle(x, y, r, fill=svg.radial([(0, c, a), (0.75, c, a * 0.8), (1, c, 0)], x, y, r))


def moon(svg, cx, cy, r, color, tilt=-25):
    """A crescent lit on its left, between two arcs through its horns."""
    glow(svg, cx, cy, r * 4, color, 0.25)
    d = (f"M{num(cx)},{num(cy - r)} A{num(r)},{num(r)} 0 1 0 {num(cx)},{num(cy + r)} "
         f"A{num(r * 1.25)},{num(r * 1.25)} 0 0 1 {num(cx)},{num(cy - r)} Z")
    svg.path(d, fill=color, transform=f"rotate({tilt} {num(cx)} {num(cy)})")


def cloud(svg, cx, cy, size, color, opacity):
    for dx, dy, r in [(-0.9, 0.1, 0.45), (-0.35, -0.2, 0.6), (0.3, -0.1, 0.55), (0.85, 0.15, 0.4)]:
        svg.circle(cx + dx * size, cy + dy * size, r * size, fill=color, fill_opacity=opacity)
    svg.rect(cx - 1.2 * size, cy, 2.4 * size, 0.5 * size, 0.25 * size, fill=color, fill_opacity=opacity)


def pine(svg, x, base, height, color, opacity=None):
    w = height * 0.42
    pts = []
    for tier in range(3):
        top = base - height + tier * height * 0.26
        bottom = top + height * 0.42
        half = w * (0.55 + tier * 0.25)
        pts.append([(x, top), (x + half, bottom), (x - half, bottom)])
    for tri in pts:
        svg.path(rounded_polygon(tri, 4), fill=color, fill_opacity=opacity)
    svg.rect(x - height * 0.03, base - height * 0.12, height * 0.06, height * 0.14, fill=color, fill_opacity=opacity)


def vignette(svg, color="#000000", strength=0.45):
    c = rgb(color)
    svg.rect(0, 0, W, H, fill=svg.radial([(0, c, 0), (0.55, c, 0), (1, c, strength)], W / 2, H / 2, H * 0.62))


def bands(svg, top_color, bottom_color, top_opacity=0.5, bottom_opacity=0.55):
    """Darker strips where the header and footer sit."""
    svg.rect(0, 0, W, 260, fill=svg.linear([(0, rgb(top_color), top_opacity), (1, rgb(top_color), 0)]))
    svg.rect(0, H - 300, W, 300, fill=svg.linear([(0, rgb(bottom_color), 0), (1, rgb(bottom_color), bottom_opacity)]))


# --- scenes -------------------------------------------------------------------------------

def dusk_hills(svg, rng):
    sky(svg, "#2E2459", "#6B4C8A", "#C77D8E", "#E8A986")
    glow(svg, 360, 760, 420, "#FFD3A1", 0.55)
    svg.circle(360, 760, 70, fill="#FFE2B8", fill_opacity=0.85)
    for base, amp, color in [(820, 120, "#8E5D8C"), (930, 110, "#6A4679"), (1050, 100, "#4A3263"), (1160, 80, "#33234D")]:
        hills(svg, rng, base, amp, color)
    bands(svg, "#1E1840", "#1E1535")


def ocean_moon(svg, rng):
    sky(svg, "#0E1A3A", "#1D3A6B", "#2F5C8C")
    stars(svg, rng, 70, 0, 600)
    moon(svg, 520, 300, 60, "#F3F0DA")
    svg.rect(0, 700, W, H - 700, fill=svg.linear([(0, rgb("#1F4E7A")), (1, rgb("#0B1C38"))]))
    for i in range(16):  # the moon's shimmer on the water, wider and fainter toward the viewer
        y, half = 712 + i * 30, 14 + i * 5 + rng.uniform(-6, 6)
        svg.stroke(f"M{num(520 - half)},{y} L{num(520 + half)},{y}", "#F3F0DA", 4, opacity=round(0.5 - i * 0.028, 3))
    for i in range(14):
        y = 720 + i * i * 3.2 + i * 14
        pts = [(x, y + 6 * math.sin(x / 55 + i * 1.3)) for x in range(-20, W + 40, 60)]
        d = f"M{num(pts[0][0])},{num(pts[0][1])} " + smooth_through(pts)
        svg.stroke(d, "#9CC6E8", 2 + i * 0.25, opacity=round(0.18 - i * 0.008, 3))
    bands(svg, "#08122A", "#050D20")


def blue_mountains(svg, rng):
    sky(svg, "#1C2B4A", "#3C5A80", "#8AA8C2")
    glow(svg, 200, 420, 380, "#E8F0F5", 0.3)
    layers = ["#6F8DAA", "#56739A", "#3F5A82", "#2C4468", "#1D2F4E"]
    for i, color in enumerate(layers):
        mountains(svg, rng, 640 + i * 130, 260 - i * 25, color, peaks=4 + i % 2)
        svg.rect(0, 560 + i * 130, W, 110, fill=svg.linear([(0, (220, 232, 240), 0), (1, (220, 232, 240), 0.12)]))
    bands(svg, "#111C33", "#101A30")


def starry_night(svg, rng):
    sky(svg, "#0A0B24", "#1B1D4E", "#34306B")
    stars(svg, rng, 160, 0, 1000, big=0.08)
    moon(svg, 180, 260, 54, "#FFF4D0", tilt=20)
    hills(svg, rng, 1060, 90, "#1A1638")
    hills(svg, rng, 1160, 70, "#110E28")
    for x in [120, 160, 560, 610, 650]:
        pine(svg, x, 1130 + rng.uniform(-20, 10), rng.uniform(90, 140), "#0C0A1F")
    bands(svg, "#050616", "#06051A", 0.3)


def dunes(svg, rng):
    sky(svg, "#3B2448", "#8C4A5E", "#D9846A", "#F0B27A")
    glow(svg, 470, 640, 360, "#FFE0A0", 0.5)
    svg.circle(470, 640, 95, fill="#FFD98C", fill_opacity=0.9)
    for i, (base, light, dark) in enumerate([(760, "#D48A62", "#B86A52"), (900, "#B96A54", "#9A5248"),
                                             (1040, "#8E4A48", "#73393E"), (1180, "#5E2F3C", "#4A2432")]):
        pts = ridge(rng, base, 90, 4, 0.25)
        d = f"M{num(pts[0][0])},{num(pts[0][1])} " + smooth_through(pts) + f" L{W + 20},{H + 20} L-20,{H + 20} Z"
        svg.path(d, fill=svg.linear_user([(0, rgb(light)), (1, rgb(dark))], 0, base - 120, W, base + 60))
    bands(svg, "#24162E", "#2A1420")


def pine_forest(svg, rng):
    sky(svg, "#12313A", "#2D5F62", "#7FA892")
    glow(svg, 360, 520, 400, "#E8F2D8", 0.3)
    for row, (base, color, size) in enumerate([(760, "#3E6E66", 120), (880, "#2E5852", 150), (1010, "#1E423E", 180),
                                               (1160, "#13302D", 210)]):
        svg.rect(0, base - 10, W, H - base + 10, fill=color)
        x = rng.uniform(-40, 0)
        while x < W + 40:
            pine(svg, x, base + rng.uniform(0, 20), size * rng.uniform(0.7, 1.1), color)
            x += size * rng.uniform(0.35, 0.6)
        svg.rect(0, base - 140, W, 160, fill=svg.linear([(0, (200, 225, 210), 0), (1, (200, 225, 210), 0.1)]))
    bands(svg, "#0B2026", "#0A1C1B")


def aurora(svg, rng):
    sky(svg, "#06121F", "#0E2A3A", "#173A4A")
    stars(svg, rng, 110, 0, 900)
    for i, color in enumerate(["#4FE0A0", "#3FC6C8", "#8C6CE0"]):
        pts = [(x, 330 + i * 90 + 80 * math.sin(x / 150 + i * 1.4 + rng.random())) for x in range(-40, W + 80, 80)]
        d = f"M{num(pts[0][0])},{num(pts[0][1])} " + smooth_through(pts)
        for width, opacity in [(160, 0.05), (90, 0.08), (40, 0.12), (12, 0.16)]:
            svg.stroke(d, color, width, opacity=opacity)
    hills(svg, rng, 1030, 80, "#C8D8E4", fill=None)
    hills(svg, rng, 1120, 60, "#9CB2C4")
    hills(svg, rng, 1200, 40, "#6E86A0")
    bands(svg, "#030A12", "#1C2A3A", 0.4, 0.5)


def soft_bokeh(svg, rng):
    sky(svg, "#1E1642", "#3E2A6E", "#6B3D7C", "#2A1840")
    glow(svg, 200, 380, 500, "#C27BD6", 0.25)
    glow(svg, 560, 900, 520, "#5D7BE0", 0.22)
    bokeh(svg, rng, 46, ["#FFC6E8", "#C9B4FF", "#9FD4FF", "#FFE3B3"])
    bokeh(svg, rng, 30, ["#FFFFFF"], rmin=6, rmax=18, opacity=(0.1, 0.22))
    bands(svg, "#120C2A", "#140A26")


def low_poly(svg, rng):
    cols, rows = 7, 12
    cw, ch = W / (cols - 1), H / (rows - 1)
    pts = [[(c * cw + (rng.uniform(-0.3, 0.3) * cw if 0 < c < cols - 1 else 0),
             r * ch + (rng.uniform(-0.3, 0.3) * ch if 0 < r < rows - 1 else 0)) for c in range(cols)] for r in range(rows)]
    top, bottom = rgb("#283B6E"), rgb("#3B2458")
    for r in range(rows - 1):
        for c in range(cols - 1):
            a, b, cc, d = pts[r][c], pts[r][c + 1], pts[r + 1][c + 1], pts[r + 1][c]
            for tri in ([a, b, cc], [a, cc, d]):
                cy = sum(p[1] for p in tri) / 3
                cx = sum(p[0] for p in tri) / 3
                base = mix(top, bottom, cy / H)
                tone = lighter(base, 0.1 + 0.1 * rng.random()) if (cx + cy) % 3 < 1.5 else darker(base, 0.1 * rng.random())
                svg.polygon(tri, fill=hex_color(tone), stroke=hex_color(tone), stroke_width=1)
    glow(svg, 360, 600, 500, "#8FA8FF", 0.18)
    bands(svg, "#141C3A", "#1A1030")


def cloudscape(svg, rng):
    sky(svg, "#2B3A6E", "#6E6AA6", "#D69AA8", "#F2C6A8")
    glow(svg, 360, 900, 420, "#FFE6C2", 0.45)
    for i in range(16):
        y = 200 + i * 70
        tone = mix(rgb("#8C86C2"), rgb("#F6D6C8"), i / 15)
        cloud(svg, rng.uniform(-40, W + 40), y, rng.uniform(50, 110), hex_color(tone), 0.35 + 0.03 * (i % 4))
    hills(svg, rng, 1180, 50, "#5E4E7E")
    bands(svg, "#1A2450", "#2C2248")


def sakura(svg, rng):
    sky(svg, "#3A2350", "#7A4A7A", "#C8839A")
    glow(svg, 500, 520, 360, "#FFD6E0", 0.4)
    hills(svg, rng, 1000, 90, "#6A3F68")
    hills(svg, rng, 1120, 70, "#4A2C50")
    branch = "M760,120 C620,160 560,220 470,230 C420,236 380,260 340,300 M560,200 C540,150 520,130 480,110"
    svg.stroke(branch, "#2A1830", 14)
    for _ in range(55):
        x, y = rng.uniform(330, 720), rng.uniform(80, 320)
        svg.circle(x, y, rng.uniform(8, 16), fill=rng.choice(["#F6B6CE", "#F9C9DA", "#EE9DBE"]), fill_opacity=0.75)
    for _ in range(60):
        x, y, r = rng.uniform(0, W), rng.uniform(300, 1200), rng.uniform(4, 8)
        a = rng.uniform(0, 180)
        svg.add(f'<ellipse cx="{num(x)}" cy="{num(y)}" rx="{num(r)}" ry="{num(r * 0.55)}" fill="#F9C9DA" '
                f'fill-opacity="{num(rng.uniform(0.35, 0.7))}" transform="rotate({num(a)} {num(x)} {num(y)})"/>')
    bands(svg, "#22142E", "#241428")


def deep_sea(svg, rng):
    sky(svg, "#1C5A78", "#123E5E", "#0A2440", "#061429")
    for i in range(6):
        x = 80 + i * 120 + rng.uniform(-30, 30)
        svg.polygon([(x - 30, -10), (x + 30, -10), (x + 140, H * 0.8), (x - 20, H * 0.8)],
                    fill=svg.linear([(0, (200, 240, 255), 0.12), (1, (200, 240, 255), 0)]))
    for _ in range(40):
        x, y, r = rng.uniform(0, W), rng.uniform(200, 1150), rng.uniform(3, 12)
        svg.circle(x, y, r, fill="none", stroke="#BFE8FF", stroke_width=1.5, stroke_opacity=0.35)
    for i in range(9):
        x = rng.uniform(0, W)
        pts = [(x + 18 * math.sin(j * 0.9 + i), H + 10 - j * 40) for j in range(rng.randint(5, 9))]
        svg.stroke(f"M{num(pts[0][0])},{num(pts[0][1])} " + smooth_through(pts), "#0B3A3A", 14, opacity=0.8)
    hills(svg, rng, 1200, 40, "#08202A")
    bands(svg, "#0E3A55", "#030B18", 0.3, 0.6)


def retro_sunset(svg, rng):
    sky(svg, "#1B1340", "#5A2A6E", "#C2507A", "#F08A6A")
    cx, cy, r = 360, 700, 200
    svg.circle(cx, cy, r, fill=svg.linear([(0, rgb("#FFE08A")), (1, rgb("#F2708A"))]))
    for i in range(7):
        y = cy + 20 + i * 26
        svg.rect(cx - r - 5, y, 2 * r + 10, 6 + i * 2.2, fill="#C2507A")
    svg.rect(0, 780, W, H - 780, fill=svg.linear([(0, rgb("#3A1E5A")), (1, rgb("#120A26"))]))
    for i in range(12):
        y = 790 + i * i * 3 + i * 10
        svg.rect(0, y, W, 2, fill="#F08A9A", fill_opacity=round(0.3 - i * 0.02, 2))
    svg.rect(260, 780, 200, 300, fill=svg.linear([(0, rgb("#FFC08A"), 0.25), (1, rgb("#FFC08A"), 0)]))
    bands(svg, "#100A2A", "#0A0618")


def snowfall(svg, rng):
    sky(svg, "#16203E", "#2E4470", "#5A77A0")
    glow(svg, 520, 380, 300, "#DDE8FF", 0.25)
    hills(svg, rng, 980, 80, "#A8BCD8")
    hills(svg, rng, 1080, 70, "#C8D6EA")
    hills(svg, rng, 1180, 60, "#E2EAF5")
    for x in [90, 150, 600]:
        pine(svg, x, 1000 + rng.uniform(0, 30), rng.uniform(120, 170), "#2A3E5E")
    for _ in range(120):
        svg.circle(rng.uniform(0, W), rng.uniform(0, H), rng.uniform(1.5, 4.5), fill="#FFFFFF",
                   fill_opacity=round(rng.uniform(0.25, 0.75), 2))
    bands(svg, "#0C1430", "#42546E", 0.5, 0.5)


def city_night(svg, rng):
    sky(svg, "#0F1030", "#2A2458", "#5A3A78")
    glow(svg, 360, 900, 500, "#E07AA0", 0.25)
    stars(svg, rng, 50, 0, 500)
    for layer, (color, lit, base, hmin, hmax) in enumerate([("#2E2656", "#8C7AC8", 1000, 160, 380),
                                                              ("#1E1A40", "#F2C86A", 1120, 120, 330)]):
        x = -10
        while x < W:
            w = rng.uniform(50, 110)
            h = rng.uniform(hmin, hmax)
            svg.rect(x, base - h, w - 4, H - base + h, fill=color)
            for wy in range(int(base - h + 16), int(base) - 10, 26):
                for wx in range(int(x + 10), int(x + w - 14), 18):
                    if rng.random() < 0.22:
                        svg.rect(wx, wy, 8, 12, fill=lit, fill_opacity=round(rng.uniform(0.35, 0.8), 2))
            x += w
    svg.rect(0, 1120, W, H - 1120, fill="#151232")
    bands(svg, "#080820", "#0A0820", 0.4, 0.5)


def honeycomb(svg, rng):
    sky(svg, "#2A1A12", "#4A2C1A", "#2A160E")
    glow(svg, 360, 640, 600, "#E8A040", 0.25)
    r = 46
    for row in range(-1, int(H / (r * 1.5)) + 2):
        for col in range(-1, int(W / (r * math.sqrt(3))) + 2):
            cx = col * r * math.sqrt(3) + (r * math.sqrt(3) / 2 if row % 2 else 0)
            cy = row * r * 1.5
            pts = [(cx + (r - 4) * math.cos(math.pi / 6 + k * math.pi / 3),
                    cy + (r - 4) * math.sin(math.pi / 6 + k * math.pi / 3)) for k in range(6)]
            shade = rng.uniform(0.03, 0.12)
            svg.path(rounded_polygon(pts, 6), fill="#F2B050", fill_opacity=round(shade, 3))
    vignette(svg, "#100804", 0.55)
    bands(svg, "#1A0E08", "#1A0C06")


def ripples(svg, rng):
    sky(svg, "#0E3A44", "#14525A", "#0C303A")
    for cx, cy, count in [(200, 400, 9), (560, 900, 11), (120, 1100, 6)]:
        for i in range(count):
            svg.circle(cx, cy, 30 + i * 34, fill="none", stroke="#A8E8E0", stroke_width=3,
                       stroke_opacity=round(0.22 - i * 0.018, 3))
    for _ in range(8):
        x, y = rng.uniform(0, W), rng.uniform(100, 1200)
        svg.ellipse(x, y, 26, 12, fill="#3E8A6A", fill_opacity=0.5)
    glow(svg, 360, 640, 600, "#C8FFF4", 0.12)
    bands(svg, "#072228", "#061C22")


def ribbons(svg, rng):
    sky(svg, "#1A1A3A", "#262452", "#1A1A3A")
    colors = ["#E07A8C", "#E0A86A", "#7AC8B0", "#7A9CE0", "#B07AE0"]
    for i, color in enumerate(colors):
        y0 = 250 + i * 190
        pts = [(x, y0 + 90 * math.sin(x / 180 + i * 0.8)) for x in range(-60, W + 120, 90)]
        d = f"M{num(pts[0][0])},{num(pts[0][1])} " + smooth_through(pts)
        svg.stroke(d, color, 70, opacity=0.14)
        svg.stroke(d, color, 22, opacity=0.18)
    bands(svg, "#101028", "#101028")


def nebula(svg, rng):
    sky(svg, "#070818", "#0E0C2A", "#070818")
    for cx, cy, r, color, a in [(220, 420, 380, "#7A3AB0", 0.35), (480, 640, 420, "#2A6AB0", 0.3),
                                (300, 860, 300, "#C04A8A", 0.25), (560, 300, 240, "#3AB0A0", 0.2)]:
        glow(svg, cx, cy, r, color, a)
    stars(svg, rng, 180, 0, H, big=0.06)
    ring = "#B8A8F0"
    svg.stroke("M400,1080 A190,26 0 0 1 780,1080", ring, 5, opacity=0.45)
    svg.circle(590, 1080, 120, fill=svg.linear([(0, rgb("#6A5AB0")), (1, rgb("#1E1848"))], x1=0, y1=0, x2=100, y2=100))
    svg.stroke("M400,1080 A190,26 0 0 0 780,1080", ring, 5, opacity=0.45)
    bands(svg, "#04040E", "#04040E", 0.3, 0.4)


def meadow(svg, rng):
    sky(svg, "#23345A", "#5A6A8E", "#D8A880")
    glow(svg, 200, 760, 380, "#FFD8A0", 0.45)
    for i, color in enumerate(["#6E8A5A", "#56744A", "#405E3C", "#2C4630", "#1E3424"]):
        hills(svg, rng, 800 + i * 95, 70 - i * 6, color, count=5)
    for _ in range(40):
        x, y = rng.uniform(0, W), rng.uniform(820, 1230)
        glow(svg, x, y, 14, "#F8F0A0", 0.7)
    bands(svg, "#141E3A", "#101C14")


SCENES = [dusk_hills, ocean_moon, blue_mountains, starry_night, dunes, pine_forest, aurora, soft_bokeh,
          low_poly, cloudscape, sakura, deep_sea, retro_sunset, snowfall, city_night, honeycomb, ripples,
          ribbons, nebula, meadow]


def write(art):
    for index, scene in enumerate(SCENES):
        svg = Svg(NOMINAL_W, NOMINAL_H, (W, H))
        scene(svg, random.Random(index + 1))
        # Twenty full-screen pictures, of which one is on screen at a time: each is rasterised when
        # first drawn.
        art.write(f"Backgrounds/BG{index + 1:02d}", svg, {"deferred": True})
