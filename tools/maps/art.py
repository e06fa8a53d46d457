"""The field's pictures: terrain tiles, object pictures, the heroine's frames and the backdrops."""
import math
import os
import random
import sys

from png import Image, mix, shade

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
import heroine as HEROINE  # noqa: E402  (her look, shared with her portrait and scene figure)

T = 32  # pixels per tile


def speckle(img, base, rnd, amount=0.18, dots=90):
    img.rect(0, 0, img.w, img.h, base)
    for _ in range(dots):
        x, y = rnd.randrange(img.w), rnd.randrange(img.h)
        img.put(x, y, shade(base, rnd.uniform(-amount, amount)))


# ---- terrain -------------------------------------------------------------------------------------

def grass(rnd, base=(96, 164, 76), flowers=False):
    img = Image(T, T)
    speckle(img, base, rnd, 0.16, 140)
    for _ in range(14):
        x, y = rnd.randrange(1, T - 1), rnd.randrange(2, T)
        img.put(x, y, shade(base, -0.28))
        img.put(x, y - 1, shade(base, -0.18))
    if flowers:
        for _ in range(4):
            x, y = rnd.randrange(3, T - 3), rnd.randrange(3, T - 3)
            col = rnd.choice([(250, 236, 240), (247, 190, 210), (250, 226, 120), (190, 200, 250)])
            for dx, dy in ((0, 0), (1, 0), (-1, 0), (0, 1), (0, -1)):
                img.put(x + dx, y + dy, col)
            img.put(x, y, (250, 210, 90))
    return img


def dirt(rnd, base=(184, 150, 104)):
    img = Image(T, T)
    speckle(img, base, rnd, 0.12, 160)
    for _ in range(5):
        x, y = rnd.randrange(2, T - 2), rnd.randrange(2, T - 2)
        img.rect(x, y, 2, 2, shade(base, rnd.choice([-0.25, 0.2])))
    return img


