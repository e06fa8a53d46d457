"""The faces of the cast: who has which face shape, eyes, brows, nose, hair parting, skin, age and build,
and how each is drawn, in five expressions.

`look_of(cid)` gives a character's features. The cast table (cast.py) fixes hair style, hair colour and
accessory by hand; the rest is chosen here, per character, so that any two of the 149 differ in at least
two of: face shape, eyes, hair silhouette (style and parting), palette (hair, skin, clothes).
`check_distinct()` says so (tests/tools/test_faces.py runs it).
"""
import hashlib

FACES = ['round', 'oval', 'long', 'heart', 'square']
EYE_SHAPES = ['round', 'almond', 'narrow', 'upturned', 'droopy']
EYE_SIZES = [0.85, 1.0, 1.15]
BROWS = ['straight', 'arched', 'thick', 'angled', 'thin']
NOSES = ['dot', 'line', 'button', 'pointed']
PARTINGS = ['tufts', 'centre', 'left', 'right', 'blunt']
MOODS = ['calm', 'smile', 'angry', 'sad', 'surprised']
AGES = ['child', 'young', 'adult', 'elder']
BUILDS = {'narrow': 44, 'medium': 52, 'broad': 60}

# Skin tones by race: several for each, from fair to sun-browned (or the race's own pale tints).
SKINS = {
    '人': [(250, 222, 200), (244, 208, 178), (232, 190, 156), (214, 166, 128), (252, 230, 214), (238, 198, 168)],
    '妖怪': [(246, 210, 180), (236, 196, 160), (250, 224, 200), (222, 178, 140), (240, 214, 196)],
    '妖精': [(252, 226, 210), (246, 234, 222), (240, 224, 236), (250, 236, 208)],
    '霊': [(226, 232, 246), (236, 238, 246), (218, 228, 240), (232, 226, 240)],
    '魔': [(232, 212, 226), (220, 200, 222), (214, 200, 210), (236, 220, 232)],
    '神': [(252, 232, 206), (248, 224, 194), (246, 238, 224), (240, 220, 190)],
    '人・霊': [(238, 224, 226), (230, 222, 232), (242, 230, 222)],
}

# words in a name that tell an age (the cast table has no column for it)
OLD_WORDS = ('源蔵', '翁', '婆', '爺', '媼', 'ばば', 'じじ', '長老', '隠居', '老', '古老')
YOUNG_WORDS = ('坊', '童', 'ちび', '小', 'まめ', 'ひな', 'こ')


def h(cid, what):
    return int(hashlib.sha1(('%d:%s' % (cid, what)).encode()).hexdigest()[:8], 16)


def age_of(cid, name, tier):
    if any(w in name for w in OLD_WORDS):
        return 'elder'
    given = name.split(' ')[-1]
    if tier <= 2 and any(given.startswith(w) for w in YOUNG_WORDS):
        return 'child'
    return AGES[1 + h(cid, 'age') % 2] if h(cid, 'age3') % 7 else 'elder'


def groups(lk):
    """The four things a player tells faces apart by."""
    return (lk['face'], (lk['eyes'], lk['eye_size']), (lk['style'], lk['parting']),
            (lk['colour'], lk['skin'], lk['cloth']))


def differs(a, b):
    return sum(1 for x, y in zip(groups(a), groups(b)) if x != y)


def build_looks(cast):
    """cast: rows (id, name, race, attr, build, tier, style, colour, acc, motifs). Returns {cid: look}."""
    looks = {}
    for row in sorted(cast, key=lambda r: r[0]):
        cid, name, race, _attr, build, tier, style, colour, acc = row[:9]
        skins = SKINS[race]
        base = {
            'style': style, 'colour': colour, 'acc': acc, 'race': race,
            'brows': BROWS[h(cid, 'brows') % len(BROWS)],
            'nose': NOSES[h(cid, 'nose') % len(NOSES)],
            'age': age_of(cid, name, tier),
            'build': 'broad' if build == 'tank' else ('narrow' if build in ('fast', 'mag') and h(cid, 'bd') % 2 else 'medium'),
            'cloth': h(cid, 'cloth') % 12, 'trim': h(cid, 'trim') % 12, 'iris': h(cid, 'iris') % 8,
            'mouth': h(cid, 'mouth') % 3,
        }
        best, best_score = None, -1
        for k in range(400):  # candidates in a fixed order; the first that stands apart from everyone wins
            lk = dict(base)
            lk['face'] = FACES[h(cid, 'face%d' % k) % len(FACES)]
            lk['eyes'] = EYE_SHAPES[h(cid, 'eyes%d' % k) % len(EYE_SHAPES)]
            lk['eye_size'] = EYE_SIZES[h(cid, 'esize%d' % k) % len(EYE_SIZES)]
            lk['parting'] = PARTINGS[h(cid, 'part%d' % k) % len(PARTINGS)]
            lk['skin'] = h(cid, 'skin%d' % k) % len(skins)
            if k >= 200:
                lk['cloth'] = h(cid, 'cloth%d' % k) % 12
            score = min([differs(lk, o) for o in looks.values()] or [4])
            if score > best_score:
                best, best_score = lk, score
            if score >= 2:
                break
        if cid == 1:  # the heroine: a soft oval face, wide warm eyes, a side parting
            best.update(face='oval', eyes='round', eye_size=1.15, parting='left', brows='arched', nose='dot',
                        age='young', build='medium', skin=0)
        best['skin_rgb'] = skins[best['skin']]
        looks[cid] = best
    return looks


