#!/usr/bin/env python3
"""Writes the field's content: content/tiles (tileset and pictures), content/hero, content/backdrops and
content/maps (one Tiled JSON map per map number). Deterministic; run from anywhere:

    python3 tools/maps/gen.py [content-dir]
"""
import json
import os
import random
import sys
from collections import deque

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import art  # noqa: E402
from png import shade  # noqa: E402
import dress  # noqa: E402
import edges  # noqa: E402
import plans  # noqa: E402
from world import (CHESTS, DANJONNAME, DOORS, DUNGEONS, FIXED, FLOOR_NAMES, GAP_BARRIERS, LINKS, ONE_WAY,  # noqa: E402
                   THINGS, TOWER_NAMES)

if len(sys.argv) > 1 and sys.argv[1].startswith("-"):
    # An option is no content folder: never write pictures into a folder named after one.
    sys.exit("usage: gen.py [CONTENT_DIR]  (writes the maps, tiles and pictures; default: the shipped content)")
ROOT = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
T = 32

# ---- the tileset ---------------------------------------------------------------------------------

# floor and wall of each dungeon kind: the walls well darker than the floor, so the ways read at a glance
DUNGEON_THEMES = {
    "cave": ((150, 128, 104), (58, 44, 36)), "sea": ((116, 150, 160), (30, 50, 70)),
    "moss": ((110, 142, 96), (30, 46, 34)), "ice": ((196, 220, 234), (70, 100, 140)),
    "ember": ((152, 92, 76), (52, 20, 22)), "void": ((104, 94, 136), (24, 16, 40)),
    "amber": ((184, 160, 108), (72, 54, 30)),
}

TILES = []  # (name, picture maker, collision, flat)
DEPTHS = ("", "_deep", "_abyss")  # dungeon pictures at floors 1.., 10.. and 30..
DUNGEON_FEATURES = {"cave": ("pillar", "rubble", "pool", "root"), "sea": ("pool", "rubble", "pillar", "rune"),
                    "moss": ("root", "pool", "rubble", "pillar"), "ice": ("crystal", "rune", "pool", "rubble"),
                    "ember": ("lava", "rubble", "pillar", "rune"), "void": ("crystal", "rune", "pool", "pillar"),
                    "amber": ("pillar", "rune", "rubble", "crystal")}
SOLID_FEATURES = {"pillar", "pool", "crystal", "lava"}


def tile(name, make, solid=False, flat=False):
    TILES.append((name, make, solid, flat))


def pair(name, make, solid=True):
    """A picture two tiles tall: name (bottom, in the walls layer) and name_top (the over layer)."""
    memo = {}

    def half(k):
        if not memo:
            memo["p"] = make()
        return memo["p"][k]
    tile(name, lambda: half(0), solid)
    tile(name + "_top", lambda: half(1))


