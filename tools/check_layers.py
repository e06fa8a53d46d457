#!/usr/bin/env python3
"""The layer check: reads every #include under src/ and fails, naming file and line, when a folder
includes a folder above it, when folders include each other in a cycle of any length (each step of the
cycle named with one include), or when a folder other than src/platform includes an SDL, Box2D, SQLite,
fontconfig or ICU header."""
import os
import re
import sys

# Rank of each folder: a folder may include its own rank (one way only) or any lower rank.
RANKS = {
    "platform": 0,
    "core": 1,
    "growth": 2, "persistence": 2, "ads": 2,
    "battle": 3, "field": 3, "story": 3,
    "screens": 4,
    "game": 5,
    "app": 6,
}
LIBRARY = re.compile(r'^(SDL[^/]*\.h|SDL2/|box2d/|sqlite3\.h|fontconfig/|unicode/)')
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def scan(src):
    edges = {}  # (from, to) -> first (file, line)
    problems = []
    for root, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".h", ".hpp", ".cpp", ".cc")):
                continue
            path = os.path.join(root, name)
            rel = os.path.relpath(path, src)
            folder = rel.split(os.sep)[0]
            if folder not in RANKS:
                problems.append(f"src/{rel}:1: folder '{folder}' has no place in the layers")
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                for n, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    target = m.group(2)
                    if folder != "platform" and LIBRARY.match(target):
                        problems.append(f"src/{rel}:{n}: only src/platform may include <{target}>")
                        continue
                    if m.group(1) != '"':
                        continue
                    to = target.split("/")[0]
                    if to not in RANKS or to == folder:
                        continue
                    if RANKS[to] > RANKS[folder]:
                        problems.append(f"src/{rel}:{n}: {folder} (layer {RANKS[folder]}) includes {target} "
                                        f"from {to} (layer {RANKS[to]}), which is above it")
                    edges.setdefault((folder, to), f"src/{rel}:{n}: includes {target}")
    problems.extend(cycles(edges))
    return problems


def components(nodes, succ):
    """Strongly connected components (Tarjan), each a sorted list."""
    index, low, on, stack, out = {}, {}, set(), [], []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on.add(v)
        for w in succ.get(v, ()):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            comp = []
            while True:
                w = stack.pop()
                on.discard(w)
                comp.append(w)
                if w == v:
                    break
            out.append(sorted(comp))

    for v in sorted(nodes):
        if v not in index:
            visit(v)
    return out


def shortest_cycle(start, inside, succ):
    """The folders of the shortest cycle from start back to it, inside one group."""
    prev, queue = {}, [start]
    while queue:
        nxt = []
        for v in queue:
            for w in succ.get(v, ()):
                if w == start:
                    path = [v]
                    while path[0] != start:
                        path.insert(0, prev[path[0]])
                    return path + [start]
                if w in inside and w not in prev:
                    prev[w] = v
                    nxt.append(w)
        queue = nxt
    return None


def cycles(edges):
    """Folders that include each other round a cycle: for each folder of such a group, the shortest
    cycle through it (each cycle once), with the include that makes each step."""
    succ = {}
    for a, b in edges:
        succ.setdefault(a, []).append(b)
    for v in succ.values():
        v.sort()
    nodes = {x for e in edges for x in e}
    seen, problems = set(), []
    for comp in components(nodes, succ):
        if len(comp) < 2:
            continue
        for start in comp:
            path = shortest_cycle(start, set(comp), succ)
            ring = path[:-1]
            k = ring.index(min(ring))
            ring = ring[k:] + ring[:k]
            if tuple(ring) in seen:
                continue
            seen.add(tuple(ring))
            path = ring + [ring[0]]
            steps = "; ".join(edges[(path[k], path[k + 1])] for k in range(len(path) - 1))
            problems.append(f"include cycle {' -> '.join(path)}: {steps}")
    return problems


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "src")
    problems = scan(src)
    for p in problems:
        print(p)
    if problems:
        print(f"layer check: {len(problems)} problem(s)")
        return 1
    print("layer check: every include keeps to the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
