"""Landmarks for the fixed maps: what each place's name promises, laid on the free cells of a map whose
exits, paths and things are already placed. Every piece only takes cells that are neither reserved (paths,
things, the open middle) nor taken, so the ways the generator carved stay open; a river or a moat that
meets a path leaves a bridge there.
"""

TREES = {"oak", "oak_dark", "pine", "maple", "blossom", "snow_pine", "bamboo", "night_tree", "dead_tree"}


def free(g, c, r):
    return 1 <= c < g.w - 1 and 1 <= r < g.h - 1 and not g.reserved[r][c] and not g.wall[r][c]


FRONTS = ("wall_", "house")
# Things a crown or a prop must leave clear: fences, walls and fronts of buildings, rock faces.
KEEP_CLEAR = ("fence", "fence_wood", "hedge", "cliff", "roof_", "wall_", "house", "tower_wall", "well")


def clear_of(t):
    return t is not None and any(t.startswith(k) for k in KEEP_CLEAR)


def put(g, c, r, t):
    """A solid or standing thing on a free cell; trees get their crown in the over layer. Nothing stands
    right in front of a building's front, and no crown hangs over a fence, a wall or a rock face."""
    if not free(g, c, r):
        return False
    above = g.wall[r - 1][c] if r >= 1 else None
    if above and any(above.startswith(f) for f in FRONTS):
        return False
    if t in TREES and (clear_of(above) or (r >= 1 and g.top[r - 1][c])):
        return False
    if t in TREES and r >= 2 and any(o["r"] in (r - 1, r) and o["c"] <= c < o["c"] + o["wide"] for o in g.objects):
        return False
    g.wall[r][c] = t
    if t in TREES and r >= 1 and not g.top[r - 1][c]:
        g.top[r - 1][c] = t + "_top"
    return True


def ground(g, c, r, t):
    if free(g, c, r):
        g.ground[r][c] = t


def ellipse_cells(cx, cy, rx, ry):
    for r in range(int(cy - ry) - 1, int(cy + ry) + 2):
        for c in range(int(cx - rx) - 1, int(cx + rx) + 2):
            if ((c - cx) / rx) ** 2 + ((r - cy) / ry) ** 2 <= 1.0:
                yield c, r


def water_cell(g, c, r, t, bridge):
    """Water on a free cell; a path cell on the course becomes a bridge."""
    if not g.inside(c, r) or c in (0, g.w - 1) or r in (0, g.h - 1):
        return
    if free(g, c, r):
        g.ground[r][c] = t
        g.wall[r][c] = t
        g.reserved[r][c] = True
    elif g.reserved[r][c] and g.ground[r][c] == g.path_tile and not g.wall[r][c] and bridge:
        g.ground[r][c] = bridge


# ---- pieces ----------------------------------------------------------------------------------------

def trees(g, rnd, kinds, count, spread=(1.5, 3.0)):
    """Clumps of trees."""
    for _ in range(count):
        cx, cy = rnd.uniform(2, g.w - 3), rnd.uniform(2, g.h - 3)
        rx = rnd.uniform(*spread)
        for c, r in ellipse_cells(cx, cy, rx, rx * rnd.uniform(0.5, 0.9)):
            if rnd.random() < 0.75:
                put(g, c, r, rnd.choice(kinds))


def scatter(g, rnd, items, density):
    """Single props and ground details: items [(tile, weight, solid-or-ground)]."""
    total = sum(w for _, w in items)
    for r in range(1, g.h - 1):
        for c in range(1, g.w - 1):
            if not free(g, c, r) or rnd.random() > density:
                continue
            x = rnd.uniform(0, total)
            for t, w in items:
                x -= w
                if x <= 0:
                    break
            if g.solid_tile(t):
                put(g, c, r, t)
            else:
                g.ground[r][c] = t


def house(g, c, r, w, roof, front, windows=None, ridge=True):
    """A house w wide: two rows of roof from row r, its front at r + 2; the ridge in the over layer."""
    cells = [(c + dc, r + dr) for dr in range(3) for dc in range(w)]
    if not all(free(g, x, y) for x, y in cells):
        return False
    for dc in range(w):
        g.wall[r][c + dc] = "roof_" + roof
        g.wall[r + 1][c + dc] = "roof_" + roof
        g.wall[r + 2][c + dc] = windows[dc % len(windows)] if windows else front
        if ridge and r >= 1:
            g.top[r - 1][c + dc] = "ridge_" + roof
    for x, y in cells:
        g.reserved[y][x] = True
    return True


def street_houses(g, rnd, roof, fronts, rows, gap=(1, 2), width=(3, 5)):
    """Houses side by side along rows (top rows of each house), leaving the paths open."""
    built = []
    for r in rows:
        c = 2
        while c < g.w - 3:
            w = rnd.randint(*width)
            if c + w > g.w - 2:
                w = g.w - 2 - c
            if w >= 2 and house(g, c, r, w, rnd.choice(roof) if isinstance(roof, list) else roof, None,
                                [rnd.choice(fronts) for _ in range(w)]):
                built.append((c, r, w))
                c += w + rnd.randint(*gap)
            else:
                c += 1
    return built


