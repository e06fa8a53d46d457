#!/usr/bin/env python3
"""A copy of the content with enemy base values put back as they were before a tuning, for the "before"
figures of docs/BALANCE.md.

usage: tools/balance/untuned.py OUT quests|far|all   (OUT: a new folder; then --content OUT)
"""
import os
import shutil
import subprocess
import sys

# The commit before the tunings, and the enemy ids each tuning changed.
BEFORE = "6ae4af3"
TUNINGS = {"quests": [(203, 220)], "far": [(302, 328)]}  # 256 (317-320) too

out, which = sys.argv[1], sys.argv[2]
ranges = sum((TUNINGS[k] for k in (TUNINGS if which == "all" else [which])), [])
root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
if os.path.exists(out):
    sys.exit(out + " exists")
shutil.copytree(os.path.join(root, "content"), out)
old = subprocess.run(["git", "-C", root, "show", BEFORE + ":content/tables/enemies.tsv"], check=True,
                     capture_output=True, text=True).stdout
was = {int(c[0]): c for c in (l.split("\t") for l in old.split("\n")) if c and c[0].isdigit()}
path = os.path.join(out, "tables", "enemies.tsv")
rows = []
for line in open(path, encoding="utf-8").read().split("\n"):
    c = line.split("\t")
    if c and c[0].isdigit() and any(lo <= int(c[0]) <= hi for lo, hi in ranges):
        c[4:11] = was[int(c[0])][4:11]  # hp, atk, def, agi, int, luk, exp
    rows.append("\t".join(c))
open(path, "w", encoding="utf-8").write("\n".join(rows))
