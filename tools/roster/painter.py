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
import heroine as HEROINE  # noqa: E402

HAIR['dusk'] = HEROINE.HAIR
# who wears fixed colours (jacket, trim, eyes) instead of the seed's
OWN_LOOK = {1: (HEROINE.JACKET, HEROINE.SASH, HEROINE.EYES)}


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
    """A picture drawn at `ss` times its size; RGB on an opaque ground, or RGBA on a clear one."""

    def __init__(self, size=SIZE, ss=SS, alpha=False, zoom=1.0, shift=(0, 0)):
        self.size, self.ss, self.w, self.alpha = size, ss, size * ss, alpha
        self.zoom, self.shift = zoom, shift  # drawing units: 128 a side, zoomed and moved
        self.bpp = 4 if alpha else 3
        self.px = [bytearray(self.w * self.bpp) for _ in range(self.w)]

    def span(self, y, x0, x1, col, a=1.0):
        y = int(y)
        if y < 0 or y >= self.w:
            return
        x0 = max(0, int(round(x0)))
        x1 = min(self.w, int(round(x1)))
        if x1 <= x0:
            return
        row, n = self.px[y], self.bpp
        if a >= 1.0:
            row[x0 * n:x1 * n] = (bytes(col) + (b'\xff' if self.alpha else b'')) * (x1 - x0)
            return
        for x in range(x0, x1):
            i = x * n
            if not self.alpha:
                for k in range(3):
                    row[i + k] = int(row[i + k] + (col[k] - row[i + k]) * a)
                continue
            da = row[i + 3] / 255.0
            oa = a + da * (1 - a)
            for k in range(3):
                row[i + k] = int((col[k] * a + row[i + k] * da * (1 - a)) / oa)
            row[i + 3] = int(oa * 255 + 0.5)

    def at(self, x, y):
        return (x * self.zoom + self.shift[0]) * self.ss, (y * self.zoom + self.shift[1]) * self.ss

    def ellipse(self, cx, cy, rx, ry, col, a=1.0):
        S = self.ss * self.zoom
        (cx, cy), rx, ry = self.at(cx, cy), rx * S, ry * S
        for y in range(int(cy - ry), int(cy + ry) + 1):
            d = (y + 0.5 - cy) / ry
            if abs(d) > 1:
                continue
            w = rx * (1 - d * d) ** 0.5
            self.span(y, cx - w, cx + w, col, a)

    def ring(self, cx, cy, rx, ry, th, col, a=1.0):
        S = self.ss * self.zoom
        (cx, cy), rx, ry, th = self.at(cx, cy), rx * S, ry * S, th * S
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
        pts = [self.at(x, y) for x, y in pts]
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
        (x0, y0), (x1, y1) = self.at(x, y), self.at(x + w, y + h)
        for yy in range(int(y0), int(y1)):
            self.span(yy, x0, x1, col, a)

    def gradient(self, top, bottom):
        for y in range(self.w):
            self.span(y, 0, self.w, mix(top, bottom, y / (self.w - 1)))

    def down(self, out):
        """The picture at `out` pixels a side, each pixel the mean of its block (by alpha on a clear ground)."""
        f, n = self.w // out, self.bpp
        rows = []
        for y in range(out):
            line = []
            block = self.px[y * f:(y + 1) * f]
            for x in range(out):
                acc = [0, 0, 0, 0]
                for r in block:
                    for xx in range(x * f, (x + 1) * f):
                        i = xx * n
                        wgt = r[i + 3] if self.alpha else 255
                        acc[0] += r[i] * wgt
                        acc[1] += r[i + 1] * wgt
                        acc[2] += r[i + 2] * wgt
                        acc[3] += wgt
                cnt = f * f
                a = acc[3]
                if not self.alpha:  # the plain mean, rounded
                    line.append(tuple((v // 255 + cnt // 2) // cnt for v in acc[:3]) + (255,))
                else:
                    line.append((acc[0] // a, acc[1] // a, acc[2] // a, a // cnt) if a else (0, 0, 0, 0))
            rows.append(line)
        return rows

    def png(self, out=SIZE):
        return encode_png(self.down(out), self.alpha)


def encode_png(rows, alpha):
    raw = bytearray()
    for line in rows:
        raw.append(0)
        for px in line:
            raw.extend(px if alpha else px[:3])

    def chunk(tag, data):
        c = struct.pack('>I', len(data)) + tag + data
        return c + struct.pack('>I', zlib.crc32(tag + data) & 0xffffffff)

    h, w = len(rows), len(rows[0])
    ihdr = struct.pack('>IIBBBBB', w, h, 8, 6 if alpha else 2, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', ihdr) +
            chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b''))


def under_shadow(rows, dx, dy, radius, strength):
    """A soft shadow of the figure's own outline, moved by (dx, dy) and blurred, laid under it."""
    h, w = len(rows), len(rows[0])
    q = 4  # the shadow is soft: work on a quarter-size mask
    sh, sw = h // q, w // q
    mask = [[sum(rows[y * q + j][x * q + i][3] for j in range(q) for i in range(q)) / (255.0 * q * q)
             for x in range(sw)] for y in range(sh)]
    r = max(1, radius // q)
    for _ in range(2):  # two box blurs make a soft bell
        mask = [[sum(row[max(0, x - r):x + r + 1]) / (2 * r + 1) for x in range(sw)] for row in mask]
        cols = [[mask[y][x] for y in range(sh)] for x in range(sw)]
        cols = [[sum(c[max(0, y - r):y + r + 1]) / (2 * r + 1) for y in range(sh)] for c in cols]
        mask = [[cols[x][y] for x in range(sw)] for y in range(sh)]
    out = []
    for y in range(h):
        line = []
        for x in range(w):
            sx, sy = (x - dx) // q, (y - dy) // q
            s = mask[sy][sx] * strength if 0 <= sx < sw and 0 <= sy < sh else 0.0
            cr, cg, cb, ca = rows[y][x]
            fa = ca / 255.0
            oa = fa + s * (1 - fa)
            if oa <= 0:
                line.append((0, 0, 0, 0))
                continue
            shadow = (24, 16, 40)  # a dusk-violet shadow, never grey
            line.append(tuple(int((c * fa + sc * s * (1 - fa)) / oa) for c, sc in zip((cr, cg, cb), shadow)) +
                        (int(oa * 255 + 0.5),))
        out.append(line)
    return out


def paint(cid, race, attr, style, colour, acc, seed):
    """The roster's square portrait: the figure on its attribute's colour."""
    cv = Canvas()
    top, bottom = BACK[attr]
    cv.gradient(top, bottom)
    # soft lights in the background
    for i in range(5):
        r = 6 + (seed >> (i * 3)) % 10
        x = (seed >> (i * 5)) % 128
        y = (seed >> (i * 4 + 2)) % 90
        cv.ellipse(x, y, r, r, (255, 255, 255), 0.18)
    figure(cv, cid, race, style, colour, acc, seed, 0)
    return cv.png()


BUST = 256  # a scene figure's side in pixels


def paint_bust(cid, race, attr, style, colour, acc, seed, turn):
    """A scene figure: the same person on a clear ground with a soft shadow, turned a little toward
    `turn` (-1 her left of the picture, +1 its right) so two figures of a scene face each other."""
    # The story lays its two figures over each other and its text over their lower part: each figure
    # stands in the outer part of its picture, head high, shoulders just under the text's top.
    cv = Canvas(size=128, ss=4, alpha=True, zoom=0.7, shift=(19 - 19 * turn, -2.6))
    figure(cv, cid, race, style, colour, acc, seed, turn)
    rows = cv.down(BUST)
    # cut where the square portrait ends, fading out over the last part as a bust does
    cut = int(cv.at(0, SIZE)[1] / cv.ss * BUST / SIZE)
    fade = BUST // 10
    for y in range(max(0, cut - fade), BUST):
        k = max(0.0, (cut - y) / fade)
        rows[y] = [(r, g, b, int(a * k)) for r, g, b, a in rows[y]]
    return encode_png(under_shadow(rows, -10 * turn, 8, 14, 0.55), True)


def figure(cv, cid, race, style, colour, acc, seed, turn):
    """The person: race marks, hair, clothes, face and accessories, in 128-unit drawing space."""
    hair = HAIR[colour]
    dark = shade(hair, 0.7)
    skin = SKIN[race]
    cloth = CLOTH[seed % len(CLOTH)]
    trim = CLOTH[(seed // 7 + 3) % len(CLOTH)]
    eye = EYES[(seed // 13) % len(EYES)]
    if cid in OWN_LOOK:  # the heroine wears her own colours everywhere
        cloth, trim, eye = OWN_LOOK[cid]
    cx, cy = 64, 58  # face centre
    fx = cx + 3 * turn  # the features, turned toward the other figure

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
    if style in ('long', 'twin', 'side'):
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
    if style in ('long', 'pony', 'twin', 'side'):
        for sx in (-1, 1):
            cv.rect(cx + sx * 27 - 5, cy - 10, 10, 36, hair)
    if style == 'bun':
        cv.ellipse(cx, cy - 36, 14, 12, hair)
    # eyes, cheeks, mouth
    for sx in (-1, 1):
        ex = fx + sx * 11
        cv.ellipse(ex, cy + 4, 6.5, 7.5, (255, 255, 255))
        cv.ellipse(ex, cy + 5, 5, 6, eye)
        cv.ellipse(ex, cy + 6, 2.5, 3, (20, 20, 30))
        cv.ellipse(ex - 1.5, cy + 2.5, 1.6, 1.6, (255, 255, 255))
        cv.rect(ex - 7, cy - 4, 14, 1.6, shade(hair, 0.6))
        cv.ellipse(cx + sx * 17, cy + 14, 5, 2.5, (250, 160, 160), 0.5)
    mouth = (seed // 29) % 3
    if mouth == 0:
        cv.poly([(fx - 4, cy + 19), (fx + 4, cy + 19), (fx, cy + 22)], (190, 80, 80))
    elif mouth == 1:
        cv.ellipse(fx, cy + 20, 3, 2, (190, 80, 80))
    else:
        cv.rect(fx - 4, cy + 19, 8, 1.5, (170, 80, 80))

    if style == 'side':  # one lock over her left shoulder, tied with a cord
        cv.ellipse(cx + 28, cy + 40, 9, 24, hair)
        cv.poly([(cx + 22, cy + 58), (cx + 28, cy + 74), (cx + 34, cy + 58)], hair)
        cv.ellipse(cx + 27, cy + 30, 4, 12, HEROINE.HAIR_SHINE, 0.35)
        cv.rect(cx + 20, cy + 22, 16, 3.5, HEROINE.SASH)
    # accessories
    if acc == 'lantern':  # a paper lantern hung from a pin on her right, lit
        lx, ly = cx - 30, cy - 20
        cv.ellipse(lx, ly, 14, 14, HEROINE.GLOW, 0.25)
        cv.poly([(cx - 14, cy - 30), (cx - 12, cy - 27), (lx + 1, ly - 9), (lx - 1, ly - 11)], HEROINE.SASH)
        cv.ellipse(lx, ly, 6.5, 8, HEROINE.LANTERN)
        cv.ellipse(lx - 1.5, ly - 1.5, 3, 4.5, HEROINE.GLOW, 0.7)
        for dy in (-4, 0, 4):
            cv.rect(lx - 6, ly + dy - 0.4, 12, 0.8, shade(HEROINE.LANTERN, 0.7))
        cv.rect(lx - 4, ly - 10, 8, 2.5, HEROINE.SASH)
        cv.rect(lx - 4, ly + 7.5, 8, 2.5, HEROINE.SASH)
        cv.rect(lx - 0.7, ly + 10, 1.4, 6, HEROINE.SASH)
    elif acc == 'ribbon':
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
            cv.ring(fx + sx * 11, cy + 4, 8, 8, 1.6, (60, 50, 50))
        cv.rect(fx - 3, cy + 3, 6, 1.6, (60, 50, 50))
    if acc == 'horns' or (race == '魔' and acc != 'horns' and acc not in ('ears',)):
        hc = (236, 214, 160) if race != '魔' else (90, 40, 70)
        for sx in (-1, 1):
            cv.poly([(cx + sx * 12, cy - 28), (cx + sx * 20, cy - 44), (cx + sx * 28, cy - 62),
                     (cx + sx * 24, cy - 42), (cx + sx * 20, cy - 26)], hc)
            cv.poly([(cx + sx * 20, cy - 44), (cx + sx * 28, cy - 62), (cx + sx * 24, cy - 42)], shade(hc, 0.75))