def build_tiles():
    r = lambda k: random.Random(k)  # noqa: E731
    tile("grass", lambda: art.grass(r(1)))
    tile("grass_flowers", lambda: art.grass(r(2), flowers=True))
    tile("grass_dark", lambda: art.grass(r(3), (70, 128, 66)))
    tile("grass_night", lambda: art.grass(r(4), (62, 92, 96)))
    tile("dirt", lambda: art.dirt(r(5)))
    tile("gravel", lambda: art.dirt(r(6), (150, 140, 126)))
    tile("stone", lambda: art.pavement(r(7)))
    tile("cobble", lambda: art.cobble(r(8)))
    tile("sand", lambda: art.sand(r(9)))
    tile("marble", lambda: art.marble(r(10)))
    tile("water", lambda: art.water(r(11)), True)
    tile("tree", lambda: art.tree(r(12)), True)
    tile("tree_dark", lambda: art.tree(r(13), dark=True), True)
    tile("rock", lambda: art.rock(r(14)), True)
    tile("fence", lambda: art.fence(r(15)), True)
    tile("roof", lambda: art.roof(r(16)), True)
    tile("house", lambda: art.house_wall(r(17), window=False), True)
    tile("house_window", lambda: art.house_wall(r(18)), True)
    tile("tower_wall", lambda: art.tower_wall(r(19)), True)
    # more ground
    tile("snow", lambda: art.snow(r(20)))
    tile("sand_wet", lambda: art.sand_wet(r(21)))
    tile("deck", lambda: art.planks(r(22)))
    tile("bridge_ew", lambda: art.bridge(r(23), True))
    tile("bridge_ns", lambda: art.bridge(r(24), False))
    tile("grass_dry", lambda: art.grass(r(25), (150, 150, 82)))
    tile("moss", lambda: art.grass(r(26), (86, 118, 70)))
    # waters
    tile("water_deep", lambda: art.water(r(30), (40, 84, 150)), True)
    tile("surf", lambda: art.surf(r(31)), True)
    tile("marsh_pool", lambda: art.water(r(32), (46, 86, 96)), True)
    tile("paddy", lambda: art.paddy(r(33)), True)
    tile("void", lambda: art.water(r(34), (30, 26, 70)), True)
    # trees two tiles tall
    pair("oak", lambda: art.tree_pair(r(40), (46, 110, 60)))
    pair("oak_dark", lambda: art.tree_pair(r(41), (34, 80, 52)))
    pair("pine", lambda: art.tree_pair(r(42), (40, 96, 70), "pine"))
    pair("maple", lambda: art.tree_pair(r(43), (210, 90, 48)))
    pair("blossom", lambda: art.tree_pair(r(44), (240, 180, 200), "blossom"))
    pair("snow_pine", lambda: art.tree_pair(r(45), (40, 90, 76), "pine", snow_cap=True))
    pair("bamboo", lambda: art.tree_pair(r(46), (96, 150, 70), "bamboo"))
    pair("night_tree", lambda: art.tree_pair(r(47), (40, 60, 90)))
    pair("dead_tree", lambda: art.tree_pair(r(48), (90, 96, 80), trunk=(80, 70, 60)))
    # plants, fences, rock faces
    tile("reeds", lambda: art.reeds(r(50)), True)
    tile("hedge", lambda: art.hedge(r(51)), True)
    tile("fence_wood", lambda: art.fence_wood(r(52)), True)
    tile("cliff", lambda: art.cliff(r(53)), True)
    tile("flowerbed", lambda: art.flowerbed(r(54)), True)
    # buildings: roofs (two rows, solid), their ridges (over layer) and fronts
    for k, kind in enumerate(("blue", "thatch", "red", "dark", "green")):
        tile("roof_" + kind, lambda kind=kind, k=k: art.roof_of(r(60 + k), kind), True)
        tile("ridge_" + kind, lambda kind=kind, k=k: art.ridge_of(r(60 + k), kind))
    for k, kind in enumerate(("wood", "shop", "smithy", "castle", "stone", "hall")):
        tile("wall_" + kind, lambda kind=kind, k=k: art.wall_of(r(70 + k), kind), True)
    # props
    tile("stall", lambda: art.stall(r(80)), True)
    tile("barrel", lambda: art.barrel(r(81)), True)
    tile("crates", lambda: art.crates(r(82)), True)
    tile("well", lambda: art.well(r(83)), True)
    tile("stone_lantern", lambda: art.stone_lantern_tile(r(84)), True)
    tile("shop_sign", lambda: art.shop_sign(r(85)), True)
    tile("lantern_string", lambda: art.hanging_lanterns(r(86)))
    tile("chimney", lambda: art.chimney(r(87)))
    # dungeons: each theme its floor, corridor, walls and features, at three depths
    for k, (name, (floor, wall)) in enumerate(sorted(DUNGEON_THEMES.items())):
        for d, suffix in enumerate(DEPTHS):
            dk = lambda f, d=d: art.deeper(f, d)  # noqa: E731
            tile("floor_" + name + suffix, lambda f=floor, k=k, dk=dk: dk(art.cave_floor(r(40 + k), f)))
            tile("floor2_" + name + suffix, lambda f=floor, k=k, dk=dk: dk(art.cave_floor(r(140 + k), shade(f, -0.035))))
            tile("floor3_" + name + suffix, lambda f=floor, k=k, dk=dk: dk(art.cave_floor(r(170 + k), shade(f, 0.04))))
            tile("wall2_" + name + suffix, lambda w=wall, k=k, dk=dk: dk(art.cave_wall(r(150 + k), shade(w, 0.1))), True)
            tile("face2_" + name + suffix, lambda w=wall, k=k, dk=dk: dk(art.cave_wall_face(r(160 + k), shade(w, 0.1))), True)
            tile("path_" + name + suffix, lambda f=floor, k=k, dk=dk: dk(art.corridor_floor(r(90 + k), f)))
            tile("wall_" + name + suffix, lambda w=wall, k=k, dk=dk: dk(art.cave_wall(r(60 + k), w)), True)
            tile("face_" + name + suffix, lambda w=wall, k=k, dk=dk: dk(art.cave_wall_face(r(60 + k), w)), True)
            tile("torch_" + name + suffix, lambda w=wall, k=k, dk=dk: dk(art.feature(r(110 + k), "torch", w)))
            for f in DUNGEON_FEATURES[name]:
                def make(f=f, w=wall, fl=floor, k=k, dk=dk):
                    pic = art.rubble(r(120 + k), fl) if f == "rubble" else art.feature(r(130 + k), f, w)
                    # ground details carry their floor; solid features stand in the walls layer over it
                    return dk(pic if f in SOLID_FEATURES else art.layered(art.cave_floor(r(40 + k), fl), pic))
                tile("%s_%s%s" % (f, name, suffix), make, f in SOLID_FEATURES)
    # past the edges, whole tiles of what goes on beyond (forest, roofs, rock, the dark)
    for k, (name, leaf, extra) in enumerate((("canopy", (52, 118, 62), {}), ("canopy_dark", (36, 84, 54), {}),
                                              ("canopy_night", (42, 62, 92), {}),
                                              ("canopy_snow", (44, 92, 78), {"snow": True}),
                                              ("canopy_blossom", (60, 124, 70), {"blossom": (255, 222, 234)}),
                                              ("canopy_maple", (196, 88, 48), {}),
                                              ("canopy_bamboo", (96, 150, 70), {}))):
        tile(name, lambda leaf=leaf, extra=extra, k=k: edges.canopy(r(200 + k), leaf, **extra))
    tile("rooftops", lambda: edges.rooftops(r(210), (70, 84, 110)))
    tile("rooftops_dark", lambda: edges.rooftops(r(211), (58, 60, 70)))
    tile("crag", lambda: edges.crag(r(212)))
    tile("open_sea", lambda: edges.open_sea(r(214)))
    tile("dark", lambda: edges.darkness(r(213)))
    # the places' landmarks
    tile("steps", lambda: edges.steps(r(220)))
    tile("raked", lambda: edges.raked(r(221)))
    tile("starlit", lambda: edges.starlit(r(222)))
    tile("lilies", lambda: edges.lilies(r(223)))
    tile("moon_water", lambda: edges.moon_water(r(224)), True)
    tile("pagoda", lambda: edges.pagoda(r(225)), True)
    for k in range(3):
        tile("foxfire%d" % (k + 1), lambda k=k: edges.foxfire(r(240 + k), k))
    # pictures of objects
    tile("board", art.board)
    tile("sign", art.signpost)
    people = [((52, 40, 36), (120, 60, 60), (220, 200, 120)), ((90, 60, 40), (60, 110, 80), (230, 220, 200)),
              ((200, 200, 210), (90, 80, 130), (200, 160, 90)), ((30, 30, 40), (170, 120, 60), (80, 60, 50)),
              ((120, 70, 40), (70, 90, 140), (240, 240, 240))]
    for k, (h, c, s) in enumerate(people):
        tile("person%d" % (k + 1), lambda h=h, c=c, s=s: art.person(h, c, s))
    tile("pouch", art.pouch, flat=True)
    tile("chest", art.chest)
    tile("seal", art.seal, True)
    tile("stairs_down", lambda: art.stairs(True, (150, 140, 130)), flat=True)
    tile("stairs_up", lambda: art.stairs(False, (170, 160, 150)), flat=True)
    tile("cave_mouth", art.cave_mouth, flat=True)
    tile("torii", art.torii)
    tile("guide", art.guide_stone)
    tile("glimmer", art.glimmer, flat=True)
    tile("lantern", art.lantern, True)


GID = {}
SIZE = {}
PICTURES = {}


def picture(name):
    if name not in PICTURES:
        for t, make, _, _ in TILES:
            if t == name:
                PICTURES[name] = make()
                break
    return PICTURES[name]


