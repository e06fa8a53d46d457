#!/usr/bin/env python3
"""The layer check: reads every #include under src/ and fails, naming file and line, when a folder
includes a folder above it, when folders include each other in a cycle of any length (each step of the
cycle named with one include), or when a folder other than src/platform includes an SDL, Box2D, SQLite,
ICU or fontconfig header, itself or through an engine header that brings one in.

Every include is resolved as the compiler finds it before it is classified: a quoted one beside its
file first, then in the include folder (src/); an angled one in src/. So "../screens/screen.h" in
src/battle/ is an include of the screens. An include that lands outside src/ is named too.

    check_layers.py [SRC] [--stamp FILE]   (FILE is written when the check passes: the build's step)
"""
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
SOURCES = (".h", ".hpp", ".cpp", ".cc")


def includes(path):
    """(line number, quoted?, target) of each #include of a file."""
    with open(path, encoding="utf-8", errors="replace") as f:
        for n, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if m:
                yield n, m.group(1) == '"', m.group(2)


def resolve(src, path, quoted, target):
    """The file an include names, as a path relative to src ('..' first when outside it), or None when it
    names no file of the tree (a library's or the system's header)."""
    places = [os.path.dirname(path), src] if quoted else [src]
    for place in places:
        full = os.path.normpath(os.path.join(place, target))
        if os.path.isfile(full):
            return os.path.relpath(full, src)
    # A relative path that names no file still says where it points.
    if target.startswith("."):
        return os.path.relpath(os.path.normpath(os.path.join(os.path.dirname(path), target)), src)
    return None


def scan(src):
    src = os.path.abspath(src)
    edges = {}  # (from, to) -> first (file, line)
    problems = []
    files = {}  # rel -> [(line, target, resolved rel or None)]
    for root, dirs, names in os.walk(src):
        dirs.sort()
        for name in sorted(names):
            if not name.endswith(SOURCES):
                continue
            path = os.path.join(root, name)
            rel = os.path.relpath(path, src)
            files[rel] = [(n, t, resolve(src, path, q, t)) for n, q, t in includes(path)]
    # Engine headers that bring in a library, themselves or through another: only the engine may include them.
    brings = {}

    def library_of(rel, seen=()):
        if rel in brings:
            return brings[rel]
        brings[rel] = None
        for _, target, to in files.get(rel, []):
            if to is None and LIBRARY.match(target):
                brings[rel] = target
                break
            if to in files and to not in seen and to.split(os.sep)[0] == "platform":
                lib = library_of(to, seen + (rel,))
                if lib:
                    brings[rel] = lib
                    break
        return brings[rel]

    for rel in sorted(files):
        folder = rel.split(os.sep)[0]
        if folder not in RANKS:
            problems.append(f"src/{rel}:1: folder '{folder}' has no place in the layers")
            continue
        for n, target, to in files[rel]:
            where = f"src/{rel}:{n}"
            if to is None:
                if folder != "platform" and LIBRARY.match(target):
                    problems.append(f"{where}: only src/platform may include <{target}>")
                continue
            parts = to.split(os.sep)
            if parts[0] == "..":
                problems.append(f"{where}: includes {target}, which is outside src/")
                continue
            dest = parts[0]
            if dest not in RANKS:
                continue
            if folder != "platform" and dest == "platform":
                lib = library_of(to)
                if lib:
                    problems.append(f"{where}: includes {target}, which brings in <{lib}>: only src/platform "
                                    f"may include it")
            if dest == folder:
                continue
            if RANKS[dest] > RANKS[folder]:
                problems.append(f"{where}: {folder} (layer {RANKS[folder]}) includes {target} "
                                f"from {dest} (layer {RANKS[dest]}), which is above it")
            edges.setdefault((folder, dest), f"{where}: includes {target}")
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
    args = sys.argv[1:]
    stamp = None
    if "--stamp" in args:
        k = args.index("--stamp")
        stamp = args[k + 1]
        del args[k:k + 2]
        # A stale stamp would let the build go on after a failed check.
        if os.path.exists(stamp):
            os.remove(stamp)
    src = args[0] if args else os.path.join(os.path.dirname(__file__), "..", "src")
    problems = scan(src)
    for p in problems:
        print(p)
    if problems:
        print(f"layer check: {len(problems)} problem(s)")
        return 1
    print("layer check: every include keeps to the layers")
    if stamp:
        with open(stamp, "w", encoding="utf-8") as f:
            f.write("ok\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
