"""Paints the 128x128 bust portraits of the cast (drawn at 2x, then averaged down)."""
import os
import struct
import sys
import zlib

SIZE = 128
SS = 2  # supersampling
W = SIZE * SS

HAIR = {
    'black': (40, 36, 48), 'brown': (110, 70, 40), 'auburn': (150, 64, 40), 'grey': (150, 150, 156),
    'white': (236, 234, 240), 'violet': (120, 80, 170), 'navy': (40, 56, 110), 'green': (70, 130, 70),
    'teal': (40, 140, 140), 'cream': (236, 220, 170), 'silver': (196, 204, 216), 'red': (190, 40, 50),
    'gold': (230, 180, 60), 'pink': (240, 150, 180), 'sky': (120, 180, 230), 'orange': (236, 130, 40),
    'lilac': (190, 160, 220), 'blue': (50, 90, 200), 'copper': (180, 100, 60),
}
# The attribute colours are the attribute icons' own (tools/make_pictures.py draws them),
# so a portrait's background and its icon in the party strip always agree.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from make_pictures import ATTR as ICON_COLOUR  # noqa: E402


def back_colours(attr):
    """Top and bottom of a portrait's background: the icon colour, light above and deep below."""
    c = tuple(int(round(v * 255)) for v in ICON_COLOUR[attr])
    top = tuple(int(v + (255 - v) * 0.6) for v in c)
    bottom = tuple(int(v * 0.75) for v in c)
    return top, bottom


BACK = {a: back_colours(a) for a in ICON_COLOUR}
SKIN = {'人': (250, 218, 192), '妖怪': (246, 210, 180), '妖精': (252, 226, 210), '霊': (226, 232, 246),
        '魔': (232, 212, 226), '神': (252, 232, 206), '人・霊': (238, 224, 226)}
CLOTH = [(200, 40, 50), (240, 240, 240), (60, 70, 130), (90, 140, 90), (140, 90, 160), (220, 160, 60),
         (70, 60, 60), (60, 150, 170), (230, 130, 150), (130, 100, 70), (180, 190, 60), (100, 110, 120)]
EYES = [(60, 90, 200), (170, 60, 40), (60, 140, 80), (150, 80, 180), (200, 150, 40), (40, 40, 60),
        (200, 60, 110), (60, 160, 170)]


def mix(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


def shade(c, f):
    return tuple(max(0, min(255, int(v * f))) for v in c)


class Canvas:
    def __init__(self):
        self.px = [bytearray(W * 3) for _ in range(W)]

    def span(self, y, x0, x1, col, a=1.0):
        y = int(y)
        if y < 0 or y >= W:
            return
        x0 = max(0, int(round(x0)))
        x1 = min(W, int(round(x1)))
        if x1 <= x0:
            return
        row = self.px[y]
        if a >= 1.0:
            row[x0 * 3:x1 * 3] = bytes(col) * (x1 - x0)
            return
        for x in range(x0, x1):
            i = x * 3
            for k in range(3):
                row[i + k] = int(row[i + k] + (col[k] - row[i + k]) * a)

    def ellipse(self, cx, cy, rx, ry, col, a=1.0):
        cx, cy, rx, ry = cx * SS, cy * SS, rx * SS, ry * SS
        for y in range(int(cy - ry), int(cy + ry) + 1):
            d = (y + 0.5 - cy) / ry
            if abs(d) > 1:
                continue
            w = rx * (1 - d * d) ** 0.5
            self.span(y, cx - w, cx + w, col, a)

    def ring(self, cx, cy, rx, ry, th, col, a=1.0):
        cx, cy, rx, ry, th = cx * SS, cy * SS, rx * SS, ry * SS, th * SS
        for y in range(int(cy - ry), int(cy + ry) + 1):
            d = (y + 0.5 - cy) / ry
            if abs(d) > 1:
                continue
            w = rx * (1 - d * d) ** 0.5
            ir, iy = rx - th, ry - th
            di = (y + 0.5 - cy) / iy if iy > 0 else 2
            if abs(di) < 1:
                wi = ir * (1 - di * di) ** 0.5
                self.span(y, cx - w, cx - wi, col, a)
                self.span(y, cx + wi, cx + w, col, a)
            else:
                self.span(y, cx - w, cx + w, col, a)

    def poly(self, pts, col, a=1.0):
        pts = [(x * SS, y * SS) for x, y in pts]
        ys = [p[1] for p in pts]
        n = len(pts)
        for y in range(int(min(ys)), int(max(ys)) + 1):
            yc = y + 0.5
            xs = []
            for i in range(n):
                (x0, y0), (x1, y1) = pts[i], pts[(i + 1) % n]
                if (y0 <= yc < y1) or (y1 <= yc < y0):
                    xs.append(x0 + (yc - y0) * (x1 - x0) / (y1 - y0))
            xs.sort()
            for i in range(0, len(xs) - 1, 2):
                self.span(y, xs[i], xs[i + 1], col, a)

    def rect(self, x, y, w, h, col, a=1.0):
        for yy in range(int(y * SS), int((y + h) * SS)):
            self.span(yy, x * SS, (x + w) * SS, col, a)

    def gradient(self, top, bottom):
        for y in range(W):
            self.span(y, 0, W, mix(top, bottom, y / (W - 1)))

    def png(self):
        raw = bytearray()
        for y in range(SIZE):
            raw.append(0)
            r0, r1 = self.px[2 * y], self.px[2 * y + 1]
            for x in range(SIZE):
                i = x * 6
                for k in range(3):
                    raw.append((r0[i + k] + r0[i + 3 + k] + r1[i + k] + r1[i + 3 + k] + 2) // 4)

        def chunk(tag, data):
            c = struct.pack('>I', len(data)) + tag + data
            return c + struct.pack('>I', zlib.crc32(tag + data) & 0xffffffff)

        ihdr = struct.pack('>IIBBBBB', SIZE, SIZE, 8, 2, 0, 0, 0)
        return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', ihdr) +
                chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b''))