# Which ground gives way to which where they meet: a higher rank creeps over a lower one (grass over a
# worn path, the bank over the water, the grass round a patch of flowers), so kinds meet in ragged curves.
RANK = {"water": 0, "water_deep": 0, "marsh_pool": 0, "void": 0, "moon_water": 0,
        "sand_wet": 2, "sand": 3, "dirt": 4, "gravel": 4, "raked": 4, "snow": 6,
        "grass_dry": 5, "moss": 5, "grass_flowers": 5, "lilies": 5, "starlit": 5,
        "grass": 7, "grass_dark": 8, "grass_night": 9}
WET = {"water", "water_deep", "marsh_pool", "void", "moon_water"}


def blend_name(own, other, mask):
    return "x_%s_%s_%s" % (own, other, mask)


def soften(g):
    """Swaps the ground (and the water in the walls layer) where two kinds meet for a blended tile."""
    seen_ground = [row[:] for row in g.ground]
    out = []
    for r in range(g.h):
        for c in range(g.w):
            own = seen_ground[r][c]
            if own not in RANK or (g.wall[r][c] and g.wall[r][c] != own):
                continue
            best = None
            for (dc, dr) in ((0, -1), (1, 0), (0, 1), (-1, 0), (1, -1), (1, 1), (-1, 1), (-1, -1)):
                x, y = c + dc, r + dr
                if not g.inside(x, y):
                    continue
                o = seen_ground[y][x]
                if o in RANK and RANK[o] > RANK[own] and (g.wall[y][x] is None or g.wall[y][x] not in WET) and \
                        (best is None or RANK[o] > RANK[best]):
                    best = o
            if best is None:
                continue
            sides = ""
            for letter, (dc, dr) in zip("nesw", ((0, -1), (1, 0), (0, 1), (-1, 0))):
                x, y = c + dc, r + dr
                if g.inside(x, y) and seen_ground[y][x] == best:
                    sides += letter
            corners = ""
            for digit, (dc, dr), (a, b) in (("1", (1, -1), "ne"), ("2", (1, 1), "se"), ("3", (-1, 1), "sw"),
                                            ("4", (-1, -1), "nw")):
                x, y = c + dc, r + dr
                if g.inside(x, y) and seen_ground[y][x] == best and a not in sides and b not in sides:
                    corners += digit
            if not sides and not corners:
                continue
            out.append((c, r, own, best, sides + corners))
    for c, r, own, other, mask in out:
        name = blend_name(own, other, mask)
        if name not in TILE_SOLID:
            register_blend(name, own, other, mask)
        g.ground[r][c] = name
        if g.wall[r][c] == own:
            g.wall[r][c] = name


def register_blend(name, own, other, mask):
    import zlib
    sides = "".join(ch.upper() for ch in mask if ch in "nesw")
    corners = [k for d, k in (("1", "ne"), ("2", "se"), ("3", "sw"), ("4", "nw")) if d in mask]
    full = sides + "".join(corners)
    rim = (70, 60, 44) if own in WET else None
    if own in WET:
        rim = {"void": (120, 100, 170)}.get(own, (236, 240, 236))
    reach = 12 if own in WET else 10

    def make():
        return edges.blend(picture(own), picture(other), full, zlib.crc32(name.encode()), reach, rim)
    solid = TILE_SOLID[own]
    TILES.append((name, make, solid, False))
    TILE_SOLID[name] = solid


def write_tileset():
    os.makedirs(os.path.join(ROOT, "tiles"), exist_ok=True)
    tiles = []
    for f in os.listdir(os.path.join(ROOT, "tiles")):
        if f.endswith(".png"):
            os.remove(os.path.join(ROOT, "tiles", f))
    for k, (name, make, solid, flat) in enumerate(TILES):
        img = PICTURES.get(name) or make()
        img.save(os.path.join(ROOT, "tiles", name + ".png"))
        GID[name] = k + 1
        SIZE[name] = (img.w, img.h)
        props = [{"name": "collision", "type": "bool", "value": solid}]
        if flat:
            props.append({"name": "flat", "type": "bool", "value": True})
        tiles.append({"id": k, "image": name + ".png", "imagewidth": img.w, "imageheight": img.h,
                      "properties": props})
    ts = {"type": "tileset", "version": "1.10", "tiledversion": "1.10.2", "name": "world",
          "tilewidth": 32, "tileheight": 48, "tilecount": len(tiles), "columns": 0, "margin": 0, "spacing": 0,
          "grid": {"orientation": "orthogonal", "width": 1, "height": 1}, "tiles": tiles}
    with open(os.path.join(ROOT, "tiles", "world.tsj"), "w", encoding="utf-8") as f:
        json.dump(ts, f, ensure_ascii=False, indent=1)


def write_pictures():
    os.makedirs(os.path.join(ROOT, "hero"), exist_ok=True)
    for facing in ("down", "left", "right", "up"):
        for k in range(3):
            art.heroine(facing, k).save(os.path.join(ROOT, "hero", "%s_%d.png" % (facing, k)))
    os.makedirs(os.path.join(ROOT, "backdrops"), exist_ok=True)
    art.backdrop((44, 52, 104), (238, 176, 140), random.Random(1), stars=50).save(
        os.path.join(ROOT, "backdrops", "field.png"))
    art.backdrop((20, 40, 60), (70, 40, 96), random.Random(2), stars=20, motes=(150, 220, 230)).save(
        os.path.join(ROOT, "backdrops", "deep.png"))
    art.backdrop((8, 6, 14), (96, 20, 30), random.Random(3), stars=0, motes=(250, 120, 80)).save(
        os.path.join(ROOT, "backdrops", "abyss.png"))


# ---- map building --------------------------------------------------------------------------------

THEMES = {
    # ground, path, the wall beside a door in the top edge
    "shrine": ("grass", "stone", "oak"), "town": ("grass", "cobble", "oak"), "field": ("grass", "dirt", "oak"),
    "forest": ("grass_dark", "dirt", "oak_dark"), "river": ("grass", "dirt", "oak"),
    "mountain": ("gravel", "dirt", "cliff"), "beach": ("sand", "dirt", "rock"),
    "marsh": ("grass_dark", "dirt", "oak_dark"), "sanctum": ("grass_night", "stone", "night_tree"),
}
# The field's controls at 960 x 540 (x, y, w, h): wallet, touch-move toggle, the pad, menu/save, the story
# button and the dungeon return button. Nothing to touch may lie under them when she arrives at (0, 0).
HUD = [(0, 0, 360, 70), (50, 145, 100, 80), (40, 225, 120, 100), (0, 325, 100, 110), (100, 325, 100, 110),
       (40, 435, 120, 100), (800, 370, 150, 70), (800, 300, 150, 70), (0, 90, 150, 65)]
