#!/usr/bin/env python3
"""Draws the game's small pictures: enemy figures, attribute and equipment-kind icons, item icons.

Plain python3 (zlib + struct); every picture is built from a few shapes with soft edges and an outline.
Run from anywhere:  python3 tools/make_pictures.py [CONTENT_DIR]
The output is deterministic, so re-running it only changes files whose drawing code changed.
"""
import math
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

    def paint(self, sdf, color, alpha=1.0, grow=0.0, bbox=None):
        """Composite a shape over the canvas. grow > 0 dilates it (outlines)."""
        r, g, b = color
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


def fig_human(cv, c):
    robe = sd_poly([(64, 50), (96, 118), (32, 118)])
    cv.shape(robe, c)
    cv.shape(sd_box(64, 96, 30, 4, 2), lighter(c, 0.55), 1.5)
    cv.shape(sd_circle(64, 40, 20), hexc("f4dcc4"))
    hair = minus(sd_circle(64, 34, 21), sd_box(64, 50, 16, 9, 4))
    cv.shape(hair, darker(c, 0.55), 2)
    eyes(cv, 64, 44, 8, 2.4)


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
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "content")
    for race, draw in RACES.items():
        for a, c in ATTR.items():
            cv = Canvas(128, 128)
            draw(cv, c)
            cv.save(os.path.join(root, "battle", "figures", "%s_%d.png" % (race, a)))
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