def river(g, rnd, horizontal, at, width, tile="water", bridge=None, wobble=1.0, banks=None):
    """A river across the whole map, meandering around `at`."""
    n = g.w if horizontal else g.h
    pos = float(at)

    def crossing(k):
        # a path anywhere across the river's bed near slice k: the course holds still there
        for kk in (k - 1, k, k + 1, k + 2):
            for d in range(-3, width + 3):
                c, r = (kk, at + d) if horizontal else (at + d, kk)
                if g.inside(c, r) and g.reserved[r][c] and g.ground[r][c] == g.path_tile:
                    return True
        return False
    for k in range(n):
        if not crossing(k):
            pos += rnd.uniform(-wobble, wobble) * 0.5
            pos = max(at - 2, min(at + 2, pos))
        for d in range(width):
            c, r = (k, int(pos) + d) if horizontal else (int(pos) + d, k)
            water_cell(g, c, r, tile, bridge or ("bridge_ns" if horizontal else "bridge_ew"))
        if banks:
            for d in (-1, width):
                c, r = (k, int(pos) + d) if horizontal else (int(pos) + d, k)
                if g.inside(c, r) and free(g, c, r):
                    if rnd.random() < 0.35:
                        put(g, c, r, banks)
                    else:
                        g.ground[r][c] = "sand_wet" if tile != "marsh_pool" else "moss"


def pond(g, rnd, cx, cy, rx, ry, tile, rim=None, rim_ground=None):
    for c, r in ellipse_cells(cx, cy, rx, ry):
        if free(g, c, r):
            water_cell(g, c, r, tile, None)
    for c, r in ellipse_cells(cx, cy, rx + 1.2, ry + 1.2):
        if free(g, c, r):
            if rim and rnd.random() < 0.45:
                put(g, c, r, rim)
            elif rim_ground:
                g.ground[r][c] = rim_ground


def shore(g, rnd, side, depth):
    """Sea along one side: deep water, surf, then wet sand."""
    for k in range(g.w if side in "NS" else g.h):
        d = depth + rnd.choice([0, 0, 1, -1])
        for j in range(d + 2):
            c, r = {"N": (k, j), "S": (k, g.h - 1 - j), "W": (j, k), "E": (g.w - 1 - j, k)}[side]
            if not g.inside(c, r):
                continue
            if j < d - 1:
                t = "water_deep"
            elif j < d:
                t = "surf"
            else:
                if free(g, c, r):
                    g.ground[r][c] = "sand_wet"
                continue
            if c in (0, g.w - 1) or r in (0, g.h - 1):
                g.border_ok.add((c, r))
                if not g.reserved[r][c]:
                    g.wall[r][c] = t
                    g.ground[r][c] = t
                continue
            water_cell(g, c, r, t, "deck")


def paddies(g, rnd, count):
    for _ in range(count):
        w, h = rnd.randint(3, 5), rnd.randint(2, 3)
        c, r = rnd.randrange(2, g.w - w - 2), rnd.randrange(2, g.h - h - 2)
        cells = [(c + dc, r + dr) for dr in range(h) for dc in range(w)]
        if all(free(g, x, y) for x, y in cells):
            for x, y in cells:
                g.wall[y][x] = "paddy"
                g.ground[y][x] = "paddy"
                g.reserved[y][x] = True
            for dc in range(-1, w + 1):
                for y in (r - 1, r + h):
                    ground(g, c + dc, y, "dirt")


def cliff_line(g, rnd, r0, cols=None):
    """A rock face across the map at about row r0; paths cut through it."""
    r = r0
    for c in range(1, g.w - 1):
        if rnd.random() < 0.25:
            r = max(r0 - 1, min(r0 + 1, r + rnd.choice([-1, 1])))
        if free(g, c, r):
            g.wall[r][c] = "cliff"
            if free(g, c, r + 1) and rnd.random() < 0.3:
                put(g, c, r + 1, "rock")


