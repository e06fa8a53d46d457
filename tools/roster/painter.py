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
import faces as FACES  # noqa: E402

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


def paint(cid, race, attr, style, colour, acc, seed, look=None):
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
    figure(cv, cid, race, style, colour, acc, seed, 0, look)
    return cv.png()


BUST = 256  # a scene figure's side in pixels
HERO_BUST = 512  # the heroine's, who is also blown up in the spell cut-in


def paint_bust(cid, race, attr, style, colour, acc, seed, turn, look=None, mood='calm', side=BUST):
    """A scene figure: the same person down to the waist on a clear ground, centred and filling the
    picture, the face in its upper half (the story's text covers the lower part), turned a little toward
    `turn` (-1 its left, +1 its right) so two figures of a scene face each other; a light rim keeps a
    dark figure readable on a dark panel."""
    cv = Canvas(size=128, ss=4 * side // BUST, alpha=True, zoom=0.86,
                shift=(64 - 64 * 0.86 - 3 * turn, -2.5))
    figure(cv, cid, race, style, colour, acc, seed, turn, look, mood, bust=True)
    rows = cv.down(side)
    warm = cid in OWN_LOOK
    return encode_png(rim(rows, max(2, side // 110), (255, 226, 170) if warm else (236, 232, 255), 0.9 if warm else 0.6), True)


def rim(rows, width, col, strength):
    """A light edge around the figure's outline (under it), as lamplight catches a silhouette."""
    h, w = len(rows), len(rows[0])
    alpha = [[p[3] for p in r] for r in rows]
    grown = [[max(r[max(0, x - width):x + width + 1]) for x in range(w)] for r in alpha]
    cols = [[grown[y][x] for y in range(h)] for x in range(w)]
    cols = [[max(c[max(0, y - width):y + width + 1]) for y in range(h)] for c in cols]
    out = []
    for y in range(h):
        line = []
        for x in range(w):
            cr, cg, cb, ca = rows[y][x]
            s = cols[x][y] / 255.0 * strength
            fa = ca / 255.0
            oa = fa + s * (1 - fa)
            if oa <= 0:
                line.append((0, 0, 0, 0))
                continue
            line.append(tuple(int((c * fa + rc * s * (1 - fa)) / oa) for c, rc in zip((cr, cg, cb), col)) +
                        (int(oa * 255 + 0.5),))
        out.append(line)
    return out


def figure(cv, cid, race, style, colour, acc, seed, turn, look=None, mood='calm', bust=False):
    """The person: race marks, hair, clothes, face and accessories, in 128-unit drawing space.
    `look` (faces.look_of) gives the face, eyes, parting, skin, age and build; `mood` the expression;
    a bust carries the body on below the portrait's edge (to y 176) and holds what the portrait wears."""
    lk = look or DEFAULT_LOOK(style, colour, acc, race)
    hair = HAIR[colour]
    if lk['age'] == 'elder' and colour not in ('white', 'grey', 'silver'):
        hair = mix(hair, (214, 214, 220), 0.45)
    dark = shade(hair, 0.7)
    skin = lk.get('skin_rgb') or SKIN[race]
    cloth = CLOTH[lk['cloth']]
    trim = CLOTH[lk['trim']] if lk['trim'] != lk['cloth'] else CLOTH[(lk['trim'] + 5) % len(CLOTH)]
    eye = EYES[lk['iris']]
    if cid in OWN_LOOK:  # the heroine wears her own colours everywhere
        cloth, trim, eye = OWN_LOOK[cid]
    cx, cy = 64, 58  # face centre
    fx = cx + 3 * turn  # the features, turned toward the other figure
    sh = FACES.BUILDS[lk['build']]  # half the shoulders' width
    if lk['age'] == 'child':
        sh -= 6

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
        cv.ellipse(cx, cy + 18, 38, 50 if not bust else 62, dark)
    if style == 'twin':
        for sx in (-1, 1):
            cv.ellipse(cx + sx * 40, cy + 24, 12, 34, hair)
    if style == 'pony':
        cv.ellipse(cx + 30, cy + 6, 12, 30, dark)

    # shoulders and clothes
    if bust:  # a robe down to the bottom of the picture: collar, sleeves and sash
        cv.poly([(cx - sh + 6, 100), (cx + sh - 6, 100), (cx + sh + 10, 134), (cx + sh + 14, 178),
                 (cx - sh - 14, 178), (cx - sh - 10, 134)], cloth)
        cv.ellipse(cx, 112, sh, 20, cloth)
        for sx in (-1, 1):  # the sleeves' folds
            cv.poly([(cx + sx * (sh - 2), 118), (cx + sx * (sh + 8), 150), (cx + sx * (sh + 4), 176),
                     (cx + sx * (sh - 6), 176)], shade(cloth, 0.82))
        cv.poly([(cx - 14, 98), (cx, 134), (cx + 14, 98), (cx + 20, 100), (cx, 144), (cx - 20, 100)], trim)
        cv.rect(cx - sh + 4, 150, 2 * sh - 8, 12, trim)
        cv.rect(cx - sh + 4, 154, 2 * sh - 8, 2.5, shade(trim, 0.7))
    else:
        cv.ellipse(cx, 132, sh, 34, cloth)
        cv.poly([(cx - 14, 100), (cx, 122), (cx + 14, 100)], trim)
    cv.rect(cx - 8, cy + 22, 16, 14, shade(skin, 0.9))
    if acc == 'scarf':
        cv.ellipse(cx, cy + 38, 26, 8, trim)
        cv.rect(cx + 8, cy + 38, 10, 26, trim)

    # face
    FACES.face_shape(cv, cx, cy, lk, skin)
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
    FACES.fringe(cv, cx, cy, lk, hair)
    if style == 'bob':
        for sx in (-1, 1):
            cv.ellipse(cx + sx * 26, cy + 4, 9, 22, hair)
    if style in ('long', 'pony', 'twin', 'side'):
        for sx in (-1, 1):
            cv.rect(cx + sx * 27 - 5, cy - 10, 10, 36, hair)
    if style == 'bun':
        cv.ellipse(cx, cy - 36, 14, 12, hair)
    FACES.features(cv, cx, cy, fx, lk, skin, eye, hair, mood)

    if style == 'side':  # one lock over her left shoulder, in strands, tied with a cord wound round it
        shine = HEROINE.HAIR_SHINE
        cv.poly([(cx + 22, cy + 14), (cx + 34, cy + 16), (cx + 37, cy + 46), (cx + 33, cy + 66), (cx + 28, cy + 76),
                 (cx + 24, cy + 62), (cx + 21, cy + 40)], hair)
        for k in range(3):  # strands catching the light
            x0 = cx + 25 + k * 3.5
            cv.poly([(x0, cy + 18), (x0 + 1.4, cy + 18), (x0 + 2.6 - k, cy + 56), (x0 + 1.2 - k, cy + 56)], shine, 0.7)
        cv.poly([(cx + 21, cy + 33), (cx + 36, cy + 35), (cx + 36.5, cy + 39.5), (cx + 21.5, cy + 37.5)], HEROINE.SASH)
        cv.poly([(cx + 27, cy + 38), (cx + 30, cy + 38), (cx + 27, cy + 50), (cx + 24.5, cy + 49)], HEROINE.SASH)
        cv.poly([(cx + 31, cy + 38), (cx + 34, cy + 38), (cx + 35.5, cy + 48), (cx + 33, cy + 49)], HEROINE.SASH)
    # accessories
    if acc == 'lantern':  # a small lantern pinned into her hair above her right ear, resting on the hair
        cv.poly([(cx - 18, cy - 26), (cx - 15, cy - 28), (cx - 26, cy - 15), (cx - 28, cy - 17)], HEROINE.SASH)
        lantern(cv, cx - 30, cy - 10, 0.9)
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


def lantern(cv, lx, ly, k):
    """The heroine's paper lantern, lit: frame, ribs and the light inside, no halo around it."""
    cv.rect(lx - 4 * k, ly - 10 * k, 8 * k, 2.5 * k, HEROINE.SASH)
    cv.ellipse(lx, ly, 6.5 * k, 8 * k, HEROINE.LANTERN)
    cv.ellipse(lx - 1.2 * k, ly - 1 * k, 3.4 * k, 5 * k, HEROINE.GLOW, 0.8)
    for dy in (-4, 0, 4):
        cv.rect(lx - 6 * k, ly + (dy - 0.4) * k, 12 * k, 0.8 * k, shade(HEROINE.LANTERN, 0.7))
    cv.rect(lx - 4 * k, ly + 7.5 * k, 8 * k, 2.5 * k, HEROINE.SASH)
    cv.rect(lx - 0.7 * k, ly + 10 * k, 1.4 * k, 5 * k, HEROINE.SASH)


def DEFAULT_LOOK(style, colour, acc, race):
    return {'style': style, 'colour': colour, 'acc': acc, 'race': race, 'face': 'oval', 'eyes': 'round',
            'eye_size': 1.0, 'brows': 'straight', 'nose': 'dot', 'parting': 'tufts', 'age': 'young',
            'build': 'medium', 'cloth': 0, 'trim': 3, 'iris': 0, 'mouth': 0, 'skin': 0}
