#!/usr/bin/env python3
"""Draws the battle pictures: the background and the condition icons.

    python3 tools/battle_art.py [content-dir]

Writes content/battle/background.png (960 x 540, an evening meadow, the moon in the top right corner) and
content/battle/conditions/jNNN.png (32 x 32) for the blessings 1..16 and the curses 100..128.
Standard library only; the same pictures come out on every run.
"""
import math
import os
import struct
import sys
import zlib


def write_png(path, width, height, rows, alpha):
    """rows: list of bytes objects, each width * (4 if alpha else 3) long."""
    kind = 6 if alpha else 2
    raw = b"".join(b"\x00" + r for r in rows)

    def chunk(tag, data):
        c = struct.pack(">I", len(data)) + tag + data
        return c + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, kind, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def clamp8(v):
    return max(0, min(255, int(round(v))))


class Lcg:
    """Small fixed random source so the stars land in the same places every run."""

    def __init__(self, seed):
        self.s = seed

    def next(self):
        self.s = (self.s * 1103515245 + 12345) & 0x7FFFFFFF
        return self.s / 0x7FFFFFFF


def background(path):
    w, h = 960, 540
    top, dusk, glow = (18, 20, 58), (70, 48, 104), (236, 150, 96)
    horizon = 0.62 * h
    # The moon keeps to the top right corner, clear of the enemies' captions, markers and condition icons
    # (the band y 80..190 between x 150 and 870), and is dimmed so that white text near it still reads.
    moon_x, moon_y, moon_r = 908.0, 46.0, 30.0
    rng = Lcg(20261223)
    stars = {}
    for _ in range(160):
        x, y = int(rng.next() * w), int(rng.next() * horizon * 0.8)
        stars[(x, y)] = 0.4 + 0.6 * rng.next()

    def hill(x, base, amp, freq, phase):
        return base - amp * (0.6 * math.sin(x * freq + phase) + 0.4 * math.sin(x * freq * 2.3 + phase * 1.7))

    rows = []
    for y in range(h):
        row = bytearray()
        for x in range(w):
            if y < horizon:
                t = y / horizon
                c = mix(top, dusk, t * 1.4) if t < 0.7 else mix(dusk, glow, (t - 0.7) / 0.3)
                s = stars.get((x, y))
                if s:
                    c = mix(c, (255, 250, 230), s * (1 - t))
                d = math.hypot(x - moon_x, y - moon_y)
                if d < moon_r:
                    shade = 0.92 + 0.08 * math.cos((x - moon_x) / moon_r * 2.0)
                    c = mix((214, 200, 164), (186, 170, 134), 1 - shade)
                elif d < moon_r * 1.8:
                    c = mix(c, (214, 200, 164), 0.25 * (1 - (d - moon_r) / (moon_r * 0.8)) ** 2)
            else:
                t = (y - horizon) / (h - horizon)
                c = mix((60, 78, 70), (26, 40, 36), t)
                if (y // 6 + x // 40) % 2 == 0:
                    c = mix(c, (0, 0, 0), 0.05)
            far = hill(x, horizon - 8, 26, 0.006, 0.8)
            near = hill(x, horizon + 10, 18, 0.011, 2.1)
            if y >= far and y < horizon + 4:
                c = mix((52, 44, 84), (40, 52, 66), (y - far) / max(1.0, horizon + 4 - far))
            if y >= near and y < horizon + 30:
                c = mix(c, (30, 46, 42), 0.8)
            row += bytes(clamp8(v) for v in c)
        rows.append(bytes(row))
    write_png(path, w, h, rows, alpha=False)


def hsv(hdeg, s, v):
    h = (hdeg % 360) / 60.0
    i, f = int(h), h - int(h)
    p, q, t = v * (1 - s), v * (1 - s * f), v * (1 - s * (1 - f))
    r, g, b = [(v, t, p), (q, v, p), (p, v, t), (p, q, v), (t, p, v), (v, p, q)][i % 6]
    return (r * 255, g * 255, b * 255)


# What each condition does, as a picture: the kind of mark inside its square.
GLYPH = {1: "shield", 7: "shield", 2: "wing", 6: "sword", 13: "sword", 9: "star", 10: "clover",
         14: "flame", 15: "flame", 16: "flame",
         102: "target", 103: "target", 104: "target", 106: "target", 120: "target", 122: "target",
         113: "drop", 116: "drop", 117: "drop", 118: "drop", 125: "drop",
         111: "swirl", 112: "swirl", 121: "swirl", 128: "swirl",
         119: "eye", 126: "bolt", 127: "bolt"}


def glyph(kind, x, y):
    """Whether pixel (x, y) of a 32-pixel icon belongs to the mark `kind` (drawn in the upper middle)."""
    cx, cy = 15.5, 14.5
    dx, dy = x - cx, y - cy
    r = math.hypot(dx, dy)
    if kind == "up" or kind == "down":  # a chevron: up for a blessing, down for a curse
        u = y - 10 if kind == "up" else 21 - y
        return 0 <= u <= 9 and abs(abs(x - 15.5) - u) < 1.6
    if kind == "shield":
        w = 7 if dy < 1 else 7 - (dy - 1) * 0.9
        return -7 <= dy <= 8 and abs(dx) <= w and (abs(dx) >= w - 1.6 or dy <= -5.6 or abs(dx) < 0.9)
    if kind == "sword":
        return (abs(dx + dy * 0.0) < 1.2 and -8 <= dy <= 5) or (abs(dy - 5) < 1.0 and abs(dx) <= 4.5) or (
            abs(dx) < 1.0 and 5 <= dy <= 8)
    if kind == "wing":
        return r < 8 and dy < 3 and (dx + 8) * 0.6 > -dy - 2 and not (math.hypot(dx - 3, dy + 4) < 5)
    if kind == "star":
        a = math.atan2(dy, dx)
        return r < 4 + 4 * (0.5 + 0.5 * math.cos(5 * (a + math.pi / 2)))
    if kind == "clover":
        return any(math.hypot(dx - ox, dy - oy) < 3.2 for ox, oy in ((0, -3.5), (3.5, 0), (0, 3.5), (-3.5, 0)))
    if kind == "flame":
        return (dy > -8 and r < 6 and dy > -2) or (abs(dx) < (dy + 9) * 0.45 and -9 <= dy <= 0)
    if kind == "target":
        return abs(r - 6.5) < 1.2 or r < 2.2
    if kind == "drop":
        return (math.hypot(dx, dy - 2) < 5) or (abs(dx) < (dy + 8) * 0.5 and -8 <= dy <= 2)
    if kind == "swirl":
        a = math.atan2(dy, dx)
        t = (a + math.pi) / (2 * math.pi)
        return any(abs(r - (1.5 + 2.6 * (t + k))) < 0.9 for k in range(3)) and r < 9
    if kind == "eye":
        lid = 4.5 * math.sqrt(max(0.0, 1 - (dx / 8) ** 2))
        return (abs(abs(dy) - lid) < 1.0 and abs(dx) <= 8) or r < 2 or abs(dx + dy) < 1.0 and r < 9
    if kind == "bolt":
        return ((abs(dx - (-dy * 0.5 + 1)) < 1.6 and -8 <= dy <= 0) or (abs(dy) < 1.2 and -3 <= dx <= 4) or
                (abs(dx - (-dy * 0.5 + 2)) < 1.6 and 0 <= dy <= 8))
    return False


def icon(path, code):
    n = 32
    blessing = code < 100
    k = code if blessing else code - 100
    body = hsv(20 + k * 23, 0.55, 0.95) if blessing else hsv(250 + k * 13, 0.5, 0.55)
    edge = mix(body, (255, 255, 255) if blessing else (0, 0, 0), 0.45)
    mark = (255, 252, 240) if blessing else (240, 230, 255)
    rows = []
    for y in range(n):
        row = bytearray()
        for x in range(n):
            # rounded square
            cx, cy = min(max(x, 5), n - 6), min(max(y, 5), n - 6)
            d = math.hypot(x - cx, y - cy)
            if d > 5.5:
                row += b"\x00\x00\x00\x00"
                continue
            c = edge if d > 4.0 or x in (0, n - 1) or y in (0, n - 1) else body
            if glyph(GLYPH.get(code, "up" if blessing else "down"), x, y):
                c = mark
            # pips below the chevron tell codes of one kind apart
            pips = k % 5 + 1
            py = 25 if blessing else 6
            for p in range(pips):
                px = 16 - 3 * (pips - 1) + 6 * p
                if math.hypot(x - px, y - py) < 1.6:
                    c = mark
            if k >= 5 and k % 10 >= 5 and abs(y - (py + (-3 if blessing else 3))) < 0.6 and 8 <= x <= 23:
                c = mark
            row += bytes(clamp8(v) for v in c) + b"\xff"
        rows.append(bytes(row))
    write_png(path, n, n, rows, alpha=True)


ICON_CODES = [c for c in range(1, 17) if c not in (4, 5)] + list(range(100, 129))


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "content")
    out = os.path.join(root, "battle")
    background(os.path.join(out, "background.png"))
    for code in ICON_CODES:
        icon(os.path.join(out, "conditions", "j%03d.png" % code), code)
    print("wrote %s/background.png and %d condition icons" % (out, len(ICON_CODES)))


if __name__ == "__main__":
    main()