PX_PER_UNIT = 54  # 540 pixels show 10 world units


def under_hud(g, c, r, wide=1, tall_px=32):
    return covered(g.w, g.h, c, r, wide, tall_px)


def covered(w, h, c, r, wide=1, tall_px=32, at=(0, 0)):
    """True when a picture on tile (c, r) of a w x h map would lie under a control as she stands at `at`."""
    x0 = c - w / 2 - at[0]
    y_bottom = h / 2 - r - 1 - at[1]
    left, right = 480 + x0 * PX_PER_UNIT, 480 + (x0 + wide) * PX_PER_UNIT
    top, bottom = 270 - (y_bottom + tall_px / 32) * PX_PER_UNIT, 270 - y_bottom * PX_PER_UNIT
    return any(left < x + w and right > x and top < y + h and bottom > y for x, y, w, h in HUD)


def arrivals_on(n):
    """Where she may arrive on fixed map n: the middle, inside each side gap, in front of each door."""
    one_way = {(a, side) for a, side, _ in ONE_WAY}
    points = [(0, 0)] + [entry_point(n, side) for side, _, _ in exits_of(n) if (n, side) not in one_way]
    return points + [door_front(n, k) for k in range(len(DOORS.get(n, [])))]


THING_PICTURES = {"board": "board", "sign": "sign", "story": "glimmer", "help": "guide"}


class Grid:
    def __init__(self, w, h, ground):
        self.w, self.h = w, h
        self.ground = [[ground] * w for _ in range(h)]
        self.wall = [[None] * w for _ in range(h)]
        self.reserved = [[False] * w for _ in range(h)]
        self.top = [[None] * w for _ in range(h)]  # the over layer, drawn above the heroine
        self.objects = []
        self.exits, self.doors = [], []
        self.ground_tile, self.path_tile = ground, ground
        self.border_ok = set()  # edge cells that a landmark (the sea) already frames
        self.blocked = set()  # cells under solid objects (lanterns, barriers)
        self.barriers = set()  # barrier cells: passable once their condition is met
        self.outside = "canopy"  # what lies past the edges: one tile, or four "N,E,S,W"
        self.mists = set()  # (thickness, sides it thins towards) of the mist tiles it uses

    def inside(self, c, r):
        return 0 <= c < self.w and 0 <= r < self.h

    def world(self, c, r):
        """Centre of a tile in world units."""
        return (c + 0.5 - self.w / 2, self.h / 2 - r - 0.5)

    @staticmethod
    def solid_tile(t):
        return TILE_SOLID[t]

    def solid(self, c, r):
        o = self.wall[r][c]
        return (o is not None and TILE_SOLID[o]) or (c, r) in self.blocked

    def path(self, c, r, tile):
        if self.inside(c, r):
            self.ground[r][c] = tile
            self.wall[r][c] = None
            self.reserved[r][c] = True

    def add(self, kind, c, r, picture=None, props=None, wide=1, name=""):
        """An object on tile (c, r); pictures stand on the tile's bottom edge."""
        o = {"type": kind, "name": name, "c": c, "r": r, "picture": picture, "props": props or {}, "wide": wide}
        self.objects.append(o)
        for dc in range(wide):
            self.reserved[r][c + dc] = True
        return o


TILE_SOLID = {}


def opposite(side):
    return {"N": "S", "S": "N", "E": "W", "W": "E"}[side]


def entry_point(n, side):
    """Where the heroine arrives on map n coming in through its side gap."""
    w, h = size_of(n)
    return {"N": (0, h / 2 - 3.5), "S": (0, -h / 2 + 3.5), "W": (-w / 2 + 3.5, 0), "E": (w / 2 - 3.5, 0)}[side]


def size_of(n):
    if 50 <= n <= 56:
        return 24, 16
    return FIXED[n][2], FIXED[n][3]


def door_slots(n):
    w, h = size_of(n)
    cc = w // 2
    cols = [cc - 8, cc + 7, cc - 13, cc + 12]
    return [(c, 3) for c in cols if 2 <= c <= w - 3 and not covered(w, h, c, 3)]


def door_front(n, k):
    """Arrival point in front of door k of map n (coming back out of what it leads to)."""
    w, h = size_of(n)
    c, r = door_slots(n)[k]
    return (c + 0.5 - w / 2, h / 2 - 6.5)


def door_of(n, target):
    for k, (t, _) in enumerate(DOORS.get(n, [])):
        if t == target:
            return k
    raise KeyError((n, target))


def exits_of(n):
    """(side, target, arrival) of each side exit of fixed map n."""
    out = []
    for a, side, b in LINKS:
        if a == n:
            out.append((side, b, entry_point(b, opposite(side))))
        if b == n:
            out.append((opposite(side), a, entry_point(a, side)))
    for a, side, b in ONE_WAY:
        if a == n:
            out.append((side, b, (0, 0)))
    return out


def carve_street(g, cols, tile):
    cc, cr = g.w // 2, g.h // 2
    lo, hi = min(cols + [cc - 1]), max(cols + [cc])
    for c in range(lo, hi + 1):
        g.path(c, cr - 1, tile)
        g.path(c, cr, tile)


# Grounds and paths of places that are not their kind's usual (the far places each their own ground).
GROUNDS = {43: ("grass_night", "bridge_ns"), 8: ("raked", "stone"), 16: ("grass_night", "stone"), 17: ("starlit", "dirt"), 25: ("snow", "dirt"),
           32: ("gravel", "dirt"), 34: ("gravel", "stone"), 35: ("moss", "steps"), 36: ("grass", "stone"),
           37: ("grass_dark", "dirt"), 38: ("moss", "gravel"), 39: ("grass_night", "marble"), 40: ("lilies", "dirt"),
           41: ("grass_dry", "dirt"), 42: ("moss", "stone"), 44: ("moss", "stone"),
           45: ("grass_night", "marble"), 26: ("grass_dry", "dirt"), 24: ("grass", "dirt"), 14: ("moss", "dirt")}


