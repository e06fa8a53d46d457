"""Spell ids tied to game rules, by what they do.

The battle and growth code decide a spell's effect by its id; the roster tables
must give every id numbers that suit that effect. Shared by gen.py and check.py.
"""
import os

# --- cast effects (a card with any of these is a battle command) ---
SINGLE_STRIKE = [1, 9, 13, 15, 19, 25, 33, 37, 43, 49, 51, 56, 63, 68, 75, 81, 106, 111, 127, 139, 145, 151, 152, 153, 157, 169, 178, 181, 193, 199, 200, 201, 205, 207, 223, 224, 225, 229, 235, 237, 243, 250, 253, 259, 266, 271, 277, 284, 285, 290, 291, 296, 301, 308, 315, 332, 337, 339, 343, 357, 361, 362, 364, 376, 385, 392, 393, 397, 403, 410, 416, 421, 433, 439, 440, 447, 452, 458, 463, 471, 477, 481, 483, 487, 493, 495, 501, 514, 518, 524, 532, 544, 547, 554, 577, 579, 595, 601, 602, 603, 610, 614, 625, 632, 637, 645, 649, 656, 668, 673, 679, 686, 692, 697, 727, 741, 745, 748, 752, 753, 765, 769, 775, 776, 794, 806, 812, 817, 829, 836, 855]
PIERCING_STRIKE = [104, 110, 331, 643, 651, 685]
# attribute strike: id -> enemy attributes it is keen on
ATTRIBUTE_STRIKE = {787: [1, 3], 788: [4], 789: [2], 790: [5]}
ALL_STRIKE = [4, 7, 20, 26, 38, 46, 57, 62, 67, 69, 74, 80, 85, 86, 91, 97, 99, 103, 109, 117, 124, 128, 129, 133, 141, 154, 160, 163, 170, 171, 177, 183, 195, 208, 232, 242, 249, 255, 261, 267, 272, 292, 297, 303, 309, 313, 321, 326, 327, 333, 338, 345, 351, 356, 363, 367, 373, 379, 381, 388, 399, 404, 409, 417, 424, 429, 434, 441, 446, 453, 459, 475, 482, 489, 494, 505, 514, 517, 519, 525, 531, 543, 549, 555, 574, 578, 597, 598, 616, 619, 626, 631, 633, 644, 652, 655, 657, 661, 669, 674, 680, 687, 693, 698, 704, 711, 717, 724, 728, 733, 740, 746, 757, 759, 770, 777, 781, 793, 799, 807, 813, 818, 823, 830, 835, 860]
SPIRIT_BURST = [10]
SPIRIT_STRIKE = [691, 721]
# blessing code -> ids
SELF_BLESSING = {1: [1, 4, 45, 165, 530, 632, 633, 637, 722, 795], 2: [2, 50, 51, 121], 3: [230, 297, 313, 703], 6: [194, 361, 387, 427, 470, 758], 8: [2, 27, 182, 493], 9: [121], 10: [319], 11: [32, 61, 73, 98, 115, 164, 176, 236, 247, 265, 445, 499, 548, 627, 739], 12: [8, 44, 241, 350, 488, 553, 715, 723, 819], 13: [307, 314, 542, 716, 766, 772], 14: [301, 302, 397], 15: [428], 16: [613, 614, 615, 620, 621, 622]}
PARTY_BLESSING = {1: [140, 380, 572, 650, 729], 6: [92, 217, 368, 436, 476, 565, 590, 735, 841, 865], 7: [116, 218, 320, 435, 567, 589, 620], 8: [146, 374, 621, 867], 9: [622, 783], 10: [147, 325, 375, 866], 11: [469], 13: [398, 675]}
# curse number x (status code 100 + x) -> ids
SINGLE_CURSE = {1: [3, 27, 55, 79, 122, 152, 159, 231, 289], 2: [133, 512], 3: [512, 541], 6: [584, 586], 11: [15, 357, 370, 376, 440, 471, 602], 12: [25, 26, 68], 13: [43, 46, 141, 169, 170, 410, 421, 518, 793, 794], 14: [49, 326, 595, 601], 15: [50, 296], 16: [56, 237, 302, 393, 447, 603, 668, 745], 17: [63, 111, 123, 157, 190, 201, 315, 332, 339, 483, 523, 748, 753, 764, 848], 18: [128, 129, 160, 189, 392], 19: [175, 259, 364, 477, 667, 697], 20: [199, 205], 21: [151], 22: [223, 253, 284], 23: [422, 586], 24: [295], 25: [337, 433, 434, 799], 26: [423, 464, 763, 805, 832, 837, 847, 871], 27: [873], 28: [586]}
DISPEL = [153, 224, 362, 381, 511, 571, 577, 649]
ALL_CURSE = {1: [87, 825, 831, 854], 2: [212, 451], 3: [213, 457, 536, 734], 4: [560], 11: [14, 86, 135, 369, 662, 669, 710], 12: [69], 13: [280, 517, 782, 849], 14: [67, 85, 535, 596, 608], 16: [278, 747], 18: [134, 188, 279, 356, 801, 824], 19: [187, 260, 405, 607, 663, 826], 20: [206], 21: [211, 489, 506, 537, 559, 872], 22: [254, 283], 23: [349, 355, 465, 529, 573, 583, 609, 638, 709, 811], 24: [358, 386], 25: [338], 26: [705], 27: [507, 538, 561, 853], 28: [585]}
SELF_HEAL = [31, 166, 172, 248, 391, 411, 771]
PARTY_HEAL = [21, 93, 158, 219, 344, 382, 500, 556, 566, 604, 699, 751, 800, 808, 859]