def check_distinct(looks):
    """Pairs of characters that differ in fewer than two of face, eyes, hair silhouette and palette."""
    ids = sorted(looks)
    return [(a, b) for i, a in enumerate(ids) for b in ids[i + 1:] if differs(looks[a], looks[b]) < 2]


# ------------------------------------------------------------------------------------------ drawing


def shade(c, f):
    return tuple(max(0, min(255, int(v * f))) for v in c)


def mix(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


def face_shape(cv, cx, cy, lk, skin):
    """The face itself; cy is its centre. Children's faces are rounder and shorter."""
    shape, age = lk['face'], lk['age']
    squash = 0.92 if age == 'child' else 1.0
    if shape == 'round':
        cv.ellipse(cx, cy, 29, 29 * squash, skin)
    elif shape == 'oval':
        cv.ellipse(cx, cy, 27, 31 * squash, skin)
    elif shape == 'long':
        cv.ellipse(cx, cy, 25, 33 * squash, skin)
    elif shape == 'heart':
        cv.ellipse(cx, cy - 3, 28, 26 * squash, skin)
        cv.poly([(cx - 27, cy - 2), (cx + 27, cy - 2), (cx + 14, cy + 22), (cx, cy + 31 * squash),
                 (cx - 14, cy + 22)], skin)
    else:  # square: a broad jaw
        cv.ellipse(cx, cy - 2, 28, 28 * squash, skin)
        cv.poly([(cx - 28, cy), (cx + 28, cy), (cx + 26, cy + 20), (cx + 16, cy + 29 * squash),
                 (cx - 16, cy + 29 * squash), (cx - 26, cy + 20)], skin)


def chin_of(lk):
    return {'round': 29, 'oval': 31, 'long': 33, 'heart': 31, 'square': 29}[lk['face']] * (0.92 if lk['age'] == 'child' else 1.0)


def eye(cv, ex, ey, side, lk, iris, lash, mood, skin):
    """One eye; side -1 is the picture's left. The outer corner lies at ex + side * w."""
    shape = lk['eyes']
    s = lk['eye_size'] * (1.1 if lk['age'] == 'child' else 1.0) * (1.12 if mood == 'surprised' else 1.0)
    w = 6.5 * s
    ht = {'round': 7.5, 'almond': 5.6, 'narrow': 3.8, 'upturned': 5.4, 'droopy': 5.4}[shape] * s
    lift = {'upturned': 2.2, 'droopy': -2.2}.get(shape, 0.0) * s  # the outer corner up (+) or down
    white = (255, 255, 255)
    if shape == 'round':
        cv.ellipse(ex, ey, w, ht, white)
    else:
        inner, outer = ex - side * w, ex + side * w
        cv.poly([(inner, ey + 0.5), (ex - side * w * 0.4, ey - ht), (ex + side * w * 0.5, ey - ht - lift * 0.5),
                 (outer, ey - lift), (ex + side * w * 0.4, ey + ht * 0.8 - lift * 0.3),
                 (ex - side * w * 0.3, ey + ht * 0.9)], white)
    ir = min(w * 0.74, ht * 0.95 + 1.2)
    iy = ey + (0.5 if shape == 'round' else 0.2)
    small = 0.7 if mood == 'surprised' else 1.0
    cv.ellipse(ex, iy, ir * small, min(ir * 1.15, ht) * small, iris)
    cv.ellipse(ex, iy + 0.6, ir * 0.48 * small, min(ir * 0.6, ht * 0.6) * small, (20, 20, 30))
    cv.ellipse(ex - 1.4 * side - 0.3, iy - ir * 0.45, 1.5 * s, 1.5 * s, white)
    # the upper lash line gives the eye its shape
    top = ey - ht
    cv.poly([(ex - side * w * 1.05, ey - 0.3), (ex - side * w * 0.4, top - 0.9), (ex + side * w * 0.5, top - lift * 0.5 - 0.9),
             (ex + side * w * 1.12, ey - lift - 0.6), (ex + side * w * 0.9, ey - lift + 0.8),
             (ex + side * w * 0.4, top - lift * 0.5 + 1.1), (ex - side * w * 0.4, top + 1.1)], lash)
    # lids by mood: a frown lowers the inner upper lid, sorrow the outer one; a smile lifts the lower lid
    if mood == 'angry':
        cv.poly([(ex - side * (w + 1.5), top - 2), (ex + side * (w + 1.5), top - 2), (ex + side * (w + 1.5), top - 1),
                 (ex - side * (w + 1.5), ey - ht * 0.1)], skin)
        cv.poly([(ex - side * (w + 1), ey - ht * 0.15), (ex + side * (w + 1), top + 0.4),
                 (ex + side * (w + 1), top + 1.6), (ex - side * (w + 1), ey - ht * 0.15 + 1.3)], lash)
    elif mood == 'sad':
        cv.poly([(ex - side * (w + 1.5), top - 1), (ex + side * (w + 1.5), top - 2), (ex + side * (w + 1.5), ey - ht * 0.05),
                 (ex - side * (w + 1.5), top - 0.5)], skin)
    elif mood == 'smile':
        cv.ellipse(ex, ey + ht * 1.35, w * 1.25, ht * 0.75, skin)
        cv.poly([(ex - side * w, ey + ht * 0.55), (ex, ey + ht * 0.45), (ex + side * w, ey + ht * 0.55),
                 (ex, ey + ht * 0.7)], shade(skin, 0.8))


def brow(cv, ex, by, side, lk, col, mood):
    kind = lk['brows']
    w = 7.5
    thick = {'thick': 2.6, 'thin': 1.1}.get(kind, 1.7)
    inner_y, outer_y = by, by
    if kind == 'angled':
        inner_y, outer_y = by + 1.2, by - 1.5
    if mood == 'angry':
        inner_y, outer_y = inner_y + 3.2, outer_y - 1.0
    elif mood == 'sad':
        inner_y, outer_y = inner_y - 2.6, outer_y + 1.2
    elif mood == 'surprised':
        inner_y, outer_y = inner_y - 3.5, outer_y - 3.0
    ix, ox = ex - side * w * 0.8, ex + side * w
    if kind == 'arched':
        mid = (ix + ox) / 2
        cv.poly([(ix, inner_y), (mid, min(inner_y, outer_y) - 2.2), (ox, outer_y + 0.8), (ox, outer_y + 0.8 + thick),
                 (mid, min(inner_y, outer_y) - 2.2 + thick), (ix, inner_y + thick)], col)
    elif kind == 'thin':
        cv.poly([(ix + side * 1.5, inner_y), (ox - side * 1.5, outer_y), (ox - side * 1.5, outer_y + thick),
                 (ix + side * 1.5, inner_y + thick)], col)
    else:
        cv.poly([(ix, inner_y), (ox, outer_y), (ox, outer_y + thick * 0.8), (ix, inner_y + thick)], col)


def nose(cv, fx, ny, lk, skin):
    kind, dark = lk['nose'], shade(skin, 0.78)
    if kind == 'dot':
        cv.ellipse(fx, ny, 1.3, 1.0, dark)
    elif kind == 'line':
        cv.poly([(fx + 0.2, ny - 5), (fx + 1.4, ny - 5), (fx + 2.2, ny + 0.5), (fx + 0.6, ny + 0.8)], dark)
    elif kind == 'button':
        cv.ellipse(fx, ny, 2.6, 1.9, shade(skin, 0.88))
        cv.ellipse(fx - 0.6, ny - 0.6, 1.0, 0.7, mix(skin, (255, 255, 255), 0.6))
    else:  # pointed: a small shadowed wedge
        cv.poly([(fx, ny - 6), (fx + 2.6, ny + 0.8), (fx - 0.8, ny + 1.2)], dark)


def mouth(cv, fx, my, lk, mood):
    red, dark = (190, 80, 80), (120, 40, 50)
    if mood == 'smile':
        cv.poly([(fx - 6, my - 1), (fx + 6, my - 1), (fx + 3.5, my + 3.2), (fx - 3.5, my + 3.2)], dark)
        cv.poly([(fx - 3.2, my + 1.6), (fx + 3.2, my + 1.6), (fx + 2.4, my + 3.2), (fx - 2.4, my + 3.2)], (230, 120, 120))
    elif mood == 'angry':
        cv.poly([(fx - 5.5, my + 2), (fx, my - 0.4), (fx + 5.5, my + 2), (fx + 5.5, my + 3.4), (fx, my + 1.2),
                 (fx - 5.5, my + 3.4)], dark)
    elif mood == 'sad':
        cv.poly([(fx - 4, my + 2.5), (fx, my + 0.6), (fx + 4, my + 2.5), (fx + 4, my + 3.6), (fx, my + 1.8),
                 (fx - 4, my + 3.6)], red)
    elif mood == 'surprised':
        cv.ellipse(fx, my + 1.5, 3, 3.8, dark)
    else:
        kind = lk['mouth']
        if kind == 0:
            cv.poly([(fx - 4, my), (fx + 4, my), (fx, my + 3)], red)
        elif kind == 1:
            cv.ellipse(fx, my + 1, 3, 2, red)
        else:
            cv.poly([(fx - 4.5, my + 0.6), (fx, my + 1.6), (fx + 4.5, my + 0.6), (fx, my + 2.8)], red)


def features(cv, cx, cy, fx, lk, skin, iris, hair, mood):
    """Eyes, brows, nose, mouth and cheeks of a face centred at (cx, cy); fx the features' turned centre."""
    gap = 11 if lk['face'] != 'long' else 10
    ey = cy + 4
    lash = shade(hair, 0.45) if sum(hair) > 240 else (40, 30, 40)
    for side in (-1, 1):
        ex = fx + side * gap
        eye(cv, ex, ey, side, lk, iris, lash, mood, skin)
        brow(cv, ex, ey - 11 * lk['eye_size'] - 1, side, lk, shade(hair, 0.6), mood)
        blush = 0.7 if mood in ('smile',) else 0.45
        cv.ellipse(cx + side * 17, cy + 14, 5, 2.5, (250, 160, 160), blush)
    nose(cv, fx + 0.5, cy + 12, lk, skin)
    my = cy + min(19, chin_of(lk) - 10)
    mouth(cv, fx, my, lk, mood)
    if lk['age'] == 'elder':  # lines at the eyes' corners and beside the mouth
        line = shade(skin, 0.8)
        for side in (-1, 1):
            cv.poly([(fx + side * 18, ey + 1), (fx + side * 21, ey - 1), (fx + side * 21.5, ey - 0.2)], line)
            cv.poly([(fx + side * 8, my - 4), (fx + side * 9.5, my + 2), (fx + side * 8.5, my + 2)], line)


def fringe(cv, cx, cy, lk, hair):
    """The hair over the forehead: the parting is half of a hair silhouette."""
    part = lk['parting']
    if part == 'tufts':
        n = 5 if lk['style'] in ('bob', 'short', 'wild') else 4
        for i in range(n):
            x0 = cx - 28 + i * (56 / n)
            x1 = x0 + 56 / n
            cv.poly([(x0, cy - 16), (x1, cy - 16), ((x0 + x1) / 2 + 2, cy - 2 - (i % 2) * 4)], hair)
    elif part == 'centre':
        for side in (-1, 1):
            cv.poly([(cx + side * 1, cy - 30), (cx + side * 30, cy - 14), (cx + side * 29, cy + 2),
                     (cx + side * 18, cy - 10), (cx + side * 5, cy - 17)], hair)
    elif part in ('left', 'right'):
        side = -1 if part == 'left' else 1  # where the parting lies; the fringe sweeps away from it
        cv.poly([(cx + side * 12, cy - 30), (cx - side * 31, cy - 16), (cx - side * 28, cy + 2), (cx - side * 14, cy - 6),
                 (cx + side * 2, cy - 12), (cx + side * 14, cy - 18)], hair)
        cv.poly([(cx + side * 14, cy - 26), (cx + side * 30, cy - 12), (cx + side * 28, cy - 2), (cx + side * 20, cy - 14)], hair)
    else:  # blunt: cut straight across
        cv.rect(cx - 29, cy - 26, 58, 15, hair)
        cv.poly([(cx - 29, cy - 12), (cx - 20, cy - 12), (cx - 27, cy - 6)], hair)