def fixed_map(n):
    name, theme, w, h = FIXED[n]
    ground, path, border = THEMES[theme]
    ground, path = GROUNDS.get(n, (ground, path))
    rnd = random.Random(n * 7919)
    g = Grid(w, h, ground)
    g.ground_tile = ground
    g.path_tile = path
    g.exits = exits_of(n)
    g.doors = DOORS.get(n, [])
    g.plan = plans.plan_of(n)
    street = g.plan[0] == "street"
    cc, cr = w // 2, h // 2
    street_cols = []
    door_cells = []
    # side exits: gaps of two tiles in the middle of a side
    for side, target, (a, b) in exits_of(n):
        props = {"mapno": target, "porta": a, "portb": b}
        if not street:
            # the gap itself; the plan carves the way in from it
            cells = {"N": [(cc - 1, 0), (cc, 0)], "S": [(cc - 1, h - 1), (cc, h - 1)],
                     "W": [(0, cr - 1), (0, cr)], "E": [(w - 1, cr - 1), (w - 1, cr)]}[side]
            for c, r in cells:
                g.path(c, r, path)
        if side in ("N", "S"):
            r0, r1 = (0, cr) if side == "N" else (cr, h - 1)
            for r in (range(r0, r1 + 1) if street else ()):
                g.path(cc - 1, r, path)
                g.path(cc, r, path)
            g.add("comap", cc - 1, 0 if side == "N" else h - 1, None, props, wide=2, name="to %d" % target)
        else:
            c = 0 if side == "W" else w - 1
            street_cols.append(c)
            g.add("comap", c, cr - 1, None, props, wide=1, name="to %d" % target)["tall"] = 2
    for mapno, side, barrier in GAP_BARRIERS:
        if mapno == n:
            r = 1 if side == "N" else h - 2
            g.add("eve", cc - 1, r, "seal", {"eveno2": barrier}, wide=2, name="barrier %d" % barrier)
            g.blocked.update({(cc - 1, r), (cc, r)})
            g.barriers.update({(cc - 1, r), (cc, r)})
    # doors in alcoves along the top
    for k, (target, barrier) in enumerate(DOORS.get(n, [])):
        c, r = door_slots(n)[k]
        # a cave opens in a rock face, the tower's door in its wall, a gate between trees
        side = "cliff" if target >= 101 else "tower_wall" if target == 50 else border
        for rr in range(r - 1, r + 2):
            g.wall[rr][c - 1] = side
            g.wall[rr][c + 1] = side
            g.reserved[rr][c - 1] = g.reserved[rr][c + 1] = True
        g.wall[r - 1][c] = side
        g.reserved[r - 1][c] = True
        if target >= 101:
            arrival = (0, 0)
            picture = "cave_mouth"
        else:
            arrival = (0, 0) if target == 50 else door_front(target, door_of(target, n))
            picture = "torii"
        g.path(c, r, path)
        g.add("comap", c, r, picture, {"mapno": target, "porta": arrival[0], "portb": arrival[1]},
              name=DUNGEONS[target][0] if target >= 101 else ("天告げ塔" if target == 50 else FIXED[target][0]))
        door_cells.append((c, r))
        for rr in range(r + 1, cr if street else r + 3):
            g.path(c, rr, path)
        if barrier:
            g.ground[r + 1][c] = path
            g.add("eve", c, r + 1, "seal", {"eveno2": barrier}, name="barrier %d" % barrier)
            g.blocked.add((c, r + 1))
            g.barriers.add((c, r + 1))
        street_cols.append(c)
    if street:
        # things above and below the street
        cols = [cc + 4, cc - 5, cc + 10, cc - 11, cc + 13, cc - 14]
        rows = [cr - 4, cr + 3, cr - 7, cr + 6]
        slots = [(c, r) for r in rows for c in cols if 2 <= c <= w - 3 and 2 <= r <= h - 3 and not under_hud(g, c, r, 1, 48)]
        # spots in plain view from every arrival first; those hidden only as she arrives at a side come last
        views = arrivals_on(n)
        hidden = {s for s in slots if any(covered(w, h, s[0], s[1], 1, 48, at) for at in views)}
        slots.sort(key=lambda s: (s in hidden, abs(s[1] - cr) > 4, cols.index(s[0]), rows.index(s[1])))
    else:
        plans.carve(g, n, rnd, path, door_cells)
        if n == 1:  # the home map keeps its middle rows open from wall to wall
            for c in range(1, w - 1):
                for r in (cr - 2, cr - 1, cr, cr + 1):
                    g.reserved[r][c] = True
        slots = path_slots(g, n)
    people = 0
    for kind, num in THINGS.get(n, []):
        while True:
            if not slots:
                raise SystemExit("map %d: no room for %s %d" % (n, kind, num))
            c, r = slots.pop(0)
            if not any(g.reserved[rr][c] for rr in (range(r - 1, r + 2) if street else (r - 1, r))):
                break
        if kind == "board":
            g.add("eve", c, r, "board", {"dqueno": num, "solid": True}, name="board %d" % num)
        elif kind == "sign":
            g.add("eve", c, r, "sign", {"dqueno": num, "solid": True}, name="signpost to %d" % (num - 10000))
        elif kind == "counter":
            people += 1
            g.add("eve", c, r, "person%d" % (1 + (num + people) % 5), {"eveno2": num, "solid": True},
                  name="counter %d" % num)
        elif kind == "story":
            g.add("eve", c, r, "glimmer", {"storyno": num}, name="story %d" % num)
        elif kind == "help":
            g.add("eve", c, r, "guide", {"eveno": num, "solid": True}, name="help %d" % num)
        elif kind == "pickup":
            g.add("itemdrop", c, r, "chest" if num else "pouch", {"itemno2": num} if num else {},
                  name="pickup")
        g.reserved[r - 1][c] = True
        if not street:
            slots = [s for s in slots if abs(s[0] - c) + abs(s[1] - r) > 2]
            continue
        step = 1 if r < cr else -1
        for rr in range(r + step, cr - 1 if step > 0 else cr, step):  # up to the street (rows cr - 1, cr)
            g.path(c, rr, path)
        street_cols.append(c)
    if street:
        carve_street(g, street_cols, path)
    # the centre stays open (a town's square is smaller and paved)
    half_w, half_h = (3, 3) if theme == "town" else (5, 4) if street or n == 1 else (2, 2)
    for r in range(cr - half_h, cr + half_h):
        for c in range(cc - half_w, cc + half_w):
            g.reserved[r][c] = True
            if theme == "town" and g.ground[r][c] == ground:
                g.ground[r][c] = "stone"
    if theme == "shrine" and g.plan[0] == "approach":
        axis = g.axis
        for c in (axis - 2, axis + 3):
            if 1 <= c < w - 1 and not g.reserved[cr + 3][c]:
                g.add("", c, cr + 3, "lantern", {}, name="lantern")
                g.blocked.add((c, cr + 3))
                g.reserved[cr + 3][c] = True
        if "S" in {side for side, _, _ in exits_of(n)}:
            g.add("", axis, h - 4, "torii", {}, wide=2, name="torii")
    dress.dress(g, n, theme, rnd)
    check_reachable(g, n)
    return g, name


