#!/usr/bin/env python3
"""Draws the game's small pictures: enemy figures, attribute and equipment-kind icons, item icons.

Plain python3 (zlib + struct); every picture is built from a few shapes with soft edges and an outline.
Run from anywhere:  python3 tools/make_pictures.py [CONTENT_DIR]
                    python3 tools/make_pictures.py --assign-figures [CONTENT_DIR]
The second form draws nothing: it refills the figure column of tables/enemies.tsv from the enemies' names
(see FIGURE_RULES), so a hand-picked figure there is overwritten.
The output is deterministic, so re-running it only changes files whose drawing code changed.
"""
import math
import multiprocessing
import os
import struct
import sys
import zlib

# ---------------------------------------------------------------- PNG writing


def write_png(path, w, h, rgba):
    """rgba: bytearray of w*h*4 (straight alpha)."""
    raw = bytearray()
    stride = w * 4
    for y in range(h):
        raw.append(0)
        raw += rgba[y * stride:(y + 1) * stride]

    def chunk(tag, data):
        c = struct.pack(">I", len(data)) + tag + data
        return c + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


# ---------------------------------------------------------------- signed distances (pixels; < 0 inside)


def sd_circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def sd_ellipse(cx, cy, rx, ry):
    def f(x, y):
        dx, dy = (x - cx) / rx, (y - cy) / ry
        k = math.hypot(dx, dy)
        return (k - 1.0) * min(rx, ry)
    return f


def sd_box(cx, cy, hw, hh, r=0.0):
    def f(x, y):
        qx = abs(x - cx) - hw + r
        qy = abs(y - cy) - hh + r
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
    return f


def sd_capsule(ax, ay, bx, by, r):
    def f(x, y):
        px, py = x - ax, y - ay
        vx, vy = bx - ax, by - ay
        t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy or 1)))
        return math.hypot(px - vx * t, py - vy * t) - r
    return f


