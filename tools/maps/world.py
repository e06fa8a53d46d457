"""The world: places, their links, doors into dungeons and the tower, and what stands on each map.

Sides are N, S, E, W. A link (a, side, b) is two-way: b gets the opposite exit back to a. One-way exits
arrive at the target's centre. Things: ("board", n), ("counter", n), ("story", n), ("help", n),
("sign", board), ("pickup", itemno2).
"""

FIXED = {
    1: ("夕凪神社", "shrine", 32, 20),
    2: ("灯籠坂", "town", 36, 22),
    3: ("若葉ヶ原", "field", 32, 20),
    4: ("木霊の森", "forest", 32, 20),
    5: ("苔むす祠", "forest", 26, 16),
    6: ("鏡川の渡し", "river", 32, 20),
    7: ("古戦場跡", "mountain", 26, 16),
    8: ("枯井戸の庭", "shrine", 26, 16),
    9: ("綿雲町", "town", 36, 22),
    10: ("星見峠", "mountain", 32, 20),
    11: ("鈴鳴り市", "town", 36, 22),
    12: ("潮騒の浜道", "beach", 32, 20),
    13: ("岩屋口", "mountain", 32, 20),
    14: ("霧沼", "marsh", 32, 20),
    15: ("鎚音の里", "town", 32, 20),
    16: ("月影の庭", "shrine", 26, 16),
    17: ("星屑の丘", "field", 26, 16),
    18: ("風切りの崖", "mountain", 26, 16),
    19: ("白壁の城下", "town", 36, 22),
    20: ("凪の入江", "beach", 26, 16),
    21: ("竹灯りの小径", "forest", 26, 16),
    22: ("紅葉谷", "forest", 32, 20),
    23: ("修練の館", "town", 26, 16),
    24: ("朧の辻", "field", 32, 20),
    25: ("雪見の庵", "field", 26, 16),
    26: ("狐火の野", "field", 32, 20),
    27: ("鈴蘭の丘", "field", 32, 20),
    28: ("古木の社", "forest", 26, 16),
    29: ("夢見草の園", "field", 26, 16),
    30: ("月詠の湖畔", "beach", 26, 16),
    31: ("天告げ塔の麓", "shrine", 32, 20),
    32: ("幽け谷", "sanctum", 26, 16),
    33: ("星降る岬", "sanctum", 26, 16),
    34: ("結界の関", "sanctum", 36, 22),
    35: ("千尋の石段", "sanctum", 36, 22),
    36: ("霞の大門", "sanctum", 36, 22),
    37: ("宵闇の森", "sanctum", 36, 22),
    38: ("刻読みの庭", "sanctum", 36, 22),
    39: ("常夜の回廊", "sanctum", 36, 22),
    40: ("彼岸の渡し", "sanctum", 26, 16),
    41: ("鳴神の原", "sanctum", 26, 16),
    42: ("玉響の洞前", "sanctum", 36, 22),
    43: ("天の浮橋", "sanctum", 32, 20),
    44: ("最奥の宮", "shrine", 26, 16),
    45: ("星宿の奥宮", "sanctum", 32, 20),
}
TOWER_NAMES = ["一層", "二層", "三層", "四層", "五層", "六層", "七層"]

LINKS = [
    (1, "S", 2), (2, "S", 3), (2, "E", 11), (2, "W", 9), (3, "W", 4), (3, "S", 6), (3, "E", 5),
    (4, "N", 8), (6, "W", 7), (6, "S", 10), (9, "W", 12), (10, "W", 13), (10, "S", 14), (11, "E", 15),
    (11, "S", 18), (11, "N", 19), (12, "N", 20), (12, "S", 21), (13, "W", 22), (14, "S", 24), (14, "E", 25),
    (15, "E", 23), (15, "S", 26), (19, "N", 27), (19, "E", 28), (19, "W", 29), (22, "W", 30), (23, "E", 31),
    (26, "E", 32), (27, "N", 33), (31, "E", 34), (34, "N", 35), (34, "E", 36), (35, "N", 37), (36, "E", 38),
    (37, "N", 39), (38, "E", 40), (39, "N", 41), (39, "E", 42), (42, "N", 43), (43, "N", 45),
]
# One-way exits (the quest places of the dungeon shortcut lead out to the crossroads).
ONE_WAY = [(16, "S", 24), (17, "S", 24)]
# A barrier standing in a side gap: (map, side, barrier).
GAP_BARRIERS = [(43, "N", 15)]

# Doors: map -> [(target, barrier)]; targets above 100 are dungeon bases, 50 is the tower.
DOORS = {
    4: [(201, 0)], 6: [(105, 0)], 10: [(109, 0)], 12: [(101, 0)], 13: [(213, 0)], 14: [(117, 0)],
    20: [(113, 0)], 21: [(125, 0)], 22: [(121, 0)], 24: [(225, 0)], 25: [(129, 0)], 26: [(141, 0)],
    27: [(145, 0)], 29: [(133, 0)], 30: [(137, 0)], 31: [(50, 0)], 32: [(149, 0)], 33: [(153, 0)],
    34: [(240, 1), (244, 4)], 35: [(248, 2), (252, 3)], 36: [(256, 5), (260, 6)], 37: [(264, 7), (268, 8)],
    38: [(272, 9), (276, 10)], 39: [(280, 11), (284, 12)], 41: [(157, 0)], 42: [(288, 13), (292, 14)],
    45: [(44, 16)], 44: [(45, 0)],
}

