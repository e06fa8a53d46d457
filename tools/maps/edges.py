"""Pictures where one kind of ground meets another (shores, worn path edges, patches of flowers that
fade into the grass), what lies past a map's edge (canopy, rooftops, crags, darkness), and the pictures
of the places' landmarks (steps, mist, foxfire, starlight, raked gravel, red lilies).

A blend is a tile of one ground with its neighbour's ground creeping in from the sides that touch it,
along a ragged line, so ground kinds meet in curves rather than squares.
"""
import math
import random

from png import Image, mix, shade

T = 32


def _noise(seed):
    """Smooth value noise over a tile, 0..1, wrapping at the tile's edges so neighbours agree."""
    rnd = random.Random(seed)
    n = 4
    grid = [[rnd.random() for _ in range(n)] for _ in range(n)]

    def at(x, y):
        fx, fy = x / T * n, y / T * n
        x0, y0 = int(fx) % n, int(fy) % n
        x1, y1 = (x0 + 1) % n, (y0 + 1) % n
        tx, ty = fx - int(fx), fy - int(fy)
        tx, ty = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)
        a = grid[y0][x0] + (grid[y0][x1] - grid[y0][x0]) * tx
        b = grid[y1][x0] + (grid[y1][x1] - grid[y1][x0]) * tx
        return a + (b - a) * ty
    return at


SIDES = "NESW"


def blend(own, other, mask, seed, reach=11, rim=None):
    """`own` with `other` coming in from the sides in `mask` (a subset of "NESW"); corners in `mask` as
    "ne", "se", "sw", "nw" round off a diagonal neighbour. `rim`: a colour drawn along the line (a
    shore's wet edge)."""
    img = Image(T, T)
    noise = _noise(seed)
    for y in range(T):
        for x in range(T):
            d = 99.0
            if "N" in mask:
                d = min(d, y + 0.5)
            if "S" in mask:
                d = min(d, T - y - 0.5)
            if "W" in mask:
                d = min(d, x + 0.5)
            if "E" in mask:
                d = min(d, T - x - 0.5)
            for corner, (cx, cy) in (("ne", (T, 0)), ("se", (T, T)), ("sw", (0, T)), ("nw", (0, 0))):
                if corner in mask:
                    d = min(d, math.hypot(x + 0.5 - cx, y + 0.5 - cy) - 2)
            line = reach + (noise(x, y) - 0.5) * 9
            src = other if d < line else own
            c = list(src.get(x, y))
            if rim and abs(d - line) < 1.6:
                c = list(mix(c, rim[:3], 0.55)) + [255]
            img.px[y * T + x] = [c[0], c[1], c[2], 255]
    return img


# ---- beyond the edge ---------------------------------------------------------------------------------

def canopy(rnd, leaf, blossom=None, snow=False):
    """Crowns packed close, seen from above: a forest that goes on. It tiles with itself."""
    img = Image(T, T)
    img.rect(0, 0, T, T, shade(leaf, -0.45))
    spots = [(0, 0), (16, 0), (8, 12), (24, 12), (0, 24), (16, 24), (32, 0), (32, 24), (8, 36), (24, 36)]
    for cx, cy in spots:
        for ox, oy in ((0, 0), (-T, 0), (0, -T), (-T, -T)):
            x, y = cx + ox + rnd.uniform(-1, 1), cy + oy + rnd.uniform(-1, 1)
            img.ellipse(x, y, 10, 9, shade(leaf, -0.22))
            img.ellipse(x - 1, y - 1.5, 8, 7, leaf)
            img.ellipse(x - 3, y - 4, 3, 2, shade(leaf, 0.22))
    for _ in range(40):
        img.put(rnd.randrange(T), rnd.randrange(T), shade(leaf, rnd.choice([0.3, -0.3])))
    if blossom:
        for _ in range(34):
            img.put(rnd.randrange(T), rnd.randrange(T), blossom)
    if snow:
        for cx, cy in spots:
            img.ellipse(cx - 3, cy - 4, 4, 2.5, (240, 244, 250))
    return img


def rooftops(rnd, base):
    """Roofs of the next street: rows of tiles with a ridge, under the wall of the town."""
    img = Image(T, T)
    for y in range(T):
        for x in range(T):
            k = -0.12 if y % 6 == 5 else 0.05 * math.sin(x * 0.9)
            img.put(x, y, shade(base, k + rnd.uniform(-0.03, 0.03)))
    img.rect(0, 14, T, 3, shade(base, -0.5))
    img.rect(0, 13, T, 1, shade(base, 0.3))
    return img


def crag(rnd):
    """Broken rock seen from above: the mountain beyond the path."""
    img = Image(T, T)
    img.rect(0, 0, T, T, (92, 84, 78))
    for _ in range(9):
        x, y = rnd.uniform(0, T), rnd.uniform(0, T)
        for ox, oy in ((0, 0), (-T, 0), (0, -T), (-T, -T), (T, 0), (0, T)):
            img.ellipse(x + ox, y + oy, 7, 5, (118, 110, 102))
            img.ellipse(x + ox - 2, y + oy - 2, 4, 2.5, (146, 138, 130))
    for _ in range(30):
        img.put(rnd.randrange(T), rnd.randrange(T), (70, 64, 60))
    return img


def open_sea(rnd, base=(30, 66, 128)):
    """The open sea beyond the shore: deeper than the water at the edge, long swells."""
    img = Image(T, T)
    for y in range(T):
        for x in range(T):
            k = 0.1 * math.sin((y + 3 * math.sin(x * 0.2)) * 0.4) + rnd.uniform(-0.02, 0.02)
            img.put(x, y, shade(base, k))
    for _ in range(2):
        x, y = rnd.randrange(2, T - 12), rnd.randrange(4, T - 4)
        img.rect(x, y, 9, 1, shade(base, 0.35))
    return img


