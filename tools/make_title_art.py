#!/usr/bin/env python3
"""Draws the title backdrop (content/ui/title.png, 960 x 540) and the game's icon (content/ui/icon.png,
256 x 256, plus icon-64.png for small places): dusk over the shrine hill, a crescent moon, a shrine gate
and paper lanterns.

Plain python3 (zlib + struct). Run from anywhere:  python3 tools/make_title_art.py [CONTENT_DIR]
The output is deterministic.
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_pictures import write_png  # noqa: E402


def mix(a, b, t):
    return tuple(a[k] + (b[k] - a[k]) * t for k in range(3))


class Canvas:
    """Straight RGB floats 0..1 with an alpha channel; shapes are signed distances (< 0 inside)."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.rgb = [(0.0, 0.0, 0.0)] * (w * h)
        self.a = [0.0] * (w * h)

    def fill(self, f):
        for y in range(self.h):
            for x in range(self.w):
                self.rgb[y * self.w + x] = f(x + 0.5, y + 0.5)
                self.a[y * self.w + x] = 1.0

    def paint(self, sdf, color, bbox, alpha=1.0, soft=0.75):
        x0, y0, x1, y1 = bbox
        x0, y0 = max(0, int(x0)), max(0, int(y0))
        x1, y1 = min(self.w, int(x1) + 1), min(self.h, int(y1) + 1)
        for y in range(y0, y1):
            for x in range(x0, x1):
                d = sdf(x + 0.5, y + 0.5)
                if d >= soft:
                    continue
                cov = 1.0 if d <= -soft else (soft - d) / (2 * soft)
                k = cov * alpha
                i = y * self.w + x
                c = color(x, y) if callable(color) else color
                self.rgb[i] = mix(self.rgb[i], c, k)
                self.a[i] = self.a[i] + (1 - self.a[i]) * k

    def glow(self, cx, cy, r, color, strength):
        for y in range(max(0, int(cy - r)), min(self.h, int(cy + r) + 1)):
            for x in range(max(0, int(cx - r)), min(self.w, int(cx + r) + 1)):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy) / r
                if d >= 1:
                    continue
                k = strength * (1 - d) ** 2
                i = y * self.w + x
                self.rgb[i] = mix(self.rgb[i], color, k)

    def png(self, path):
        out = bytearray()
        for i in range(self.w * self.h):
            r, g, b = self.rgb[i]
            out += bytes((int(max(0, min(1, r)) * 255 + 0.5), int(max(0, min(1, g)) * 255 + 0.5),
                          int(max(0, min(1, b)) * 255 + 0.5), int(max(0, min(1, self.a[i])) * 255 + 0.5)))
        write_png(path, self.w, self.h, out)


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def box(cx, cy, hw, hh, rad=0.0):
    def f(x, y):
        qx = abs(x - cx) - hw + rad
        qy = abs(y - cy) - hh + rad
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - rad
    return f


def ellipse(cx, cy, rx, ry):
    return lambda x, y: (math.hypot((x - cx) / rx, (y - cy) / ry) - 1) * min(rx, ry)


