"""The ways across each fixed map: which plan its paths follow, drawn for the place rather than one
crossroads for all. Towns keep their street (houses front it); the other places wind, loop, climb in
switchbacks, follow a shore or run as one long way, each from its exits and doors to where she arrives
in the middle.

A plan only carves paths (g.path) between the map's ports: the side gaps, the cells in front of the doors
and the middle. What stands along them is placed afterwards on cells next to a path.
"""

# plan kind and its settings, by map number
PLANS = {
    2: ("street",), 9: ("street",), 11: ("street",), 15: ("street",), 19: ("street",),
    1: ("approach", 0), 8: ("garden", 0), 16: ("loop", 6, 0, 5, 3), 31: ("approach", 1), 44: ("approach", 0),
    45: ("approach", 0), 28: ("approach", -4), 5: ("wind", 0.5, (4, -2)),
    3: ("wind", 0.3, (0, 0)), 4: ("wind", 0.55, (-3, 2)), 17: ("loop", 0, 0, 6, 4), 21: ("zigzag", 3),
    22: ("wind", 0.45, (3, -1)), 24: ("loop", 0, 0, 6, 4), 25: ("wind", 0.4, (-4, 1)),
    26: ("wind", 0.6, (2, 3)), 27: ("loop", -7, 1, 4, 3), 29: ("garden", 1),
    6: ("wind", 0.2, (-2, -1)), 7: ("wind", 0.5, (3, 2)), 10: ("zigzag", 4), 13: ("zigzag", 2),
    18: ("shore", "S"), 12: ("shore", "S"), 20: ("wind", 0.35, (3, -2)), 30: ("loop", 6, -2, 5, 3),
    14: ("wind", 0.7, (-2, 1)), 23: ("hall",), 32: ("zigzag", 3), 33: ("shore", "S"),
    34: ("gate", 0), 35: ("steps",), 36: ("gate", 1), 37: ("wind", 0.65, (-3, -2)), 38: ("garden", 2),
    39: ("hallway",), 40: ("wind", 0.25, (2, -1)), 41: ("wind", 0.5, (-4, 2)), 42: ("loop", 0, -1, 7, 3),
    43: ("causeway",),
}


def plan_of(n):
    return PLANS.get(n, ("wind", 0.4, (0, 0)))


def brush(g, c, r, tile, width=2):
    """A square of path `width` cells wide at (c, r), kept off the map's edge and the doors' alcoves."""
    for dr in range(width):
        for dc in range(width):
            x, y = c + dc, r + dr
            if not (1 <= x < g.w - 1 and 1 <= y < g.h - 1):
                continue
            if g.wall[y][x] and g.reserved[y][x]:
                continue  # an alcove's wall or a landmark already built
            g.path(x, y, tile)


def road(g, a, b, tile, rnd, wind=0.0, width=2):
    """A path from cell a to cell b: straight on along the longer way, turning aside now and then."""
    c, r = a
    brush(g, c, r, tile, width)
    last = None
    steps = 0
    while (c, r) != tuple(b) and steps < 400:
        steps += 1
        dx, dy = b[0] - c, b[1] - r
        options = []
        if dx:
            options.append((1 if dx > 0 else -1, 0))
        if dy:
            options.append((0, 1 if dy > 0 else -1))
        if len(options) == 2:
            # keep going the way it went, unless the wind turns it
            if last in options and rnd.random() > wind:
                move = last
            else:
                far = options[0] if abs(dx) > abs(dy) else options[1]
                move = far if rnd.random() > wind * 0.8 else rnd.choice(options)
        else:
            move = options[0]
            # a winding way sways to the side and back
            if wind and rnd.random() < wind * 0.35 and steps > 2:
                side = (move[1], move[0]) if rnd.random() < 0.5 else (-move[1], -move[0])
                nc, nr = c + side[0], r + side[1]
                if 2 <= nc < g.w - 3 and 2 <= nr < g.h - 3:
                    c, r = nc, nr
                    brush(g, c, r, tile, width)
                    continue
        c, r = c + move[0], r + move[1]
        last = move
        brush(g, c, r, tile, width)