# --- passives ---
# statistic -> ids whose power the owner adds to itself
SELF_PASSIVE = {
    'hp': [34, 48, 150, 299, 473, 503, 534, 630, 641, 683, 689, 701, 743, 820],
    'mp': [12, 48, 65, 84, 94, 120, 197, 299, 365, 474, 480, 490, 498, 510, 534, 624, 636, 640, 671, 676, 684, 696, 720, 760, 791, 810, 858],
    'atk': [6, 16, 30, 48, 58, 64, 77, 82, 107, 114, 119, 143, 156, 167, 173, 179, 185, 196, 238, 256, 263, 269, 270, 287, 293, 299, 305, 310, 323, 334, 347, 360, 389, 396, 406, 413, 431, 442, 448, 466, 472, 478, 484, 491, 496, 502, 516, 520, 526, 534, 546, 552, 557, 582, 600, 642, 648, 659, 672, 678, 690, 694, 719, 755, 761, 785, 798, 804, 809, 821, 833, 856],
    'def': [35, 83, 144, 150, 240, 268, 335, 412, 430, 486, 551, 558, 618, 822],
    'agi': [78, 202, 302, 314, 420, 437, 449, 550, 725, 743, 828, 834],
    'int': [17, 30, 47, 113, 191, 209, 359, 467, 485, 509, 520, 539, 581, 670, 700, 706, 749, 754, 797, 803, 827, 857, 874],
    'luk': [36, 59, 66, 150, 180, 198, 245, 286, 294, 317, 322, 432, 450, 527, 718],
    'all': [244, 353, 635, 660, 695, 708, 730, 792],
}
# slayer: id -> (owner, ('race', names) or ('attr', n))
SLAYER = {18: (3, ('race', ['人'])), 54: (9, ('race', ['妖精', '妖怪'])), 108: (18, ('race', ['霊'])),
          276: (46, ('race', ['人'])), 310: (52, ('attr', 1)), 342: (57, ('attr', 4)),
          394: (66, ('race', ['霊'])), 497: (83, ('attr', 3)), 690: (115, ('attr', 1))}
