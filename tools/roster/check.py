#!/usr/bin/env python3
"""Checks the cast tables against the rules that read them.

    python3 tools/roster/check.py [CONTENT_DIR]

Prints every problem as file:line: what, and exits with 1 when there is any.
"""
import os
import re
import struct
import sys
import zlib

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import lists as L  # noqa: E402

CHAR_HEADER = ['id', 'name', 'race', 'attribute', 'hp', 'mp', 'atk', 'def', 'agi', 'int', 'luk', 'portrait']
SPELL_HEADER = ['id', 'name', 'description', 'cost', 'power', 'growth', 'particle']
# cards the rules name that must (or must not) be battle commands
MUST_COST = [105, 415, 513]
MUST_NOT_COST = [184, 304, 316, 400, 682, 688, 742]

problems = []


def bad(where, what):
    problems.append('%s: %s' % (where, what))


def read_tsv(path, header):
    rows = {}
    name = 'tables/' + os.path.basename(path)
    try:
        with open(path, encoding='utf-8') as f:
            lines = f.read().split('\n')
    except OSError as e:
        bad(name, 'cannot read (%s)' % e.strerror)
        return rows
    seen_header = False
    for n, line in enumerate(lines, 1):
        if not line or line.startswith('#'):
            continue
        cells = line.split('\t')
        if not seen_header:
            seen_header = True
            if cells != header:
                bad('%s:%d' % (name, n), 'header is %r, expected %r' % (cells, header))
            continue
        where = '%s:%d' % (name, n)
        if len(cells) != len(header):
            bad(where, '%d columns, expected %d' % (len(cells), len(header)))
            continue
        try:
            i = int(cells[0])
        except ValueError:
            bad(where, 'id %r is not a number' % cells[0])
            continue
        if i in rows:
            bad(where, 'id %d appears twice' % i)
        rows[i] = (where, dict(zip(header, cells)))
    return rows


def as_int(where, row, col, lo, hi):
    try:
        v = int(row[col])
    except ValueError:
        bad(where, '%s %r is not a whole number' % (col, row[col]))
        return None
    if not lo <= v <= hi:
        bad(where, '%s %d is outside %d..%d' % (col, v, lo, hi))
    return v


def png_size(path):
    with open(path, 'rb') as f:
        head = f.read(24)
    if head[:8] != b'\x89PNG\r\n\x1a\n' or head[12:16] != b'IHDR':
        return None
    return struct.unpack('>II', head[16:24])


def png_pixels(path):
    """(width, height, rows of (r, g, b, a)) of an 8-bit RGB or RGBA PNG, or None."""
    try:
        with open(path, 'rb') as f:
            data = f.read()
    except OSError:
        return None
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        return None
    pos, idat, head = 8, b'', None
    while pos + 8 <= len(data):
        n, tag = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if tag == b'IHDR':
            head = struct.unpack('>IIBBBBB', body)
        elif tag == b'IDAT':
            idat += body
        pos += 12 + n
    if not head or head[2] != 8 or head[3] not in (2, 6) or head[6] != 0:
        return None
    w, h, bpp = head[0], head[1], 3 if head[3] == 2 else 4
    raw = zlib.decompress(idat)
    stride = w * bpp
    prev = bytearray(stride)
    rows = []
    for y in range(h):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * bpp:x * bpp + 3]) + ((line[x * bpp + 3],) if bpp == 4 else (255,))
                     for x in range(w)])
        prev = line
    return w, h, rows


def icon_colour(path):
    """The colour an attribute icon is mostly filled with (its most common opaque colour)."""
    px = png_pixels(path)
    if not px:
        return None
    count = {}
    for row in px[2]:
        for r, g, b, a in row:
            if a == 255:
                count[(r, g, b)] = count.get((r, g, b), 0) + 1
    return max(count, key=count.get) if count else None


def nearest(colour, palette):
    """The key of the palette colour nearest to `colour` (by hue direction, so shade does not matter)."""
    def unit(c):
        m = sum(c) / 3.0
        d = [v - m for v in c]
        n = sum(v * v for v in d) ** 0.5 or 1.0
        return [v / n for v in d]
    u = unit(colour)
    return max(palette, key=lambda k: sum(x * y for x, y in zip(u, unit(palette[k]))))