def path_slots(g, n):
    """Spots for the things of a map that is not a street: free cells standing just above a path, so she
    walks up to them; in plain view from every arrival first, near the middle first."""
    w, h = g.w, g.h
    cc, cr = w // 2, h // 2
    views = arrivals_on(n)
    out = []
    for r in range(3, h - 3):
        for c in range(2, w - 2):
            if g.reserved[r][c] or g.wall[r][c] or g.reserved[r - 1][c] or g.wall[r - 1][c]:
                continue
            way = lambda x, y: g.reserved[y][x] and g.ground[y][x] == g.path_tile and not g.wall[y][x]  # noqa: E731
            front = way(c, r + 1)
            if not (front or way(c - 1, r) or way(c + 1, r)) or under_hud(g, c, r, 1, 48):
                continue
            if abs(c - cc + 0.5) < 3 and abs(r - cr + 0.5) < 3:
                continue
            hidden = any(covered(w, h, c, r, 1, 48, at) for at in views)
            out.append((hidden, not front, abs(c - cc) + 2 * abs(r - cr), c, r))
    out.sort()
    return [(c, r) for _, _, _, c, r in out]


def check_reachable(g, n):
    """Every object must be touchable from the centre."""
    start = (g.w // 2, g.h // 2)
    seen = {start}
    q = deque([start])
    while q:
        c, r = q.popleft()
        for dc, dr in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            x, y = c + dc, r + dr
            if g.inside(x, y) and (x, y) not in seen and (not g.solid(x, y) or (x, y) in g.barriers):
                seen.add((x, y))
                q.append((x, y))
    for o in g.objects:
        if o["type"] == "":
            continue
        cells = [(o["c"] + dc, o["r"] + dr) for dc in range(o["wide"]) for dr in range(o.get("tall", 1))]
        near = [(x + dx, y + dy) for x, y in cells for dx, dy in ((0, 0), (1, 0), (-1, 0), (0, 1), (0, -1))]
        if not any(p in seen for p in near):
            raise SystemExit("map %d: %s cannot be reached" % (n, o["name"]))


def tower_floor(k):
    n = 50 + k
    w, h = size_of(n)
    g = Grid(w, h, "marble")
    cc, cr = w // 2, h // 2
    for c in range(w):
        for r in range(h):
            if c in (0, w - 1) or r in (0, h - 1):
                g.wall[r][c] = "tower_wall"
    for c, r in ((cc - 6, cr - 4), (cc + 5, cr - 4), (cc - 6, cr + 3), (cc + 5, cr + 3)):
        g.wall[r][c] = "tower_wall"
    for r in range(cr, h):
        g.path(cc - 1, r, "marble")
        g.path(cc, r, "marble")
    front = door_front(31, door_of(31, 50))
    g.add("comap", cc - 1, h - 1, None, {"mapno": 31, "porta": front[0], "portb": front[1]}, wide=2,
          name="to 31")
    for c in (cc - 3, cc + 2):
        g.add("", c, cr - 3, "lantern", {}, name="lantern")
        g.blocked.add((c, cr - 3))
    rnd = random.Random(5000 + k)
    for r in range(1, h - 1):
        for c in range(1, w - 1):
            if abs(c - cc + 0.5) < 1 and r >= cr - 2:
                g.ground[r][c] = "stone"  # the way in from the stairs
            elif c in (1, w - 2) or r in (1, h - 2) or (abs(c - cc + 0.5) < 4 and abs(r - cr + 0.5) < 3 and
                                                         (c + r) % 2 == 0):
                g.ground[r][c] = "gravel"  # a dark border and the floor's inlaid middle
    for c in range(2, w - 2, 3):
        if g.wall[1][c] is None:
            g.wall[1][c] = "wall_stone"
        g.top[0][c] = "ridge_dark"
    for c, r in ((cc - 9, cr), (cc + 8, cr), (cc - 9, cr - 5), (cc + 8, cr - 5)):
        if not g.reserved[r][c] and not g.wall[r][c]:
            g.wall[r][c] = "stone_lantern"
    for c in range(3, w - 3, 5):
        if not g.reserved[h - 2][c]:
            g.wall[h - 2][c] = rnd.choice(["hedge", "flowerbed"])
    return g, "天告げ塔・" + TOWER_NAMES[k]


def dungeon_floor(base, k):
    """Rooms joined by corridors, laid out afresh for every floor template; the heroine arrives in the
    middle room at (0, 0)."""
    name, theme, entrance = DUNGEONS[base]
    rnd = random.Random(base * 131 + k * 17)
    w, h = 30, 22
    floor, corridor, wall, face, wall2, face2, floor2, floor3 = (
        "%s_%s" % (t, theme) for t in ("floor", "path", "wall", "face", "wall2", "face2", "floor2", "floor3"))
    features = ["%s_%s" % (f, theme) for f in DUNGEON_FEATURES[theme]]
    solid_features = [f for f in features if TILE_SOLID[f]]
    flat_features = [f for f in features if not TILE_SOLID[f]]
    g = Grid(w, h, floor)
    open_ = [[False] * w for _ in range(h)]
    cc, cr = w // 2, h // 2

    def carve(c0, r0, c1, r1, tile=None):
        for r in range(max(1, r0), min(h - 1, r1)):
            for c in range(max(1, c0), min(w - 1, c1)):
                if tile and not open_[r][c]:
                    g.ground[r][c] = tile
                open_[r][c] = True

    hw, hh = rnd.randint(3, 5), rnd.randint(3, 4)
    rooms = [(cc - hw, cr - hh, cc + hw, cr + hh)]
    for _ in range(400):
        if len(rooms) >= rnd.choice((5, 6, 7)):
            break
        rw, rh = rnd.randrange(4, 9), rnd.randrange(3, 7)
        c0, r0 = rnd.randrange(1, w - rw - 1), rnd.randrange(1, h - rh - 1)
        box = (c0 - 1, r0 - 1, c0 + rw + 1, r0 + rh + 1)
        if any(box[0] < b[2] + 1 and box[2] + 1 > b[0] and box[1] < b[3] + 1 and box[3] + 1 > b[1] for b in rooms):
            continue
        rooms.append((c0, r0, c0 + rw, r0 + rh))
    for room in rooms:
        carve(*room)
    # corridors: a tree over the rooms (each joined to its nearest already joined room), and one loop
    width = rnd.choice((1, 2, 2))
    mid = lambda b: ((b[0] + b[2]) // 2, (b[1] + b[3]) // 2)  # noqa: E731
    joined = [0]
    links = []
    for i in sorted(range(1, len(rooms)), key=lambda i: (mid(rooms[i])[0] - cc) ** 2 + (mid(rooms[i])[1] - cr) ** 2):
        j = min(joined, key=lambda j: (mid(rooms[i])[0] - mid(rooms[j])[0]) ** 2 + (mid(rooms[i])[1] - mid(rooms[j])[1]) ** 2)
        links.append((i, j))
        joined.append(i)
    if len(rooms) > 3:
        links.append((len(rooms) - 1, 1))
    for i, j in links:
        (ac, ar), (bc, br) = mid(rooms[i]), mid(rooms[j])
        if rnd.random() < 0.5:
            carve(min(ac, bc), ar, max(ac, bc) + 1, ar + width, corridor)
            carve(bc, min(ar, br), bc + width, max(ar, br) + 1, corridor)
        else:
            carve(ac, min(ar, br), ac + width, max(ar, br) + 1, corridor)
            carve(min(ac, bc), br, max(ac, bc) + 1, br + width, corridor)
    if len(rooms) < 3:
        raise SystemExit("dungeon %d: too few rooms" % (base + k))
    for r in range(h):
        for c in range(w):
            if not open_[r][c]:
                # a wall with open floor below it shows its face
                alt = rnd.random() < 0.2
                g.wall[r][c] = (face2 if alt else face) if r + 1 < h and open_[r + 1][c] else (wall2 if alt else wall)
    # torches on some wall faces (the over layer: she passes in front of the wall, under the light)
    for r in range(h):
        for c in range(w):
            if g.wall[r][c] == face and rnd.random() < 0.18:
                g.top[r][c] = "torch_" + theme
    order = rooms[1:]
    rnd.shuffle(order)
    order.sort(key=lambda b: -((b[0] + b[2]) / 2 - cc) ** 2 - ((b[1] + b[3]) / 2 - cr) ** 2)
    order = order[:2] + [rooms[0]] + order[2:]

    def spot(room, used):
        for box in [room] + rooms:
            for _ in range(100):
                c, r = rnd.randrange(box[0], box[2]), rnd.randrange(box[1], box[3])
                if (c, r) not in used and all(open_[y][x] for x in range(c - 1, c + 2) for y in range(r - 1, r + 2)) \
                        and not under_hud(g, c, r) and abs(c - cc + 0.5) + abs(r - cr + 0.5) > 2:
                    return c, r
        raise SystemExit("dungeon %d: no spot" % (base + k))

    used = set()

    def take(room):
        c, r = spot(room, used)
        used.update((x, y) for x in range(c - 1, c + 2) for y in range(r - 1, r + 2))
        for x in range(c - 1, c + 2):
            for y in range(r - 1, r + 2):
                g.reserved[y][x] = True
        return c, r

    for c in range(cc - 2, cc + 2):
        for r in range(cr - 2, cr + 2):
            g.reserved[r][c] = True
    c, r = take(order[0])
    g.add("comap", c, r, "stairs_down", {"mapno": base, "porta": 0, "portb": 0}, name="onward")
    front = door_front(entrance, door_of(entrance, base))
    c, r = take(order[1])
    g.add("comap", c, r, "stairs_up", {"mapno": entrance, "porta": front[0], "portb": front[1]},
          name="back to %d" % entrance)
    for i, room in enumerate(order[2:] + order[:2]):
        if i >= 4:
            break
        c, r = take(room)
        chests = CHESTS.get(base, [])
        fixed = chests[k] if k < len(chests) else 3 if base >= 240 else 1
        if i == 0:
            g.add("itemdrop", c, r, "chest", {"itemno2": fixed}, name="pickup")
        else:
            g.add("itemdrop", c, r, "pouch", {}, name="pickup")
    # features: solid ones stand off the walls inside rooms, so the way round them stays open; every
    # floor shows each of its theme's features
    todo = list(features)
    for _ in range(300):
        if not todo and rnd.random() < 0.1:
            break
        room = rnd.choice(rooms)
        if True:
            c, r = rnd.randrange(room[0] + 1, max(room[0] + 2, room[2] - 1)), rnd.randrange(room[1] + 1, max(room[1] + 2, room[3] - 1))
            if not open_[r][c] or g.reserved[r][c] or g.wall[r][c]:
                continue
            f = todo[0] if todo else rnd.choice(features)
            if TILE_SOLID[f]:
                if all(open_[y][x] and not g.wall[y][x] for x in range(c - 1, c + 2) for y in range(r - 1, r + 2)):
                    g.wall[r][c] = f
                    if f in todo:
                        todo.remove(f)
            else:
                g.ground[r][c] = f
                if f in todo:
                    todo.remove(f)
    for r in range(1, h - 1):
        for c in range(1, w - 1):
            if open_[r][c] and g.ground[r][c] == floor:
                x = rnd.random()
                if x < 0.05 and flat_features:
                    g.ground[r][c] = rnd.choice(flat_features)
                elif x < 0.2:
                    g.ground[r][c] = floor2
                elif x < 0.26:
                    g.ground[r][c] = floor3
    check_reachable(g, base + k)
    return g, "%s・%s" % (name, FLOOR_NAMES[k])


# Hand edits: layers whose name begins with "hand" (a tile layer painted over the generated ones, an object
# layer of moved or added objects) are the map editor's own. The generator never writes them: it carries
# them over from the map it replaces, and leaves out each generated object that a hand object of the same
# name stands in for (a prop moved by hand). Read before the old maps are removed.
HAND = {}
SOURCE_MAPS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "maps")


def read_hand_layers(maps_dir):
    """The hand layers of every map in maps_dir; from the shipped maps when maps_dir has none (a scratch
    folder), so a run into a scratch folder writes what the shipped maps hold."""
    if not os.path.isdir(maps_dir) or not any(f.startswith("map") for f in os.listdir(maps_dir)):
        maps_dir = SOURCE_MAPS
    for f in sorted(os.listdir(maps_dir)):
        if not (f.startswith("map") and f.endswith(".json")):
            continue
        try:
            with open(os.path.join(maps_dir, f), encoding="utf-8") as fh:
                m = json.load(fh)
            n = int(f[3:-5])
        except (ValueError, OSError) as e:
            raise SystemExit("%s: cannot read its hand layers: %s" % (os.path.join(maps_dir, f), e))
        hand = [l for l in m.get("layers", []) if str(l.get("name", "")).startswith("hand")]
        if hand:
            HAND[n] = hand


def unique_names(objects):
    """Generated objects named alike ("lantern", "pickup") get a number after the first, so a hand
    object can stand in for exactly one of them."""
    seen = {}
    for o in objects:
        base = o["name"]
        k = seen.get(base, 0) + 1
        seen[base] = k
        if k > 1:
            o["name"] = "%s %d" % (base, k)


def write_map(n, g, name):
    layers = []
    unique_names(g.objects)
    hand = HAND.get(n, [])
    by_hand = {o.get("name") for l in hand if l.get("type") == "objectgroup" for o in l.get("objects", [])}
    g.objects = [o for o in g.objects if o["name"] not in by_hand]
    for lid, (lname, grid) in enumerate((("ground", g.ground), ("walls", g.wall), ("over", g.top)), start=1):
        data = [GID[grid[r][c]] if grid[r][c] else 0 for r in range(g.h) for c in range(g.w)]
        layers.append({"type": "tilelayer", "id": lid, "name": lname, "width": g.w, "height": g.h, "x": 0, "y": 0,
                       "opacity": 1, "visible": True, "data": data})
    objects = []
    for oid, o in enumerate(g.objects, start=1):
        props = []
        for key, value in o["props"].items():
            if isinstance(value, bool):
                props.append({"name": key, "type": "bool", "value": value})
                continue
            kind = "float" if key in ("porta", "portb") else "int"
            props.append({"name": key, "type": kind, "value": float(value) if kind == "float" else int(value)})
        ob = {"id": oid, "name": o["name"], "type": o["type"], "rotation": 0, "visible": True}
        wide, tall = o["wide"], o.get("tall", 1)
        if o["picture"]:
            pw, ph = SIZE[o["picture"]]
            ob.update(gid=GID[o["picture"]], x=o["c"] * T, y=(o["r"] + 1) * T, width=pw * wide, height=ph)
        else:
            ob.update(x=o["c"] * T, y=o["r"] * T, width=wide * T, height=tall * T)
        if props:
            ob["properties"] = props
        objects.append(ob)
    layers.append({"type": "objectgroup", "id": 4, "name": "objects", "draworder": "topdown", "opacity": 1,
                   "visible": True, "x": 0, "y": 0, "objects": objects})
    next_id = len(objects) + 1
    for k, l in enumerate(hand):
        l = dict(l, id=5 + k)
        if l.get("type") == "objectgroup":
            l["objects"] = [dict(o, id=next_id + j) for j, o in enumerate(l.get("objects", []))]
            next_id += len(l["objects"])
        layers.append(l)
    m = {"type": "map", "version": "1.10", "tiledversion": "1.10.2", "orientation": "orthogonal",
         "renderorder": "right-down", "width": g.w, "height": g.h, "tilewidth": T, "tileheight": T,
         "infinite": False, "nextlayerid": 5 + len(hand), "nextobjectid": next_id,
         "properties": [{"name": "mapno", "type": "int", "value": n},
                        {"name": "name", "type": "string", "value": name},
                        {"name": "outside", "type": "string", "value": g.outside}],
         "tilesets": [{"firstgid": 1, "source": "../tiles/world.tsj"}], "layers": layers}
    with open(os.path.join(ROOT, "maps", "map%03d.json" % n), "w", encoding="utf-8") as f:
        json.dump(m, f, ensure_ascii=False, separators=(",", ":"))
        f.write("\n")


def main():
    build_tiles()
    for name, _, solid, _ in TILES:
        TILE_SOLID[name] = solid
    built = []
    for n in FIXED:
        g, name = fixed_map(n)
        soften(g)
        built.append((n, g, name))
    for k, fade in sorted({m for _, g, _ in built for m in g.mists}):
        name = "mist%d" % k + ("_" + fade.lower() if fade else "")
        TILES.append((name, lambda k=k, fade=fade: edges.mist(None, k - 1, fade), False, False))
        TILE_SOLID[name] = False
    for k in range(7):
        g, name = tower_floor(k)
        g.outside = "dark"
        built.append((50 + k, g, name))
    for base in DUNGEONS:
        for k in range(4):
            g, name = dungeon_floor(base, k)
            g.outside = "dark"
            built.append((base + k, g, name))
    write_tileset()
    write_pictures()
    maps_dir = os.path.join(ROOT, "maps")
    read_hand_layers(maps_dir)
    os.makedirs(maps_dir, exist_ok=True)
    for f in os.listdir(maps_dir):
        if f.startswith("map") and f.endswith(".json"):
            os.remove(os.path.join(maps_dir, f))
    for n, g, name in built:
        write_map(n, g, name)
    with open(os.path.join(maps_dir, "world.json"), "w", encoding="utf-8") as f:
        json.dump({"danjonname": DANJONNAME}, f, ensure_ascii=False, indent=1)
        f.write("\n")
    print("maps:", len(FIXED) + 7 + 4 * len(DUNGEONS))


if __name__ == "__main__":
    main()