# statistic -> ids that raise every character while their owner is in the party
PARTY_PASSIVE = {
    'hp': [214, 220, 562, 569, 605, 845],
    'mp': [42, 95, 215, 221, 426, 460, 564, 570, 593, 786, 840, 846],
    'atk': [22, 132, 436, 456, 462, 563, 731, 737, 778, 842, 852],
    'def': [39, 52, 142, 435, 508, 634, 639, 653, 736, 756, 780, 843],
    'agi': [23, 40, 53, 131, 149, 479, 515, 628, 779],
    'int': [41, 592, 606, 732, 839, 851],
    'luk': [24, 130, 148, 222, 251, 264, 324, 330, 348, 407, 455, 591, 838, 844, 850, 863],
}
# named synergies: (trigger character, slot k, who profits)
# who: ('ids', [...]) | ('attr', n) | ('race', name)
SYNERGY = [
    (21, None, ('ids', [13, 20, 21])),      # uses slot 6 of character 13
    (15, 6, ('ids', [15, 16, 17])), (16, 6, ('ids', [15, 16, 17])), (17, 6, ('ids', [15, 16, 17])),
    (68, 6, ('ids', [68, 69, 70])),
    (128, 6, ('ids', [128, 129])), (129, 6, ('ids', [128, 129])),
    (145, 6, ('ids', [145, 146, 82])), (146, 6, ('ids', [145, 146, 82])),
    (39, 6, ('attr', 2)), (57, 5, ('attr', 2)), (73, 6, ('attr', 2)), (134, 4, ('attr', 2)),
    (127, 6, ('attr', 3)), (131, 4, ('attr', 3)),
    (69, 6, ('attr', 4)), (87, 6, ('attr', 4)), (133, 4, ('attr', 4)),
    (116, 6, ('attr', 5)),
    (43, 5, ('race', '神')), (136, 5, ('race', '神')),
    (136, 6, ('race', '魔')),
    (62, 6, ('race', '妖精')), (63, 6, ('race', '妖精')), (64, 6, ('race', '妖精')),
    (88, 6, ('race', '妖精')), (144, 6, ('race', '妖精')),
    (59, 6, ('race', '妖怪')),
    (67, 5, ('race', '霊')),
]
SYNERGY_SPELL_13 = 78  # character 21 in the party lends the power of 13's slot 6
FAIRY_EXTRA = {371: 'atk', 377: 'mp', 383: 'luk'}  # of 62, 63, 64
DEMON_LEADER_SPELL = 371  # character 71 adds it to yokai and demons
STATUS16_SPELLS = {103: 617, 104: 624}  # per held blessing 16, times its turns
FAIRY_RACE_CHARS = [62, 63, 64, 88, 144]

# passive debuffs on enemies, read from slots 1..5 of every party member
DEBUFF = {
    'fairy_yokai_all': [5, 246],
    'not_god_all': [543],
    'not_attr4_all': [521],
    'attr4_all': [233, 329, 521],
    'every_all': [300, 318, 390, 418, 588, 612],
    'atk': [28, 72, 89, 136, 216, 252, 273, 328, 336, 346, 443, 568, 576, 611, 629, 664],
    'def': [101, 112, 138, 155, 203, 213, 227, 274, 281, 444, 575, 594, 599, 646, 654, 658, 666, 681, 712],
    'agi': [29, 71, 118, 137, 186, 204, 228, 239, 262, 275, 282, 298, 366, 454, 540, 545],
    'int': [70, 100, 192, 210, 461, 665],
    'luk': [88, 226, 288, 580, 587],
}
# regeneration: character -> (hp spell or None, mp spell or None, times)
REGEN = {10: (60, None), 13: (76, None), 21: (None, 125), 27: (162, 161), 28: (168, None),
         29: (174, None), 43: (258, None), 52: (None, 311), 57: (None, 340), 59: (None, 352),
         66: (395, None), 67: (None, 402), 70: (None, 419), 84: (504, None), 108: (None, 647),
         113: (677, None), 116: (None, 702), 121: (None, 726), 123: (738, None), 124: (744, None),
         125: (750, None), 128: (None, 767), 129: (773, None), 136: (None, 814), 144: (861, 862),
         145: (868, 869), 146: (None, 875)}
