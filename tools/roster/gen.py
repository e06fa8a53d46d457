#!/usr/bin/env python3
"""Writes the cast tables and portraits into content/.

    python3 tools/roster/gen.py [CONTENT_DIR]

Writes tables/characters.tsv, tables/spells.tsv, portraits/c001.png .. c149.png (the square
portraits of grids and strips) and busts/c001.png .. c149.png (the scene figures of the stories).
Attribute names come from tables/attributes.tsv in the same folder, and portrait
backgrounds from the attribute icons' colours, so texts, icons and pictures agree.
The output is the same on every run; edit cast.py or spells.py and run it again.
"""
import multiprocessing
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import cast as C  # noqa: E402
import faces  # noqa: E402
import lists as L  # noqa: E402
import painter  # noqa: E402
import spells  # noqa: E402

# how each build leans over the seven base values (HP MP ATK DEF AGI INT LUK)
BUILD = {
    'atk': (1.0, 0.7, 1.35, 1.0, 1.0, 0.7, 0.9),
    'mag': (0.8, 1.45, 0.9, 0.8, 0.9, 1.4, 1.0),
    'heal': (1.0, 1.3, 0.7, 1.0, 0.9, 1.25, 1.1),
    'tank': (1.4, 0.7, 1.0, 1.45, 0.7, 0.8, 0.9),
    'fast': (0.85, 0.8, 1.1, 0.8, 1.5, 0.9, 1.1),
    'luck': (0.9, 0.9, 0.9, 0.9, 1.1, 1.0, 1.5),
    'bal': (1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0),
}


# who stands on the left of a story page (the heroine, and the one who leads one quest's story)
LEFT_OF_SCENE = {1, 11}


def base_values(cid, build, tier):
    lean = BUILD[build]
    base = (300 + 80 * tier, 60 + 25 * tier) + (30 + 8 * tier,) * 5
    out = []
    for i, (b, f) in enumerate(zip(base, lean)):
        j = 0.92 + (spells.h(cid, 'stat', i) % 1000) / 1000.0 * 0.16  # +-8 %
        v = int(round(b * f * j))
        out.append(min(v, 999 if i < 2 else 99))  # base values stay in the tens (HP, MP in the hundreds)
    return out


def cast_table():
    table = {}
    for row in C.CAST:
        table[row[0]] = row[1:]
    assert sorted(table) == list(range(1, 150)), 'cast must hold ids 1..149'
    return table


def fmt_power(p):
    text = ('%.2f' % p).rstrip('0').rstrip('.')
    return text if text else '0'


def paint_one(job):
    """The portrait and the scene figure of one character (and its moods' figures, where stories ask)."""
    out, cid, row, look, moods = job
    name, race, attr, build, tier, style, colour, acc, _ = row
    seed = spells.h(cid, name)
    with open(os.path.join(out, 'portraits', 'c%03d.png' % cid), 'wb') as f:
        f.write(painter.paint(cid, race, attr, style, colour, acc, seed, look))
    # the scene figure: those who stand on the left of a story face right, everyone else left
    turn = 1 if cid in LEFT_OF_SCENE else -1
    side = painter.HERO_BUST if cid == 1 else painter.BUST
    with open(os.path.join(out, 'busts', 'c%03d.png' % cid), 'wb') as f:
        f.write(painter.paint_bust(cid, race, attr, style, colour, acc, seed, turn, look, 'calm', side))
    for mood in moods:
        with open(os.path.join(out, 'busts', 'c%03d_%s.png' % (cid, mood)), 'wb') as f:
            f.write(painter.paint_bust(cid, race, attr, style, colour, acc, seed, turn, look, mood, side))


MOODS_OF = {}  # character -> the expressions its story pages ask for (filled by main)


def moods_in_stories(content):
    """{speaker: {mood, ..}} from the "@mood" marks of content/stories/*.txt: only those figures are drawn."""
    out = {}
    folder = os.path.join(content, 'stories')
    for fn in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
        if not fn.endswith('.txt'):
            continue
        with open(os.path.join(folder, fn), encoding='utf-8') as f:
            for line in f:
                w = line.split(None, 3)
                if len(w) >= 3 and w[0].isdigit() and w[2].startswith('@') and w[2][1:] in faces.MOODS[1:]:
                    out.setdefault(int(w[0]), set()).add(w[2][1:])
    return {c: sorted(m) for c, m in out.items()}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    shipped = os.path.join(here, '..', '..', 'content')
    out = sys.argv[1] if len(sys.argv) > 1 else shipped
    # the names are read where the tables go; a scratch folder without them borrows the shipped ones
    names_from = out if os.path.isfile(os.path.join(out, L.ATTRIBUTES_TSV)) else shipped
    try:
        element = L.read_attributes(names_from)
    except (OSError, ValueError) as e:
        sys.exit('gen.py: %s' % e)
    os.makedirs(os.path.join(out, 'tables'), exist_ok=True)
    os.makedirs(os.path.join(out, 'portraits'), exist_ok=True)
    os.makedirs(os.path.join(out, 'busts'), exist_ok=True)
    cast = cast_table()
    looks = faces.build_looks(C.CAST)
    clash = faces.check_distinct(looks)
    if clash:
        sys.exit('gen.py: faces too alike: %s' % ', '.join('%d/%d' % p for p in clash[:10]))

    lines = ['id\tname\trace\tattribute\thp\tmp\tatk\tdef\tagi\tint\tluk\tportrait']
    MOODS_OF.update(moods_in_stories(names_from))
    jobs = [(out, cid, cast[cid], looks[cid], MOODS_OF.get(cid, ())) for cid in range(1, 150)]
    with multiprocessing.Pool(4) as pool:
        pool.map(paint_one, jobs)
    for cid in range(1, 150):
        name, race, attr, build, tier, style, colour, acc, _ = cast[cid]
        vals = base_values(cid, build, tier)
        pic = 'portraits/c%03d.png' % cid
        lines.append('\t'.join([str(cid), name, race, str(attr)] + [str(v) for v in vals] + [pic]))
    with open(os.path.join(out, 'tables', 'characters.tsv'), 'w', encoding='utf-8', newline='\n') as f:
        f.write('\n'.join(lines) + '\n')

    rows = spells.build(cast, element)
    lines = ['id\tname\tdescription\tcost\tpower\tgrowth\tparticle']
    for s in range(1, 900):
        name, text, cost, power, growth, fx = rows[s]
        lines.append('\t'.join([str(s), name, text, str(cost), fmt_power(power), str(growth), str(fx)]))
    with open(os.path.join(out, 'tables', 'spells.tsv'), 'w', encoding='utf-8', newline='\n') as f:
        f.write('\n'.join(lines) + '\n')


if __name__ == '__main__':
    main()