def line_paths(g, rnd, tile, every=3, chance=1.0):
    """Things standing beside the paths (lanterns, hedges), every few cells."""
    for r in range(2, g.h - 2):
        for c in range(2, g.w - 2):
            if (c + 2 * r) % every or not free(g, c, r) or rnd.random() > chance:
                continue
            if any(g.reserved[r + dy][c + dx] and g.ground[r + dy][c + dx] == g.path_tile and not g.wall[r + dy][c + dx]
                   for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                put(g, c, r, tile)


def lanterns_along(g, rnd, cols_rows, tile="stone_lantern"):
    for c, r in cols_rows:
        put(g, c, r, tile)


def fence_ring(g, c0, r0, c1, r1, tile):
    for c in range(c0, c1 + 1):
        for r in (r0, r1):
            put(g, c, r, tile)
    for r in range(r0, r1 + 1):
        for c in (c0, c1):
            put(g, c, r, tile)


def string_lanterns(g, rows, every=3):
    """Paper lanterns strung over the street (over layer), so she walks under them."""
    for r in rows:
        for c in range(1, g.w - 1):
            if c % every == 0 and g.ground[r][c] == g.path_tile and not g.top[r][c]:
                g.top[r][c] = "lantern_string"


def border_mix(g, rnd, kinds, second=0.45):
    """The map's edge: a ring of trees, rocks or walls, and here and there a second ring."""
    for r in range(g.h):
        for c in range(g.w):
            ring = c in (0, g.w - 1) or r in (0, g.h - 1)
            if ring and not g.reserved[r][c] and not g.wall[r][c] and (c, r) not in g.border_ok:
                t = rnd.choice(kinds)
                g.wall[r][c] = t
                if t in TREES and r >= 1 and not g.top[r - 1][c]:
                    g.top[r - 1][c] = t + "_top"
                elif t in TREES and r == 0 and not g.top[0][c]:
                    g.top[0][c] = t + "_top"  # no row above the edge: the crown sits low, over the trunk
    for r in range(1, g.h - 1):
        for c in range(1, g.w - 1):
            edge = c in (1, g.w - 2) or r in (1, g.h - 2)
            if edge and rnd.random() < second:
                put(g, c, r, rnd.choice(kinds))


# ---- places ------------------------------------------------------------------------------------------

DETAILS = {"shrine": ("grass_flowers", "moss"), "town": ("grass_flowers", "dirt"), "field": ("grass_flowers", "grass_dry"),
           "forest": ("moss", "grass"), "river": ("grass_flowers", "moss"), "mountain": ("grass_dry", "dirt"),
           "beach": ("sand_wet", "grass_dry"), "marsh": ("moss", "grass_flowers"), "sanctum": ("grass_dark", "moss")}


def details(g, rnd, theme):
    """Ground details on the bare ground: patches of flowers, moss, dry grass."""
    for t in DETAILS[theme]:
        for _ in range(4):
            cx, cy = rnd.uniform(2, g.w - 3), rnd.uniform(2, g.h - 3)
            for c, r in ellipse_cells(cx, cy, rnd.uniform(1.0, 2.2), rnd.uniform(0.8, 1.6)):
                if g.inside(c, r) and g.ground[r][c] == g.ground_tile and rnd.random() < 0.7:
                    g.ground[r][c] = t


# What lies past each map's edge, whole tiles: one for every side, or "N,E,S,W".
OUTSIDE = {"town": "rooftops", "shrine": "canopy", "field": "canopy", "forest": "canopy_dark", "river": "canopy",
           "mountain": "crag", "beach": "canopy", "marsh": "canopy_dark", "sanctum": "canopy_night"}
OUTSIDE_OF = {1: "canopy_blossom", 8: "canopy_dark", 16: "canopy_night", 17: "canopy_night", 19: "rooftops_dark",
              21: "canopy_bamboo", 22: "canopy_maple", 23: "rooftops_dark", 24: "canopy_dark", 25: "canopy_snow",
              26: "canopy_maple", 27: "canopy_blossom", 29: "canopy_blossom", 43: "void", 44: "canopy_night",
              18: "crag,crag,open_sea,crag", 33: "canopy_night,canopy_night,open_sea,canopy_night"}


def moon_pond(g, cx, cy, rx, ry):
    """Still water inside a loop path, the moon in its middle."""
    for c, r in ellipse_cells(cx - 0.5, cy - 0.5, rx, ry):
        if free(g, c, r):
            water_cell(g, c, r, "water", None)
    mc, mr = int(cx - 0.5), int(cy - 0.5)
    if g.wall[mr][mc] == "water":
        g.wall[mr][mc] = g.ground[mr][mc] = "moon_water"


def landmarks(g, n, rnd):
    """What the place's name promises, built before the trees take the free ground."""
    cc, cr = g.w // 2, g.h // 2
    if n in (44, 45):  # the inner shrines: a great hall at the head of the approach, its court fenced
        axis = getattr(g, "axis", cc - 1)
        for r in range(4, 6):
            g.path(axis, r, g.path_tile)
            g.path(axis + 1, r, g.path_tile)
        house(g, axis - 3, 1, 8, "red", None, ["wall_hall"])
        for c in range(axis - 5, axis + 7):
            if c not in (axis, axis + 1):
                put(g, c, 5, "fence")
        for c in (axis - 2, axis + 3):
            put(g, c, 7, "stone_lantern")
    if n == 31:  # the foot of the tower: its round stone base fills the north, the way in at its door
        door = [o for o in g.objects if o["type"] == "comap" and o["props"].get("mapno") == 50][0]
        for c in range(max(1, door["c"] - 5), min(g.w - 1, door["c"] + 6)):
            # the first tier's eave over the wall; the foot widens in steps down to the door's row
            foot = 3 if abs(c - door["c"]) <= 4 else 2
            for r in range(0, foot + 1):
                if not g.reserved[r][c] and not g.wall[r][c]:
                    g.wall[r][c] = "pagoda" if r == foot else "tower_wall"
                    g.reserved[r][c] = True
            if not g.top[0][c]:
                g.top[0][c] = "ridge_dark"
        for c in (door["c"] - 2, door["c"] + 2):
            put(g, c, 5, "stone_lantern")
    if n == 25:  # the snow-viewing hermitage: a thatched hut by the clearing, a low fence, lanterns
        for dc, dr in ((1, -5), (-5, -5), (3, 2), (-6, 2), (5, -4), (-8, -4)):
            c, r = cc - 5 + dc, cr + dr
            if house(g, c, r, 4, "thatch", None, ["wall_wood", "house_window", "wall_wood", "house_window"]):
                for x in range(c - 1, c + 5):
                    put(g, x, r + 4, "fence_wood") if x not in (c + 1, c + 2) else None
                put(g, c - 1, r + 2, "stone_lantern")
                break
    if n in (16, 30) and getattr(g, "loop", None):  # the moon garden's pond, the moon lake: the moon in the water
        moon_pond(g, *g.loop)
    if n == 17 and getattr(g, "loop", None):  # the starry hill: a rise ringed with rock, a lantern on top
        cx, cy, rx, ry = g.loop
        for c, r in ellipse_cells(cx - 0.5, cy - 0.5, rx, ry):
            if free(g, c, r):
                edge = ((c - cx + 0.5) / rx) ** 2 + ((r - cy + 0.5) / ry) ** 2 > 0.45
                if edge:
                    g.wall[r][c] = "cliff" if r > cy - 0.5 else "rock"
                    g.reserved[r][c] = True
                else:
                    g.ground[r][c] = "grass_flowers"
        put(g, int(cx - 0.5), int(cy - 0.5), "stone_lantern")
    if n == 24 and getattr(g, "loop", None):  # the hazy crossing: an old tree in the ring, lanterns round it
        cx, cy, rx, ry = g.loop
        put(g, int(cx - 0.5), int(cy - 0.5), "dead_tree")
        for c, r in ellipse_cells(cx - 0.5, cy - 0.5, rx, ry):
            if free(g, c, r) and (c + r) % 3 == 0:
                put(g, c, r, "stone_lantern")
    if n == 8:  # the dry well's garden: a well in raked gravel, rocks set in groups
        for dc, dr in ((3, -2), (-3, -2), (3, 2), (-4, 2)):
            if put(g, cc + dc, cr + dr, "well"):
                break
        for _ in range(4):
            x, y = rnd.randrange(3, g.w - 4), rnd.randrange(3, g.h - 4)
            for c, r in ((x, y), (x + 1, y), (x, y + 1)):
                put(g, c, r, "rock")
    if n == 35:  # the thousand steps: landings every few flights, lanterns beside them
        lo, hi = getattr(g, "stair", (cc - 2, cc + 2))
        for r in range(2, g.h - 2, 5):
            for c in range(lo, hi):
                g.ground[r][c] = "stone"
    if n == 27 and getattr(g, "loop", None):  # the lily-of-the-valley hill: beds of white bells in the ring
        cx, cy, rx, ry = g.loop
        for c, r in ellipse_cells(cx - 0.5, cy - 0.5, rx, ry):
            ground(g, c, r, "grass_flowers")
            if free(g, c, r) and rnd.random() < 0.3:
                put(g, c, r, "flowerbed")
    if n == 42 and getattr(g, "loop", None):  # before the cave of echoes: a still dark pool in the ring
        cx, cy, rx, ry = g.loop
        for c, r in ellipse_cells(cx - 0.5, cy - 0.5, rx, ry):
            if free(g, c, r):
                water_cell(g, c, r, "void", None)


def overlays(g, n, rnd):
    """Mist drifting over the marsh and the crossing, foxfire over the field: the over layer, see-through."""
    if n in (14, 24, 36):
        thick = [[0] * g.w for _ in range(g.h)]
        for _ in range(9 if n != 36 else 6):
            cx, cy = rnd.uniform(1, g.w - 2), rnd.uniform(1, g.h - 2)
            rx, ry = rnd.uniform(2.5, 4.5), rnd.uniform(1.5, 2.6)
            for c, r in ellipse_cells(cx, cy, rx, ry):
                if g.inside(c, r):
                    d = ((c + 0.5 - cx) / rx) ** 2 + ((r + 0.5 - cy) / ry) ** 2
                    thick[r][c] = max(thick[r][c], 3 if d < 0.3 else 2 if d < 0.65 else 1)
        for r in range(g.h):
            for c in range(g.w):
                k = thick[r][c]
                if k and not g.top[r][c]:
                    fade = "".join(s for s, (dc, dr) in zip("NESW", ((0, -1), (1, 0), (0, 1), (-1, 0)))
                                   if not g.inside(c + dc, r + dr) or thick[r + dr][c + dc] < k)
                    g.top[r][c] = "mist%d" % k + ("_" + fade.lower() if fade else "")
                    g.mists.add((k, fade))
    if n == 26:
        for r in range(1, g.h - 1):
            for c in range(1, g.w - 1):
                if not g.top[r][c] and not g.wall[r][c] and rnd.random() < 0.06:
                    g.top[r][c] = "foxfire%d" % (1 + (c + r) % 3)


def dress(g, n, theme, rnd):
    if n != 8:  # the dry garden keeps its gravel raked
        details(g, rnd, theme)
    g.outside = OUTSIDE_OF.get(n, OUTSIDE[theme])
    landmarks(g, n, rnd)
    cc, cr = g.w // 2, g.h // 2
    side_exits = {s for s, _, _ in g.exits}
    if theme == "town":
        town(g, n, rnd, cc, cr)
    elif theme == "shrine":
        shrine(g, n, rnd, cc, cr, side_exits)
    elif theme == "field":
        field(g, n, rnd, cc, cr)
    elif theme == "forest":
        forest(g, n, rnd, cc, cr)
    elif theme == "river":
        river(g, rnd, True, cr + 5, 2, banks="reeds")
        river(g, rnd, False, cc + 9, 2, banks="reeds")
        # the ferry landing: a pier from the west bank out over the water
        for r in range(cr + 2, cr + 4):
            wet = [c for c in range(cc + 2, g.w - 1) if g.wall[r][c] == "water"]
            if wet and g.wall[r][wet[0] - 1] is None:
                for c in wet[:2]:
                    g.wall[r][c] = None
                    g.ground[r][c] = "deck"
        scatter(g, rnd, [("oak", 3), ("grass_flowers", 3), ("rock", 1), ("barrel", 1)], 0.05)
        trees(g, rnd, ["oak", "blossom"], 4)
        border_mix(g, rnd, ["oak", "blossom", "oak"])
    elif theme == "mountain":
        mountain(g, n, rnd, cc, cr)
    elif theme == "beach":
        beach(g, n, rnd, cc, cr, side_exits)
    elif theme == "marsh":
        for _ in range(7):
            pond(g, rnd, rnd.uniform(3, g.w - 4), rnd.uniform(3, g.h - 4), rnd.uniform(1.5, 3.2),
                 rnd.uniform(1.0, 2.2), "marsh_pool", "reeds", "moss")
        # boardwalks over the wet ground
        for r in range(1, g.h - 1):
            for c in range(1, g.w - 1):
                if g.reserved[r][c] and g.ground[r][c] == g.path_tile and \
                        any(g.inside(c + dx, r + dy) and g.wall[r + dy][c + dx] == "marsh_pool"
                            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                    g.ground[r][c] = "deck"
        trees(g, rnd, ["dead_tree", "oak_dark"], 5, (1.0, 2.0))
        scatter(g, rnd, [("reeds", 3), ("moss", 3), ("dead_tree", 1), ("rock", 1)], 0.08)
        border_mix(g, rnd, ["dead_tree", "oak_dark", "reeds"])
    elif theme == "sanctum":
        sanctum(g, n, rnd, cc, cr)
    overlays(g, n, rnd)


def town(g, n, rnd, cc, cr):
    # houses front the street from above; below it they turn their backs to it, with a lane between
    up = [cr - 4] if g.h < 20 else [cr - 4, cr - 8]
    down = [cr + 2] if g.h < 20 else [cr + 2, cr + 6]
    if n == 2:  # the lantern-lit arcade: shop fronts both sides of the street, lanterns strung over it
        street_houses(g, rnd, ["blue", "dark"], ["wall_shop", "wall_shop", "wall_wood"], up + down, (0, 1), (3, 4))
        string_lanterns(g, [cr - 1, cr], 2)
        scatter(g, rnd, [("shop_sign", 2), ("barrel", 1), ("stone_lantern", 2), ("grass_flowers", 1)], 0.05)
    elif n == 9:  # a quiet town of white plaster houses with wells and flower beds
        street_houses(g, rnd, ["blue", "green"], ["house", "house_window"], up + down, (1, 3), (3, 5))
        scatter(g, rnd, [("well", 1), ("flowerbed", 3), ("hedge", 2), ("grass_flowers", 3), ("oak", 2)], 0.06)
    elif n == 11:  # the bell market: stalls in rows, crates and barrels
        street_houses(g, rnd, ["red", "blue"], ["wall_shop", "wall_wood"], up[:1], (1, 2), (3, 4))
        for r in (cr - 3, cr + 2):
            for c in range(2, g.w - 2, 2):
                put(g, c, r, "stall")
        scatter(g, rnd, [("crates", 2), ("barrel", 2), ("stall", 1), ("shop_sign", 1)], 0.06)
        string_lanterns(g, [cr - 1], 4)
    elif n == 15:  # the forge village: stone smithies with chimneys, thatched houses
        built = street_houses(g, rnd, ["thatch", "dark"], ["wall_smithy", "wall_wood", "wall_smithy"], up + down,
                              (1, 2), (3, 4))
        for c, r, w in built:
            if r >= 1 and rnd.random() < 0.8:
                g.top[r - 1][c + w - 2] = "chimney"
        scatter(g, rnd, [("barrel", 2), ("crates", 2), ("rock", 1), ("dirt", 3)], 0.06)
    elif n == 19:  # the castle town: white walls and a moat along the top, dark-roofed houses below
        for c in range(1, g.w - 1):
            for r, t in ((1, "roof_dark"), (2, "wall_castle"), (3, "wall_stone")):
                if free(g, c, r):
                    g.wall[r][c] = t
        for c in range(1, g.w - 1):
            if not g.reserved[1][c]:
                g.top[0][c] = "ridge_dark"
        river(g, rnd, True, 4, 2, "water_deep", "bridge_ns", 0)
        street_houses(g, rnd, ["dark"], ["wall_castle", "house_window"], [cr + 1, cr + 5], (1, 2), (3, 5))
        scatter(g, rnd, [("pine", 2), ("stone_lantern", 1), ("hedge", 1), ("gravel", 3)], 0.05)
    elif n == 23:  # the training hall: one long hall and a fenced yard
        street_houses(g, rnd, ["dark"], ["wall_wood"], [cr - 5], (1, 1), (6, 8))
        fence_ring(g, 2, cr + 1, g.w - 3, g.h - 3, "fence_wood")
        scatter(g, rnd, [("gravel", 4), ("rock", 1), ("pine", 1)], 0.08)
    else:
        street_houses(g, rnd, ["blue"], ["house", "house_window"], up + down)
    border_mix(g, rnd, ["oak", "pine", "hedge"] if n != 2 else ["oak", "blossom"])


def shrine(g, n, rnd, cc, cr, side_exits):
    g_kinds = {1: ["oak", "blossom", "pine"], 8: ["dead_tree", "oak_dark"], 16: ["night_tree", "pine"],
               31: ["pine", "oak"], 44: ["night_tree", "blossom"]}.get(n, ["oak"])
    if "N" not in side_exits and not g.doors:
        # the worship hall at the head of the approach, inside a red fence
        if house(g, cc - 3, 3, 6, "red", "wall_hall"):
            for r in range(6, cr - 1):
                g.path(cc - 1, r, g.path_tile)
                g.path(cc, r, g.path_tile)
            fence_ring(g, cc - 6, 2, cc + 5, 7, "fence")
    # gravel along a straight approach, stone lanterns along it
    if g.plan[0] == "approach":
        for r in range(2, g.h - 2):
            for c in (cc - 3, cc - 2, cc + 1, cc + 2):
                ground(g, c, r, "gravel")
    lanterns_along(g, rnd, [(cc - 3, r) for r in range(cr + 5, g.h - 2, 2)] +
                   [(cc + 2, r) for r in range(cr + 5, g.h - 2, 2)])
    if n == 8:  # the dry well's garden
        put(g, cc + 7, cr - 3, "well")
        scatter(g, rnd, [("rock", 2), ("dead_tree", 1)], 0.05)
    elif n == 16:
        pond(g, rnd, cc - 8, cr + 4, 2.5, 1.5, "water", "rock", "gravel")
    elif n == 31:  # the foot of the tower: paving round the approach and a well
        for r in range(cr - 2, cr + 2):
            for c in range(2, g.w - 2):
                ground(g, c, r, "stone")
        put(g, cc + 9, cr + 3, "well")
    trees(g, rnd, g_kinds, 5 if g.w > 26 else 3)
    if n != 8:
        scatter(g, rnd, [("grass_flowers", 3), ("rock", 1), ("flowerbed", 1)], 0.04)
    border_mix(g, rnd, g_kinds)


def field(g, n, rnd, cc, cr):
    if n == 25:  # the snow-viewing hermitage: snow over everything, snowy pines, a thatched hut
        for r in range(g.h):
            for c in range(g.w):
                if g.ground[r][c] == g.ground_tile:
                    g.ground[r][c] = "snow"
        house(g, cc + 6, 2, 4, "thatch", None, ["wall_wood", "house_window"])
        trees(g, rnd, ["snow_pine"], 5)
        scatter(g, rnd, [("rock", 1), ("snow_pine", 2)], 0.05)
        border_mix(g, rnd, ["snow_pine"])
        return
    kinds = {3: ["oak", "blossom"], 17: ["pine", "oak"], 24: ["oak_dark", "dead_tree"], 26: ["maple", "oak_dark"],
             27: ["blossom", "oak"], 29: ["blossom", "maple"]}.get(n, ["oak"])
    if n == 3:  # young fields: rice paddies
        paddies(g, rnd, 6)
        fence_ring(g, 2, 2, 6, 5, "fence_wood")
    if n in (27, 29):  # flower gardens
        for _ in range(8):
            cx, cy = rnd.uniform(3, g.w - 4), rnd.uniform(3, g.h - 4)
            for c, r in ellipse_cells(cx, cy, 2.2, 1.4):
                ground(g, c, r, "grass_flowers")
        scatter(g, rnd, [("flowerbed", 2)], 0.03)
    if n == 26:  # fox-fire field: dry grass and stone lanterns
        for r in range(1, g.h - 1):
            for c in range(1, g.w - 1):
                if g.ground[r][c] == g.ground_tile and rnd.random() < 0.5:
                    g.ground[r][c] = "grass_dry"
        scatter(g, rnd, [("stone_lantern", 1)], 0.02)
    if n == 24:  # the hazy crossroads: a signpost's roads worn into dirt, dead trees
        for r in range(1, g.h - 1):
            for c in range(1, g.w - 1):
                if g.ground[r][c] == g.ground_tile and rnd.random() < 0.3:
                    g.ground[r][c] = "grass_dry"
    if n == 17:
        for _ in range(3):
            pond(g, rnd, rnd.uniform(4, g.w - 5), rnd.uniform(3, g.h - 4), 1.8, 1.2, "water", "rock")
    trees(g, rnd, kinds, 9 if g.w > 26 else 6)
    scatter(g, rnd, [("grass_flowers", 4), ("rock", 1), (kinds[0], 3), ("hedge", 1)], 0.08)
    border_mix(g, rnd, kinds + ["oak"])


def forest(g, n, rnd, cc, cr):
    kinds = {4: ["oak_dark", "oak", "pine"], 5: ["oak_dark", "pine"], 21: ["bamboo"], 22: ["maple", "oak_dark"],
             28: ["oak_dark", "night_tree"]}.get(n, ["oak_dark"])
    if n == 22:  # the maple valley: a stream down it
        river(g, rnd, False, cc - 8, 2, banks="rock")
    if n == 21:  # bamboo path lit by lanterns
        line_paths(g, rnd, "stone_lantern", 3)
    if n in (5, 28):  # a small mossy shrine, a worn way up to its doors
        c0 = cc + 6 if n == 5 else cc - 10
        if house(g, c0, 2, 3, "green" if n == 5 else "red", None, ["wall_hall"]):
            import plans
            plans.road(g, (c0 + 1, 5), (cc - 1, cr - 1), g.path_tile, rnd, 0.3, 1)
        scatter(g, rnd, [("moss", 3), ("rock", 2)], 0.08)
    trees(g, rnd, kinds, 16 if g.w > 26 else 10, (1.5, 3.5))
    scatter(g, rnd, [(kinds[0], 6), (kinds[-1], 2), ("rock", 1), ("hedge", 1)], 0.22)
    border_mix(g, rnd, kinds, 0.7)


def mountain(g, n, rnd, cc, cr):
    if n in (10, 18, 13):
        cliff_line(g, rnd, 3 if n != 18 else g.h - 4)
    if n == 18:  # the windswept cliff: the sea far below to the south
        for c in range(1, g.w - 1):
            for r in (g.h - 3, g.h - 2):
                if free(g, c, r):
                    g.wall[r][c] = "water_deep"
    if n == 10:  # the star-viewing pass: snow on the heights
        for r in range(1, 4):
            for c in range(1, g.w - 1):
                ground(g, c, r, "snow")
    if n == 7:  # the old battlefield: dry grass, broken fences
        for r in range(1, g.h - 1):
            for c in range(1, g.w - 1):
                if rnd.random() < 0.4:
                    ground(g, c, r, "grass_dry")
        scatter(g, rnd, [("fence_wood", 2), ("dead_tree", 1)], 0.04)
    trees(g, rnd, ["pine", "dead_tree"] if n == 7 else ["pine"], 6)
    scatter(g, rnd, [("rock", 5), ("pine", 2), ("dirt", 2), ("grass_dry", 1)], 0.14)
    border_mix(g, rnd, ["rock", "cliff", "pine"])


def beach(g, n, rnd, cc, cr, side_exits):
    if n == 30:  # the moon lake: a wide lake with reeds, a deck out into it
        pond(g, rnd, cc + 7, cr - 3, 4.5, 2.8, "water", "reeds", "sand_wet")
        pond(g, rnd, cc - 8, cr + 4, 3.0, 1.8, "water", "reeds", "sand_wet")
        trees(g, rnd, ["pine", "oak"], 3)
        border_mix(g, rnd, ["pine", "oak"])
        return
    free_sides = [s for s in "SNEW" if s not in side_exits]
    side = free_sides[0] if free_sides else "S"
    shore(g, rnd, side, 3 if g.h > 16 else 2)
    outside = {s: "canopy" for s in "NESW"}
    outside[side] = "open_sea"
    g.outside = ",".join(outside[s] for s in "NESW")
    if n == 20:  # the calm inlet: a round bay of still water off the sea
        pond(g, rnd, 5.5, cr - 0.5, 3.8, 3.4, "water", None, "sand_wet")
    scatter(g, rnd, [("rock", 3), ("pine", 2), ("barrel", 1), ("grass", 2)], 0.05)
    border_mix(g, rnd, ["pine", "rock"], 0.3)


def sanctum(g, n, rnd, cc, cr):
    kinds = ["night_tree", "pine"]
    if n == 40:  # the far shore's ferry: a dark river
        river(g, rnd, True, cr + 4, 2, "void", "bridge_ns", banks="reeds")
    elif n == 43:  # the floating bridge: the void on both sides of a long way
        for r in range(1, g.h - 1):
            for c in range(1, g.w - 1):
                if free(g, c, r) and abs(c - cc + 0.5) > 3:
                    g.wall[r][c] = "void"
                    g.ground[r][c] = "void"
    elif n == 39:  # the corridor of everlasting night: pillars of halls along the way
        for c in range(2, g.w - 2, 3):
            put(g, c, cr - 3, "stone_lantern")
            put(g, c, cr + 2, "stone_lantern")
        street_houses(g, rnd, ["dark"], ["wall_hall"], [2, g.h - 5], (1, 2), (3, 4))
    elif n == 34:  # the barrier checkpoint: stone guardhouses on gravel, red fences by the gates
        for r in range(1, g.h - 1):
            for c in range(1, g.w - 1):
                ground(g, c, r, "gravel")
        street_houses(g, rnd, ["dark"], ["wall_stone"], [cr - 6, cr + 2], (1, 2), (4, 5))
        line_paths(g, rnd, "fence", 2, 0.7)
    elif n == 36:  # the great gate of mist: a long red-roofed wall across the north, open where the ways go
        for c in range(1, g.w - 1):
            for r, t in ((5, "roof_red"), (6, "roof_red"), (7, "wall_hall")):
                if free(g, c, r):
                    g.wall[r][c] = t
            if free(g, c, 4):
                g.top[4][c] = "ridge_red"
        street_houses(g, rnd, ["red"], ["wall_castle"], [cr + 2], (1, 2), (4, 5))
    elif n == 41:  # the thunder plain: scorched dry grass, split rocks and dead trees
        for _ in range(7):
            cx, cy = rnd.uniform(3, g.w - 4), rnd.uniform(3, g.h - 4)
            for c, r in ellipse_cells(cx, cy, rnd.uniform(2.5, 4.0), rnd.uniform(1.5, 2.5)):
                ground(g, c, r, "grass_dry")
        scatter(g, rnd, [("rock", 3), ("dead_tree", 2)], 0.1)
    elif n == 45:  # the inner shrine of the stars: marble round its way, red fences
        for r in range(2, g.h - 2):
            for c in range(cc - 4, cc + 4):
                ground(g, c, r, "marble")
        fence_ring(g, cc - 6, 2, cc + 5, g.h - 3, "fence")
    elif n == 35:  # the long stone stairs
        for r in range(1, g.h - 1):
            for c in (cc - 3, cc + 2):
                put(g, c, r, "stone_lantern" if r % 3 == 0 else "hedge")
    elif n == 38:  # the garden of reading time: hedges and flower beds in rows
        for r in range(3, g.h - 3, 3):
            for c in range(2, g.w - 2):
                if (c // 3) % 2 == 0:
                    put(g, c, r, "hedge")
    elif n in (32, 41):  # valleys: cliffs
        cliff_line(g, rnd, 3)
    elif n == 33:  # the cape: sea to the south
        shore(g, rnd, "S", 2)
    elif n == 37:  # the twilight forest
        trees(g, rnd, ["night_tree", "oak_dark"], 10, (2, 4))
    elif n in (42, 45):
        for _ in range(3):
            pond(g, rnd, rnd.uniform(4, g.w - 5), rnd.uniform(3, g.h - 4), 2.2, 1.4, "void", "rock")
    line_paths(g, rnd, "stone_lantern", 4)
    trees(g, rnd, kinds + ["dead_tree"], 10 if g.w > 26 else 6, (1.5, 3.0))
    scatter(g, rnd, [("rock", 2), ("night_tree", 3), ("pine", 1)], 0.1)
    border_mix(g, rnd, kinds + ["rock"])