AMPLIFIER = 11  # percentage that raises spells 9 and 10

# barrier tests: name -> (kind, values); each needs at least five characters in 1..146
BARRIERS = {'attr1': ('attr', [1]), 'attr3': ('attr', [3]), 'attr4': ('attr', [4]), 'attr5': ('attr', [5]),
            'human': ('race', ['人']), 'holy': ('race', ['神', '霊', '人・霊']),
            'wild': ('race', ['魔', '妖怪', '妖精'])}
RACES = ['人', '妖怪', '妖精', '霊', '魔', '神', '人・霊']
ATTRIBUTES_TSV = 'tables/attributes.tsv'  # the one list of attribute names (and their icons)


def owner(s):
    return (s + 5) // 6


def slot(s):
    return s - 6 * owner(s) + 6


def cast_ids():
    ids = set(SINGLE_STRIKE) | set(PIERCING_STRIKE) | set(ATTRIBUTE_STRIKE) | set(ALL_STRIKE)
    ids |= set(SPIRIT_BURST) | set(SPIRIT_STRIKE) | set(DISPEL) | set(SELF_HEAL) | set(PARTY_HEAL)
    for table in (SELF_BLESSING, PARTY_BLESSING, SINGLE_CURSE, ALL_CURSE):
        for v in table.values():
            ids |= set(v)
    return ids


def synergy_spells():
    out = {SYNERGY_SPELL_13}
    for trig, k, _ in SYNERGY:
        if k:
            out.add(6 * trig - 6 + k)
    return out


def passive_ids():
    ids = set(SLAYER) | set(FAIRY_EXTRA) | set(STATUS16_SPELLS.values()) | synergy_spells() | {AMPLIFIER}
    for table in (SELF_PASSIVE, PARTY_PASSIVE, DEBUFF):
        for v in table.values():
            ids |= set(v)
    for hp, mp in REGEN.values():
        ids |= {x for x in (hp, mp) if x}
    return ids


def attribute_tests(s):
    """The attributes (1..5) that the rules of spell s test, so its text must name exactly these."""
    out = set()
    if s in ATTRIBUTE_STRIKE:
        out |= set(ATTRIBUTE_STRIKE[s])
    if s in SLAYER and SLAYER[s][1][0] == 'attr':
        out.add(SLAYER[s][1][1])
    for trig, k, (kind, v) in SYNERGY:
        if k and s == 6 * trig - 6 + k and kind == 'attr':
            out.add(v)
    if slot(s) <= 5 and (s in DEBUFF['attr4_all'] or s in DEBUFF['not_attr4_all']):
        out.add(4)
    return out


def read_attributes(content):
    """{attribute number: name} from tables/attributes.tsv (raises ValueError naming file:line)."""
    path = os.path.join(content, ATTRIBUTES_TSV)
    names = {}
    header = None
    with open(path, encoding='utf-8') as f:
        for n, line in enumerate(f.read().split('\n'), 1):
            if not line or line.startswith('#'):
                continue
            cells = line.split('\t')
            if header is None:
                header = cells
                if cells[:2] != ['attribute', 'name']:
                    raise ValueError('%s:%d: header is %r, expected attribute, name, ...' % (ATTRIBUTES_TSV, n, cells))
                continue
            try:
                a = int(cells[0])
            except ValueError:
                raise ValueError('%s:%d: attribute %r is not a number' % (ATTRIBUTES_TSV, n, cells[0]))
            if len(cells) < 2 or not cells[1].strip():
                raise ValueError('%s:%d: attribute %d has no name' % (ATTRIBUTES_TSV, n, a))
            names[a] = cells[1].strip()
    missing = [a for a in range(1, 6) if a not in names]
    if missing:
        raise ValueError('%s: attributes %s are missing' % (ATTRIBUTES_TSV, missing))
    return names


