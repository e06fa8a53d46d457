#!/usr/bin/env python3
"""The layer check: reads every #include under src/ and fails, naming file and line, when a folder
includes a folder above it, when two folders include each other, or when a folder other than
src/platform includes an SDL, Box2D, SQLite or fontconfig header."""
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
LIBRARY = re.compile(r'^(SDL[^/]*\.h|SDL2/|box2d/|sqlite3\.h|fontconfig/)')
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
                    edges.setdefault((folder, to), f"src/{rel}:{n}")
    for (a, b), where in sorted(edges.items()):
        if (b, a) in edges and a < b:
            problems.append(f"{where}: {a} includes {b}, and {b} includes {a} at {edges[(b, a)]}")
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