def darkness(rnd, base=(12, 10, 16)):
    img = Image(T, T)
    img.rect(0, 0, T, T, base)
    for _ in range(16):
        img.put(rnd.randrange(T), rnd.randrange(T), shade(base, 0.5))
    return img


# ---- landmarks -----------------------------------------------------------------------------------------

def steps(rnd, base=(170, 164, 152)):
    """Stone steps climbing north: each a slab with its riser's shadow."""
    img = Image(T, T)
    for k in range(4):
        y = k * 8
        c = shade(base, rnd.uniform(-0.06, 0.06))
        img.rect(0, y, T, 6, c)
        img.rect(0, y + 6, T, 2, shade(base, -0.4))
        img.rect(0, y, T, 1, shade(base, 0.25))
        for _ in range(5):
            img.put(rnd.randrange(T), y + rnd.randrange(1, 6), shade(c, -0.15))
    img.rect(0, 0, 2, T, shade(base, -0.3))
    img.rect(T - 2, 0, 2, T, shade(base, -0.3))
    return img


def mist(rnd, k, fade=""):
    """A drift of mist, see-through, for the over layer: she walks in it. k 0..2: thin at the drift's
    rim, thicker inside; the same noise in all three, so they meet without a seam. `fade`: the sides
    ("NESW") towards thinner mist, where it thins out smoothly."""
    img = Image(T, T)
    noise = _noise(700)
    strength = (45, 80, 115)[k]
    for y in range(T):
        for x in range(T):
            a = (0.55 + noise(x, y) * 0.6) * strength
            d = 99.0
            for side, dist in (("N", y + 0.5), ("S", T - y - 0.5), ("W", x + 0.5), ("E", T - x - 0.5)):
                if side in fade:
                    d = min(d, dist)
            if d < 99:
                t = min(1.0, d / 20.0)
                low = (0, 45, 80)[k]
                a = low * (0.55 + noise(x, y) * 0.6) + (a - low * (0.55 + noise(x, y) * 0.6)) * t * t * (3 - 2 * t)
            img.put(x, y, (226, 232, 238, int(a)))
    return img


def foxfire(rnd, k):
    """Will-o'-the-wisps over the grass: pale blue flames with a glow, for the over layer."""
    img = Image(T, T)
    for _ in range(1 + k % 2):
        x, y = rnd.uniform(8, 24), rnd.uniform(8, 22)
        for r, a in ((9, 30), (6, 60), (4, 110)):
            img.ellipse(x, y, r, r * 1.1, (120, 200, 255, a))
        img.ellipse(x, y + 1, 2.6, 3.6, (210, 240, 255, 230))
        img.ellipse(x, y - 3, 1.4, 2.4, (240, 252, 255, 220))
    return img


def starlit(rnd, base=(52, 74, 92)):
    """Night grass glittering with fallen stars."""
    img = Image(T, T)
    img.rect(0, 0, T, T, base)
    for _ in range(120):
        img.put(rnd.randrange(T), rnd.randrange(T), shade(base, rnd.uniform(-0.2, 0.2)))
    for _ in range(3):
        x, y = rnd.randrange(3, T - 3), rnd.randrange(3, T - 3)
        col = rnd.choice([(255, 250, 210), (210, 230, 255), (255, 230, 160)])
        for dx, dy in ((0, 0), (1, 0), (-1, 0), (0, 1), (0, -1)):
            img.put(x + dx, y + dy, col + ((255,) if (dx, dy) == (0, 0) else (150,)))
    return img


def raked(rnd, base=(200, 196, 184)):
    """Raked gravel of a dry garden: fine parallel furrows."""
    img = Image(T, T)
    for y in range(T):
        for x in range(T):
            k = -0.12 if y % 4 == 3 else 0.03
            img.put(x, y, shade(base, k + rnd.uniform(-0.04, 0.04)))
    return img


def lilies(rnd, base=(70, 96, 62)):
    """Grass with red spider lilies, the flowers of the far shore."""
    img = Image(T, T)
    img.rect(0, 0, T, T, base)
    for _ in range(100):
        img.put(rnd.randrange(T), rnd.randrange(T), shade(base, rnd.uniform(-0.2, 0.15)))
    for _ in range(4):
        x, y = rnd.randrange(4, T - 4), rnd.randrange(5, T - 3)
        img.rect(x, y, 1, 4, (60, 110, 50))
        for a in range(6):
            dx, dy = math.cos(a * 1.05) * 3, math.sin(a * 1.05) * 2
            img.put(int(x + dx), int(y - 1 + dy), (214, 40, 40))
            img.put(int(x + dx * 1.4), int(y - 2 + dy * 1.4), (236, 80, 70))
        img.put(x, y - 1, (250, 200, 80))
    return img


def moon_water(rnd):
    """The moon on a still pond."""
    from art import water
    img = water(rnd, (40, 62, 110))
    img.ellipse(16, 16, 7, 5, (240, 236, 200, 200))
    img.ellipse(16, 16, 4.5, 3, (255, 252, 230, 230))
    return img


def pagoda(rnd):
    """A tall tower's foot: tiers of wall with a door."""
    img = Image(T, T)
    img.rect(0, 0, T, T, (150, 140, 128))
    for y in range(0, T, 8):
        img.rect(0, y, T, 1, (100, 94, 86))
    img.rect(0, 0, T, 4, (120, 60, 50))
    img.rect(0, 4, T, 1, (70, 40, 36))
    return img


def mix_colour(a, b, t):
    return mix(a, b, t)