# --- word pairs that read as template output ---
# A motif names a card only where it can do what the card's ending says: a room does not
# strike, a sly trick blesses no one, a tail rings no bell. The generator never builds these
# pairs; the checker refuses a card or enemy spell whose name or text holds one, written
# "AB" or "AのB".
STRIKE_WORDS = ['一閃', '打ち', '一撃', '突き', '落とし', '斬り', '礫', '返し', '嵐', '乱舞', 'しぐれ', '大渦',
                '乱れ打ち', '大波', '大輪', '散らし', '穿ち', '貫き', '通し', '一打', '技', '勢い', '渦']
# places and doings that cannot be swung at an enemy
NO_STRIKE = ['体育館', '理科室', '保健室', '踊り場', '階段', '石段', '土手', '閉館', '守衛', '水たまり', '上履き',
             '一閃', '居合', '逆袈裟', '突進', '一か八か', '脱皮', '笛の合図', '火の粉舞い', '土の恵み', '影縫い',
             '嫁入り雨', '御神鏡', '白い手', '貸出札', '鳴き声', '湯上げ', '鍛造', '稲田', '面影', '悪戯', '手すり', '書架']
REFUSED_PAIRS = [(w, e) for w in NO_STRIKE for e in STRIKE_WORDS] + [
    ('猿知恵', '加護'), ('猿知恵', '腕前'), ('学問', '知恵'), ('唸り', '手当て'), ('ツボ', '祝詞'), ('薬湯', '威圧'),
    ('埃', '鬨'), ('閉館', '鬨'), ('質札', '貫き'), ('理科室', '纏い'), ('理科室', '福運'), ('試験管', '纏い'),
    # enemy spells
    ('尾', '鐘'), ('泥', '鐘'), ('蛇', '鐘'), ('鴉', '鐘'), ('雹', '鐘'), ('蛍', '渾身撃'), ('花', '渾身撃'),
    ('苔', '大打撃'), ('苔', '剛撃'), ('苔', '群れ'), ('墨', '剛撃'), ('尾', '怒涛'), ('尾', '爪'), ('桜', '爪'),
    ('花', '気合'), ('蝶', '気合'), ('雲', '直撃'), ('毒', '怒涛'), ('針', '怒涛'), ('蝶', '落とし'),
]


