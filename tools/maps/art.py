"""The field's pictures: terrain tiles, object pictures, the heroine's frames and the backdrops."""
import math
import random

from png import Image, mix, shade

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

HAIR = (52, 38, 44)
SKIN = (252, 226, 204)
COAT = (46, 62, 120)      # indigo jacket
SKIRT = (64, 150, 150)    # teal pleats
SASH = (236, 186, 70)     # amber sash and hair pin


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
        img.rect(19, 6, 3, 3, SASH)
    else:
        img.ellipse(16, 9, 8, 5, HAIR)
        img.rect(8, 8, 3, 12, HAIR)
        img.rect(21, 8, 3, 12, HAIR)
        if facing == "down":
            img.rect(12, 13, 2, 3, (40, 34, 60))
            img.rect(18, 13, 2, 3, (40, 34, 60))
            img.rect(15, 17, 2, 1, (200, 120, 120))
            img.rect(20, 6, 3, 3, SASH)
        else:
            eye = 11 if facing == "left" else 19
            img.rect(eye, 13, 2, 3, (40, 34, 60))
            back = 19 if facing == "left" else 8
            img.rect(back, 8, 5, 13, HAIR)
            img.rect(22 if facing == "left" else 7, 6, 3, 3, SASH)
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