def named_attributes(text, names):
    """Attribute names the text gives as 「X属性」 or 「X・Y属性」: (known numbers, unknown words)."""
    by_name = {v: k for k, v in names.items()}
    known, unknown = set(), []
    for m in re.finditer('属性', text):
        end = m.start()
        while True:
            hit = next((n for n in sorted(by_name, key=len, reverse=True) if text.endswith(n, 0, end)), None)
            if hit:
                known.add(by_name[hit])
                end -= len(hit)
            else:
                word = re.search(r'[^\s、。・「」の]{1,3}$', text[:end])
                unknown.append(word.group(0) if word else '')
            if end > 0 and text[end - 1] == '・':
                end -= 1
                continue
            break
    return known, unknown


def attribute_problems(s, text, names):
    """What is wrong with the attribute names in the text of spell s (an empty list if nothing)."""
    tested = L.attribute_tests(s)
    known, unknown = named_attributes(text, names)

    def say(attrs):
        return '・'.join('%s (%d)' % (names[a], a) for a in sorted(attrs))
    out = []
    for w in unknown:
        out.append('names the attribute %r, which is not in %s' % (w + '属性', L.ATTRIBUTES_TSV))
    if known - tested:
        out.append('names %s属性 but its rule tests %s' % (
            '・'.join(names[a] for a in sorted(known - tested)), say(tested) if tested else 'no attribute'))
    if tested - known and not out:
        out.append('its rule tests %s but the text does not name it' % say(tested - known))
    return out


def check_characters(content, attr_names=None):
    rows = read_tsv(os.path.join(content, 'tables', 'characters.tsv'), CHAR_HEADER)
    icons = {}
    for a in range(1, 6):
        c = icon_colour(os.path.join(content, 'icons', 'attr%d.png' % a))
        if c:
            icons[a] = c
        else:
            bad('icons/attr%d.png' % a, 'missing or not an 8-bit RGB(A) PNG')

    def label(a):
        return '%s (%d)' % (attr_names[a], a) if attr_names and a in attr_names else 'attribute %d' % a
    chars = {}
    names = {}
    for i in range(1, 150):
        if i not in rows:
            bad('tables/characters.tsv', 'character %d is missing' % i)
    for i, (where, r) in sorted(rows.items()):
        if not 1 <= i <= 149:
            bad(where, 'character id %d is outside 1..149' % i)
            continue
        name = r['name'].strip()
        if not name or re.search(r'(キャラ|chara|char)\s*\d+', name, re.I):
            bad(where, 'name %r is empty or a placeholder' % name)
        if name in names:
            bad(where, 'name %r is also character %d' % (name, names[name]))
        names[name] = i
        if r['race'] not in L.RACES:
            bad(where, 'race %r is not one of %s' % (r['race'], ' '.join(L.RACES)))
        attr = as_int(where, r, 'attribute', 1, 5)
        limits = {'hp': (100, 999), 'mp': (10, 999)}
        vals = {}
        for col in ('hp', 'mp', 'atk', 'def', 'agi', 'int', 'luk'):
            lo, hi = limits.get(col, (10, 99))
            vals[col] = as_int(where, r, col, lo, hi)
        pic = os.path.join(content, r['portrait'])
        if not r['portrait'].startswith('portraits/') or not os.path.isfile(pic):
            bad(where, 'portrait %r does not exist' % r['portrait'])
        elif png_size(pic) != (128, 128):
            bad(where, 'portrait %r is not a 128x128 PNG' % r['portrait'])
        elif attr in icons:
            # the bottom corner is always background: it must be the attribute icon's colour
            px = png_pixels(pic)
            back = px and px[2][126][1][:3]
            if back and nearest(back, icons) != attr:
                bad(where, 'portrait %r has a %s background but the character is %s' % (
                    r['portrait'], label(nearest(back, icons)), label(attr)))
        bust = 'busts/' + os.path.basename(r['portrait'])
        if os.path.isfile(os.path.join(content, bust)):
            px = png_pixels(os.path.join(content, bust))
            # a bust fills its picture down to the waist: only its top corners are always clear
            if not px or px[0] != px[1] or any(px[2][0][x][3] for x in (0, px[0] - 1)):
                bad(where, 'scene figure %r is not a square picture on a clear ground' % bust)
        chars[i] = (r['race'], attr, vals, where)

    races = {c[0] for c in chars.values()}
    for race in L.RACES:
        if race not in races:
            bad('tables/characters.tsv', 'no character has the race %s' % race)
    for a in range(1, 6):
        if a not in {c[1] for c in chars.values()}:
            bad('tables/characters.tsv', 'no character has the attribute %d' % a)
    for test, (kind, values) in L.BARRIERS.items():
        n = sum(1 for i, c in chars.items() if i <= 146 and
                (c[1] in values if kind == 'attr' else c[0] in values))
        if n < 5:
            bad('tables/characters.tsv', 'only %d characters in 1..146 pass the %s barrier' % (n, test))
    for c in L.FAIRY_RACE_CHARS:
        if c in chars and chars[c][0] != '妖精':
            bad(chars[c][3], 'character %d lends a fairy synergy and must be 妖精' % c)
    return chars