def sd_poly(pts):
    n = len(pts)

    def f(x, y):
        d = float("inf")
        inside = False
        for i in range(n):
            ax, ay = pts[i]
            bx, by = pts[(i + 1) % n]
            vx, vy = bx - ax, by - ay
            px, py = x - ax, y - ay
            t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy or 1)))
            d = min(d, math.hypot(px - vx * t, py - vy * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * vx / (vy or 1e-9):
                inside = not inside
        return -d if inside else d
    return f


def sd_ring(cx, cy, r, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - width


def union(*fs):
    return lambda x, y: min(f(x, y) for f in fs)


def minus(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


# ---------------------------------------------------------------- painting


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(w * h)]  # premultiplied floats

    xf = None  # (scale x, scale y, flip, anchor y): a figure drawn in its design's units, then posed

    def paint(self, sdf, color, alpha=1.0, grow=0.0, bbox=None):
        """Composite a shape over the canvas. grow > 0 dilates it (outlines)."""
        r, g, b = color
        if self.xf:
            kx, ky, flip, ay = self.xf
            inner, unit = sdf, min(kx, ky)
            sdf = lambda x, y: inner(64 + (x - 64) * flip / kx, ay + (y - ay) / ky) * unit  # noqa: E731
            grow, bbox = grow * unit, None
        x0, y0, x1, y1 = bbox if bbox else (0, 0, self.w, self.h)
        x0, y0 = max(0, int(x0)), max(0, int(y0))
        x1, y1 = min(self.w, int(x1) + 1), min(self.h, int(y1) + 1)
        for y in range(y0, y1):
            row = y * self.w
            for x in range(x0, x1):
                d = sdf(x + 0.5, y + 0.5) - grow
                if d >= 0.5:
                    continue
                a = alpha * (1.0 if d <= -0.5 else 0.5 - d)
                p = self.px[row + x]
                k = 1.0 - a
                p[0] = r * a + p[0] * k
                p[1] = g * a + p[1] * k
                p[2] = b * a + p[2] * k
                p[3] = a + p[3] * k

    def shape(self, sdf, color, outline=2.5, alpha=1.0, bbox=None):
        if outline > 0:
            self.paint(sdf, darker(color, 0.45), alpha, grow=outline, bbox=bbox)
        self.paint(sdf, color, alpha, bbox=bbox)

    def save(self, path):
        out = bytearray()
        for p in self.px:
            a = p[3]
            if a <= 0:
                out += b"\0\0\0\0"
                continue
            out += bytes((clamp8(p[0] / a), clamp8(p[1] / a), clamp8(p[2] / a), clamp8(a)))
        write_png(path, self.w, self.h, out)


def clamp8(v):
    return max(0, min(255, int(round(v * 255))))


def hexc(s):
    s = s.lstrip("#")
    return tuple(int(s[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def darker(c, k):
    return tuple(v * k for v in c)


def lighter(c, k):
    return tuple(v + (1 - v) * k for v in c)


# Attribute colours: 1 水, 2 木, 3 火, 4 土, 5 金
ATTR = {1: hexc("3c78dc"), 2: hexc("3cb45a"), 3: hexc("e0503c"), 4: hexc("b47a3c"), 5: hexc("e6b428")}
INK = hexc("2a2030")
WHITE = hexc("fbf7ee")

# ---------------------------------------------------------------- enemy figures (128 x 128)


def eyes(cv, cx, cy, gap, r, color=INK):
    for sx in (-1, 1):
        cv.paint(sd_circle(cx + sx * gap, cy, r + 1.5), WHITE)
        cv.paint(sd_circle(cx + sx * gap + 0.8, cy + 0.6, r * 0.6), color)


SKINS = [hexc("f4dcc4"), hexc("e8c4a0"), hexc("f8e4d0"), hexc("d8a880"), hexc("f0d0b4")]


def face(cv, cx, cy, r, v, mood="stern"):
    """Brows, eyes, a nose and a mouth: enough for a face to read at battle size."""
    gap = r * 0.42
    for sx in (-1, 1):
        ex = cx + sx * gap
        cv.paint(sd_ellipse(ex, cy, r * 0.16, r * 0.13), WHITE)
        cv.paint(sd_circle(ex + sx * 0.3, cy + 0.4, r * 0.1), INK)
        tilt = (2.6 if mood == "stern" else -1.2) * sx
        cv.paint(sd_capsule(ex - r * 0.2, cy - r * 0.28 - tilt * 0.5 * -1, ex + r * 0.2, cy - r * 0.28 + tilt * 0.5 * -1, 1.2),
                 darker(INK, 1.0))
    cv.paint(sd_capsule(cx + 0.5, cy + r * 0.12, cx + 1.5, cy + r * 0.34, 0.9), hexc("b07860"))
    if mood == "stern":
        cv.paint(sd_capsule(cx - r * 0.2, cy + r * 0.56, cx + r * 0.2, cy + r * 0.52, 1.0), hexc("7a2a2a"))
    else:
        cv.paint(minus(sd_ellipse(cx, cy + r * 0.48, r * 0.24, r * 0.16), sd_ellipse(cx, cy + r * 0.38, r * 0.3, r * 0.14)),
                 hexc("7a2a2a"))


def fig_human(cv, c, v=1):
    """A townsman, bandit or guard in a robe: each phase its own build, hair and face."""
    skin, hair = SKINS[(v - 1) % 5], darker(c, 0.35) if v != 4 else hexc("d8d4cc")
    robe = sd_poly([(64, 54), (98, 120), (30, 120)]) if v != 2 else sd_box(64, 92, 30, 30, 8)
    cv.shape(robe, c)
    cv.shape(sd_poly([(64, 60), (76, 74), (64, 96), (52, 74)]), lighter(c, 0.7), 1.2)   # the collar
    cv.shape(sd_box(64, 96, 31, 4, 2), lighter(c, 0.55), 1.5)
    if v == 3:  # long hair behind
        cv.shape(sd_box(64, 56, 22, 24, 10), hair, 2)
    cv.shape(sd_ellipse(64, 40, 19, 21), skin)
    if v == 1:    # a topknot
        cv.shape(minus(sd_circle(64, 34, 20), sd_box(64, 50, 17, 11, 4)), hair, 2)
        cv.shape(sd_capsule(64, 14, 64, 6, 3.5), hair, 1.5)
    elif v == 2:  # cropped, with a headband
        cv.shape(minus(sd_circle(64, 32, 20), sd_box(64, 48, 18, 14, 4)), hair, 2)
        cv.shape(sd_box(64, 28, 20, 3, 1), hexc("e8e0d0"), 1.2)
        cv.paint(sd_poly([(84, 26), (98, 20), (96, 30)]), hexc("e8e0d0"))
    elif v == 3:  # long hair with a parting
        cv.shape(minus(sd_circle(64, 34, 21), union(sd_box(64, 52, 16, 10, 4), sd_poly([(64, 30), (78, 52), (50, 52)]))), hair, 2)
    elif v == 4:  # an old man: bald crown, white side hair and beard
        for sx in (-1, 1):
            cv.shape(sd_ellipse(64 + sx * 18, 40, 5, 9), hair, 1.5)
        cv.shape(sd_poly([(50, 52), (78, 52), (64, 74)]), hair, 1.5)
    else:         # a straw hat over short hair
        cv.shape(minus(sd_circle(64, 34, 20), sd_box(64, 50, 17, 11, 4)), hair, 2)
        cv.shape(sd_poly([(30, 30), (64, 8), (98, 30)]), hexc("d8b870"), 2)
    face(cv, 64, 42, 19, v, "stern" if v in (2, 5) else "calm")
    if v == 4:
        cv.paint(sd_box(64, 56, 7, 1.5), hair)


def fig_fairy(cv, c):
    wing = lighter(c, 0.6)
    for sx in (-1, 1):
        cv.shape(sd_ellipse(64 + sx * 26, 52, 22, 14), wing, 2, alpha=0.85)
        cv.shape(sd_ellipse(64 + sx * 20, 80, 14, 10), wing, 2, alpha=0.85)
    cv.shape(sd_poly([(64, 60), (82, 108), (46, 108)]), c)
    cv.shape(sd_circle(64, 50, 15), hexc("f8e6d2"))
    cv.shape(minus(sd_circle(64, 45, 16), sd_box(64, 58, 12, 8, 3)), lighter(c, 0.25), 2)
    eyes(cv, 64, 52, 6, 2.0)
    for sx in (-1, 1):
        cv.paint(sd_circle(64 + sx * 34, 24 + sx * 4, 3), lighter(c, 0.85))


def fig_youkai(cv, c):
    for sx in (-1, 1):
        cv.shape(sd_poly([(64 + sx * 18, 40), (64 + sx * 34, 10), (64 + sx * 36, 44)]), hexc("efe6d6"), 2)
    cv.shape(sd_ellipse(64, 74, 44, 38), c)
    cv.shape(sd_ellipse(64, 88, 28, 18), lighter(c, 0.45), 1.5)
    eyes(cv, 64, 62, 15, 6)
    mouth = sd_box(64, 86, 14, 3, 2)
    cv.paint(mouth, INK)
    for sx in (-1, 1):
        cv.paint(sd_poly([(64 + sx * 10, 86), (64 + sx * 6, 96), (64 + sx * 2, 86)]), WHITE)


def fig_spirit(cv, c):
    body = union(sd_circle(64, 52, 30),
                 sd_poly([(34, 54), (94, 54), (86, 96), (72, 122), (58, 100), (44, 112)]))
    cv.shape(body, lighter(c, 0.5), 2.5, alpha=0.9)
    cv.paint(sd_circle(52, 40, 8), lighter(c, 0.85), alpha=0.7)
    eyes(cv, 64, 56, 10, 3.2)
    cv.paint(sd_ellipse(64, 72, 5, 6), INK)
    for sx, sy in ((-40, -30), (40, -24), (-34, 30)):
        cv.paint(sd_circle(64 + sx, 64 + sy, 4), lighter(c, 0.7), alpha=0.8)


def fig_deity(cv, c):
    for k in range(12):
        a = k * math.pi / 6
        cv.paint(sd_capsule(64 + math.cos(a) * 38, 60 + math.sin(a) * 38,
                            64 + math.cos(a) * 56, 60 + math.sin(a) * 56, 3.0), lighter(c, 0.5))
    cv.shape(sd_ring(64, 60, 34, 4), hexc("f6e08a"), 2)
    cv.shape(sd_circle(64, 60, 26), c)
    cv.shape(sd_circle(64, 60, 16), lighter(c, 0.6), 1.5)
    cv.paint(sd_ellipse(64, 60, 7, 10), WHITE)
    cv.paint(sd_ellipse(64, 61, 3.5, 6), INK)
    cv.shape(sd_poly([(46, 96), (82, 96), (92, 122), (36, 122)]), darker(c, 0.8), 2)


def fig_demon(cv, c):
    for sx in (-1, 1):
        cv.shape(sd_poly([(64 + sx * 14, 62), (64 + sx * 60, 30), (64 + sx * 52, 62),
                          (64 + sx * 58, 88), (64 + sx * 30, 80)]), darker(c, 0.7), 2)
        cv.shape(sd_poly([(64 + sx * 10, 42), (64 + sx * 22, 14), (64 + sx * 24, 46)]), hexc("3a3040"), 2)
    cv.shape(sd_ellipse(64, 72, 28, 34), c)
    cv.shape(sd_circle(64, 50, 20), lighter(c, 0.2))
    for sx in (-1, 1):
        cv.paint(sd_ellipse(64 + sx * 8, 50, 5, 3), hexc("ffe066"))
        cv.paint(sd_ellipse(64 + sx * 8, 50, 1.5, 3), INK)
    cv.paint(sd_poly([(56, 62), (72, 62), (64, 68)]), INK)


RACES = {"human": fig_human, "fairy": fig_fairy, "youkai": fig_youkai,
         "spirit": fig_spirit, "deity": fig_deity, "demon": fig_demon}


# Named foes get a shape of their own: the first keyword of FIGURE_RULES found in an enemy's name picks the
# design, the enemy's phase picks its colour; a name with no keyword keeps its race's shape.


def inter(a, b):
    return lambda x, y: max(a(x, y), b(x, y))


def mix(a, b, k):
    return tuple(u + (v - u) * k for u, v in zip(a, b))


def chain(cv, pts, r, color, outline=2.5):
    """A thick bent line (a body, a leg): capsules through the points, outline first so the joints stay clean."""
    parts = [sd_capsule(ax, ay, bx, by, r) for (ax, ay), (bx, by) in zip(pts, pts[1:])]
    cv.shape(union(*parts), color, outline)


def slit_eyes(cv, cx, cy, gap, rx, ry, iris):
    for sx in (-1, 1):
        cv.paint(sd_ellipse(cx + sx * gap, cy, rx + 1.5, ry + 1.5), INK)
        cv.paint(sd_ellipse(cx + sx * gap, cy, rx, ry), iris)
        cv.paint(sd_ellipse(cx + sx * gap, cy, rx * 0.3, ry * 0.9), INK)


def fig_tanuki(cv, c):
    fur, cream = mix(hexc("9a6a40"), c, 0.3), hexc("f2e4c8")
    cv.shape(sd_ellipse(100, 100, 14, 20), darker(fur, 0.8))               # tail
    for sx in (-1, 1):
        cv.shape(sd_circle(64 + sx * 24, 32, 10), darker(fur, 0.85))
    cv.shape(sd_ellipse(64, 94, 32, 28), fur)
    cv.shape(sd_ellipse(64, 100, 19, 17), cream, 1.5)
    cv.shape(sd_ellipse(64, 56, 32, 25), fur)
    for sx in (-1, 1):
        cv.paint(sd_ellipse(64 + sx * 13, 56, 11, 8), darker(fur, 0.45))
    eyes(cv, 64, 56, 13, 3)
    cv.shape(sd_ellipse(64, 68, 10, 7), cream, 1.5)
    cv.paint(sd_circle(64, 65, 3), INK)
    leaf = sd_ellipse(64, 26, 7, 13)
    cv.shape(leaf, lighter(c, 0.1), 2)
    cv.paint(sd_capsule(64, 16, 64, 40, 0.8), darker(c, 0.5))


def fig_owl(cv, c):
    plume, face = mix(hexc("8a7458"), c, 0.35), hexc("efe2c8")
    for sx in (-1, 1):
        cv.shape(sd_poly([(64 + sx * 18, 36), (64 + sx * 34, 12), (64 + sx * 34, 40)]), darker(plume, 0.8), 2)
        cv.shape(sd_ellipse(64 + sx * 34, 80, 12, 30), darker(plume, 0.75), 2)
    cv.shape(sd_ellipse(64, 72, 32, 44), plume)
    for i, (x, y) in enumerate(((54, 92), (74, 92), (64, 102), (54, 112), (74, 112))):
        cv.paint(sd_poly([(x - 5, y - 3), (x, y + 3), (x + 5, y - 3)]), lighter(plume, 0.5))
    cv.shape(union(sd_circle(50, 56, 15), sd_circle(78, 56, 15)), face, 2)
    for sx in (-1, 1):
        cv.paint(sd_circle(64 + sx * 14, 56, 9), hexc("ffc23c"))
        cv.paint(sd_circle(64 + sx * 14, 56, 5), INK)
        cv.paint(sd_circle(64 + sx * 14 - 2, 54, 1.6), WHITE)
    cv.shape(sd_poly([(59, 66), (69, 66), (64, 78)]), hexc("e0a030"), 1.5)
    for sx in (-1, 1):
        for k in (-4, 0, 4):
            cv.paint(sd_capsule(64 + sx * 12 + k, 112, 64 + sx * 12 + k * 1.5, 120, 1.6), hexc("e0a030"))


def fig_bird(cv, c):
    plume = mix(hexc("4a4a5a"), c, 0.45)
    for sx in (-1, 1):
        cv.shape(sd_poly([(64 + sx * 8, 56), (64 + sx * 58, 22), (64 + sx * 52, 42), (64 + sx * 60, 52),
                          (64 + sx * 48, 62), (64 + sx * 56, 74), (64 + sx * 18, 86)]), darker(plume, 0.8), 2)
        for k in range(3):
            cv.paint(sd_capsule(64 + sx * 20, 62 + k * 6, 64 + sx * (44 + k * 4), 34 + k * 14, 1.2),
                     lighter(plume, 0.35), alpha=0.7)
    cv.shape(sd_poly([(52, 96), (76, 96), (84, 122), (64, 114), (44, 122)]), darker(plume, 0.7), 2)
    cv.shape(sd_ellipse(64, 74, 20, 28), plume)
    cv.shape(sd_ellipse(64, 82, 11, 16), lighter(plume, 0.45), 1.5)
    cv.shape(sd_circle(64, 40, 17), plume)
    for sx in (-1, 1):
        cv.paint(sd_circle(64 + sx * 8, 38, 4.5), hexc("ffd84a"))
        cv.paint(sd_circle(64 + sx * 8, 38, 2), INK)
    cv.shape(sd_poly([(57, 44), (71, 44), (64, 60)]), hexc("f0b43c"), 1.5)


def fig_bell(cv, c):
    bronze = mix(hexc("b08a3a"), c, 0.35)
    cv.shape(sd_ring(64, 18, 8, 3), darker(bronze, 0.8), 2)
    body = union(sd_ellipse(64, 50, 28, 26), sd_poly([(36, 50), (92, 50), (104, 100), (24, 100)]),
                 sd_box(64, 100, 42, 6, 3))
    cv.shape(body, bronze)
    for yy in (44, 88):
        cv.paint(sd_box(64, yy, 36 if yy > 50 else 27, 2), darker(bronze, 0.6))
    for k in range(-2, 3):
        cv.paint(sd_circle(64 + k * 10, 36, 2.5), lighter(bronze, 0.45))
    cv.paint(sd_ellipse(64, 64, 13, 11), WHITE)
    cv.paint(sd_circle(65, 65, 6), INK)
    cv.paint(sd_circle(62, 62, 2), WHITE)
    cv.paint(sd_ellipse(64, 100, 16, 4), INK)
    cv.shape(sd_circle(64, 112, 7), darker(bronze, 0.7), 2)


def fig_umbrella(cv, c):
    paper = mix(hexc("e8dcc0"), c, 0.45)
    cv.shape(sd_capsule(64, 70, 64, 108, 4), hexc("a0703c"))
    cv.shape(sd_box(64, 114, 18, 4, 2), hexc("a0703c"), 2)
    for sx in (-1, 1):
        cv.paint(sd_box(64 + sx * 9, 120, 3, 4), INK)
    canopy = sd_poly([(64, 8), (114, 70), (96, 64), (80, 72), (64, 64), (48, 72), (32, 64), (14, 70)])
    cv.shape(canopy, paper)
    for x in (14, 32, 48, 80, 96, 114):
        cv.paint(sd_capsule(64, 10, x, 68, 1), darker(paper, 0.6))
    cv.paint(sd_ellipse(64, 40, 12, 10), WHITE)
    cv.paint(sd_circle(64, 42, 6), INK)
    cv.shape(union(sd_capsule(64, 62, 66, 80, 6), sd_circle(66, 80, 6)), hexc("e0505a"), 1.5)


def fig_lantern(cv, c):
    paper = mix(hexc("f4e8cc"), c, 0.3)
    cv.paint(sd_circle(64, 64, 54), lighter(c, 0.6), alpha=0.25)
    cv.shape(sd_ellipse(64, 64, 32, 42), paper)
    for yy in range(34, 100, 9):
        half = 32 * math.sqrt(max(0.0, 1 - ((yy - 64) / 42.0) ** 2))
        cv.paint(sd_box(64, yy, half - 1, 0.8), darker(paper, 0.65))
    cv.shape(sd_box(64, 22, 20, 5, 2), INK, 1.5)
    cv.shape(sd_box(64, 106, 20, 5, 2), INK, 1.5)
    cv.paint(sd_capsule(64, 6, 64, 16, 1.5), INK)
    cv.paint(sd_ellipse(52, 52, 8, 7), WHITE)
    cv.paint(sd_circle(53, 53, 3.5), INK)
    cv.paint(sd_capsule(72, 52, 82, 50, 2), INK)
    cv.paint(sd_ellipse(64, 78, 16, 11), hexc("7a1e2a"))
    cv.shape(union(sd_capsule(66, 80, 70, 100, 5), sd_circle(70, 100, 5)), hexc("e0505a"), 1.5)


def fig_wisp(cv, c):
    flame = union(sd_circle(64, 80, 28),
                  sd_poly([(36, 78), (42, 42), (54, 58), (62, 10), (76, 48), (88, 34), (92, 78)]))
    cv.paint(sd_circle(64, 74, 52), lighter(c, 0.5), alpha=0.2)
    cv.shape(flame, lighter(c, 0.3), 2.5, alpha=0.95)
    inner = union(sd_circle(64, 86, 17), sd_poly([(48, 86), (58, 56), (64, 66), (70, 44), (80, 86)]))
    cv.paint(inner, lighter(c, 0.75))
    eyes(cv, 64, 82, 9, 3)
    cv.paint(sd_ellipse(64, 96, 4, 3), INK)
    for x, y, r in ((24, 40, 4), (104, 56, 3), (30, 104, 3)):
        cv.paint(sd_circle(x, y, r), lighter(c, 0.6), alpha=0.8)


def fig_serpent(cv, c, horned=False):
    scale = c
    chain(cv, [(28, 114), (64, 120), (100, 110), (96, 92), (60, 90), (34, 84), (38, 68), (70, 66), (84, 56)],
          11, scale)
    for x, y in ((46, 118), (82, 116), (78, 91), (46, 87), (52, 67)):
        cv.paint(sd_ellipse(x, y, 5, 3), lighter(scale, 0.45))
    if horned:
        for sx in (-1, 1):
            chain(cv, [(70 + sx * 10, 30), (70 + sx * 16, 14), (70 + sx * 24, 8)], 2.5, hexc("f0dca0"), 1.5)
            cv.paint(sd_capsule(70 + sx * 16, 44, 70 + sx * 40, 50 + sx * 4, 1.2), lighter(c, 0.5))
    cv.shape(sd_ellipse(70, 40, 22, 15), scale)
    cv.shape(sd_ellipse(70, 48, 14, 7), lighter(scale, 0.4), 1.5)
    slit_eyes(cv, 70, 36, 11, 4, 4, hexc("ffd84a"))
    cv.paint(sd_capsule(70, 54, 70, 64, 1.3), hexc("d03040"))
    for sx in (-1, 1):
        cv.paint(sd_capsule(70, 64, 70 + sx * 4, 70, 1.1), hexc("d03040"))


def fig_dragon(cv, c):
    """A serpent's coils, but a lord of the water: a flame-tipped mane along its back and the pearl it keeps."""
    mane = lighter(c, 0.55)
    # the mane stands out from the outer edge of every bend
    for x, y, sx in ((100, 110, 1), (96, 92, 1), (34, 84, -1), (38, 68, -1), (28, 114, -1), (84, 56, 1)):
        for dy in (-7, 3):
            cv.shape(sd_poly([(x + sx * 6, y + dy - 6), (x + sx * 26, y + dy - 2), (x + sx * 6, y + dy + 4)]), mane, 1.5)
    cv.paint(sd_circle(24, 44, 16), hexc("fff0c0"), alpha=0.3)
    cv.shape(sd_circle(24, 44, 9), hexc("fff4d0"), 1.5)
    cv.paint(sd_circle(21, 41, 3), WHITE, alpha=0.8)
    fig_serpent(cv, c, horned=True)


def fig_crawler(cv, c):
    shell = mix(hexc("3a3040"), c, 0.55)
    for sx in (-1, 1):
        for k, (kx, ky, fx, fy) in enumerate(((30, 30, 14, 56), (24, 52, 6, 80), (26, 78, 10, 108), (36, 96, 28, 124))):
            chain(cv, [(64 + sx * 14, 60 + k * 8), (64 + sx * (64 - kx), ky), (64 + sx * (64 - fx), fy)],
                  3.2, darker(shell, 0.8), 2)
    cv.shape(sd_ellipse(64, 90, 24, 26), shell)
    for yy in (80, 92, 104):
        cv.paint(sd_box(64, yy, 16, 1.5), lighter(shell, 0.35))
    cv.shape(sd_circle(64, 56, 17), darker(shell, 0.85))
    eyes(cv, 64, 52, 7, 3.2, hexc("c02030"))
    for sx in (-1, 1):
        cv.paint(sd_circle(64 + sx * 14, 44, 2.4), hexc("ff6050"))
        cv.paint(sd_circle(64 + sx * 5, 42, 1.8), hexc("ff6050"))
        cv.shape(sd_poly([(64 + sx * 2, 64), (64 + sx * 9, 64), (64 + sx * 4, 76)]), WHITE, 1.5)


def fig_fox(cv, c):
    fur, white = mix(hexc("e08a3c"), c, 0.35), hexc("fbf3e6")
    for k in (-2, -1, 0, 1, 2):
        a = k * 0.35
        cv.shape(sd_ellipse(64 + math.sin(a) * 38, 96 - math.cos(a) * 6, 11, 26), fur, 2)
        cv.paint(sd_circle(64 + math.sin(a) * 44, 78 - math.cos(a) * 2, 6), white)
    for sx in (-1, 1):
        cv.shape(sd_poly([(64 + sx * 10, 40), (64 + sx * 28, 6), (64 + sx * 34, 44)]), fur, 2)
        cv.paint(sd_poly([(64 + sx * 17, 38), (64 + sx * 27, 16), (64 + sx * 30, 40)]), darker(fur, 0.55))
    cv.shape(sd_ellipse(64, 104, 18, 16), fur)
    head = sd_poly([(30, 40), (98, 40), (88, 64), (64, 88), (40, 64)])
    cv.shape(head, fur)
    cv.paint(inter(head, sd_poly([(64, 56), (94, 52), (64, 90), (34, 52)])), white)
    for sx in (-1, 1):
        cv.paint(sd_capsule(64 + sx * 9, 53, 64 + sx * 22, 46, 3.2), INK)
        cv.paint(sd_capsule(64 + sx * 11, 59, 64 + sx * 22, 55, 1.6), hexc("d03040"))
    cv.paint(sd_circle(64, 84, 3.5), INK)


def fig_rabbit(cv, c):
    fur, pink = mix(hexc("f6f2ea"), c, 0.22), hexc("f4a8b8")
    for sx in (-1, 1):
        cv.shape(sd_capsule(64 + sx * 12, 12, 64 + sx * 14, 44, 8), fur)
        cv.paint(sd_capsule(64 + sx * 12, 16, 64 + sx * 14, 40, 3.5), pink)
    cv.shape(sd_ellipse(64, 98, 26, 22), fur)
    cv.shape(sd_circle(64, 62, 24), fur)
    eyes(cv, 64, 60, 10, 3, hexc("c02040"))
    cv.paint(sd_ellipse(64, 70, 3, 2.2), pink)
    for sx in (-1, 1):
        cv.paint(sd_ellipse(64 + sx * 15, 70, 5, 3), pink, alpha=0.6)
        for dy in (-2, 3):
            cv.paint(sd_capsule(64 + sx * 8, 72, 64 + sx * 30, 72 + dy * 2, 0.7), darker(fur, 0.5))
    cv.shape(sd_box(64, 88, 24, 4, 2), c, 1.5)                             # a sash in the phase colour
    for sx in (-1, 1):
        cv.shape(sd_ellipse(64 + sx * 16, 118, 10, 5), fur, 2)


def fig_cat(cv, c):
    fur = hexc("f6f0e6")
    for k in (-1, 1):
        chain(cv, [(86, 108), (100 + k * 4, 86), (102 + k * 14, 64), (96 + k * 16, 50)], 5, fur, 2)
    for sx in (-1, 1):
        cv.shape(sd_poly([(64 + sx * 10, 40), (64 + sx * 30, 16), (64 + sx * 32, 50)]), fur, 2)
    body = sd_ellipse(64, 98, 26, 22)
    cv.shape(body, fur)
    head = sd_ellipse(64, 58, 32, 25)
    cv.shape(head, fur)
    patch = union(sd_circle(44, 46, 14), sd_circle(70, 104, 12))
    cv.paint(inter(union(head, body), patch), c)
    cv.paint(inter(head, sd_circle(88, 48, 10)), darker(c, 0.35))
    slit_eyes(cv, 64, 56, 13, 6, 6, hexc("ffd23c"))
    cv.paint(sd_poly([(60, 66), (68, 66), (64, 70)]), hexc("e07080"))
    for sx in (-1, 1):
        for dy in (-3, 2):
            cv.paint(sd_capsule(64 + sx * 12, 70, 64 + sx * 38, 68 + dy * 2, 0.7), INK)


def fig_frog(cv, c):
    skin = mix(hexc("5aa048"), c, 0.5)
    for sx in (-1, 1):
        cv.shape(sd_ellipse(64 + sx * 36, 110, 18, 8), darker(skin, 0.85), 2)
    cv.shape(sd_ellipse(64, 82, 46, 32), skin)
    cv.shape(sd_ellipse(64, 96, 28, 16), lighter(skin, 0.55), 1.5)
    for x, y, r in ((34, 76, 4), (94, 72, 3.5), (40, 96, 3), (90, 94, 3)):
        cv.paint(sd_circle(x, y, r), darker(skin, 0.6))
    for sx in (-1, 1):
        cv.shape(sd_circle(64 + sx * 22, 52, 14), skin)
        cv.paint(sd_circle(64 + sx * 22, 52, 9), hexc("ffe066"))
        cv.paint(sd_ellipse(64 + sx * 22, 52, 7, 3), INK)
    cv.paint(minus(sd_ellipse(64, 76, 30, 10), sd_ellipse(64, 72, 32, 10)), INK)


def fig_ghost(cv, c):
    robe, hair = lighter(c, 0.72), hexc("1e1a24")
    body = sd_poly([(64, 40), (96, 60), (90, 96), (74, 126), (70, 104), (58, 118), (54, 100), (36, 96), (32, 60)])
    cv.shape(body, robe, 2.5, alpha=0.85)
    cv.paint(sd_poly([(64, 56), (76, 56), (64, 92), (52, 56)]), lighter(robe, 0.6), alpha=0.8)
    cv.shape(union(sd_ellipse(64, 40, 24, 26), sd_box(64, 58, 24, 16, 6)), hair, 2)
    cv.shape(sd_ellipse(64, 44, 14, 17), hexc("eef2f0"), 1.5)
    cv.shape(sd_poly([(56, 24), (72, 24), (64, 34)]), WHITE, 1.5)
    for sx in (-1, 1):
        cv.paint(sd_capsule(64 + sx * 4, 44, 64 + sx * 10, 46, 1.5), INK)
        chain(cv, [(64 + sx * 26, 64), (64 + sx * 16, 74), (64 + sx * 10, 82)], 5, robe, 2)
        cv.paint(sd_ellipse(64 + sx * 8, 86, 4, 5), hexc("eef2f0"))
    cv.paint(sd_ellipse(64, 54, 3, 2), hexc("80404a"))
    cv.shape(sd_circle(24, 40, 6), lighter(c, 0.5), 1.5, alpha=0.8)
    cv.shape(sd_circle(104, 30, 5), lighter(c, 0.5), 1.5, alpha=0.8)


def fig_snow(cv, c):
    ice = mix(hexc("dcecf8"), c, 0.25)
    for k in range(6):
        a = k * math.pi / 3 + math.pi / 6
        ex, ey = 64 + math.cos(a) * 58, 58 + math.sin(a) * 50
        cv.paint(sd_capsule(64, 58, ex, ey, 3), lighter(c, 0.5), alpha=0.8)
        for t in (0.6, 0.8):
            mx, my = 64 + math.cos(a) * 58 * t, 58 + math.sin(a) * 50 * t
            for d in (-0.7, 0.7):
                cv.paint(sd_capsule(mx, my, mx + math.cos(a + d) * 10, my + math.sin(a + d) * 10, 2),
                         lighter(c, 0.5), alpha=0.8)
    cv.shape(sd_poly([(64, 60), (96, 122), (32, 122)]), ice)
    for x in (44, 56, 72, 84):
        cv.paint(sd_poly([(x - 4, 122), (x + 4, 122), (x, 112)]), WHITE)
    cv.shape(union(sd_ellipse(64, 48, 24, 22), sd_box(64, 64, 22, 8, 4)), lighter(c, 0.85), 2)
    cv.shape(sd_circle(64, 50, 16), hexc("f8fcff"), 1.5)
    for sx in (-1, 1):
        cv.paint(sd_ellipse(64 + sx * 7, 50, 2.2, 3.2), darker(c, 0.5))
        cv.paint(sd_circle(64 + sx * 11, 56, 2.5), hexc("a8c8f0"), alpha=0.7)
    cv.paint(sd_ellipse(64, 58, 2.5, 1.5), hexc("8090c0"))


def fig_doll(cv, c):
    metal = hexc("c8a04c")
    gear_parts = [sd_ring(96, 40, 18, 5)]
    for k in range(8):
        a = k * math.pi / 4
        gear_parts.append(sd_circle(96 + math.cos(a) * 24, 40 + math.sin(a) * 24, 4.5))
    cv.shape(union(*gear_parts), metal, 2)
    cv.shape(sd_capsule(16, 84, 30, 84, 2.5), metal, 1.5)                  # wind-up key
    cv.shape(union(sd_circle(12, 78, 6), sd_circle(12, 90, 6)), metal, 1.5)
    cv.shape(sd_poly([(64, 64), (92, 120), (36, 120)]), c)
    cv.shape(sd_box(64, 92, 24, 4, 1), lighter(c, 0.6), 1.5)
    for sx in (-1, 1):
        cv.shape(sd_box(64 + sx * 24, 84, 6, 14, 3), darker(c, 0.8), 2)
        cv.shape(sd_circle(64 + sx * 24, 102, 4.5), hexc("f6ece0"), 1.5)
    cv.shape(sd_box(64, 46, 24, 24, 8), hexc("1e1a24"), 2)
    cv.shape(sd_box(64, 52, 17, 17, 7), hexc("f6ece0"), 1.5)
    cv.paint(sd_box(64, 36, 18, 6), hexc("1e1a24"))
    for sx in (-1, 1):
        cv.paint(sd_ellipse(64 + sx * 7, 50, 2.5, 3.5), INK)
        cv.paint(sd_circle(64 + sx * 11, 58, 3), hexc("f09090"), alpha=0.6)
    cv.paint(sd_ellipse(64, 62, 2.5, 1.8), hexc("c02030"))
    cv.paint(sd_box(64, 70, 1.2, 4), INK, alpha=0.5)                        # the jaw joint


def fig_warrior(cv, c):
    plate, gold = mix(hexc("4a4a58"), c, 0.5), hexc("e6c040")
    for sx in (-1, 1):
        cv.shape(sd_box(64 + sx * 34, 78, 14, 18, 3), plate, 2)
        for yy in (68, 78, 88):
            cv.paint(sd_box(64 + sx * 34, yy, 13, 1.2), lighter(c, 0.5))
    cv.shape(sd_box(64, 100, 26, 24, 5), plate)
    for yy in (90, 102, 114):
        cv.paint(sd_box(64, yy, 24, 1.5), lighter(c, 0.5))
    for sx in (-1, 1):
        cv.shape(sd_poly([(64 + sx * 4, 30), (64 + sx * 36, 2), (64 + sx * 26, 4), (64 + sx * 10, 24)]), gold, 2)
    cv.shape(sd_box(64, 64, 20, 16, 6), hexc("302430"))
    cv.shape(minus(sd_ellipse(64, 50, 36, 26), sd_box(64, 72, 40, 14)), plate)
    cv.paint(sd_box(64, 58, 34, 2), lighter(c, 0.5))
    cv.shape(sd_circle(64, 34, 5), gold, 1.5)
    for sx in (-1, 1):
        cv.paint(sd_ellipse(64 + sx * 9, 64, 5, 2.5), hexc("ffd84a"))
    cv.shape(sd_box(64, 76, 14, 6, 3), hexc("a03030"), 1.5)
    for k in (-2, 0, 2):
        cv.paint(sd_box(64 + k * 4, 77, 0.8, 3), INK)


def fig_mage(cv, c):
    robe = darker(c, 0.7)
    cv.shape(sd_capsule(100, 30, 96, 124, 2.5), hexc("8a5a30"), 2)
    cv.shape(sd_ring(100, 22, 9, 2.5), hexc("e6c040"), 1.5)
    cv.paint(sd_circle(100, 22, 5), lighter(c, 0.7), alpha=0.8)
    cv.shape(sd_poly([(64, 40), (96, 122), (30, 122)]), robe)
    cv.paint(sd_poly([(64, 70), (72, 122), (56, 122)]), lighter(robe, 0.3))
    cv.shape(union(sd_circle(64, 46, 24), sd_poly([(44, 40), (64, 4), (84, 40)])), robe)
    cv.paint(sd_ellipse(64, 53, 15, 14), hexc("1e1a24"))
    cv.paint(sd_ellipse(64, 55, 12, 12), hexc("e8c8a8"))
    face(cv, 64, 54, 12, 1, "stern")
    chain(cv, [(48, 76), (70, 84), (94, 80)], 5, robe, 2)
    cv.shape(sd_circle(95, 80, 4.5), hexc("f0dcc0"), 1.5)
    for x, y, r in ((22, 60, 3), (30, 34, 2.5), (18, 92, 2)):
        cv.paint(sd_poly([(x, y - r * 2), (x + r * 0.6, y), (x, y + r * 2), (x - r * 0.6, y)]), lighter(c, 0.7))
        cv.paint(sd_poly([(x - r * 2, y), (x, y - r * 0.6), (x + r * 2, y), (x, y + r * 0.6)]), lighter(c, 0.7))


def fig_wolf(cv, c):
    fur = mix(hexc("8a8e98"), c, 0.35)
    mane = union(*[sd_poly([(64 + math.cos(a) * 20, 62 + math.sin(a) * 20), (64 + math.cos(a + 0.3) * 48,
                                                                            62 + math.sin(a + 0.3) * 46),
                            (64 + math.cos(a + 0.6) * 20, 62 + math.sin(a + 0.6) * 20)])
                   for a in [k * math.pi / 5 + 0.1 for k in range(10)]])
    cv.shape(mane, darker(fur, 0.75), 2)
    for sx in (-1, 1):
        cv.shape(sd_poly([(64 + sx * 8, 40), (64 + sx * 28, 8), (64 + sx * 32, 46)]), fur, 2)
        cv.paint(sd_poly([(64 + sx * 15, 38), (64 + sx * 26, 18), (64 + sx * 28, 40)]), darker(fur, 0.5))
    cv.shape(sd_ellipse(64, 58, 28, 26), fur)
    cv.shape(sd_poly([(48, 66), (80, 66), (74, 92), (54, 92)]), lighter(fur, 0.45))
    cv.paint(sd_ellipse(64, 70, 6, 4), INK)
    slit_eyes(cv, 64, 54, 12, 5, 3.5, hexc("ffd84a"))
    for sx in (-1, 1):
        cv.paint(sd_capsule(64 + sx * 4, 46, 64 + sx * 18, 44, 1.5), darker(fur, 0.4))
        cv.paint(sd_poly([(64 + sx * 3, 84), (64 + sx * 8, 84), (64 + sx * 5, 94)]), WHITE)
    cv.paint(sd_box(64, 84, 10, 1.2), INK)


def fig_tree(cv, c):
    bark, leaf = hexc("8a6040"), mix(hexc("4a9a4a"), c, 0.7)
    cv.shape(sd_poly([(50, 60), (78, 60), (86, 112), (100, 122), (28, 122), (42, 112)]), bark)
    for sx in (-1, 1):
        chain(cv, [(64 + sx * 10, 78), (64 + sx * 30, 70), (64 + sx * 40, 56)], 4, bark, 2)
    cloud = union(sd_circle(64, 34, 24), sd_circle(40, 46, 20), sd_circle(88, 46, 20), sd_circle(64, 56, 18),
                  sd_circle(28, 30, 14), sd_circle(100, 30, 14))
    cv.shape(cloud, leaf)
    for x, y, r in ((52, 28, 4), (78, 22, 3.5), (36, 44, 3), (92, 40, 4), (64, 50, 3), (26, 28, 3), (102, 28, 3)):
        cv.paint(sd_circle(x, y, r), lighter(c, 0.7))
        cv.paint(sd_circle(x, y, r * 0.4), lighter(c, 0.95))
    for sx in (-1, 1):
        cv.paint(sd_ellipse(64 + sx * 9, 84, 5, 6), darker(bark, 0.35))
        cv.paint(sd_circle(64 + sx * 9, 85, 2), hexc("ffe066"))
    cv.paint(sd_ellipse(64, 100, 6, 4), darker(bark, 0.35))
    for yy in (92, 108):
        cv.paint(sd_capsule(50, yy, 56, yy + 4, 1), darker(bark, 0.6))


def fig_fish(cv, c):
    scale = mix(hexc("c8d0dc"), c, 0.55)
    cv.shape(sd_poly([(92, 64), (124, 36), (116, 64), (124, 92)]), darker(scale, 0.8), 2)
    for y0, y1 in ((40, 18), (88, 110)):
        cv.shape(sd_poly([(44, 64 + (y0 - 64) * 0.6), (70, y1), (80, 64 + (y0 - 64) * 0.6)]), darker(scale, 0.8), 2)
    body = sd_ellipse(60, 64, 44, 28)
    cv.shape(body, scale)
    cv.paint(inter(body, sd_ellipse(60, 80, 44, 12)), lighter(scale, 0.6))
    for row in range(3):
        for k in range(4):
            x, y = 50 + k * 11 + (row % 2) * 5, 52 + row * 10
            cv.paint(inter(body, sd_ring(x, y, 5, 1)), darker(scale, 0.65), alpha=0.8)
    cv.paint(sd_capsule(40, 44, 34, 84, 1.5), darker(scale, 0.6))
    cv.paint(sd_circle(28, 58, 7.5), WHITE)
    cv.paint(sd_circle(27, 58, 4.5), INK)
    cv.paint(sd_circle(25.5, 56, 1.5), WHITE)
    cv.paint(sd_ellipse(17, 72, 4, 3), hexc("7a2a3a"))
    for x, y, r in ((10, 40, 3), (18, 26, 4), (8, 12, 3)):
        cv.shape(sd_ring(x, y, r, 0.8), WHITE, 0, alpha=0.8)


DESIGNS = {"tanuki": fig_tanuki, "owl": fig_owl, "bird": fig_bird, "bell": fig_bell, "umbrella": fig_umbrella,
           "lantern": fig_lantern, "wisp": fig_wisp, "serpent": fig_serpent, "dragon": fig_dragon,
           "crawler": fig_crawler, "fox": fig_fox, "rabbit": fig_rabbit, "cat": fig_cat, "frog": fig_frog,
           "ghost": fig_ghost, "snow": fig_snow, "doll": fig_doll, "warrior": fig_warrior, "mage": fig_mage,
           "wolf": fig_wolf, "tree": fig_tree, "fish": fig_fish}


# ---------------------------------------------------------------- forms and leaders
#
# A design comes in five forms, one per phase: its own build (stocky, lanky, turned the other way), and
# what it wears or carries (a straw hat, a headband, a scarf, beads, a talisman, horns, a staff, a cape).
# A leader is drawn larger in its canvas, in a gold glow, with a gold crest and a tassel.

# Where a design's head is (design units): centre x, top of the head, its half width, the neck's height.
ANCHOR = {
    "human": (64, 20, 19, 60), "fairy": (64, 34, 15, 64), "youkai": (64, 40, 34, 100), "spirit": (64, 24, 28, 84),
    "deity": (64, 32, 26, 92), "demon": (64, 30, 20, 68), "tanuki": (64, 32, 30, 80), "owl": (64, 30, 30, 78),
    "bird": (64, 23, 17, 56), "bell": (64, 26, 28, 60), "umbrella": (64, 14, 40, 66), "lantern": (64, 24, 30, 104),
    "wisp": (64, 40, 26, 106), "serpent": (70, 26, 22, 56), "dragon": (70, 26, 22, 56), "crawler": (64, 40, 17, 72),
    "fox": (64, 40, 32, 88), "rabbit": (64, 40, 24, 86), "cat": (64, 34, 32, 82), "frog": (64, 40, 40, 92),
    "ghost": (64, 16, 24, 66), "snow": (64, 28, 22, 68), "doll": (64, 24, 24, 72), "warrior": (64, 26, 34, 82),
    "mage": (64, 10, 22, 72), "wolf": (64, 34, 28, 84), "tree": (64, 12, 40, 70), "fish": (60, 38, 40, 80),
}
# build per form: (scale x, scale y, facing)
BUILDS = {1: (1.0, 1.0, 1), 2: (1.14, 0.9, 1), 3: (0.88, 1.1, -1), 4: (1.06, 1.04, -1), 5: (0.94, 0.96, 1)}
WEAR = ["kasa", "hachimaki", "scarf", "beads", "ofuda", "horns", "flower", "staff", "cape", "leaf", "bell"]
BEHIND = {"staff", "cape"}
GOLD, CRIMSON, STRAW = hexc("f0c850"), hexc("c8283c"), hexc("d8b870")


def wear_of(design, form):
    """Two things a form wears (none for the first form), a different pair for every form of a design."""
    if form == 1:
        return ()
    h = sum(ord(ch) * (k + 1) for k, ch in enumerate(design))
    fits = [w for w in WEAR if w not in UNFIT.get(design, ())]
    a = fits[(h + form * 3) % len(fits)]
    b = fits[(h * 7 + form * 5 + 1) % len(fits)]
    return (a,) if a == b else (a, b)


# what a body without shoulders or hands cannot wear
_LOW = {"cape", "staff"}
UNFIT = {"fish": _LOW, "serpent": _LOW, "dragon": _LOW, "crawler": _LOW, "frog": {"cape"}, "wisp": _LOW,
         "lantern": _LOW, "bell": _LOW, "umbrella": _LOW | {"kasa"}, "tree": _LOW, "deity": {"cape"},
         "spirit": {"cape"}, "mage": {"staff"}}


def wear(cv, design, item, c):
    cx, top, r, neck = ANCHOR[design]
    if item == "kasa":
        cv.shape(sd_poly([(cx - r * 1.5, top + 8), (cx, top - 14), (cx + r * 1.5, top + 8)]), STRAW, 2)
        cv.paint(sd_box(cx, top + 5, r * 1.2, 1.2), darker(STRAW, 0.6))
    elif item == "hachimaki":
        cv.shape(sd_box(cx, top + 9, r * 0.95, 3, 1), WHITE, 1.5)
        cv.shape(sd_poly([(cx + r * 0.9, top + 7), (cx + r * 1.5, top + 1), (cx + r * 1.4, top + 12)]), WHITE, 1.5)
        cv.paint(sd_circle(cx, top + 9, 2.2), CRIMSON)
    elif item == "scarf":
        cv.shape(sd_box(cx, neck, r * 0.9, 4.5, 3), CRIMSON, 2)
        cv.shape(sd_poly([(cx - r * 0.6, neck), (cx - r * 0.9, neck + 22), (cx - r * 0.3, neck + 18)]), CRIMSON, 2)
    elif item == "beads":
        for k in range(-4, 5):
            a = k * 0.3
            cv.shape(sd_circle(cx + math.sin(a) * r * 0.9, neck - 2 + math.cos(a) * 8, 3), hexc("6a3a2a"), 1)
        cv.shape(sd_circle(cx, neck + 9, 4.5), GOLD, 1.5)
    elif item == "ofuda":
        t = sd_poly([(cx + r * 0.2, top + 4), (cx + r * 0.2 + 10, top + 2), (cx + r * 0.2 + 14, top + 30), (cx + r * 0.2 + 4, top + 32)])
        cv.shape(t, hexc("f6ecd0"), 1.5)
        for k in range(3):
            cv.paint(sd_capsule(cx + r * 0.2 + 5 + k * 0.5, top + 9 + k * 7, cx + r * 0.2 + 10 + k * 0.5, top + 8 + k * 7, 1), CRIMSON)
    elif item == "horns":
        for sx in (-1, 1):
            cv.shape(sd_poly([(cx + sx * r * 0.35, top + 6), (cx + sx * r * 0.75, top - 12), (cx + sx * r * 0.7, top + 8)]),
                     hexc("f0e6d0"), 2)
    elif item == "flower":
        fx, fy = cx - r * 0.75, top + 6
        for k in range(5):
            a = k * 2 * math.pi / 5
            cv.shape(sd_circle(fx + math.cos(a) * 4.5, fy + math.sin(a) * 4.5, 3.6), hexc("f6a0b8"), 1)
        cv.paint(sd_circle(fx, fy, 2.4), GOLD)
    elif item == "staff":
        sx = cx + r + 16 if cx + r + 16 < 120 else cx - r - 16
        cv.shape(sd_capsule(sx, 30, sx, 122, 2.4), hexc("8a5a30"), 2)
        cv.shape(sd_ring(sx, 22, 7, 2), GOLD, 1.5)
        for k in (-1, 1):
            cv.shape(sd_ring(sx + k * 6, 30, 3, 1.2), GOLD, 1)
    elif item == "cape":
        cv.shape(sd_poly([(cx - r * 0.9, neck - 4), (cx + r * 0.9, neck - 4), (cx + r * 1.6, 122), (cx - r * 1.6, 122)]),
                 darker(c, 0.45), 2)
    elif item == "leaf":
        cv.shape(sd_ellipse(cx + r * 0.5, top - 2, 5, 10), hexc("5aa048"), 1.5)
        cv.paint(sd_capsule(cx + r * 0.5, top - 10, cx + r * 0.5, top + 8, 0.8), hexc("2a5a2a"))
    elif item == "bell":
        cv.paint(sd_capsule(cx - r * 0.5, neck - 2, cx + r * 0.5, neck - 2, 1.6), CRIMSON)
        cv.shape(sd_circle(cx, neck + 4, 5), GOLD, 1.5)
        cv.paint(sd_box(cx, neck + 5, 3, 0.8), darker(GOLD, 0.4))


def leader_marks(cv, design, behind):
    cx, top, r, neck = ANCHOR[design]
    if behind:
        cv.paint(sd_circle(64, 66, 62), hexc("ffe08a"), alpha=0.22)
        cv.paint(sd_ring(64, 66, 58, 2.2), GOLD, alpha=0.7)
        return
    # a gold crest over the brow, and a crimson tassel on the left
    cy = max(top - 6, 13)
    cv.shape(sd_poly([(cx, cy - 10), (cx + 9, cy), (cx, cy + 10), (cx - 9, cy)]), GOLD, 2)
    cv.paint(sd_circle(cx, cy, 3), CRIMSON)
    cv.shape(sd_capsule(14, 8, 14, 30, 1.5), GOLD, 1)
    cv.shape(sd_poly([(8, 30), (20, 30), (22, 52), (6, 52)]), CRIMSON, 1.5)


def draw_form(cv, design, draw, c, form, lead):
    kx, ky, flip = BUILDS[form]
    size = 1.0 if lead else 0.8
    if lead:
        leader_marks(cv, design, True)
    cv.xf = (kx * size, ky * size, flip, 124.0)
    items = wear_of(design, form)
    for it in items:
        if it in BEHIND:
            wear(cv, design, it, c)
    if design in ("human",):
        draw(cv, c, form)
    else:
        draw(cv, c)
    for it in items:
        if it not in BEHIND:
            wear(cv, design, it, c)
    cv.xf = None
    if lead:
        leader_marks(cv, design, False)


# Which design a name calls for: the first rule with a keyword in the name wins, so the order settles the
# overlaps (狐火 and 鬼火 are flames, 鬼武者 is armour, 白兎の兵 is a rabbit, 竜宮の鯛 is a fish, 市松の亡霊 a doll).
# A design of the race table ("youkai", "demon") keeps that race's shape; "鬼" keeps the horned face.
FIGURE_RULES = [
    ("wisp", "狐火 鬼火 火の玉 沼火 火の粉"),
    ("demon", "使い魔 灯呑み"),
    ("fairy", "蛾"),
    ("doll", "人形 からくり 歯車 市松"),
    ("ghost", "幽霊 亡 侍女"),
    ("warrior", "武者"),
    ("rabbit", "兎"),
    ("fox", "狐 鳥居"),
    ("tanuki", "狸"),
    ("owl", "梟"),
    ("cat", "猫 三毛 火車"),
    ("frog", "蛙 蝦蟇"),
    ("wolf", "狼 山犬 獅子 獣 鎌鼬"),
    ("bird", "鴉 烏 鷲 雲雀 鶴 鷺 鳳 雛 鳥"),
    ("crawler", "蜘蛛 百足 蟲 虫 蠍"),
    ("fish", "鯛 平目 鯉 鯨 鯰 海月"),
    ("serpent", "蛇 蜥蜴"),
    ("youkai", "鬼"),
    ("bell", "鐘 茶釜 付喪神 時計"),
    ("umbrella", "傘"),
    ("lantern", "灯"),
    ("snow", "雪 氷 霜 凍"),
    ("warrior", "侍 兵 衛士 騎士 騎手 剣客 足軽 近衛 門番 将"),
    ("mage", "魔女 術師 占い師 仙人 山姥 神官 祭司 巫"),
    ("tree", "桜 散り花 樹 古木 杉 紅葉の精 梢 木霊"),
    ("dragon", "竜"),
]
RACE_DESIGN = {"人": "human", "妖精": "fairy", "妖怪": "youkai", "霊": "spirit", "神": "deity", "魔": "demon"}


def is_leader(eid):
    """The middle enemy of each scripted battle's three (ids 101..301) leads it."""
    return 101 <= eid <= 301 and (eid - 101) % 3 == 1


def figure_for(name, race, attribute, eid=0):
    """The figure path of an enemy: its name's design (or its race's shape) in its phase's form; a leader's own."""
    design = RACE_DESIGN[race]
    for d, words in FIGURE_RULES:
        if any(w in name for w in words.split()):
            design = d
            break
    return "battle/figures/%s_%d%s.png" % (design, attribute, "_lead" if is_leader(eid) else "")


def assign_figures(root):
    """Rewrites only the figure column of tables/enemies.tsv by figure_for; comments and order stay."""
    path = os.path.join(root, "tables", "enemies.tsv")
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    head = None
    out = []
    for line in lines:
        if line.startswith("#") or not line:
            out.append(line)
            continue
        cells = line.split("\t")
        if head is None:
            head = {k: i for i, k in enumerate(cells)}
            out.append(line)
            continue
        cells[head["figure"]] = figure_for(cells[head["name"]], cells[head["race"]], int(cells[head["attribute"]]),
                                           int(cells[head["id"]]))
        out.append("\t".join(cells))
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(out))


def draw_figure(job):
    root, name, draw, a, lead = job
    cv = Canvas(128, 128)
    draw_form(cv, name, draw, ATTR[a], a, lead)
    cv.save(os.path.join(root, "battle", "figures", "%s_%d%s.png" % (name, a, "_lead" if lead else "")))


def leaders_in(root):
    """(design, phase) of every leader the enemy table names."""
    out = set()
    with open(os.path.join(root, "tables", "enemies.tsv"), encoding="utf-8") as f:
        for line in f:
            cells = line.rstrip("\n").split("\t")
            if len(cells) > 12 and cells[12].endswith("_lead.png"):
                design, a, _ = os.path.basename(cells[12]).rsplit("_", 2)
                out.add((design, int(a)))
    return out

# ---------------------------------------------------------------- icons (64 x 64)


def icon_attr(cv, a):
    c = ATTR[a]
    cv.shape(sd_circle(32, 32, 26), c, 2.5)
    cv.paint(sd_ring(32, 32, 20, 1.5), lighter(c, 0.6))
    glyph = {
        1: union(sd_circle(32, 38, 12), sd_poly([(32, 10), (42.5, 33), (21.5, 33)])),  # drop
        2: union(sd_ellipse(32, 30, 10, 17), sd_box(32, 46, 2, 8)),              # leaf
        3: union(sd_circle(32, 40, 11), sd_poly([(21, 38), (25, 14), (32, 27), (39, 9), (43, 38)])),  # flame
        4: sd_poly([(12, 48), (26, 20), (32, 30), (40, 16), (52, 48)]),          # mountain
        5: sd_poly([(32, 12), (37, 27), (52, 32), (37, 37), (32, 52), (27, 37), (12, 32), (27, 27)]),  # glint
    }[a]
    cv.shape(glyph, WHITE, 1.5)


def icon_kind(cv, k):
    steel, wood, cloth = hexc("c8d2dc"), hexc("a0703c"), hexc("c0504c")
    if k == 1:    # blade
        cv.shape(sd_poly([(46, 8), (52, 12), (22, 46), (18, 42)]), steel)
        cv.shape(sd_box(18, 46, 9, 2.5, 1), hexc("d8b040"), 1.5)
        cv.shape(sd_capsule(16, 48, 8, 56, 3), hexc("503028"))
    elif k == 2:  # bow
        cv.shape(minus(sd_ring(46, 32, 28, 2.5), sd_box(62, 32, 20, 40)), wood)
        cv.paint(sd_capsule(40, 6, 40, 58, 0.8), WHITE)
        cv.shape(sd_capsule(10, 32, 50, 32, 1.5), steel, 1)
        cv.paint(sd_poly([(50, 27), (58, 32), (50, 37)]), steel)
    elif k == 3:  # staff
        cv.shape(sd_capsule(20, 56, 40, 18, 3), wood)
        cv.shape(sd_circle(42, 14, 8), hexc("80c8f0"))
    elif k == 4:  # robe
        cv.shape(sd_poly([(20, 12), (44, 12), (54, 54), (10, 54)]), cloth)
        cv.shape(sd_poly([(26, 12), (38, 12), (32, 30)]), WHITE, 1)
        cv.shape(sd_box(32, 34, 20, 3), hexc("e0c060"), 1)
    elif k == 5:  # beads
        for i in range(10):
            a = i * math.pi / 5
            cv.shape(sd_circle(32 + math.cos(a) * 18, 30 + math.sin(a) * 18, 5), hexc("8c5ac8"), 1.5)
        cv.shape(sd_poly([(32, 48), (38, 60), (26, 60)]), hexc("e05a5a"), 1.5)
    elif k == 6:  # charm board
        cv.shape(sd_box(32, 34, 14, 20, 4), hexc("f0e6d0"))
        cv.paint(sd_box(32, 34, 4, 12, 1), hexc("c83c3c"))
        cv.shape(sd_capsule(32, 6, 32, 14, 1.5), hexc("c83c3c"), 1)
    elif k == 7:  # sandals
        for sx in (-1, 1):
            cv.shape(sd_ellipse(32 + sx * 11, 34, 8, 20), wood)
            cv.paint(sd_capsule(32 + sx * 11 - 6, 26, 32 + sx * 11 + 6, 26, 1.8), cloth)
    elif k == 8:  # book
        cv.shape(sd_box(32, 32, 18, 22, 2), hexc("3c6ca0"))
        cv.paint(sd_box(40, 32, 6, 20), hexc("f4f0e0"))
        cv.paint(sd_box(24, 20, 6, 3), hexc("e0c060"))
    elif k == 9:  # bell
        cv.shape(union(sd_circle(32, 30, 16), sd_box(32, 40, 18, 4, 2)), hexc("e6c040"))
        cv.paint(sd_box(32, 36, 16, 1.5), darker(hexc("e6c040"), 0.6))
        cv.paint(sd_circle(32, 46, 4), darker(hexc("e6c040"), 0.5))
        cv.shape(sd_ring(32, 12, 4, 1.5), cloth, 1)
    else:         # keepsake: lantern
        cv.shape(sd_ellipse(32, 34, 16, 20), hexc("f08c3c"))
        for yy in (24, 34, 44):
            cv.paint(sd_box(32, yy, 15, 1), darker(hexc("f08c3c"), 0.6))
        cv.shape(sd_box(32, 12, 8, 3), INK, 1)
        cv.shape(sd_box(32, 56, 8, 3), INK, 1)


def icon_item(cv, kind):
    if kind in ("salve", "elixir"):
        c = hexc("e0504c") if kind == "salve" else hexc("4c7ce0")
        cv.shape(union(sd_circle(32, 40, 16), sd_box(32, 20, 6, 8, 2)), lighter(c, 0.8))
        cv.paint(sd_circle(32, 42, 12), c)
        cv.shape(sd_box(32, 11, 7, 3, 1), hexc("a0703c"), 1.5)
        cv.paint(sd_circle(27, 37, 3), WHITE, alpha=0.8)
    elif kind == "bell":
        icon_kind(cv, 9)
    elif kind in ("dango_pink", "dango_berry"):
        cols = [hexc("f4a0b4"), hexc("fbf3ea"), hexc("9ad08a")] if kind == "dango_pink" else \
               [hexc("8c50b4"), hexc("d05a8c"), hexc("5a78d0")]
        cv.shape(sd_capsule(14, 54, 52, 10, 1.8), hexc("c8a070"), 1)
        for i, c in enumerate(cols):
            cv.shape(sd_circle(20 + i * 12, 46 - i * 12, 9), c, 2)
    elif kind == "mushroom":
        cv.shape(sd_box(32, 44, 7, 12, 4), hexc("f0e6d0"))
        cv.shape(minus(sd_ellipse(32, 30, 24, 17), sd_box(32, 46, 30, 8)), hexc("c84a8c"))
        for x, y, r in ((22, 24, 4), (36, 20, 3), (42, 30, 3.5)):
            cv.paint(sd_circle(x, y, r), WHITE)
    elif kind == "spore":
        for x, y, r in ((24, 28, 10), (40, 36, 8), (30, 46, 6)):
            cv.shape(sd_circle(x, y, r), hexc("b4e86c"), 2, alpha=0.9)
    elif kind == "fang":
        cv.shape(sd_poly([(20, 10), (44, 10), (34, 56)]), hexc("f2ead8"))
        cv.paint(sd_capsule(26, 16, 32, 40, 1.5), hexc("d8ccb0"))
    elif kind == "scroll":
        cv.shape(sd_box(32, 32, 18, 14, 2), hexc("f0e2c0"))
        for sx in (-1, 1):
            cv.shape(sd_capsule(32 + sx * 20, 16, 32 + sx * 20, 48, 4), hexc("a0502c"), 1.5)
        for yy in (26, 32, 38):
            cv.paint(sd_box(32, yy, 11, 1), INK, alpha=0.7)
    elif kind == "gem":
        c = hexc("40c8c8")
        cv.shape(sd_poly([(32, 8), (52, 24), (32, 58), (12, 24)]), c)
        cv.paint(sd_poly([(32, 8), (42, 24), (32, 30), (22, 24)]), lighter(c, 0.6))
    elif kind == "feather":
        cv.shape(sd_poly([(48, 8), (54, 14), (24, 50), (14, 48), (18, 38)]), hexc("e6ecf4"))
        cv.paint(sd_capsule(12, 56, 48, 12, 1.2), hexc("a0a8b4"))
    elif kind == "medal":
        cv.shape(sd_poly([(20, 6), (30, 6), (34, 30), (24, 30)]), hexc("3c78dc"), 1.5)
        cv.shape(sd_poly([(34, 6), (44, 6), (40, 30), (30, 30)]), hexc("e0503c"), 1.5)
        cv.shape(sd_circle(32, 42, 15), hexc("e6c040"))
        cv.paint(sd_poly([(32, 32), (35, 40), (43, 40), (36, 45), (39, 53), (32, 48), (25, 53), (28, 45),
                          (21, 40), (29, 40)]), lighter(hexc("e6c040"), 0.6))
    elif kind == "seal":
        cv.shape(sd_box(32, 40, 16, 14, 3), hexc("c83c3c"))
        cv.shape(sd_box(32, 18, 8, 10, 3), hexc("a0703c"))
        cv.paint(sd_box(32, 40, 9, 7, 1), lighter(hexc("c83c3c"), 0.6))
    elif kind == "orb":
        cv.shape(sd_circle(32, 30, 18), hexc("9a78e0"), 2, alpha=0.95)
        cv.paint(sd_circle(26, 24, 6), WHITE, alpha=0.7)
        cv.shape(sd_box(32, 52, 14, 5, 2), hexc("a0703c"))
    elif kind == "leaf":
        cv.shape(sd_ellipse(32, 30, 12, 22), hexc("5ab45a"))
        cv.paint(sd_capsule(32, 10, 32, 56, 1.2), darker(hexc("5ab45a"), 0.6))
    else:  # pelt / cloth scrap
        cv.shape(sd_poly([(12, 18), (50, 12), (54, 44), (30, 54), (10, 42)]), hexc("b4865a"))
        cv.paint(sd_capsule(18, 24, 44, 40, 2), darker(hexc("b4865a"), 0.7), alpha=0.6)


ITEM_KINDS = ["salve", "elixir", "bell", "dango_pink", "dango_berry", "mushroom", "spore", "fang", "scroll",
              "gem", "feather", "medal", "seal", "orb", "leaf", "pelt"]


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    root = args[0] if args else os.path.join(os.path.dirname(__file__), "..", "content")
    if "--assign-figures" in sys.argv:
        assign_figures(root)
        return
    designs = list(RACES.items()) + list(DESIGNS.items())
    jobs = [(root, n, d, a, False) for n, d in designs for a in ATTR]
    jobs += [(root, n, d, a, True) for n, d in designs for a in ATTR if (n, a) in leaders_in(root)]
    with multiprocessing.Pool() as pool:
        pool.map(draw_figure, jobs)
    for a in ATTR:
        cv = Canvas(64, 64)
        icon_attr(cv, a)
        cv.save(os.path.join(root, "icons", "attr%d.png" % a))
    for k in range(1, 11):
        cv = Canvas(64, 64)
        icon_kind(cv, k)
        cv.save(os.path.join(root, "icons", "kind%02d.png" % k))
    for kind in ITEM_KINDS:
        cv = Canvas(64, 64)
        icon_item(cv, kind)
        cv.save(os.path.join(root, "icons", "items", kind + ".png"))


if __name__ == "__main__":
    main()