def ring(g, cx, cy, rx, ry, tile):
    """A loop of path round (cx, cy): an ellipse two cells wide."""
    import math
    pts = []
    for k in range(72):
        a = k * math.pi * 2 / 72
        c, r = int(round(cx + rx * math.cos(a))), int(round(cy + ry * math.sin(a)))
        pts.append((c, r))
    for c, r in pts:
        brush(g, c, r, tile)
    return pts


def ports_of(g, exits, doors):
    """Where the paths start: inside each side gap and below each door."""
    cc, cr = g.w // 2, g.h // 2
    out = []
    for side, _, _ in exits:
        out.append({"N": (cc - 1, 0), "S": (cc - 1, g.h - 2), "W": (0, cr - 1), "E": (g.w - 2, cr - 1)}[side])
    for c, r in doors:
        out.append((c, r))
    return out


def carve(g, n, rnd, tile, door_cells):
    """Carves map n's plan; returns the cells round which the middle stays open."""
    kind = plan_of(n)
    cc, cr = g.w // 2, g.h // 2
    hub = (cc - 1, cr - 1)
    sides = [s for s, _, _ in g.exits]
    gaps = {s: p for s, p in zip(sides, ports_of(g, g.exits, []))}
    # each door's way down out of its alcove
    door_ports = []
    for c, r in door_cells:
        for rr in range(r, r + 4):  # she comes out in front of it, three cells down
            g.path(c, rr, tile)
        door_ports.append((c, r + 3))
    # each way in runs straight for a few cells, past the point where she arrives
    for s, (c, r) in gaps.items():
        dc, dr = {"N": (0, 1), "S": (0, -1), "W": (1, 0), "E": (-1, 0)}[s]
        for k in range(5):
            brush(g, c + dc * k, r + dr * k, tile)
        gaps[s] = (c + dc * 4, r + dr * 4)

    def join(points, to, wind, width=2):
        for p in points:
            road(g, p, to, tile, rnd, wind, width)

    name = kind[0]
    if name == "wind":
        wind, (ox, oy) = kind[1], kind[2]
        # the clearing lies off the middle; the middle joins it
        clearing = (max(3, min(g.w - 5, hub[0] + ox)), max(3, min(g.h - 5, hub[1] + oy)))
        join(list(gaps.values()) + door_ports, clearing, wind)
        road(g, hub, clearing, tile, rnd, 0.2)
        for dr in range(-1, 3):
            for dc in range(-1, 3):
                brush(g, clearing[0] + dc, clearing[1] + dr, tile, 1)
    elif name == "loop":
        ox, oy, rx, ry = kind[1:]
        cx, cy = hub[0] + ox, hub[1] + oy
        pts = ring(g, cx, cy, rx, ry, tile)
        for p in list(gaps.values()) + door_ports + [hub]:
            near = min(pts, key=lambda q: (q[0] - p[0]) ** 2 + (q[1] - p[1]) ** 2)
            road(g, p, near, tile, rnd, 0.15)
        g.loop = (cx + 0.5, cy + 0.5, rx - 1.5, ry - 1.5)  # inside the loop: the place's landmark
    elif name == "approach":
        # the main way runs straight up the middle to the hall; everything else joins it
        shift = kind[1]
        col = cc - 1 + shift
        top = 6
        for r in range(top, g.h - 1 if "S" in sides else cr + 2):
            brush(g, col, r, tile)
        if "S" in gaps:
            road(g, gaps["S"], (col, g.h - 3), tile, rnd, 0.0)
        for s in sides:
            if s != "S":
                road(g, gaps[s], (col, cr - 1 if s != "N" else top), tile, rnd, 0.3)
        join(door_ports, (col, cr - 3), 0.25)
        # a cross way before the hall, to the shrine's side buildings
        for end in (max(3, col - 8), min(g.w - 5, col + 8)):
            road(g, (col, cr + 1), (end, cr + 1 + (1 if end > col else -1)), tile, rnd, 0.2)
        road(g, hub, (col, cr - 1), tile, rnd, 0.0)
        g.axis = col
    elif name == "garden":
        # a garden's paths: stepping round beds, meeting at a small court off the middle
        court = (hub[0] + (5 if kind[1] % 2 == 0 else -5), hub[1] + (kind[1] - 1))
        join(list(gaps.values()) + door_ports, court, 0.45, 1 if kind[1] == 2 else 2)
        road(g, hub, court, tile, rnd, 0.1)
        for dr in range(-1, 3):
            for dc in range(-2, 4):
                brush(g, court[0] + dc, court[1] + dr, tile, 1)
    elif name == "zigzag":
        # switchbacks climbing across the slope between the ways out
        turns = kind[1]
        pts = list(gaps.values()) + door_ports
        for p in pts:
            q = p
            for k in range(turns):
                x = 3 + (k % 2) * (g.w - 8) if p[0] < cc else g.w - 5 - (k % 2) * (g.w - 8)
                y = q[1] + (hub[1] - q[1]) * (k + 1) // (turns + 1)
                road(g, q, (x, y), tile, rnd, 0.05)
                q = (x, y)
            road(g, q, hub, tile, rnd, 0.05)
    elif name == "shore":
        # one way along the coast, the others come down to it (the sea lies on the side without an exit)
        sea = ([s for s in "SNEW" if s not in sides] or ["S"])[0]
        g.sea = sea
        if sea in "NS":
            row = g.h - 7 if sea == "S" else 5
            road(g, (2, row), (g.w - 4, row), tile, rnd, 0.25)
            for p in list(gaps.values()) + door_ports + [hub]:
                road(g, p, (p[0], row), tile, rnd, 0.2)
        else:
            col = 6 if sea == "W" else g.w - 8
            road(g, (col, 2), (col, g.h - 4), tile, rnd, 0.25)
            for p in list(gaps.values()) + door_ports + [hub]:
                road(g, p, (col, p[1]), tile, rnd, 0.2)
    elif name == "steps":
        # the long stair: a wide flight from the foot to the top, landings on the way
        for r in range(1, g.h - 1):
            for c in range(cc - 2, cc + 2):
                g.path(c, r, tile)
        for p in list(gaps.values()) + door_ports:
            road(g, p, (cc - 2 if p[0] < cc else cc, p[1] if p[1] > 2 else 4), tile, rnd, 0.1)
        g.stair = (cc - 2, cc + 2)
    elif name == "gate":
        # a wall across the map: the ways meet before its gate, and the gate opens onto the far side
        wall_row = 7 if kind[1] == 1 else cr - 5
        g.gate_row = wall_row
        join(list(gaps.values()), hub, 0.15)
        road(g, hub, (cc - 1, wall_row + 1), tile, rnd, 0.0)
        for p in door_ports:
            road(g, p, (p[0], wall_row + 2), tile, rnd, 0.1)
            road(g, (p[0], wall_row + 2), (cc - 1, wall_row + 2), tile, rnd, 0.0)
    elif name == "hallway":
        # one long corridor of halls, east to west, its rooms opening off it
        for c in range(1, g.w - 1):
            for r in range(cr - 2, cr + 2):
                g.path(c, r, tile)
        for p in list(gaps.values()) + door_ports:
            road(g, p, (p[0], cr - 2), tile, rnd, 0.0)
    elif name == "causeway":
        # a single narrow way over the void
        for r in range(1, g.h - 1):
            g.path(cc - 1, r, tile)
            g.path(cc, r, tile)
        for p in list(gaps.values()) + door_ports:
            road(g, p, (cc - 1, p[1]), tile, rnd, 0.0)
    elif name == "hall":
        # the training hall's yard: a broad court before the hall, the ways round it
        for r in range(cr - 2, cr + 3):
            for c in range(4, g.w - 4):
                g.path(c, r, tile)
        join(list(gaps.values()) + door_ports, hub, 0.1)
    # the middle is always a way: she arrives there
    for c in (hub[0], hub[0] + 1):
        for r in (hub[1], hub[1] + 1):
            g.path(c, r, tile)
    return kind