# Classes of motif that cannot carry some endings (each class with the endings it refuses):
# a soothing herb intimidates no one, a blunt thing pierces nothing, a wound heals nothing, a place or a
# thing has no skill of its own, a creak brings no luck, a knack is no blow, a ball is no blade, a cool
# stream gives no warmth, a handrail or a sick room neither blesses nor bewitches.
MOTIF_CLASSES = [
    (['よもぎ', '若葉', '木漏れ日', '湯気', '湯船', '石鹸', '泡', '団子', 'きな粉', '餡', '柚子', 'そよ風', '凪', '膏薬',
      '手鞠', '子守', '清流', '清水', '岩風呂', '湯上がり', '綿', 'わらべ唄', '花冠', '春風'],
     ['威圧', 'にらみ', '気配', '鬨']),
    (['鉄棒', '十手', '鎚', '金床', '拳', '槌', '棒', '鐘', '太鼓', '杖', '手桶', 'ひしゃく', '数珠', '箒', '大鍋', '鍋',
      '臼', '杵', '手鞠', '羽団扇', '団扇', '錨', '岩', '石', '礫', '腹鼓', '盾', '甲羅', '金槌', '木槌'],
     ['穿ち', '貫き', '通し']),
    (['爪痕', '牙', '毒', '棘', '大鎌', '鎌', '刃', '鉈', '突進', '切り風', '砂塵', '錆', '呪'],
     ['手当て', '癒やし', '養生', '恵み', '慈雨', '施し', '息吹', '温もり']),
    (['岩風呂', '湯船', '番台', '煙突', '石段', '祠', '書架', '手すり', '保健室', '体育館', '理科室', '踊り場', '階段',
      '土手', '稲田', '上履き', '貸出札', '鉄棒'],
     ['腕前', '心得', '身軽さ', '知恵', '極意', '底力', '加護', '祝詞', '祝福', '惑わし', '縛り', '呪い']),
    (['軋み', '錆', '埃', '黴', '祟り', '呪'], ['福運', 'お守り', '加護', '祝福']),
    (['博才', '勘', '才覚', '度胸', '根性', '記憶', '学問', '猿知恵'], STRIKE_WORDS),
    (['手鞠', '毬', '綿', '泡', '団子', '餅', '風船', '石鹸', 'きな粉'], ['一閃', '斬り', '穿ち', '貫き', '通し', '突き']),
    (['清流', '清水', '雪', '氷', '霜', '氷柱', '吹雪', '水鏡', '月光', '霧'], ['温もり']),
]
MOTIF_CLASSES += [
    (['鈴蘭', '夜露', '波紋', '砂糖', 'ふわふわ', '羊数え', '湯の花', '景品', '繭', '天球儀', '金平糖', '綿雲',
      '甘い香り', '虫食い'], ['威圧', 'にらみ']),
    (['繭', '金平糖', '泡玉', '白百合', '藁', '籾', '茶碗', '埃', '足音', '不協和音', '索引', '古語', '頁', '星図',
      '方位', '雪見', '甲', '腹鼓', '数珠', '土煙', '木登り', '根雪', '手水'],
     ['一閃', '斬り', '突き', '穿ち', '貫き', '通し']),
    (['小石', '年輪', '墨', '水柱', '雷雲', '青火', '煙', '肋骨', '放課後', '大波', '氷', '光芒', '引力', '光の粉',
      'のぼせ', '霜', '泡沫', '団扇', '金屏風', '雪だるま', '深層', '籾', '湯上げ', '試験管'],
     ['腕前', '心得', '知恵', '底力', '身軽さ']),
    (['爪', '夜道', '茸傘', '試験管'], ['福運', 'お守り']),
    (['さざ波', '虚像'], ['温もり']),
    (['手水', '香り', '望遠鏡', '茶筅', '虹', 'きらめき', '鳴子', '夕焼け', '軋み', '旋律', '韻', '湯桶', '白い壁',
      '甲羅', '鱗粉', '塩撒き', '墨', '夜露'], ['一閃', '斬り', '突き', '穿ち', '貫き', '通し', '威圧']),
    (['山風', '木漏れ日', '綴じ糸', '鯉鱗', '宝珠', '揺らめき', '竹筒', '骨格', '深淵', '軌道', '明星', '天球儀', '瞬き',
      '白靄', '細雪', '朱', '炭火', '千両箱', '誘い', '針葉', '夕焼け', '環', '結晶', '射的', '反射', '朧', '櫂'],
     ['腕前', '心得', '知恵', '底力', '身軽さ', '福運', '威圧', '温もり']),
    (['岩風呂', '長寿', '羽音', '球根', '雀追い', '一服', '眠り粉', '光の粉', '白羽', '重力', 'ぬくもり', '栞', '実り', '盆'],
     ['一閃', '斬り', '突き', '穿ち', '貫き', '通し', '威圧', 'にらみ']),
    (['煙', '清浄', '肋骨', '望遠鏡', '光芒', '猿知恵', '泡沫', '学問', 'のぼせ', '仮面', '梟羽', '水柱', 'とぐろ'],
     ['で鍛えた腕', 'に学ぶ']),
    (['鋼', '金床'], ['惑わし']),
    (['木漏れ日'], ['呪い', '縛り', '影', '惑わし']),
]
REFUSED_PAIRS += [(w, e) for words, ends in MOTIF_CLASSES for w in words for e in ends]


def refused_pair(text):
    """The first refused (motif, ending) pair written in the text, or None."""
    for w, e in REFUSED_PAIRS:
        if w + e in text or w + 'の' + e in text:
            return w, e
    return None