def minus(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


DUSK_TOP = (0.07, 0.07, 0.22)
DUSK_MID = (0.33, 0.18, 0.40)
DUSK_LOW = (0.96, 0.55, 0.32)
INK = (0.06, 0.04, 0.10)
VERMILION = (0.78, 0.16, 0.12)
LANTERN = (0.96, 0.46, 0.20)
LANTERN_CORE = (1.0, 0.86, 0.55)
MOON = (1.0, 0.95, 0.78)


def sky(h):
    def f(x, y):
        t = y / h
        if t < 0.55:
            return mix(DUSK_TOP, DUSK_MID, t / 0.55)
        return mix(DUSK_MID, DUSK_LOW, min(1.0, (t - 0.55) / 0.35))
    return f


def moon(c, cx, cy, r):
    c.glow(cx, cy, r * 3.2, MOON, 0.28)
    c.paint(minus(circle(cx, cy, r), circle(cx + r * 0.45, cy - r * 0.2, r * 0.85)), MOON,
            (cx - r - 2, cy - r - 2, cx + r + 2, cy + r + 2))


def lantern(c, cx, cy, s):
    c.glow(cx, cy, s * 3.0, LANTERN_CORE, 0.35)
    c.paint(box(cx, cy - s * 1.05, s * 0.35, s * 0.14, s * 0.05), INK, (cx - s, cy - s * 1.4, cx + s, cy - s * 0.8))
    c.paint(box(cx, cy + s * 1.05, s * 0.35, s * 0.14, s * 0.05), INK, (cx - s, cy + s * 0.8, cx + s, cy + s * 1.4))
    body = ellipse(cx, cy, s * 0.72, s * 1.0)
    c.paint(body, lambda x, y: mix(LANTERN_CORE, LANTERN, min(1.0, abs(x - cx) / (s * 0.72))),
            (cx - s, cy - s * 1.1, cx + s, cy + s * 1.1))
    for k in (-0.5, 0.0, 0.5):  # the ribs of the paper
        c.paint(lambda x, y, k=k: max(abs(y - (cy + k * s)) - s * 0.03, body(x, y)), VERMILION,
                (cx - s, cy - s * 1.1, cx + s, cy + s * 1.1), alpha=0.55)


def gate(c, cx, base, w, h):
    """A shrine gate in silhouette: two posts, the lower beam, the curved top beam."""
    post = w * 0.07
    for sx in (-1, 1):
        px = cx + sx * w * 0.32
        c.paint(box(px, base - h * 0.45, post, h * 0.45), INK, (px - post - 2, base - h - 2, px + post + 2, base + 2))
    c.paint(box(cx, base - h * 0.72, w * 0.44, h * 0.045), INK, (cx - w, base - h, cx + w, base - h * 0.6))

    def top(x, y):
        u = (x - cx) / (w * 0.6)
        lift = h * 0.08 * u * u
        return max(abs(y - (base - h * 0.93 - lift)) - h * 0.05, abs(x - cx) - w * 0.6)
    c.paint(top, INK, (cx - w, base - h * 1.2, cx + w, base - h * 0.8))


def hills(c, w, h, base, amp, color, seed):
    rnd = random.Random(seed)
    waves = [(rnd.uniform(0.004, 0.012), rnd.uniform(0, 6.28), rnd.uniform(0.4, 1.0)) for _ in range(3)]

    def f(x, y):
        top = base - amp * sum(a * math.sin(x * k + p) for k, p, a in waves) / 2.4
        return top - y
    c.paint(f, color, (0, base - amp * 1.2, w, h))


def title_picture(path):
    W, H = 960, 540
    c = Canvas(W, H)
    c.fill(sky(H))
    rnd = random.Random(7)
    for _ in range(140):  # stars, fewer near the glow of the horizon
        x, y = rnd.uniform(0, W), rnd.uniform(0, H * 0.5)
        r = rnd.uniform(0.6, 1.6)
        c.paint(circle(x, y, r), (1.0, 0.97, 0.9), (x - 3, y - 3, x + 3, y + 3), alpha=rnd.uniform(0.3, 0.9))
    moon(c, 760, 110, 46)
    hills(c, W, H, 430, 60, (0.17, 0.10, 0.22), 3)
    gate(c, 480, 420, 260, 190)
    hills(c, W, H, 470, 40, INK, 5)
    for k, x in enumerate((60, 420, 540, 900)):  # the lantern path; the buttons sit between them
        lantern(c, x, 300 + (k % 2) * 14, 22)
    c.png(path)


def icon(path, size):
    S = 256
    c = Canvas(S, S)
    bg = box(S / 2, S / 2, S / 2 - 6, S / 2 - 6, 46)
    c.paint(bg, lambda x, y: sky(S)(x, y * 1.15), (0, 0, S, S))
    moon(c, 178, 70, 30)
    lantern(c, 104, 150, 52)
    # keep the glow inside the rounded square
    for i in range(S * S):
        x, y = i % S + 0.5, i // S + 0.5
        d = bg(x, y)
        if d > 0.75:
            c.a[i] = 0.0
        elif d > -0.75:
            c.a[i] = min(c.a[i], (0.75 - d) / 1.5)
    if size != S:
        c = shrink(c, size)
    c.png(path)


def shrink(c, size):
    k = c.w // size
    out = Canvas(size, size)
    for y in range(size):
        for x in range(size):
            r = g = b = a = 0.0
            for yy in range(y * k, y * k + k):
                for xx in range(x * k, x * k + k):
                    i = yy * c.w + xx
                    w = c.a[i]
                    r += c.rgb[i][0] * w
                    g += c.rgb[i][1] * w
                    b += c.rgb[i][2] * w
                    a += w
            n = k * k
            out.rgb[y * size + x] = (r / a, g / a, b / a) if a > 0 else (0.0, 0.0, 0.0)
            out.a[y * size + x] = a / n
    return out


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "content")
    ui = os.path.join(content, "ui")
    title_picture(os.path.join(ui, "title.png"))
    icon(os.path.join(ui, "icon.png"), 256)
    icon(os.path.join(ui, "icon-64.png"), 64)


if __name__ == "__main__":
    main()