def paint(cid, race, attr, style, colour, acc, seed):
    cv = Canvas()
    top, bottom = BACK[attr]
    cv.gradient(top, bottom)
    # soft lights in the background
    for i in range(5):
        r = 6 + (seed >> (i * 3)) % 10
        x = (seed >> (i * 5)) % 128
        y = (seed >> (i * 4 + 2)) % 90
        cv.ellipse(x, y, r, r, (255, 255, 255), 0.18)
    hair = HAIR[colour]
    dark = shade(hair, 0.7)
    skin = SKIN[race]
    cloth = CLOTH[seed % len(CLOTH)]
    trim = CLOTH[(seed // 7 + 3) % len(CLOTH)]
    eye = EYES[(seed // 13) % len(EYES)]
    cx, cy = 64, 58  # face centre

    # behind the figure: race marks
    if race == '神':
        cv.ring(cx, cy - 6, 44, 44, 4, (255, 240, 170), 0.8)
    if race == '妖精':
        wing = (220, 240, 255)
        for sx in (-1, 1):
            cv.ellipse(cx + sx * 40, cy + 10, 20, 32, wing, 0.55)
            cv.ellipse(cx + sx * 34, cy + 40, 14, 18, wing, 0.5)
    if race in ('霊', '人・霊'):
        flame = (200, 230, 255) if race == '霊' else (255, 210, 230)
        for sx, sy in ((-44, 30), (42, 14), (-36, -18)):
            cv.ellipse(cx + sx, cy + sy, 8, 8, flame, 0.7)
            cv.poly([(cx + sx - 7, cy + sy - 2), (cx + sx + 1, cy + sy - 20), (cx + sx + 7, cy + sy - 2)], flame, 0.6)

    # long hair falls behind the shoulders
    if style in ('long', 'twin'):
        cv.ellipse(cx, cy + 18, 38, 50, dark)
    if style == 'twin':
        for sx in (-1, 1):
            cv.ellipse(cx + sx * 40, cy + 24, 12, 34, hair)
    if style == 'pony':
        cv.ellipse(cx + 30, cy + 6, 12, 30, dark)

    # shoulders and clothes
    cv.ellipse(cx, 132, 52, 34, cloth)
    cv.poly([(cx - 14, 100), (cx, 122), (cx + 14, 100)], trim)
    cv.rect(cx - 8, cy + 22, 16, 14, shade(skin, 0.9))
    if acc == 'scarf':
        cv.ellipse(cx, cy + 38, 26, 8, trim)
        cv.rect(cx + 8, cy + 38, 10, 26, trim)

    # face
    cv.ellipse(cx, cy, 28, 31, skin)
    # ears of animal folk
    if acc == 'ears':
        for sx in (-1, 1):
            cv.poly([(cx + sx * 12, cy - 24), (cx + sx * 30, cy - 54), (cx + sx * 30, cy - 18)], hair)
            cv.poly([(cx + sx * 18, cy - 26), (cx + sx * 28, cy - 46), (cx + sx * 28, cy - 24)], (250, 200, 200))
    # hair cap and fringe
    cv.ellipse(cx, cy - 14, 31, 22, hair)
    if style == 'wild':
        for i in range(7):
            x = cx - 30 + i * 10
            cv.poly([(x - 6, cy - 20), (x + 2, cy - 44 - (i % 2) * 6), (x + 8, cy - 20)], hair)
    fringe = 5 if style in ('bob', 'short', 'wild') else 4
    for i in range(fringe):
        x0 = cx - 28 + i * (56 / fringe)
        x1 = x0 + 56 / fringe
        cv.poly([(x0, cy - 16), (x1, cy - 16), ((x0 + x1) / 2 + 2, cy - 2 - (i % 2) * 4)], hair)
    if style == 'bob':
        for sx in (-1, 1):
            cv.ellipse(cx + sx * 26, cy + 4, 9, 22, hair)
    if style in ('long', 'pony', 'twin'):
        for sx in (-1, 1):
            cv.rect(cx + sx * 27 - 5, cy - 10, 10, 36, hair)
    if style == 'bun':
        cv.ellipse(cx, cy - 36, 14, 12, hair)
    # eyes, cheeks, mouth
    for sx in (-1, 1):
        ex = cx + sx * 11
        cv.ellipse(ex, cy + 4, 6.5, 7.5, (255, 255, 255))
        cv.ellipse(ex, cy + 5, 5, 6, eye)
        cv.ellipse(ex, cy + 6, 2.5, 3, (20, 20, 30))
        cv.ellipse(ex - 1.5, cy + 2.5, 1.6, 1.6, (255, 255, 255))
        cv.rect(ex - 7, cy - 4, 14, 1.6, shade(hair, 0.6))
        cv.ellipse(cx + sx * 17, cy + 14, 5, 2.5, (250, 160, 160), 0.5)
    mouth = (seed // 29) % 3
    if mouth == 0:
        cv.poly([(cx - 4, cy + 19), (cx + 4, cy + 19), (cx, cy + 22)], (190, 80, 80))
    elif mouth == 1:
        cv.ellipse(cx, cy + 20, 3, 2, (190, 80, 80))
    else:
        cv.rect(cx - 4, cy + 19, 8, 1.5, (170, 80, 80))

    # accessories
    if acc == 'ribbon':
        rc = (220, 40, 60) if cloth != (200, 40, 50) else (250, 250, 250)
        cv.poly([(cx + 18, cy - 30), (cx + 4, cy - 44), (cx + 4, cy - 18)], rc)
        cv.poly([(cx + 18, cy - 30), (cx + 34, cy - 44), (cx + 34, cy - 18)], rc)
        cv.ellipse(cx + 18, cy - 30, 5, 5, shade(rc, 0.8))
    elif acc == 'hat':
        cv.ellipse(cx, cy - 28, 40, 8, trim)
        cv.poly([(cx - 22, cy - 28), (cx - 16, cy - 56), (cx + 16, cy - 56), (cx + 22, cy - 28)], trim)
        cv.rect(cx - 21, cy - 36, 42, 5, shade(trim, 0.7))
    elif acc == 'flower':
        fx, fy = cx - 22, cy - 26
        petal = mix(trim, (255, 255, 255), 0.4)
        for dx, dy in ((0, -6), (6, -2), (4, 5), (-4, 5), (-6, -2)):
            cv.ellipse(fx + dx, fy + dy, 4.5, 4.5, petal)
        cv.ellipse(fx, fy, 3, 3, (250, 220, 80))
    elif acc == 'band':
        cv.rect(cx - 30, cy - 20, 60, 5, trim)
        cv.poly([(cx + 28, cy - 20), (cx + 44, cy - 10), (cx + 40, cy - 4), (cx + 28, cy - 15)], trim)
    elif acc == 'mask':
        mx, my = cx + 24, cy - 30
        cv.ellipse(mx, my, 11, 13, (250, 250, 245))
        cv.poly([(mx - 9, my - 8), (mx - 6, my - 20), (mx - 1, my - 9)], (250, 250, 245))
        cv.poly([(mx + 9, my - 8), (mx + 6, my - 20), (mx + 1, my - 9)], (250, 250, 245))
        cv.rect(mx - 7, my - 2, 5, 2, (200, 30, 40))
        cv.rect(mx + 2, my - 2, 5, 2, (200, 30, 40))
        cv.ellipse(mx, my + 6, 2, 1.5, (200, 30, 40))
    elif acc == 'glasses':
        for sx in (-1, 1):
            cv.ring(cx + sx * 11, cy + 4, 8, 8, 1.6, (60, 50, 50))
        cv.rect(cx - 3, cy + 3, 6, 1.6, (60, 50, 50))
    if acc == 'horns' or (race == '魔' and acc != 'horns' and acc not in ('ears',)):
        hc = (236, 214, 160) if race != '魔' else (90, 40, 70)
        for sx in (-1, 1):
            cv.poly([(cx + sx * 12, cy - 28), (cx + sx * 20, cy - 44), (cx + sx * 28, cy - 62),
                     (cx + sx * 24, cy - 42), (cx + sx * 20, cy - 26)], hc)
            cv.poly([(cx + sx * 20, cy - 44), (cx + sx * 28, cy - 62), (cx + sx * 24, cy - 42)], shade(hc, 0.75))
    return cv.png()
