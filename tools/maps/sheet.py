#!/usr/bin/env python3
"""Contact sheets of the world: every fixed map whole, and one floor of each dungeon base at depths 1, 10
and 30 (the pictures the game swaps in deeper down). Reads the shipped maps and tile pictures.

    python3 tools/maps/sheet.py OUT-DIR [--px N] [--full]    (N pixels a tile, 16 unless told)

Writes OUT-DIR/fixed.png and OUT-DIR/dungeons.png; with --full also one OUT-DIR/mapNNN.png per fixed map
at full size. (Tiled's `tmxrasterizer content/maps/mapNNN.json OUT.png` renders one map as Tiled sees it.)
"""
import json
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png import Image  # noqa: E402

CONTENT = os.environ.get("YOI_CONTENT") or os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
DEPTH_SUFFIX = {1: "", 10: "_deep", 30: "_abyss"}


def read_png(path):
    """RGBA rows of a PNG as this project writes them (8-bit RGBA, any filter)."""
    data = open(path, "rb").read()
    pos, idat, w, h = 8, b"", 0, 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour != 6:
                raise SystemExit("%s: only 8-bit RGBA pictures" % path)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    raw = zlib.decompress(idat)
    stride = w * 4
    rows, prev = [], bytearray(stride)
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - 4] if x >= 4 else 0
            b = prev[x]
            c = prev[x - 4] if x >= 4 else 0
            if f == 1:
                line[x] = (line[x] + a) & 255
            elif f == 2:
                line[x] = (line[x] + b) & 255
            elif f == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return w, h, rows


class Pictures:
    def __init__(self, px):
        self.px, self.cache = px, {}

    def get(self, image):
        """The picture scaled to px per 32 source pixels, as rows of (r, g, b, a)."""
        if image not in self.cache:
            w, h, rows = read_png(os.path.join(CONTENT, image))
            k = 32 / self.px
            sw, sh = max(1, int(w / k)), max(1, int(h / k))
            out = []
            for y in range(sh):
                src = rows[min(h - 1, int(y * k))]
                out.append([tuple(src[int(x * k) * 4:int(x * k) * 4 + 4]) for x in range(sw)])
            self.cache[image] = (sw, sh, out)
        return self.cache[image]


def blit(canvas, pic, x0, y0):
    sw, sh, rows = pic
    for y in range(sh):
        yy = y0 + y
        if not 0 <= yy < canvas.h:
            continue
        row = rows[y]
        if x0 >= 0 and x0 + sw <= canvas.w and all(p[3] == 255 for p in row):
            base = yy * canvas.w + x0
            canvas.px[base:base + sw] = [list(p) for p in row]
            continue
        for x, p in enumerate(row):
            if p[3] == 255 and 0 <= x0 + x < canvas.w:
                canvas.px[yy * canvas.w + x0 + x] = list(p)
            elif p[3]:
                canvas.put(x0 + x, yy, p)


def tileset():
    ts = json.load(open(os.path.join(CONTENT, "tiles", "world.tsj"), encoding="utf-8"))
    names = {t["id"] + 1: "tiles/" + t["image"] for t in ts["tiles"]}
    return names, {v: k for k, v in names.items()}


def render(n, pics, names, gids, depth=1):
    m = json.load(open(os.path.join(CONTENT, "maps", "map%03d.json" % n), encoding="utf-8"))
    px, w, h = pics.px, m["width"], m["height"]
    img = Image(w * px, h * px, (0, 0, 0, 255))

    def picture(gid):
        name = names[gid]
        deeper = name[:-4] + DEPTH_SUFFIX[depth] + ".png"
        return pics.get(deeper if deeper in gids else name)

    tiles = [l for l in m["layers"] if l["type"] == "tilelayer"]
    objects = [o for l in m["layers"] if l["type"] == "objectgroup" for o in l["objects"]]
    for layer in [l for l in tiles if l["name"] != "over"]:
        for k, gid in enumerate(layer["data"]):
            if gid:
                blit(img, picture(gid), (k % w) * px, (k // w) * px)
    for o in sorted(objects, key=lambda o: o["y"]):
        if "gid" in o:
            pic = pics.get(names[o["gid"]])
            for dx in range(max(1, int(o["width"] / 32 + 0.5))):
                blit(img, pic, int(o["x"] / 32 * px) + dx * px, int(o["y"] / 32 * px) - pic[1])
        else:  # invisible exits: a thin outline
            x0, y0 = int(o["x"] / 32 * px), int(o["y"] / 32 * px)
            x1, y1 = x0 + int(o["width"] / 32 * px) - 1, y0 + int(o["height"] / 32 * px) - 1
            for x in range(x0, x1 + 1):
                img.put(x, y0, (255, 230, 90))
                img.put(x, y1, (255, 230, 90))
            for y in range(y0, y1 + 1):
                img.put(x0, y, (255, 230, 90))
                img.put(x1, y, (255, 230, 90))
    for layer in [l for l in tiles if l["name"] == "over"]:
        for k, gid in enumerate(layer["data"]):
            if gid:
                blit(img, picture(gid), (k % w) * px, (k // w) * px)
    return img


def sheet(images, cols, gap=8):
    cw = max(i.w for i in images) + gap
    ch = max(i.h for i in images) + gap
    rows = (len(images) + cols - 1) // cols
    out = Image(cols * cw, rows * ch, (24, 20, 30, 255))
    for k, img in enumerate(images):
        x0, y0 = (k % cols) * cw, (k // cols) * ch
        for y in range(img.h):
            out.px[(y0 + y) * out.w + x0:(y0 + y) * out.w + x0 + img.w] = img.px[y * img.w:(y + 1) * img.w]
    return out


def main():
    args = sys.argv[1:]
    if not args:
        raise SystemExit(__doc__)
    out = args[0]
    px = int(args[args.index("--px") + 1]) if "--px" in args else 16
    os.makedirs(out, exist_ok=True)
    names, gids = tileset()
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    from world import DUNGEONS, FIXED
    small, big = Pictures(px), Pictures(32)
    fixed = []
    for n in sorted(FIXED):
        fixed.append(render(n, small, names, gids))
        if "--full" in args:
            render(n, big, names, gids).save(os.path.join(out, "map%03d.png" % n))
    sheet(fixed, 5).save(os.path.join(out, "fixed.png"))
    floors = []
    for base in sorted(DUNGEONS):
        for depth in (1, 10, 30):
            floors.append(render(base, small, names, gids, depth))
    sheet(floors, 6).save(os.path.join(out, "dungeons.png"))
    print("sheets in", out)


if __name__ == "__main__":
    main()