THINGS = {
    1: [("help", 1), ("help", 2), ("story", 970)],
    2: [("counter", 880), ("story", 973), ("help", 3), ("board", 23), ("counter", 997)],
    3: [("help", 4), ("story", 1005), ("pickup", 0), ("pickup", 0), ("pickup", 1), ("counter", 1000), ("pickup", 76)],
    4: [("board", 1), ("story", 974), ("pickup", 0), ("pickup", 3)],
    5: [("board", 2)],
    6: [("board", 9), ("story", 975), ("pickup", 0)],
    7: [("board", 5)],
    8: [("story", 1019)],
    9: [("counter", 882), ("board", 3), ("board", 20), ("board", 22), ("story", 976), ("counter", 998)],
    10: [("board", 10), ("story", 1006), ("pickup", 0)],
    11: [("board", 8), ("story", 977), ("help", 5), ("counter", 999)],
    12: [("board", 13), ("board", 27), ("story", 978), ("pickup", 0)],
    13: [("board", 4), ("story", 979)],
    14: [("board", 15), ("board", 30), ("sign", 10009), ("story", 980), ("pickup", 1)],
    15: [("help", 6), ("story", 981)],
    16: [("story", 1017)],
    17: [("story", 1018)],
    18: [("board", 6), ("pickup", 31)],
    19: [("board", 7), ("board", 11), ("counter", 900), ("story", 982)],
    20: [("board", 12)],
    21: [("board", 18)],
    22: [("board", 16), ("board", 29), ("story", 983)],
    23: [("help", 7), ("story", 984)],
    24: [("board", 14), ("board", 28), ("story", 985)],
    25: [("board", 21)],
    26: [("board", 25), ("board", 32), ("sign", 10011), ("story", 986)],
    27: [("board", 26), ("story", 987)],
    28: [("board", 31)],
    29: [("board", 24)],
    30: [("board", 33)],
    31: [("board", 17), ("board", 19), ("counter", 881), ("help", 8), ("story", 988), ("counter", 1001), ("pickup", 58),
         ("pickup", 64)],
    32: [("board", 132)],
    33: [("board", 134)],
    34: [("board", 101), ("story", 989)],
    35: [("board", 102), ("board", 103), ("story", 990)],
    36: [("board", 104), ("board", 130), ("story", 991)],
    37: [("board", 105), ("board", 106), ("board", 131), ("story", 992)],
    38: [("board", 136), ("board", 138), ("sign", 10019), ("story", 993)],
    39: [("board", 141), ("board", 133), ("story", 994)],
    40: [("board", 142), ("board", 143), ("board", 144)],
    41: [("board", 145)],
    42: [("board", 135), ("board", 137), ("board", 146), ("story", 995)],
    43: [("board", 139), ("board", 140), ("board", 147), ("story", 1003)],
    44: [("board", 150)],
    45: [("board", 148), ("board", 149)],
}

# Chests with a fixed item, by dungeon base: the first chest of floor template k holds item list[k] (the
# others hold salves, or bells from base 240). A chest of item b gives b, b + 1 on a roll of 60 and b + 2
# on a roll of 80 (in the forest cave 201 a spore), so each entry serves the three proofs of the board
# next to that dungeon, and the forest cave keeps the item shop's mushrooms. The boards of towns without a
# dungeon have such a chest on a map nearby instead (("pickup", b) in THINGS).
CHESTS = {
    201: [11], 213: [19], 105: [34], 109: [37], 101: [46, 88, 67, 73], 225: [49, 91], 121: [94], 117: [97],
    141: [103],
    240: [150], 248: [153], 256: [156], 264: [159, 162, 165], 280: [168], 288: [171, 174], 292: [177, 180],
}

# Dungeons: base -> (name, theme, entrance map). Each has four floor templates base..base+3.
DUNGEONS = {
    101: ("潮騒の洞", "sea", 12), 105: ("鏡川の地下水路", "sea", 6), 109: ("星見の坑道", "cave", 10),
    113: ("凪の海蝕洞", "sea", 20), 117: ("霧沼の底", "moss", 14), 121: ("紅葉谷の風穴", "cave", 22),
    125: ("竹林の隠れ穴", "moss", 21), 129: ("雪見の氷穴", "ice", 25), 133: ("夢見草の根の国", "moss", 29),
    137: ("月詠の水底", "sea", 30), 141: ("狐火の迷い道", "ember", 26), 145: ("鈴蘭の地下庭", "ice", 27),
    149: ("幽け谷の底", "void", 32), 153: ("星降る岬の洞", "ice", 33), 157: ("鳴神の雷窟", "ember", 41),
    201: ("木霊の洞", "moss", 4), 213: ("岩屋の奥", "cave", 13), 225: ("朧の迷宮", "amber", 24),
    240: ("関の下道", "ember", 34), 244: ("関の裏道", "void", 34), 248: ("千尋の地下", "cave", 35),
    252: ("石段の底", "ice", 35), 256: ("霞の底", "void", 36), 260: ("大門の深淵", "ember", 36),
    264: ("宵闇の根", "moss", 37), 268: ("宵闇の奥", "void", 37), 272: ("刻の迷路", "ice", 38),
    276: ("時の裂け目", "void", 38), 280: ("常夜の底", "ember", 39), 284: ("回廊の果て", "void", 39),
    288: ("玉響の淵", "ice", 42), 292: ("混沌の坩堝", "ember", 42),
}
FLOOR_NAMES = ["壱", "弐", "参", "肆"]

DANJONNAME = "迷宮"