def check_spells(content, chars, attr_names=None):
    rows = read_tsv(os.path.join(content, 'tables', 'spells.tsv'), SPELL_HEADER)
    cast = L.cast_ids()
    passive = L.passive_ids()
    strikes = (set(L.SINGLE_STRIKE) | set(L.PIERCING_STRIKE) | set(L.ATTRIBUTE_STRIKE) | set(L.ALL_STRIKE)
               | set(L.SPIRIT_BURST) | set(L.SPIRIT_STRIKE))
    heals = set(L.SELF_HEAL) | set(L.PARTY_HEAL)
    blessings = {s for v in list(L.SELF_BLESSING.values()) + list(L.PARTY_BLESSING.values()) for s in v}
    curses = {s for v in list(L.SINGLE_CURSE.values()) + list(L.ALL_CURSE.values()) for s in v}
    regen = {x for pair in L.REGEN.values() for x in pair if x}
    particles = None
    ppath = os.path.join(content, 'tables', 'particles.tsv')
    if os.path.isfile(ppath):
        prow = read_tsv(ppath, ['id', 'name', 'r', 'g', 'b', 'count', 'speed', 'life', 'size'])
        particles = set(prow)
    spells = {}
    names = {}
    for s in range(1, 900):
        if s not in rows:
            bad('tables/spells.tsv', 'spell %d is missing' % s)
    for s, (where, r) in sorted(rows.items()):
        if not 1 <= s <= 899:
            bad(where, 'spell id %d is outside 1..899' % s)
            continue
        name, text = r['name'].strip(), r['description'].strip()
        if not name or not text:
            bad(where, 'spell %d needs a name and a description' % s)
        if '「' in name or '符' in name:
            bad(where, 'spell name %r uses a bracketed or 符 title' % name)
        if name in names:
            bad(where, 'spell name %r is also spell %d' % (name, names[name]))
        names[name] = s
        for part in (name, text):
            pair = L.refused_pair(part)
            if pair:
                bad(where, 'spell %d %r reads as template output: %s does not go with %s' % (s, part, pair[0], pair[1]))
        if text.endswith('。'):
            bad(where, 'description ends with 。 but the power follows it on screen')
        if attr_names:
            for p in attribute_problems(s, text, attr_names):
                bad(where, 'spell %d %s' % (s, p))
        cost = as_int(where, r, 'cost', 0, 214)
        growth = as_int(where, r, 'growth', -1000, 1000)
        fx = as_int(where, r, 'particle', 0, 25)
        try:
            power = float(r['power'])
        except ValueError:
            bad(where, 'power %r is not a number' % r['power'])
            continue
        if None in (cost, growth, fx):
            continue
        spells[s] = (cost, power, growth, fx, where)
        k = L.slot(s)
        if s >= 895:
            if cost or power:
                bad(where, 'spell %d belongs to no one: cost and power must be 0' % s)
            continue
        if s in cast:
            if cost <= 0:
                bad(where, 'spell %d is cast in battle and needs a cost' % s)
            if k > 4:
                bad(where, 'spell %d is cast in battle but sits in slot %d' % (s, k))
            if fx == 0:
                bad(where, 'spell %d is cast in battle but plays no effect' % s)
        elif k >= 5 and cost:
            bad(where, 'slot %d spell %d must cost 0' % (k, s))
        elif s in passive and cost:
            bad(where, 'passive spell %d in slot %d must cost 0' % (s, k))
        if cost == 0 and fx:
            bad(where, 'passive spell %d plays an effect' % s)
        if fx and particles is not None and fx not in particles:
            bad(where, 'particle %d is not in particles.tsv' % fx)
        # the power must fit what the spell does
        if s in strikes:
            if not 1.1 <= power <= 4:
                bad(where, 'strike power %g should be a factor in 1.1..4' % power)
            if growth != 1:
                bad(where, 'strike %d must grow by 1 %% a level (growth 1)' % s)
        elif s in heals or s in regen:
            if not 10 <= power <= 999:
                bad(where, 'heal power %g should be tens to hundreds' % power)
        elif s == L.AMPLIFIER:
            if not 10 <= power <= 30:
                bad(where, 'amplifier %g should be a percentage in 10..30' % power)
        elif s in curses:
            if not 0.1 <= power <= 3:
                bad(where, 'curse power %g should stay in 0.1..3' % power)
        elif s in blessings:
            if not 2 <= power <= 40:
                bad(where, 'blessing strength %g should be in 2..40' % power)
        elif s in passive:
            hp_only = s in L.SELF_PASSIVE['hp'] or s in L.PARTY_PASSIVE['hp']
            if not 1 <= power <= (100 if hp_only else 40):
                bad(where, 'passive strength %g is out of the modest range' % power)
    for ch in range(1, 150):
        costs = [spells.get(6 * ch - 6 + k, (0,))[0] for k in range(1, 7)]
        m = 0
        while m < 6 and costs[m] > 0:
            m += 1
        if any(costs[m:]):
            bad('tables/spells.tsv', 'character %d: the spells with a cost are not slots 1..%d' % (ch, m))
    for s in MUST_COST:
        if spells.get(s, (0,))[0] <= 0:
            bad('tables/spells.tsv', 'spell %d must have a cost' % s)
    for s in MUST_NOT_COST:
        if spells.get(s, (1,))[0] != 0:
            bad('tables/spells.tsv', 'spell %d must not have a cost' % s)
    # rule-bound passives must carry a real power
    named = set(L.SLAYER) | set(L.FAIRY_EXTRA) | set(L.STATUS16_SPELLS.values()) | L.synergy_spells() | regen
    for s in sorted(named):
        if s in spells and spells[s][1] <= 0:
            bad(spells[s][4], 'spell %d feeds a rule and needs a power above 0' % s)
    for s, (owner, _) in L.SLAYER.items():
        if L.owner(s) != owner:
            bad('lists', 'slayer spell %d is not owned by %d' % (s, owner))


def check_enemy_spells(content):
    """Enemy spell names are written by hand; they must not pair words the generator refuses."""
    rows = read_tsv(os.path.join(content, 'tables', 'enemy_spells.tsv'), ['id', 'name'])
    for m, (where, r) in sorted(rows.items()):
        pair = L.refused_pair(r['name'])
        if pair:
            bad(where, 'enemy spell %d %r reads as template output: %s does not go with %s' % (
                m, r['name'], pair[0], pair[1]))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, '..', '..', 'content')
    try:
        attr_names = L.read_attributes(content)
    except OSError as e:
        bad(L.ATTRIBUTES_TSV, 'cannot read (%s)' % e.strerror)
        attr_names = None
    except ValueError as e:
        bad(L.ATTRIBUTES_TSV, str(e))
        attr_names = None
    chars = check_characters(content, attr_names)
    check_spells(content, chars, attr_names)
    check_enemy_spells(content)
    for p in problems:
        print(p)
    print('%d problem(s)' % len(problems))
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
