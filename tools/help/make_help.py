"""Draws the eight help pictures of the picture book (content/help/pageN.png).

Plain Python: it reuses the PNG writer of tools/maps. The pages' texts live beside the pictures in
content/help/pages.tsv. Run from anywhere; the output is the same on every run.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', 'maps'))
from png import Image  # noqa: E402
sys.path.insert(0, os.path.join(HERE, '..'))
import heroine as HEROINE  # noqa: E402  (her look, as in her portrait and walking frames)

OUT = os.path.join(HERE, '..', '..', 'content', 'help')
W, H = 540, 270

INK = (40, 32, 52)
PAPER = (246, 236, 214)
DUSK = (238, 150, 86)
NIGHT = (58, 52, 96)
GOLD = (226, 188, 74)
RED = (200, 70, 60)
BLUE = (70, 120, 200)
GREEN = (90, 160, 90)
GREY = (150, 146, 160)


def poly(img, pts, c):
    """Fills a polygon (even-odd) given as [(x, y), ...]."""
    ys = [p[1] for p in pts]
    for y in range(int(min(ys)), int(max(ys)) + 1):
        yc = y + 0.5
        xs = []
        for (x0, y0), (x1, y1) in zip(pts, pts[1:] + pts[:1]):
            if (y0 <= yc < y1) or (y1 <= yc < y0):
                xs.append(x0 + (yc - y0) * (x1 - x0) / (y1 - y0))
        xs.sort()
        for a, b in zip(xs[::2], xs[1::2]):
            for x in range(int(math.ceil(a - 0.5)), int(math.floor(b - 0.5)) + 1):
                img.put(x, y, c)


def line(img, x0, y0, x1, y1, width, c):
    dx, dy = x1 - x0, y1 - y0
    n = max(1.0, math.hypot(dx, dy))
    ox, oy = -dy / n * width / 2, dx / n * width / 2
    poly(img, [(x0 + ox, y0 + oy), (x1 + ox, y1 + oy), (x1 - ox, y1 - oy), (x0 - ox, y0 - oy)], c)


def frame(img, x, y, w, h, fill, edge=INK, t=3):
    img.rect(x, y, w, h, edge)
    img.rect(x + t, y + t, w - 2 * t, h - 2 * t, fill)


def arrow(img, cx, cy, d, s, c):
    """A triangle pointing in direction d (0 up, 1 right, 2 down, 3 left)."""
    base = [(0, -s), (s, s * 0.7), (-s, s * 0.7)]
    ang = d * math.pi / 2
    pts = [(cx + x * math.cos(ang) - y * math.sin(ang), cy + x * math.sin(ang) + y * math.cos(ang)) for x, y in base]
    poly(img, pts, c)


def heroine(img, cx, cy, s=1.0):
    img.ellipse(cx, cy + 34 * s, 15 * s, 16 * s, HEROINE.SKIRT)   # skirt
    img.ellipse(cx, cy + 24 * s, 15 * s, 14 * s, HEROINE.JACKET)  # jacket
    img.rect(int(cx - 15 * s), int(cy + 28 * s), int(30 * s), int(4 * s), HEROINE.SASH)
    img.ellipse(cx, cy + 4 * s, 15 * s, 16 * s, HEROINE.HAIR)     # long hair behind
    img.ellipse(cx, cy, 13 * s, 13 * s, (250, 222, 196))         # face
    img.ellipse(cx, cy - 8 * s, 15 * s, 8 * s, HEROINE.HAIR)      # fringe
    img.ellipse(cx + 10 * s, cy + 16 * s, 3 * s, 8 * s, HEROINE.HAIR)  # the tied lock
    img.rect(int(cx + 7 * s), int(cy + 12 * s), int(6 * s), max(1, int(2 * s)), HEROINE.SASH)
    img.ellipse(cx - 13 * s, cy - 10 * s, 7 * s, 7 * s, HEROINE.GLOW + (90,))  # the lantern, lit
    img.ellipse(cx - 13 * s, cy - 10 * s, 4 * s, 5 * s, HEROINE.LANTERN)
    img.rect(int(cx - 16 * s), int(cy - 16 * s), int(6 * s), max(1, int(2 * s)), HEROINE.SASH)


def blob(img, cx, cy, s, c):
    img.ellipse(cx, cy, 22 * s, 18 * s, c)
    img.ellipse(cx - 8 * s, cy - 4 * s, 4 * s, 5 * s, (255, 255, 255))
    img.ellipse(cx + 8 * s, cy - 4 * s, 4 * s, 5 * s, (255, 255, 255))
    img.ellipse(cx - 8 * s, cy - 3 * s, 2 * s, 3 * s, INK)
    img.ellipse(cx + 8 * s, cy - 3 * s, 2 * s, 3 * s, INK)


def star(img, cx, cy, r, c):
    pts = []
    for k in range(10):
        a = -math.pi / 2 + k * math.pi / 5
        rr = r if k % 2 == 0 else r * 0.45
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    poly(img, pts, c)


def sky(img):
    for y in range(H):
        t = y / (H - 1)
        c = tuple(int(DUSK[k] * (1 - t) + NIGHT[k] * t) for k in range(3))
        img.rect(0, y, W, 1, c)


def page1(img):  # walking: arrow pad, keys, tap
    sky(img)
    img.rect(0, 200, W, 70, (96, 140, 80))
    heroine(img, 270, 130)
    for d, (x, y) in enumerate([(270, 60), (340, 140), (270, 225), (200, 140)]):
        arrow(img, x, y, d, 16, GOLD)
    frame(img, 30, 150, 110, 100, PAPER)
    for d, (x, y) in enumerate([(85, 175), (115, 215), (85, 215), (55, 215)]):
        frame(img, x - 14, y - 14, 28, 28, (230, 230, 236), INK, 2)
        arrow(img, x, y, d, 7, INK)
    img.ellipse(450, 200, 26, 10, (255, 255, 255, 120))
    img.ellipse(450, 200, 12, 5, (255, 255, 255))
    line(img, 450, 120, 450, 185, 10, (250, 222, 196))  # a finger tapping the ground


def page2(img):  # the menu/save button and the story button
    sky(img)
    frame(img, 300, 40, 200, 70, (70, 60, 120), GOLD)
    frame(img, 300, 130, 200, 70, (70, 60, 120), GOLD)
    frame(img, 330, 58, 34, 34, (240, 240, 240), INK, 2)   # a save slip
    img.rect(338, 62, 18, 10, INK)
    for k in range(3):
        img.rect(380, 64 + k * 10, 90, 4, PAPER)
    frame(img, 330, 146, 40, 36, PAPER, INK, 2)             # an open book
    line(img, 350, 148, 350, 180, 2, INK)
    for k in range(3):
        img.rect(380, 152 + k * 10, 90, 4, PAPER)
    heroine(img, 150, 120, 1.3)


def page3(img):  # the party of five
    sky(img)
    cols = [BLUE, GREEN, RED, (190, 150, 70), GOLD]  # one member of each phase, in the wheel's colours
    for k in range(5):
        x = 30 + k * 100
        frame(img, x, 150, 90, 90, PAPER)
        img.ellipse(x + 45, 185, 22, 22, cols[k])
        img.ellipse(x + 45, 228, 30, 14, cols[k])
    heroine(img, 75, 60, 0.9)
    arrow(img, 75, 132, 2, 12, GOLD)
    for k in range(6):
        star(img, 200 + k * 55, 60 + (k % 2) * 30, 12, GOLD)


def page4(img):  # dungeons and battles
    img.rect(0, 0, W, H, (44, 40, 60))
    for k in range(6):
        img.rect(40 + k * 22, 200 - k * 22, 22, 22 + k * 22, (110, 100, 120))  # stairs going down
    heroine(img, 250, 120)
    for k, c in enumerate([RED, BLUE, GREEN]):
        blob(img, 380 + k * 55, 110 + (k % 2) * 40, 1.0, c)
    line(img, 290, 130, 340, 120, 6, GOLD)
    star(img, 350, 118, 16, (255, 240, 160))
    for k in range(5):  # the wheel of the five phases
        a = -math.pi / 2 + k * 2 * math.pi / 5
        img.ellipse(470 + 40 * math.cos(a), 215 + 40 * math.sin(a) * 0.6, 9, 9,
                    [BLUE, GREEN, RED, (190, 150, 70), GOLD][k])


def page5(img):  # shops and quest boards
    sky(img)
    frame(img, 40, 70, 200, 150, (150, 90, 60))              # a stall
    poly(img, [(30, 80), (250, 80), (220, 40), (60, 40)], RED)
    for k in range(4):
        img.ellipse(80 + k * 40, 150, 14, 14, [PAPER, (240, 150, 170), (160, 200, 120), GOLD][k])
    frame(img, 300, 40, 200, 180, (190, 150, 100))           # a board with three notices
    for k in range(3):
        frame(img, 320, 60 + k * 52, 120, 42, PAPER, INK, 2)
        img.ellipse(470, 81 + k * 52, 16, 16, RED if k == 0 else GREY)
    img.rect(395, 220, 10, 40, (120, 90, 60))


def page6(img):  # the forge
    img.rect(0, 0, W, H, (70, 50, 44))
    img.ellipse(140, 90, 80, 60, (240, 120, 40, 160))
    img.ellipse(140, 100, 40, 30, (255, 210, 90))
    poly(img, [(250, 170), (430, 170), (400, 200), (280, 200)], GREY)   # anvil
    img.rect(320, 200, 40, 50, GREY)
    line(img, 420, 60, 350, 150, 10, (140, 100, 60))                    # hammer
    img.rect(395, 40, 60, 30, (120, 120, 130))
    line(img, 260, 150, 330, 150, 8, (200, 210, 230))                   # a blade
    for k in range(5):
        star(img, 300 + k * 18, 120 - (k % 2) * 14, 6, GOLD)


def page7(img):  # levels and spell cards
    sky(img)
    for k in range(3):
        x = 60 + k * 150
        frame(img, x, 60, 110, 160, (250, 246, 236), GOLD)
        star(img, x + 55, 120, 34, [RED, BLUE, GREEN][k])
        for j in range(k + 1):
            star(img, x + 30 + j * 25, 195, 8, GOLD)
    arrow(img, 500, 110, 0, 22, GOLD)
    img.rect(492, 130, 16, 60, GOLD)


def page8(img):  # the tower of seven floors
    sky(img)
    for k in range(7):
        w = 180 - k * 20
        y = 240 - (k + 1) * 30
        frame(img, 270 - w // 2, y, w, 30, (200, 190, 210), INK, 2)
        poly(img, [(270 - w // 2 - 10, y), (270 + w // 2 + 10, y), (270 + w // 2 - 6, y - 6), (270 - w // 2 + 6, y - 6)], RED)
    star(img, 270, 16, 12, GOLD)
    heroine(img, 90, 170, 0.8)


PAGES = [page1, page2, page3, page4, page5, page6, page7, page8]

if __name__ == '__main__':
    os.makedirs(OUT, exist_ok=True)
    for n, draw in enumerate(PAGES, 1):
        img = Image(W, H, (0, 0, 0, 255))
        draw(img)
        frame_edge = GOLD
        img.rect(0, 0, W, 4, frame_edge)
        img.rect(0, H - 4, W, 4, frame_edge)
        img.rect(0, 0, 4, H, frame_edge)
        img.rect(W - 4, 0, 4, H, frame_edge)
        img.save(os.path.join(OUT, 'page%d.png' % n))
    print('wrote', len(PAGES), 'pictures to', os.path.normpath(OUT))