def pavement(rnd, base=(176, 172, 164), size=16):
    img = Image(T, T)
    speckle(img, base, rnd, 0.08, 120)
    for y in range(0, T, size):
        img.rect(0, y, T, 1, shade(base, -0.3))
        off = (y // size) % 2 * (size // 2)
        for x in range(off, T + size, size):
            img.rect(x % T, y, 1, size, shade(base, -0.3))
    for x in range(T):
        img.put(x, 1, shade(base, 0.15))
    return img


def cobble(rnd, base=(168, 150, 132)):
    img = Image(T, T)
    img.rect(0, 0, T, T, shade(base, -0.35))
    for cy in range(4, T + 8, 8):
        for cx in range(4 + (cy // 8 % 2) * 4, T + 8, 8):
            c = shade(base, rnd.uniform(-0.12, 0.12))
            img.ellipse(cx + rnd.uniform(-1, 1), cy + rnd.uniform(-1, 1), 3.6, 3.2, c)
            img.put(int(cx) - 1, int(cy) - 2, shade(c, 0.25))
    return img


def sand(rnd):
    img = Image(T, T)
    speckle(img, (226, 206, 152), rnd, 0.1, 200)
    return img


def water(rnd, base=(62, 120, 186)):
    img = Image(T, T)
    for y in range(T):
        for x in range(T):
            k = 0.08 * math.sin((x + y * 0.5) * 0.45) + rnd.uniform(-0.03, 0.03)
            img.put(x, y, shade(base, k))
    for _ in range(3):
        x, y = rnd.randrange(4, T - 10), rnd.randrange(4, T - 4)
        img.rect(x, y, 6, 1, shade(base, 0.45))
    return img


def tree(rnd, dark=False):
    img = Image(T, T)
    img.ellipse(16, 29, 10, 3, (0, 0, 0, 60))
    leaf = (46, 110, 60) if not dark else (34, 80, 52)
    img.rect(14, 20, 4, 10, (98, 66, 40))
    img.ellipse(16, 14, 13, 12, shade(leaf, -0.25))
    img.ellipse(16, 12.5, 11.5, 10.5, leaf)
    for _ in range(20):
        x, y = rnd.randrange(7, 25), rnd.randrange(5, 20)
        img.put(x, y, shade(leaf, 0.25))
    img.ellipse(12, 8, 3, 2, shade(leaf, 0.35))
    return img


def rock(rnd):
    img = Image(T, T)
    img.ellipse(16, 27, 12, 4, (0, 0, 0, 60))
    img.ellipse(16, 19, 12, 10, (96, 96, 104))
    img.ellipse(15, 17, 10.5, 8.5, (138, 138, 146))
    img.ellipse(12, 13, 4, 3, (176, 176, 184))
    return img


def fence(rnd):
    img = Image(T, T)
    red = (196, 58, 46)
    img.rect(0, 10, T, 4, red)
    img.rect(0, 20, T, 3, shade(red, -0.2))
    for x in (3, 15, 27):
        img.rect(x, 6, 4, 24, red)
        img.rect(x, 5, 4, 2, (60, 40, 36))
    return img


def roof(rnd, base=(70, 84, 110)):
    img = Image(T, T)
    for y in range(T):
        row = y // 6
        for x in range(T):
            k = -0.25 if y % 6 == 5 else (0.1 if (x + row * 3) % 8 < 4 else 0)
            img.put(x, y, shade(base, k))
    return img


def house_wall(rnd, window=True):
    img = Image(T, T)
    img.rect(0, 0, T, T, (232, 224, 204))
    beam = (108, 74, 48)
    img.rect(0, 0, T, 3, beam)
    img.rect(0, 0, 3, T, beam)
    img.rect(T - 3, 0, 3, T, beam)
    img.rect(0, T - 4, T, 4, shade(beam, -0.2))
    if window:
        img.rect(10, 8, 12, 12, (90, 70, 50))
        img.rect(11, 9, 10, 10, (250, 214, 130))
        img.rect(15, 9, 2, 10, (90, 70, 50))
        img.rect(11, 13, 10, 2, (90, 70, 50))
    return img


def cave_floor(rnd, base):
    img = Image(T, T)
    speckle(img, base, rnd, 0.14, 170)
    for _ in range(2):
        x, y = rnd.randrange(2, T - 8), rnd.randrange(2, T - 2)
        for k in range(rnd.randrange(4, 9)):
            img.put(x + k, y + rnd.choice([-1, 0, 0, 1]), shade(base, -0.3))
    return img


def cave_wall(rnd, base):
    img = Image(T, T)
    img.rect(0, 0, T, T, shade(base, -0.3))
    for row, y in enumerate(range(0, T, 8)):
        off = (row % 2) * 8
        for x in range(-off, T, 16):
            c = shade(base, rnd.uniform(-0.1, 0.12))
            img.rect(x + 1, y + 1, 14, 6, c)
            img.rect(x + 1, y + 1, 14, 1, shade(c, 0.25))
    return img


def marble(rnd):
    img = Image(T, T)
    base = (214, 218, 230)
    speckle(img, base, rnd, 0.05, 80)
    for _ in range(2):
        x, y = rnd.randrange(T), rnd.randrange(T)
        for k in range(18):
            img.put((x + k) % T, (y + k // 2) % T, shade(base, -0.15))
    img.rect(0, 0, T, 1, shade(base, -0.2))
    img.rect(0, 0, 1, T, shade(base, -0.2))
    return img


def tower_wall(rnd):
    img = cave_wall(rnd, (70, 76, 120))
    img.rect(0, T - 4, T, 2, (214, 180, 90))
    return img


# ---- objects -------------------------------------------------------------------------------------

def board():
    img = Image(T, 48)
    wood = (128, 86, 52)
    img.rect(5, 20, 3, 28, shade(wood, -0.2))
    img.rect(24, 20, 3, 28, shade(wood, -0.2))
    img.rect(2, 6, 28, 22, wood)
    img.rect(2, 3, 28, 4, (70, 84, 110))
    img.rect(4, 8, 24, 18, (188, 150, 104))
    for x, y, c in ((6, 10, (246, 242, 230)), (17, 11, (246, 232, 200)), (9, 18, (236, 246, 236))):
        img.rect(x, y, 9, 7, c)
        img.rect(x + 1, y + 2, 6, 1, (120, 120, 120))
        img.rect(x + 1, y + 4, 5, 1, (120, 120, 120))
    return img


def signpost():
    img = Image(T, T)
    wood = (140, 96, 58)
    img.rect(14, 10, 4, 22, shade(wood, -0.2))
    img.rect(4, 5, 24, 9, wood)
    img.rect(24, 7, 5, 5, wood)
    img.rect(6, 8, 16, 1, shade(wood, -0.4))
    return img


def person(hair, cloth, sash):
    img = Image(T, 48)
    img.ellipse(16, 45, 9, 3, (0, 0, 0, 70))
    img.rect(10, 22, 12, 20, cloth)
    img.rect(8, 24, 3, 12, cloth)
    img.rect(21, 24, 3, 12, cloth)
    img.rect(10, 30, 12, 3, sash)
    img.rect(11, 40, 4, 5, (60, 44, 36))
    img.rect(17, 40, 4, 5, (60, 44, 36))
    img.ellipse(16, 15, 7, 7.5, (250, 222, 196))
    img.ellipse(16, 10.5, 7.5, 5, hair)
    img.rect(9, 10, 2, 8, hair)
    img.rect(21, 10, 2, 8, hair)
    img.rect(13, 15, 2, 2, (50, 40, 50))
    img.rect(18, 15, 2, 2, (50, 40, 50))
    return img


def pouch():
    img = Image(T, T)
    img.ellipse(16, 27, 8, 2.5, (0, 0, 0, 70))
    img.ellipse(16, 20, 8, 7, (190, 120, 60))
    img.rect(12, 11, 8, 4, (160, 96, 48))
    img.rect(11, 14, 10, 2, (240, 200, 80))
    for x, y in ((24, 8), (7, 12), (25, 17)):
        img.put(x, y, (255, 250, 210))
        img.put(x + 1, y, (255, 240, 160))
        img.put(x - 1, y, (255, 240, 160))
        img.put(x, y + 1, (255, 240, 160))
        img.put(x, y - 1, (255, 240, 160))
    return img


def chest():
    img = Image(T, T)
    img.ellipse(16, 27, 11, 2.5, (0, 0, 0, 70))
    img.rect(6, 12, 20, 14, (150, 40, 40))
    img.rect(6, 12, 20, 4, (180, 56, 50))
    img.rect(6, 18, 20, 2, (220, 180, 80))
    img.rect(14, 17, 4, 5, (240, 210, 110))
    return img


def seal():
    img = Image(T, T)
    for y in range(T):
        for x in range(T):
            d = abs(x - 15.5) / 16
            img.put(x, y, (170, 120, 230, int(110 * (1 - d))))
    img.rect(0, 6, T, 4, (226, 206, 150))
    img.rect(0, 9, T, 1, (170, 140, 90))
    for x in (5, 15, 25):
        img.rect(x, 10, 3, 4, (250, 250, 250))
        img.rect(x + 1, 14, 3, 4, (250, 250, 250))
        img.rect(x, 18, 3, 4, (250, 250, 250))
    return img


def stairs(down, base):
    img = Image(T, T)
    img.rect(0, 0, T, T, shade(base, -0.55))
    for k in range(5):
        y = 4 + k * 5 if down else 24 - k * 5
        c = shade(base, 0.2 - k * 0.12) if down else shade(base, -0.2 + k * 0.1)
        img.rect(3 + k, y, T - 6 - 2 * k, 4, c)
    return img


def cave_mouth():
    img = Image(T, T)
    img.ellipse(16, 20, 15, 17, (110, 104, 100))
    img.ellipse(16, 22, 11, 13, (22, 18, 24))
    img.rect(4, 28, 24, 4, (110, 104, 100))
    img.rect(5, 28, 22, 4, (22, 18, 24))
    return img


def torii():
    img = Image(T, T)
    red = (206, 64, 48)
    img.rect(2, 4, 28, 3, (50, 36, 36))
    img.rect(3, 7, 26, 3, red)
    img.rect(5, 13, 22, 2, red)
    img.rect(7, 7, 3, 25, red)
    img.rect(22, 7, 3, 25, red)
    img.rect(10, 16, 12, 16, (255, 236, 190, 60))
    return img


def guide_stone():
    img = Image(T, T)
    img.ellipse(16, 28, 10, 3, (0, 0, 0, 70))
    img.rect(9, 8, 14, 20, (120, 124, 132))
    img.ellipse(16, 8, 7, 3, (120, 124, 132))
    img.rect(10, 9, 12, 18, (150, 154, 162))
    img.rect(14, 11, 4, 13, (230, 200, 120))
    img.rect(15, 13, 2, 2, (120, 90, 40))
    img.rect(15, 17, 2, 2, (120, 90, 40))
    img.rect(15, 21, 2, 2, (120, 90, 40))
    return img


def glimmer():
    img = Image(T, T)
    for y in range(T):
        for x in range(T):
            d = math.hypot(x - 15.5, y - 15.5) / 15
            if d < 1:
                img.put(x, y, (255, 236, 170, int(120 * (1 - d) ** 2)))
    for k in range(-9, 10):
        a = int(230 * (1 - abs(k) / 10))
        img.put(16 + k, 16, (255, 255, 230, a))
        img.put(16, 16 + k, (255, 255, 230, a))
    return img


def lantern():
    img = Image(T, 48)
    st = (150, 150, 156)
    img.ellipse(16, 45, 10, 3, (0, 0, 0, 70))
    img.rect(10, 38, 12, 6, st)
    img.rect(13, 26, 6, 12, st)
    img.rect(8, 18, 16, 9, st)
    img.rect(11, 20, 10, 5, (255, 210, 120))
    img.rect(5, 13, 22, 5, shade(st, -0.2))
    img.rect(12, 9, 8, 4, st)
    return img


# ---- the heroine ---------------------------------------------------------------------------------

HAIR = HEROINE.HAIR
SKIN = (252, 226, 204)
COAT = HEROINE.JACKET     # evening-blue jacket
SKIRT = HEROINE.SKIRT     # dusk-violet pleats
SASH = HEROINE.SASH       # amber sash and cord
EYE = shade(HEROINE.EYES, -0.35)  # her warm brown eyes, dark enough to read at this size


def hair_lantern(img, x, y):
    """Her hair ornament: a small lit paper lantern under an amber cap."""
    img.rect(x, y, 3, 1, SASH)
    img.rect(x, y + 1, 3, 3, HEROINE.LANTERN)
    img.put(x + 1, y + 2, HEROINE.GLOW + (255,))


def heroine(facing, frame):
    """facing: down, left, right, up; frame 0 standing, 1 and 2 the two steps."""
    img = Image(T, 48)
    img.ellipse(16, 45, 9, 3, (0, 0, 0, 80))
    step = {0: (0, 0), 1: (-2, 2), 2: (2, -2)}[frame]
    # legs
    img.rect(11, 37, 4, 7 + (1 if step[0] < 0 else 0), (236, 230, 224))
    img.rect(17, 37, 4, 7 + (1 if step[1] < 0 else 0), (236, 230, 224))
    img.rect(11, 42 + max(0, -step[0] // 2), 4, 3, (70, 50, 44))
    img.rect(17, 42 + max(0, -step[1] // 2), 4, 3, (70, 50, 44))
    # skirt and jacket
    img.rect(9, 30, 14, 8, SKIRT)
    for x in range(10, 23, 3):
        img.rect(x, 31, 1, 7, shade(SKIRT, -0.25))
    img.rect(10, 20, 12, 11, COAT)
    img.rect(10, 28, 12, 2, SASH)
    sway = 1 if frame else 0
    if facing in ("down", "up"):
        img.rect(7, 21 + sway * (1 if frame == 1 else -1), 3, 9, COAT)
        img.rect(22, 21 - sway * (1 if frame == 1 else -1), 3, 9, COAT)
        img.rect(7, 29, 3, 2, SKIN)
        img.rect(22, 29, 3, 2, SKIN)
    else:
        arm_x = 14 + (2 if frame == 1 else -2 if frame == 2 else 0)
        img.rect(arm_x, 21, 4, 9, shade(COAT, -0.15))
        img.rect(arm_x, 29, 4, 2, SKIN)
    # head
    img.ellipse(16, 13, 7.5, 8, SKIN)
    if facing == "up":
        img.ellipse(16, 12, 8, 8.5, HAIR)
        img.rect(8, 12, 16, 8, HAIR)
        hair_lantern(img, 20, 5)  # seen from behind, her right is on the right
    else:
        img.ellipse(16, 9, 8, 5, HAIR)
        img.rect(8, 8, 3, 12, HAIR)
        img.rect(21, 8, 3, 12, HAIR)
        if facing == "down":
            img.rect(12, 13, 2, 3, EYE)
            img.rect(18, 13, 2, 3, EYE)
            img.rect(15, 17, 2, 1, (200, 120, 120))
            hair_lantern(img, 8, 5)
            img.rect(21, 20, 3, 7, HAIR)  # the lock over her left shoulder, tied
            img.rect(21, 22, 3, 1, SASH)
        else:
            eye = 11 if facing == "left" else 19
            img.rect(eye, 13, 2, 3, EYE)
            back = 19 if facing == "left" else 8
            img.rect(back, 8, 5, 13, HAIR)
            if facing == "left":  # her left side faces us: the tied lock
                img.rect(14, 20, 3, 7, HAIR)
                img.rect(14, 22, 3, 1, SASH)
            else:  # her right side: the lantern
                hair_lantern(img, 20, 5)
    return img


# ---- backdrops -----------------------------------------------------------------------------------

def backdrop(top, bottom, rnd, stars=0, motes=None):
    w, h = 480, 270
    img = Image(w, h)
    for y in range(h):
        c = mix(top, bottom, y / (h - 1))
        for x in range(w):
            img.px[y * w + x] = [c[0], c[1], c[2], 255]
    for _ in range(stars):
        x, y = rnd.randrange(w), rnd.randrange(int(h * 0.6))
        img.put(x, y, (255, 250, 230, rnd.randrange(120, 255)))
    if motes:
        for _ in range(60):
            img.ellipse(rnd.uniform(0, w), rnd.uniform(0, h), 2.5, 2.5, motes + (rnd.randrange(40, 120),))
    return img


# ---- more terrain, buildings and props ---------------------------------------------------------

def snow(rnd):
    img = Image(T, T)
    speckle(img, (236, 240, 248), rnd, 0.05, 120)
    for _ in range(6):
        x, y = rnd.randrange(2, T - 6), rnd.randrange(2, T - 2)
        img.rect(x, y, 4, 1, (206, 216, 234))
    return img


def sand_wet(rnd):
    img = Image(T, T)
    speckle(img, (196, 178, 132), rnd, 0.08, 160)
    for y in (6, 19):
        for x in range(T):
            yy = y + int(1.5 * math.sin(x * 0.4 + y))
            img.put(x, yy, (236, 232, 214))
    return img


def planks(rnd, across=True, base=(150, 108, 66)):
    """A wooden deck or bridge; across: boards run left to right."""
    img = Image(T, T)
    for k in range(4):
        c = shade(base, rnd.uniform(-0.1, 0.1))
        if across:
            img.rect(0, k * 8, T, 7, c)
            img.rect(0, k * 8 + 7, T, 1, shade(base, -0.45))
            img.put(rnd.randrange(4, 28), k * 8 + 3, shade(base, -0.35))
        else:
            img.rect(k * 8, 0, 7, T, c)
            img.rect(k * 8 + 7, 0, 1, T, shade(base, -0.45))
            img.put(k * 8 + 3, rnd.randrange(4, 28), shade(base, -0.35))
    return img


def bridge(rnd, across=True):
    """Planks with a rail on both sides of the way."""
    img = planks(rnd, not across, (160, 116, 70))
    rail = (110, 70, 44)
    if across:
        img.rect(0, 0, T, 3, rail)
        img.rect(0, T - 3, T, 3, rail)
    else:
        img.rect(0, 0, 3, T, rail)
        img.rect(T - 3, 0, 3, T, rail)
    return img


def surf(rnd):
    img = water(rnd, (70, 140, 190))
    for y in (8, 22):
        for x in range(T):
            yy = y + int(2 * math.sin(x * 0.35 + y))
            img.put(x, yy, (240, 248, 250))
            img.put(x, yy + 1, (200, 226, 240))
    return img


def paddy(rnd):
    img = water(rnd, (104, 140, 120))
    for y in range(4, T, 8):
        for x in range(3, T, 6):
            img.rect(x, y, 1, 4, (120, 190, 80))
            img.put(x - 1, y, (150, 210, 100))
            img.put(x + 1, y + 1, (150, 210, 100))
    img.rect(0, 0, T, 2, (120, 96, 60))
    return img


def tree_pair(rnd, leaf, kind="round", trunk=(98, 66, 40), snow_cap=False):
    """A tree two tiles tall: (bottom tile, top tile); the top goes in the over layer."""
    img = Image(T, 2 * T)
    img.ellipse(16, 61, 11, 3, (0, 0, 0, 60))
    if kind == "bamboo":
        for x, h in ((6, 8), (14, 2), (22, 6)):
            img.rect(x, h, 4, 62 - h, (96, 150, 70))
            for y in range(h + 6, 62, 10):
                img.rect(x, y, 4, 1, (60, 100, 50))
            img.ellipse(x + 6, h + 8, 5, 2, (120, 180, 80))
            img.ellipse(x - 2, h + 14, 5, 2, (110, 170, 76))
    elif kind == "pine":
        img.rect(14, 46, 4, 16, trunk)
        for k, (y, rx) in enumerate(((40, 14), (28, 11), (16, 8))):
            c = shade(leaf, 0.06 * k)
            for yy in range(y - 12, y + 2):
                half = rx * (yy - (y - 12)) / 14
                img.rect(int(16 - half), yy, int(2 * half) + 1, 1, c)
            img.rect(int(16 - rx), y + 1, 2 * rx, 2, shade(leaf, -0.3))
            if snow_cap:
                for yy in range(y - 12, y - 6):
                    half = rx * (yy - (y - 12)) / 14
                    img.rect(int(16 - half), yy, int(2 * half) + 1, 1, (240, 244, 250))
    else:
        img.rect(14, 42, 4, 20, trunk)
        img.ellipse(16, 30, 14, 15, shade(leaf, -0.25))
        img.ellipse(16, 28, 12.5, 13.5, leaf)
        for _ in range(40):
            x, y = rnd.randrange(6, 26), rnd.randrange(16, 40)
            img.put(x, y, shade(leaf, 0.25))
        img.ellipse(11, 21, 3.5, 2.5, shade(leaf, 0.35))
        if kind == "blossom":
            for _ in range(30):
                x, y = rnd.randrange(6, 26), rnd.randrange(16, 40)
                img.put(x, y, (255, 236, 244))
    top, bottom = Image(T, T), Image(T, T)
    for y in range(T):
        for x in range(T):
            top.px[y * T + x] = list(img.get(x, y))
            bottom.px[y * T + x] = list(img.get(x, y + T))
    return bottom, top


def reeds(rnd):
    img = Image(T, T)
    for _ in range(14):
        x = rnd.randrange(2, T - 2)
        h = rnd.randrange(14, 28)
        col = rnd.choice([(120, 150, 70), (150, 160, 80), (104, 130, 60)])
        for k in range(h):
            img.put(x + (k // 9) * (1 if x % 2 else -1), T - 1 - k, col)
        img.rect(x - 1 + (h // 9), T - h - 3, 2, 4, (130, 96, 60))
    return img


def hedge(rnd):
    img = Image(T, T)
    img.ellipse(16, 29, 15, 3, (0, 0, 0, 60))
    img.rect(0, 8, T, 20, (52, 112, 56))
    for _ in range(60):
        img.put(rnd.randrange(T), rnd.randrange(8, 28), rnd.choice([(70, 136, 66), (40, 90, 46)]))
    img.rect(0, 8, T, 2, (86, 150, 76))
    return img


def fence_wood(rnd):
    img = Image(T, T)
    wood = (136, 100, 64)
    img.rect(0, 12, T, 3, wood)
    img.rect(0, 21, T, 3, shade(wood, -0.2))
    for x in (4, 26):
        img.rect(x, 8, 3, 22, shade(wood, -0.1))
    return img


def roof_of(rnd, kind):
    """Roof tiles: blue tiles, straw thatch, vermilion shrine, dark castle tiles."""
    if kind == "thatch":
        base = (170, 140, 80)
        img = Image(T, T)
        for y in range(T):
            for x in range(T):
                k = 0.12 * math.sin(x * 1.7 + y * 0.3) + rnd.uniform(-0.06, 0.06) - (0.2 if y % 10 == 9 else 0)
                img.put(x, y, shade(base, k))
        return img
    base = {"blue": (70, 84, 110), "red": (178, 60, 46), "dark": (58, 60, 70), "green": (78, 120, 104)}[kind]
    return roof(rnd, base)


def ridge_of(rnd, kind):
    """The top of a roof, drawn in the over layer above its footprint: she walks behind it."""
    img = Image(T, T)
    body = roof_of(rnd, kind)
    for y in range(14, T):
        for x in range(T):
            img.px[y * T + x] = list(body.get(x, y))
    cap = {"thatch": (120, 96, 56), "blue": (50, 56, 70), "red": (60, 40, 36), "dark": (236, 236, 240),
           "green": (50, 70, 64)}[kind]
    img.rect(0, 12, T, 4, cap)
    return img


def wall_of(rnd, kind):
    """Fronts of buildings."""
    img = Image(T, T)
    if kind == "wood":
        base = (96, 66, 44)
        for x in range(0, T, 4):
            img.rect(x, 0, 4, T, shade(base, rnd.uniform(-0.1, 0.1)))
            img.rect(x, 0, 1, T, shade(base, -0.4))
        img.rect(8, 8, 16, 12, (60, 40, 30))
        for x in range(10, 24, 4):
            img.rect(x, 9, 1, 10, (200, 170, 120))
        img.rect(8, 13, 16, 1, (200, 170, 120))
    elif kind == "shop":
        img.rect(0, 0, T, T, (120, 84, 54))
        img.rect(0, 0, T, 3, (70, 48, 34))
        col = rnd.choice([(40, 60, 120), (140, 40, 50), (40, 100, 80)])
        for x in range(1, T - 1, 8):
            img.rect(x, 3, 7, 13, col)
            img.rect(x, 14, 7, 2, shade(col, -0.3))
        img.rect(13, 6, 6, 6, (240, 236, 220))
        img.rect(2, 20, 28, 10, (70, 48, 34))
        for x in range(4, 28, 6):
            img.ellipse(x + 2, 24, 2.5, 2.5, rnd.choice([(230, 120, 60), (240, 210, 90), (200, 80, 90), (120, 180, 90)]))
    elif kind == "smithy":
        img.rect(0, 0, T, T, (110, 106, 100))
        for y in range(0, T, 8):
            off = (y // 8) % 2 * 8
            for x in range(-off, T, 16):
                img.rect(x + 1, y + 1, 14, 6, shade((130, 124, 118), rnd.uniform(-0.1, 0.1)))
        img.rect(8, 12, 16, 20, (40, 30, 28))
        img.ellipse(16, 26, 6, 4, (250, 150, 60))
        img.ellipse(16, 27, 3, 2, (255, 230, 150))
    elif kind == "castle":
        img.rect(0, 0, T, 20, (240, 240, 236))
        img.rect(0, 20, T, 12, (44, 44, 52))
        for x in range(0, T, 8):
            img.rect(x, 20, 1, 12, (70, 70, 80))
        img.rect(12, 6, 8, 6, (50, 50, 60))
    elif kind == "stone":
        img.rect(0, 0, T, T, (96, 96, 100))
        for y in range(0, T, 10):
            off = (y // 10) % 2 * 7
            for x in range(-off, T, 14):
                img.rect(x + 1, y + 1, 12, 8, shade((150, 148, 146), rnd.uniform(-0.15, 0.1)))
    elif kind == "hall":
        img.rect(0, 0, T, T, (60, 36, 30))
        img.rect(0, 0, T, 4, (206, 64, 48))
        img.rect(2, 4, 4, T - 4, (206, 64, 48))
        img.rect(T - 6, 4, 4, T - 4, (206, 64, 48))
        img.rect(8, 22, 16, 8, (120, 84, 50))
        for x in range(9, 24, 3):
            img.rect(x, 23, 1, 6, (60, 40, 30))
        img.rect(6, 6, 20, 2, (236, 226, 190))
        for x in (10, 16, 22):
            img.rect(x, 8, 2, 5, (250, 250, 250))
    return img


def cliff(rnd):
    img = Image(T, T)
    img.rect(0, 0, T, T, (112, 100, 90))
    for _ in range(8):
        x, y = rnd.randrange(T), rnd.randrange(T)
        img.rect(x, y, rnd.randrange(3, 10), 2, (84, 74, 66))
    img.rect(0, 0, T, 4, (120, 140, 90))
    for x in range(0, T, 3):
        img.put(x, 4, (90, 110, 70))
    return img


def stall(rnd):
    img = Image(T, T)
    img.ellipse(16, 30, 14, 2, (0, 0, 0, 60))
    awn = rnd.choice([(200, 60, 60), (60, 100, 170), (220, 170, 60)])
    for x in range(0, T, 8):
        img.rect(x, 2, 4, 8, awn)
        img.rect(x + 4, 2, 4, 8, (244, 240, 230))
    img.rect(2, 10, 2, 18, (90, 62, 40))
    img.rect(28, 10, 2, 18, (90, 62, 40))
    img.rect(0, 18, T, 10, (140, 100, 60))
    for x in range(3, 29, 5):
        img.ellipse(x + 2, 17, 2.5, 2, rnd.choice([(240, 140, 60), (250, 220, 100), (150, 200, 90), (230, 90, 110)]))
    return img


def barrel(rnd):
    img = Image(T, T)
    img.ellipse(16, 29, 10, 2.5, (0, 0, 0, 70))
    img.rect(8, 8, 16, 21, (140, 96, 56))
    img.ellipse(16, 8, 8, 3, (170, 126, 80))
    for y in (12, 24):
        img.rect(8, y, 16, 2, (70, 60, 56))
    return img


def crates(rnd):
    img = Image(T, T)
    img.ellipse(16, 29, 14, 2.5, (0, 0, 0, 70))
    for x, y, s in ((2, 14, 15), (15, 12, 15), (8, 2, 13)):
        img.rect(x, y, s, s, (176, 136, 84))
        img.rect(x, y, s, 1, (210, 170, 110))
        img.rect(x, y, 1, s, (120, 90, 56))
        img.rect(x + s - 1, y, 1, s, (120, 90, 56))
        img.rect(x, y + s - 1, s, 1, (120, 90, 56))
    return img


def well(rnd):
    img = Image(T, T)
    img.ellipse(16, 28, 13, 3, (0, 0, 0, 70))
    img.ellipse(16, 20, 12, 7, (130, 130, 136))
    img.ellipse(16, 19, 8, 4, (30, 50, 70))
    img.rect(4, 2, 2, 18, (100, 70, 44))
    img.rect(26, 2, 2, 18, (100, 70, 44))
    img.rect(2, 1, 28, 3, (70, 84, 110))
    return img


def flowerbed(rnd):
    img = Image(T, T)
    img.rect(1, 12, 30, 18, (120, 84, 56))
    img.rect(3, 14, 26, 14, (90, 64, 44))
    for _ in range(12):
        x, y = rnd.randrange(5, 27), rnd.randrange(14, 26)
        col = rnd.choice([(250, 120, 150), (250, 220, 90), (220, 240, 250), (200, 120, 240)])
        img.ellipse(x, y, 2, 2, col)
        img.put(x, y, (250, 240, 150))
    return img


def stone_lantern_tile(rnd):
    img = Image(T, T)
    st = (150, 150, 156)
    img.ellipse(16, 30, 9, 2.5, (0, 0, 0, 70))
    img.rect(11, 25, 10, 5, st)
    img.rect(14, 17, 4, 8, st)
    img.rect(10, 10, 12, 7, st)
    img.rect(12, 12, 8, 3, (255, 210, 120))
    img.rect(7, 6, 18, 4, shade(st, -0.2))
    img.rect(13, 3, 6, 3, st)
    return img


def hanging_lanterns(rnd):
    """A string of paper lanterns across the street (over layer)."""
    img = Image(T, T)
    for x in range(T):
        img.put(x, 4 + int(3 * math.sin(x / T * math.pi)), (60, 40, 30))
    for x in (8, 24):
        y = 6 + int(3 * math.sin(x / T * math.pi))
        img.ellipse(x, y + 6, 4.5, 6, (226, 70, 50))
        img.ellipse(x - 1, y + 5, 2, 3.5, (255, 170, 110))
        img.rect(x - 3, y, 6, 1, (40, 30, 30))
        img.rect(x - 3, y + 12, 6, 1, (40, 30, 30))
    return img


def chimney(rnd):
    """A smithy's chimney with its smoke, standing up out of the roof (over layer)."""
    img = Image(T, T)
    img.rect(18, 14, 8, 18, (140, 70, 54))
    img.rect(17, 12, 10, 3, (90, 50, 40))
    for k, (x, y, r) in enumerate(((22, 8, 4), (19, 4, 3.5), (24, 1, 3))):
        img.ellipse(x, y, r, r * 0.8, (200, 200, 206, 150 - k * 30))
    return img


def shop_sign(rnd):
    img = Image(T, T)
    img.ellipse(16, 30, 6, 2, (0, 0, 0, 60))
    img.rect(15, 20, 2, 10, (80, 56, 40))
    img.rect(9, 2, 14, 20, (40, 34, 30))
    img.rect(10, 3, 12, 18, (236, 220, 180))
    for y in (6, 11, 16):
        img.rect(13, y, 6, 2, (40, 30, 30))
    return img


# ---- dungeon pieces ----------------------------------------------------------------------------

def deeper(img, depth):
    """The same picture deeper down: 1 cooler and darker, 2 darker still and ember-lit."""
    if depth == 0:
        return img
    for p in img.px:
        if p[3] == 0:
            continue
        if depth == 1:
            p[0], p[1], p[2] = int(p[0] * 0.62), int(p[1] * 0.7), min(255, int(p[2] * 0.86 + 24))
        else:
            p[0], p[1], p[2] = min(255, int(p[0] * 0.6 + 30)), int(p[1] * 0.4), int(p[2] * 0.45 + 8)
    return img


def cave_wall_face(rnd, base):
    """A wall seen from the front, where the floor meets it below."""
    img = cave_wall(rnd, base)
    img.rect(0, 0, T, 6, shade(base, -0.5))
    for y in range(20, T):
        for x in range(T):
            p = img.get(x, y)
            img.px[y * T + x] = [int(p[0] * 0.75), int(p[1] * 0.75), int(p[2] * 0.75), 255]
    img.rect(0, T - 2, T, 2, (0, 0, 0, 90))
    return img


def corridor_floor(rnd, base):
    img = Image(T, T)
    speckle(img, shade(base, -0.12), rnd, 0.08, 80)
    for y in range(0, T, 16):
        img.rect(0, y, T, 1, shade(base, -0.35))
        off = (y // 16) % 2 * 8
        for x in range(off, T + 16, 16):
            img.rect(x % T, y, 1, 16, shade(base, -0.35))
    return img


def rubble(rnd, base):
    img = Image(T, T)
    for _ in range(7):
        x, y = rnd.randrange(4, 28), rnd.randrange(8, 28)
        r = rnd.uniform(2, 4.5)
        img.ellipse(x, y + 1, r, r * 0.5, (0, 0, 0, 60))
        img.ellipse(x, y, r, r * 0.7, shade(base, rnd.uniform(-0.1, 0.25)))
    return img


def feature(rnd, kind, base):
    img = Image(T, T)
    if kind == "pillar":
        img.ellipse(16, 29, 10, 3, (0, 0, 0, 80))
        img.rect(8, 4, 16, 25, shade(base, 0.1))
        img.rect(8, 4, 4, 25, shade(base, 0.3))
        img.rect(6, 2, 20, 4, shade(base, 0.2))
        img.rect(6, 26, 20, 4, shade(base, -0.1))
    elif kind == "pool":
        img.ellipse(16, 17, 15, 12, shade(base, -0.3))
        img.ellipse(16, 17, 13, 10, (40, 90, 130))
        img.rect(8, 14, 6, 1, (150, 200, 230))
        img.rect(18, 20, 5, 1, (150, 200, 230))
    elif kind == "root":
        for k in range(3):
            x0 = rnd.randrange(0, 12)
            for x in range(x0, x0 + 22):
                y = 10 + k * 7 + int(3 * math.sin(x * 0.4 + k))
                img.rect(x, y, 1, 3, (96, 70, 44))
                img.put(x, y, (130, 100, 66))
        img.ellipse(24, 8, 3, 3, (120, 200, 120, 160))
    elif kind == "crystal":
        img.ellipse(16, 29, 10, 3, (0, 0, 0, 80))
        glow = mix(base, (200, 230, 255), 0.6)
        for x, h, w in ((10, 18, 4), (16, 26, 5), (22, 14, 4)):
            for yy in range(h):
                half = w * (1 - yy / h) if yy > h * 0.7 else w * 0.8
                img.rect(int(x - half), 28 - yy, max(1, int(2 * half)), 1, shade(glow, -0.2 + 0.4 * (yy / h)))
    elif kind == "lava":
        img.ellipse(16, 17, 15, 12, (60, 30, 24))
        img.ellipse(16, 17, 13, 10, (230, 90, 30))
        img.ellipse(14, 15, 6, 4, (255, 190, 80))
    elif kind == "rune":
        col = mix(base, (240, 220, 160), 0.7) + (170,)
        for a in range(0, 360, 6):
            x = 16 + 11 * math.cos(math.radians(a))
            y = 16 + 11 * math.sin(math.radians(a))
            img.put(int(x), int(y), col)
        for k in range(5):
            a = math.radians(k * 144 - 90)
            b = math.radians((k + 2) * 144 - 90)
            for t in range(20):
                x = 16 + 10 * (math.cos(a) * (1 - t / 20) + math.cos(b) * t / 20)
                y = 16 + 10 * (math.sin(a) * (1 - t / 20) + math.sin(b) * t / 20)
                img.put(int(x), int(y), col)
    elif kind == "torch":
        img.rect(14, 14, 4, 12, (90, 64, 40))
        img.ellipse(16, 10, 4, 6, (250, 150, 50))
        img.ellipse(16, 11, 2, 3, (255, 236, 160))
        for y in range(T):
            for x in range(T):
                d = math.hypot(x - 16, y - 12) / 16
                if d < 1:
                    img.put(x, y, (255, 200, 120, int(40 * (1 - d))))
    return img


def layered(base, top):
    """top drawn over base (a ground detail on its floor)."""
    for y in range(top.h):
        for x in range(top.w):
            p = top.get(x, y)
            if p[3]:
                base.put(x, y, tuple(p))
    return base
