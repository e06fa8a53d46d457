#!/usr/bin/env python3
"""The figures of docs/BALANCE.md: runs `yoimachi --simulate` and prints markdown tables.

usage: tools/balance/tables.py [YOIMACHI] [--battles N] [--seed S] [--content DIR]
"""
import json
import os
import subprocess
import sys

args = sys.argv[1:]
exe = args.pop(0) if args and not args[0].startswith("--") else "build/yoimachi"
battles, seed, content = 200, 1, []
while args:
    a = args.pop(0)
    if a == "--battles":
        battles = int(args.pop(0))
    elif a == "--seed":
        seed = int(args.pop(0))
    elif a == "--content":
        content = ["--content", args.pop(0)]
    else:
        sys.exit("unknown argument " + a)


def run(*opts):
    out = subprocess.run([exe, "--simulate", "--json", "--battles", str(battles), "--seed", str(seed), *content, *opts],
                         check=True, capture_output=True, text=True).stdout
    return json.loads(out)["depths"]


def pct(x):
    return "%.0f" % (100 * x)


# Dungeon bases in the order a player meets them, by the region their foes come from.
DUNGEONS = [(201, "木霊の洞"), (121, "紅葉谷の風穴"), (101, "潮騒の洞"), (213, "岩屋の奥"), (225, "朧の迷宮"),
            (105, "鏡川の地下水路"), (117, "霧沼の底"), (129, "雪見の氷穴"), (133, "夢見草の根の国"),
            (141, "狐火の迷い道"), (157, "鳴神の雷窟")]
BANDS = [(1, 5), (6, 9), (10, 19), (20, 29), (30, 49), (50, 59)]


def band_table(title, extra):
    print("### " + title + "\n")
    print("| dungeon | " + " | ".join("floors %d–%d" % b for b in BANDS) + " |")
    print("|---|" + "---|" * len(BANDS))
    for base, name in DUNGEONS:
        cells = []
        for lo, hi in BANDS:
            ds = run("--area", str(base), "--depths", "%d-%d" % (lo, hi), *extra)
            cells.append(pct(sum(d["wins"] for d in ds) / sum(d["battles"] for d in ds)))
        print("| %d %s | %s |" % (base, name, " | ".join(cells)))
    print()


def floors(title, extra, lo, hi):
    print("### " + title + "\n")
    print("| floor | battles | win % | 95 % interval | cycles | damage taken | money | experience |")
    print("|---|---|---|---|---|---|---|---|")
    for d in run(*extra, "--depths", "%d-%d" % (lo, hi)):
        print("| %d | %d | %.1f | %.1f–%.1f | %.2f | %.0f | %.1f | %.1f |" % (
            d["depth"], d["battles"], 100 * d["rate"], 100 * d["low"], 100 * d["high"], d["cycles"], d["damage"],
            d["money"], d["exp"]))
    print()


floors("First dungeon (201), fresh party, attack only", ["--area", "201"], 1, 12)
floors("First dungeon (201), fresh party, smart", ["--area", "201", "--policy", "smart"], 1, 12)
band_table("Win % per dungeon and band, fresh party (level 1), smart", ["--policy", "smart"])
band_table("Win % per dungeon and band, party at level 30, smart", ["--policy", "smart", "--level", "30"])
# The party 20 days of the campaign reach (level 163, boosts, equipment and spell levels), saved next to the
# program and read back with --save.
reached = os.path.join(os.path.dirname(os.path.abspath(exe)), "balance_campaign20.db")
for f in (reached, reached + "-wal", reached + "-shm"):
    if os.path.exists(f):
        os.remove(f)
subprocess.run([exe, "--simulate", "--campaign", "20", "--policy", "smart", "--seed", str(seed), *content,
                "--campaign-save", reached], check=True, capture_output=True)
band_table("Win % per dungeon and band, the party of 20 campaign days, smart", ["--policy", "smart", "--save", reached])
print("### Training booth at the leader's level, fresh party, attack only\n")
print("| leader's level | win % | cycles | damage taken |")
print("|---|---|---|---|")
for lv in (1, 5, 20, 50, 200, 1000):
    d = run("--area", "training", "--level", str(lv))[0]
    print("| %d | %.1f | %.2f | %.0f |" % (lv, 100 * d["rate"], d["cycles"], d["damage"]))
print()
print("### Tower, lap 1, smart\n")
print("| party level | " + " | ".join("floor %d" % f for f in range(1, 8)) + " |")
print("|---|" + "---|" * 7)
for lv in (1, 30, 100, 1000):
    ds = run("--area", "tower", "--depths", "1-7", "--policy", "smart", "--level", str(lv))
    print("| %d | %s |" % (lv, " | ".join(pct(d["rate"]) for d in ds)))
print()
