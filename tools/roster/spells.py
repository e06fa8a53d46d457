"""Writes the spell cards: names, descriptions, costs, powers, growth and effect.

What a card does is fixed by the lists in lists.py; this module only finds the
words and the numbers that fit it.
"""
import lists as L

STAT = {'hp': 'HP', 'mp': 'MP', 'atk': '攻撃力', 'def': '防御力', 'agi': '素早さ',
        'int': '知力', 'luk': '運', 'all': '全能力'}

# what each blessing code does for the one who holds it
BLESS = {1: 'HPと防御力を高める', 2: '次の攻撃を一度だけかわす', 3: '防御力・素早さ・運を高める',
         6: '攻撃力を高める', 7: '防御力を高める', 8: '素早さを高める', 9: '知力を高める',
         10: '運を高める', 11: 'HPに応じて攻撃力を高める', 12: 'HPに応じてMPを高める',
         13: '守りを捨てて攻撃力を大きく高める', 14: '攻め気を溜めて攻撃力を高める',
         15: '秘めた力を溜める', 16: '気を練って溜める'}
# what each curse does to the enemy it lands on
CURSE = {1: '{t}の全能力を下げる', 2: '{t}に不吉の印を刻む', 3: '{t}に災いの印を刻む',
         4: '{t}に凶兆の印を刻む', 6: '{t}に呪いの印を刻む', 11: '{t}の攻撃を外しやすくする',
         12: '{t}の足を鈍らせ攻撃を外しやすくする', 13: '{t}の守りを崩し毒で蝕む',
         14: '{t}の素早さを大きく下げる', 15: '{t}に隙を作り攻撃を必中にする',
         16: '{t}の力を削ぎ毒で蝕む', 17: '{t}を猛毒で激しく蝕む', 18: '{t}を毒で蝕む',
         19: '{t}の目をくらませる', 20: '{t}に狙いの印をつける', 21: '{t}を惑わせて攻撃を外させる',
         22: '{t}に標の印をつける', 23: '{t}の全能力を下げる', 24: '{t}の防御力と素早さを下げる',
         25: '{t}の足を鈍らせ毒で蝕む', 26: '{t}を金縛りにかける', 27: '{t}の動きをひととき止める',
         28: '{t}の運を奪い攻撃を外させる'}


def curse_text(x, target=None):
    """A curse phrase, naming its target or (after a strike on it) not."""
    text = CURSE[x]
    if target:
        return text.format(t=target)
    for cut in ('{t}の', '{t}を', '{t}に'):
        text = text.replace(cut, '')
    return text


# verb endings that join a clause to the next one
RENYOU = {'見舞う': '見舞い', '打ち据える': '打ち据え', '斬りかかる': '斬りかかり', '撃ち込む': '撃ち込み',
          '降らせる': '降らせ', 'なぎ払う': 'なぎ払い', '包み込む': '包み込み', '襲う': '襲い',
          '貫く': '貫き', '撃つ': '撃ち', '下げる': '下げ', '刻む': '刻み', 'する': 'し', '蝕む': '蝕み',
          'くらませる': 'くらませ', 'つける': 'つけ', '外させる': '外させ', 'かける': 'かけ',
          '止める': '止め', '高める': '高め', 'かわす': 'かわし', '溜める': '溜め', '解く': '解き',
          '打ち消す': '打ち消し', '上がる': '上がり', '減る': '減り', '広げる': '広げ', '送る': '送り'}


def joined(clauses):
    """Clauses joined into one sentence: every clause but the last in its joining form."""
    out = []
    for i, c in enumerate(clauses):
        if i < len(clauses) - 1:
            for end in sorted(RENYOU, key=len, reverse=True):
                if c.endswith(end):
                    c = c[:-len(end)] + RENYOU[end]
                    break
            else:
                raise ValueError('no joining form for: ' + c)
        out.append(c)
    return '、'.join(out)


# the stronger curses cost more to cast
HEAVY_CURSE = {17: 10, 26: 8, 27: 8, 23: 5, 1: 3}

NAME = {
    'S1': ['{m}の一閃', '{m}打ち', '{m}の一撃', '{m}突き', '{m}落とし', '{m}斬り', '{m}の礫', '{m}返し'],
    'SA': ['{m}の嵐', '{m}乱舞', '{m}しぐれ', '{m}の大渦', '{m}の乱れ打ち', '{m}の大波', '{m}の大輪', '{m}散らし'],
    'Pi': ['{m}穿ち', '{m}の貫き', '{m}通し'],
    'AS': ['{m}の煌めき', '{m}の光条', '{m}の閃き', '{m}の輝き'],
    'Sp': ['{m}の霊撃', '{m}解き放ち', '{m}の奔流'],
    'b': ['{m}の加護', '{m}纏い', '{m}の構え', '{m}の守り', '{m}の気合い'],
    'B': ['{m}の祝詞', '{m}の鼓舞', '{m}の宴', '{m}の励まし'],
    'c': ['{m}の呪い', '{m}縛り', '{m}の惑わし', '{m}の影'],
    'C': ['{m}の帳', '{m}の呪歌', '{m}の呪い霧'],
    'dis': ['{m}の祓え', '{m}の打ち消し'],
    'h': ['{m}の癒やし', '{m}の手当て'],
    'H': ['{m}の慈雨', '{m}の恵み', '{m}の施し'],
    'rH': ['{m}の養生', '{m}の息吹'],
    'rM': ['{m}の息継ぎ', '{m}の湧き水'],
    'syn': ['{m}の縁', '{m}の絆', '{m}の約束'],
    'slay': ['{m}の退治', '{m}の懲らしめ'],
    'fx': ['{m}の祝福'],
    's16': ['{m}の溜め'],
    'amp': ['{m}の増幅'],
    'p_hp': ['{m}の底力'], 'p_mp': ['{m}の泉'], 'p_atk': ['{m}の心得', '{m}の腕前', '{m}で鍛えた腕'],
    'p_def': ['{m}の備え'], 'p_agi': ['{m}の身軽さ'], 'p_int': ['{m}の知恵', '{m}に学ぶ'],
    'p_luk': ['{m}の福運'], 'p_all': ['{m}の極意'],
    'P_hp': ['{m}の温もり'], 'P_mp': ['{m}の余韻'], 'P_atk': ['{m}の鬨'], 'P_def': ['{m}の盾'],
    'P_agi': ['{m}の追い風'], 'P_int': ['{m}の教え'], 'P_luk': ['{m}のお守り'],
    'deb': ['{m}の威圧', '{m}の気配', '{m}のにらみ'],
    'rite': ['{m}の奉納'],
    'lore': ['{m}の思い出', '{m}語り', '{m}の記憶'],
    'spare': ['{m}の書'],
}
NAME_FALLBACK = ['{m}の奥義', '{m}の秘伝', '{m}の極み', '真・{m}']

S1_TEXT = ['敵単体に{m}の一撃を見舞う', '{m}の技で敵単体を打ち据える', '{m}の力を込めて敵単体に斬りかかる',
           '敵単体へ{m}の一打を撃ち込む']
SA_TEXT = ['敵全体に{m}の力を降らせる', '{m}の勢いで敵全体をなぎ払う', '敵全体を{m}の渦で包み込む',
           '{m}の嵐を巻き起こし敵全体を襲う']
LORE_TEXT = [('{m}にまつわる話をよく知っている', '知っている話の数'),
             ('{m}をこよなく愛している', '愛着の深さ'),
             ('{m}の思い出を胸に秘めている', '想いの強さ'),
             ('{m}のことなら誰にも負けない', '自信のほど'),
             ('{m}を眺めていると心が落ち着く', '落ち着き'),
             ('{m}にまつわる夢をよく見る', '見た夢の数')]

# Names written by hand where no motif and ending make the card's own name.
HAND_NAMES = {
    10: '千灯の送り火',  # the lantern girl's all-MP finisher
    # read once for sense: where no motif and ending of the card's owner said what the card does
    # (a second word is the motif its description speaks of)
    68: ('湯気の目くらまし', '湯気'), 70: '湯気のまどろみ', 71: '餡の足止め', 77: '手桶担ぎの力',
    104: ('十手の鎧崩し', '十手'), 119: '湯上がりの張り切り', 123: ('煙突の煤けむり', '煙突'),
    166: ('冬ごもりの眠り', '冬ごもり'), 439: ('手鞠の跳ね返し', '手鞠'), 445: ('一段飛ばしの勢い', '一段飛ばし'),
    449: '軋まぬ忍び足', 450: '十三段目の幸運', 464: ('消毒薬のしびれ', '保健室'), 542: ('猿の捨て身', '猿知恵'),
    568: 'ツボ押さえ', 626: ('賽の目しぐれ', '賽子'), 685: ('鉄棒の岩砕き', '鉄棒'), 728: ('炉の熱風', 'ふいご風'),
    730: '天工の極意', 734: ('黄金波の帳', '黄金波'),
    16: '羽ばたきの力', 17: '烏の知恵', 58: '年輪の重み', 59: '木漏れ日の吉兆', 66: '招き尻尾', 79: '耳鳴りの鎚音',
    106: ('十手打ち', '十手'), 178: ('背表紙打ち', '背表紙'), 179: '積ん読の重み', 180: '栞の四つ葉',
    207: ('言葉の棘', '言の葉'), 214: '水辺の安らぎ', 238: '鯉の滝登り', 256: '竜の膂力', 262: '霧笛の足止め',
    263: '船乗りの腕っぷし', 281: '鱗粉まみれ', 286: '青火の導き', 287: '燐光の猛り', 317: '朝露の吉兆',
    343: ('草薙ぎ', '千草'), 346: '千草のまどろみ', 396: '白百合の凛々しさ', 403: ('案山子倒し', '案山子'),
    418: '案山子のにらみ', 431: '骨太', 432: '骨の髄まで強運', 447: ('踏み外し', '足音'), 452: ('鍵盤打ち', '鍵盤'),
    484: '天測の腕前', 491: '大きな背中', 496: '彗星の勢い', 516: '明星の冴え', 520: '引き寄せる力',
    521: '引力の枷', 526: '金平糖の元気', 527: '当たりの金平糖', 575: '湯の花のぬめり', 582: '吹雪に耐えた腕',
    605: '銀幕の大団円', 642: '仮面の下の力', 646: 'コルク弾の的当て', 659: '朱塗りの気迫', 694: '大判振る舞い',
    753: ('濃茶の苦み', '茶碗'), 804: '樅の大枝', 836: ('夢玉ぶつけ', '夢玉'), 856: '道なき道の足腰',
    857: '迷い道の地図',
}

# The three story tellers of the old tales hold no battle cards; their cards are keepsakes.
KEEPSAKES = {
    877: ('囲炉裏端の昔話', '冬の夜、囲炉裏端で子どもたちに語ってきた話の数々。語った夜の数'),
    878: ('宵待の由来', '町の名の由来を知る数少ない一人。宵を待って灯をともした昔の人の話。覚えている節の数'),
    879: ('わらべ唄の手毬', '節をつけて唄えば、子どもたちがどこからか集まってくる。唄える歌の数'),
    880: ('古老の杖', '長年ついてきた桜の杖。先は丸くすり減っている。刻まれた傷の数'),
    881: ('語り部の手帳', '聞き集めた噂話を書きつけた帳面。町じゅうの秘密が少しずつ眠る。書きつけた頁'),
    882: ('おふじの飴', 'たもとにいつも忍ばせている黒飴。泣く子もたちまち泣きやむ。たもとの飴の数'),
    883: ('渡りの羽', '海を越えて運んできた、遠い国の匂いのする羽。越えた海の数'),
    884: ('便りの包み', '山向こうの町から預かった手紙。宛名はにじんで読めない。預かった便り'),
    885: ('羽休めの松', '神社の裏の老松でひと休みするのが決まり。休んだ日数'),
    886: ('旅空の歌', '風に乗せてさえずる、まだ見ぬ土地の歌。歌える土地の数'),
    887: ('帰り道の目印', '町の灯籠坂を目印に、毎年同じ季節に帰ってくる。帰ってきた年'),
    888: ('ひよどりの噂話', '屋根から屋根へ、町の噂を運んで回る。運んだ噂の数'),
    889: ('暁の光', '夜の終わりに最初に差す光。この子が笑うと東の空が白む。光の明るさ'),
    890: ('初日の鈴', '元日の朝だけ鳴るという小さな鈴。鳴った朝の数'),
    891: ('目覚めの声', '眠っている町にそっと朝を告げる声。起こした人の数'),
    892: ('朝焼けの衣', '薄紅に染まる衣。朝ごとに色が少しずつ違う。染まった朝'),
    893: ('夜明けの約束', '宵を待つ町と交わした、必ず朝を連れてくるという約束。守った年月'),
    894: ('ひのでの寝床', '神社の屋根の上、いちばん早く日の当たる場所。昼寝した日数'),
}

# What some characters do by themselves, told on one of their passive cards.
TRAITS = {
    270: '号令ひとつで、仲間の人と妖怪の攻撃力を引き出す',  # 45
    491: 'その大きな背中が、仲間の妖怪と魔の攻撃力を引き出す',  # 82
}
# lore cards of such characters, written out
TRAIT_LORE = {
    425: ('妖怪と魔を率いる丘の主。仲間にいると、妖怪と魔の味方の攻撃力が上がる', '従える眷属の数'),  # 71
    468: ('攻撃やスペカのたびに、身に受けた呪いを祓い清める', '清めの心'),                         # 78
}

# Arcana no one holds yet (895..899).
SPARE = [
    (895, '夜明けの白紙札', 'まだ誰の色にも染まっていない札。いつか持ち主を選ぶという。札の厚み'),
    (896, '迷い札', '誰かの落とし物らしい古い札。宵待町のどこかで拾われた。傷みの数'),
    (897, '名残の札', '役目を終えて眠る札。かすかに温かい。残る温もり'),
    (898, '約束の札', '誰かと誰かの約束が書かれていたという札。文字は消えている。褪せた年月'),
    (899, '宵の空札', '何も描かれていない札。夜が明けるたび少しだけ光る。光った回数'),
]


def h(*xs):
    """Small stable hash so the output never depends on Python's hash seed."""
    v = 2166136261
    for x in xs:
        for b in str(x).encode('utf-8'):
            v = ((v ^ b) * 16777619) & 0xffffffff
    return v


def effects(s):
    """Every effect of spell s, as (kind, detail) in the order the battle applies them."""
    out = []
    if s in L.SINGLE_STRIKE:
        out.append(('S1', None))
    if s in L.PIERCING_STRIKE:
        out.append(('Pi', None))
    if s in L.ATTRIBUTE_STRIKE:
        out.append(('AS', L.ATTRIBUTE_STRIKE[s]))
    if s in L.ALL_STRIKE:
        out.append(('SA', None))
    if s in L.SPIRIT_BURST or s in L.SPIRIT_STRIKE:
        out.append(('Sp', s))
    for code in (8, 9):  # 2 and 121 place 8 / 9 before 2
        if s in L.SELF_BLESSING[code] and s in L.SELF_BLESSING[2]:
            out.append(('b', code))
    for code, ids in L.SELF_BLESSING.items():
        if s in ids and not (code in (8, 9) and s in L.SELF_BLESSING[2]):
            out.append(('b', code))
    for code, ids in L.PARTY_BLESSING.items():
        if s in ids:
            out.append(('B', code))
    for x, ids in L.SINGLE_CURSE.items():
        if s in ids:
            out.append(('c', x))
    if s in L.DISPEL:
        out.append(('dis', None))
    for x, ids in L.ALL_CURSE.items():
        if s in ids:
            out.append(('C', x))
    if s in L.SELF_HEAL:
        out.append(('h', None))
    if s in L.PARTY_HEAL:
        out.append(('H', None))
    # passives
    for c, (hp, mp) in L.REGEN.items():
        if s == hp:
            out.append(('rH', c))
        if s == mp:
            out.append(('rM', c))
    if s == L.SYNERGY_SPELL_13:
        out.append(('syn', (21, ('ids', [13, 20, 21]))))
    for trig, k, who in L.SYNERGY:
        if k and s == 6 * trig - 6 + k:
            out.append(('syn', (trig, who)))
    if s in L.SLAYER:
        out.append(('slay', L.SLAYER[s][1]))
    if s in L.FAIRY_EXTRA:
        out.append(('fx', L.FAIRY_EXTRA[s]))
    if s in L.STATUS16_SPELLS.values():
        out.append(('s16', None))
    if s == L.AMPLIFIER:
        out.append(('amp', None))
    self_stats = [k for k, ids in L.SELF_PASSIVE.items() if s in ids]
    if len(self_stats) > 1:
        out.append(('p', self_stats))
    elif self_stats:
        out.append(('p', self_stats))
    for k, ids in L.PARTY_PASSIVE.items():
        if s in ids:
            out.append(('P', k))
    if L.slot(s) <= 5:  # the debuff scan never looks at slot 6
        for k, ids in L.DEBUFF.items():
            if s in ids:
                out.append(('deb', k))
    return out


def is_cast(eff):
    return any(k in ('S1', 'Pi', 'AS', 'SA', 'Sp', 'b', 'B', 'c', 'C', 'dis', 'h', 'H') for k, _ in eff)


def name_key(eff):
    kinds = [k for k, _ in eff]
    for k in ('Sp', 'AS', 'Pi', 'S1', 'SA', 'H', 'h', 'B', 'b', 'C', 'c', 'dis', 'amp', 's16', 'fx',
              'syn', 'slay', 'rH', 'rM'):
        if k in kinds:
            return k
    for k, d in eff:
        if k == 'p':
            return 'p_' + ('all' if 'all' in d or len(d) > 2 else d[0])
        if k == 'P':
            return 'P_' + d
        if k == 'deb':
            return 'deb'
    return 'lore'


def who_text(who, cast, element):
    kind, v = who
    if kind == 'ids':
        return '・'.join(cast[c][0] for c in v)
    if kind == 'attr':
        return element[v] + '属性の味方'
    return v + 'の味方'


def describe(s, eff, motif, cast, names, element):
    """One description, read on screen followed by the power; `element` names the attributes."""
    owner = L.owner(s)
    v = h(s, 'text')
    first = []   # clauses of the main sentence
    extra = []   # further sentences
    label = None
    kinds = [k for k, _ in eff]
    strike = next((k for k in kinds if k in ('S1', 'SA', 'Pi', 'AS', 'Sp')), None)
    if 'S1' in kinds and 'SA' in kinds:
        first.append('{m}の技で敵単体を打ち、さらに敵全体をなぎ払う'.format(m=motif))
    elif strike == 'S1':
        first.append(S1_TEXT[v % len(S1_TEXT)].format(m=motif))
    elif strike == 'SA':
        first.append(SA_TEXT[v % len(SA_TEXT)].format(m=motif))
    elif strike == 'Pi':
        first.append('{m}の一撃で守りごと敵単体を打ち抜く'.format(m=motif))
    elif strike == 'AS':
        keen = '・'.join(element[a] for a in dict(eff)['AS'])
        first.append('守りを貫く{m}の一撃。{k}属性の敵に特に強い'.format(m=motif, k=keen))
    elif strike == 'Sp':
        if s == 10:
            first.append('MPを乗せた{m}の力を解き放ち敵全体を撃つ。放つとMPが二割減る'.format(m=motif))
        else:
            first.append('MPの勢いで守りをこじ開け、{m}の力で敵全体を撃つ'.format(m=motif))
    if strike:
        label = '威力'
        if s in (200, 752):
            extra.append('霊の敵には特に強い')
        if s in (207, 208):
            extra.append('狙いの印がある敵ほど強い')
        if s in (225, 255, 285):
            extra.append('標の印がある敵ほど強い')
        if s in (578, 579):
            extra.append('運が高いほど強い')
        if s in (303, 399):
            extra.append('溜めた攻め気の分だけ強まる')
        if s == 429:
            extra.append('秘めた力の分だけ強まる')
        if s == 619:
            extra.append('練った気の分だけ強まる')
        if s == 505:
            extra.append('動きを止めた敵ほど強い')
        if s in (321, 343):
            extra.append('会心の一撃がいっそう重い')
    blessings = [d for k, d in eff if k == 'b']
    party_bless = [d for k, d in eff if k == 'B']
    curses = [d for k, d in eff if k == 'c']
    all_curses = [d for k, d in eff if k == 'C']
    if blessings:
        lead = '自身は' if first else '{m}の力で'.format(m=motif)
        for i, c in enumerate(blessings):
            first.append((lead if i == 0 else '') + BLESS[c])
        label = label or '強化量'
    if party_bless:
        lead = '味方全員の' if first else '{m}の力で味方全員の'.format(m=motif)
        for i, c in enumerate(party_bless):
            first.append((lead if i == 0 else '') + BLESS[c])
        label = label or '強化量'
    if curses:
        if strike == 'S1' or strike == 'Pi':
            for x in curses:
                first.append(curse_text(x))
        elif first:
            for x in curses:
                first.append(curse_text(x, '敵単体'))
        else:
            first.append('{m}の念を敵単体に送る'.format(m=motif))
            for x in curses:
                first.append(curse_text(x))
            label = '呪力'
    if 'dis' in kinds:
        if first:
            first.append('強化をひとつ打ち消す')
        else:
            first.append('{m}の力で敵単体の強化をひとつ打ち消す'.format(m=motif))
            label = '術力'
    if all_curses:
        if first:
            extra.append(joined([curse_text(x, '敵全体') for x in all_curses]))
        else:
            first.append('敵全体に{m}の呪いを広げる'.format(m=motif))
            for x in all_curses:
                first.append(curse_text(x))
            label = '呪力'
    if 'h' in kinds:
        first.append('{m}の力で自身のHPを回復する'.format(m=motif))
        first.append('呪いをひとつ解く')
        label = label or '回復量'
    if 'H' in kinds:
        if first:
            first.append('味方全員のHPを回復する')
        else:
            first.append('{m}の力で味方全員のHPを回復する'.format(m=motif))
        first.append('呪いをひとつずつ解く')
        label = label or '回復量'
    # passives
    for k, d in eff:
        if k == 'rH':
            sent = '行動のたびにHPが回復する' if d != 136 else '行動のたびにHPが回復する'
            (extra if first else first).append(sent)
            label = label or '回復量'
        elif k == 'rM':
            sent = '行動のたびにMPが大きく回復する' if d == 136 else '行動のたびにMPが回復する'
            (extra if first else first).append(sent)
            label = label or '回復量'
        elif k == 'syn':
            trig, who = d
            if trig == L.owner(s):
                sent = '仲間にいると、{w}の全能力が上がる'.format(w=who_text(who, cast, element))
            else:
                sent = '{t}が仲間にいると、{w}の全能力が上がる'.format(t=cast[trig][0], w=who_text(who, cast, element))
            (extra if first else first).append(sent)
            label = label or '上昇量'
        elif k == 'slay':
            kind, val = d
            target = '・'.join(val) if kind == 'race' else element[val] + '属性'
            sent = '{t}の敵を狙うとき攻撃力が上がる'.format(t=target)
            (extra if first else first).append(sent)
            label = label or '上昇量'
        elif k == 'fx':
            sent = '仲間にいると、妖精の味方の{st}が上がる'.format(st=STAT[d])
            (extra if first else first).append(sent)
            label = label or '上昇量'
        elif k == 's16':
            sent = '練った気が続くほど、自身の攻撃力・防御力・素早さ・知力・運が上がる'
            (extra if first else first).append(sent)
            label = label or '上昇量'
        elif k == 'amp':
            sent = '「{a}」と「{b}」の威力を割合で高める'.format(a=names[9], b=names[10])
            first.append(sent)
            label = '増幅率（％）'
        elif k == 'p':
            st = '全能力' if 'all' in d else '・'.join(STAT[x] for x in d)
            sent = '自身の{st}が常に上がる'.format(st=st)
            (extra if first else first).append(sent)
            label = label or '上昇量'
        elif k == 'P':
            sent = '仲間にいると、味方全員の{st}が上がる'.format(st=STAT[d])
            (extra if first else first).append(sent)
            label = label or '上昇量'
        elif k == 'deb':
            sent = {
                'fairy_yokai_all': '戦いの間、妖精と妖怪の敵の能力を下げる',
                'not_god_all': '戦いの間、神でない敵の能力を下げる',
                'not_attr4_all': '戦いの間、敵全体の能力を下げ、{a}属性の敵にはさらに効く'.format(a=element[4]),
                'attr4_all': '戦いの間、{a}属性の敵の能力を下げる'.format(a=element[4]),
                'every_all': '戦いの間、敵全体の能力を下げる',
            }.get(d) or '戦いの間、敵全体の{st}を下げる'.format(st=STAT[d])
            if s == 521 and d == 'attr4_all':
                continue  # said by the other clause
            (extra if first else first).append(sent)
            label = label or '低下量'
    if not first and s in TRAIT_LORE:
        text, label = TRAIT_LORE[s]
        first.append(text)
    if not first:
        if is_castless_rite(s):
            first.append('{m}を奉じて舞い、場を鎮める'.format(m=motif))
            label = '奉納の格'
        else:
            text, label = LORE_TEXT[v % len(LORE_TEXT)]
            first.append(text.format(m=motif))
    body = joined(first) + '。'
    if s in TRAITS:  # told first, so the power still reads with the card's own sentence
        body = TRAITS[s] + '。' + body
    for e in extra:
        body += e + '。'
    return body + label


# Particle effects, by their rows in tables/particles.tsv: per attribute a single
# strike, a sweep and an arrow for the piercing shot (index 5 is the enemies'
# attack); then one per kind of card.
STRIKE_FX = {1: (1, 2, 3),     # 水: 水の一撃, 水しぶき, 水の矢
             2: (4, 6, 7),     # 木: 木の葉の一撃, 木の葉の旋風, 茨の矢
             3: (8, 9, 10),    # 火: 火の一撃, 炎の渦, 火の矢
             4: (11, 12, 13),  # 土: 土の一撃, 砂塵, 岩の矢
             5: (14, 15, 16)}  # 金: 金の一撃, 金の粉の嵐, 光の矢
FX_SELF_HEAL, FX_PARTY_HEAL = 17, 18       # 癒しの光, 癒しの雨
FX_SELF_BLESS, FX_PARTY_BLESS = 19, 20     # 加護の光, 皆への加護
FX_CURSE, FX_ALL_CURSE = 21, 22            # 呪いの霧, 広がる呪い
FX_DISPEL, FX_SPIRIT, FX_ATTRIBUTE = 23, 24, 25  # 祓いの風, 霊力の奔流, 五行の輝き

RITES = {105, 415, 513}  # a cost but no effect: a ceremonial card


def is_castless_rite(s):
    return s in RITES


def numbers(s, eff, tier, rnd):
    """Cost, power, growth and the particle group of spell s."""
    kinds = [k for k, _ in eff]
    j = (h(s, 'num') % 1000) / 1000.0  # 0..1 jitter
    t = tier
    if 'Sp' in kinds:
        p = 1.6 if s == 10 else 1.4 + 0.1 * j
        return 40 + 5 * t, rnd(p), 1
    if 'AS' in kinds:
        return 26 + 3 * t, rnd(1.3 + 0.06 * t + 0.2 * j), 1
    if 'Pi' in kinds:
        return 18 + 4 * t, rnd(1.0 + 0.1 * t + 0.2 * j), 1
    if 'S1' in kinds or 'SA' in kinds:
        if 'S1' in kinds and 'SA' in kinds:
            p = 1.1 + 0.08 * t + 0.15 * j
            cost = 30 + 6 * t
        elif 'S1' in kinds:
            p = 1.3 + 0.15 * t + 0.3 * j
            cost = 8 + 3 * t + int(p * 5)
        else:
            p = 1.05 + 0.1 * t + 0.2 * j
            cost = 14 + 4 * t + int(p * 8)
        side = [k for k in kinds if k in ('b', 'B', 'c', 'C', 'dis', 'h', 'H')]
        if side:
            p -= 0.1
            cost += 4 * len(side)
        for k, d in eff:
            if k in ('c', 'C'):
                cost += HEAVY_CURSE.get(d, 0)
        return cost, rnd(p), 1
    if 'H' in kinds:
        return 20 + 5 * t, float(int(20 + 12 * t + 10 * j)), 2
    if 'h' in kinds:
        return 10 + 3 * t, float(int(30 + 15 * t + 10 * j)), 2
    if 'b' in kinds or 'B' in kinds:
        party = 'B' in kinds
        cost = (16 + 3 * t) if party else (8 + 2 * t)
        cost += 3 * (len([k for k in kinds if k in ('b', 'B', 'c', 'C')]) - 1)
        p = (3 + 2 * t) if party else (4 + 3 * t)
        if 'c' in kinds or 'C' in kinds:
            return cost, rnd(1 + 0.4 * t), 1  # the power is the curse's strength too
        return cost, float(int(p + 3 * j)), 2
    if 'c' in kinds or 'C' in kinds or 'dis' in kinds:
        every = 'C' in kinds
        cost = (16 + 3 * t) if every else (8 + 2 * t)
        for k, d in eff:
            if k in ('c', 'C'):
                cost += HEAVY_CURSE.get(d, 0)
        if kinds == ['dis']:
            return 10 + 2 * t, 1.0, 1
        return cost, rnd(0.3 + 0.3 * t + 0.3 * j), 1
    if is_castless_rite(s):
        return 4 + t, float(1 + t), 1
    # passives
    if 'amp' in kinds:
        return 0, 20.0, 1
    if 'rH' in kinds:
        return 0, float(int(15 + 10 * t + 8 * j)), 2
    if 'rM' in kinds:
        base = 8 + t if s == 814 else 5 + 3 * t  # 814 is taken three times
        return 0, float(int(base + 3 * j)), 2
    if 'syn' in kinds or 's16' in kinds or 'fx' in kinds:
        return 0, float(2 + t), 2
    if 'slay' in kinds:
        return 0, float(5 + 2 * t), 2
    if 'p' in kinds:
        stats = dict(eff)['p']
        if 'all' in stats:
            p = 2 + t
        elif stats == ['hp']:
            p = 20 + 10 * t
        elif stats == ['mp']:
            p = 8 + 4 * t
        else:
            p = 3 + 2 * t
        return 0, float(int(p + 2 * j)), 2
    if 'P' in kinds:
        stat = dict(eff)['P']
        p = {'hp': 10 + 5 * t, 'mp': 4 + 2 * t}.get(stat, 2 + t)
        return 0, float(p), 2
    if 'deb' in kinds:
        return 0, float(1 + t // 2), 2
    return 0, float(1 + h(s, 'lore') % 9), 1


def particle(s, eff, attr):
    """Effect played when the card is cast (0 for passives)."""
    kinds = [k for k, _ in eff]
    single, every, pierce = STRIKE_FX[attr]
    if s in RITES:
        return FX_SELF_BLESS
    if 'Sp' in kinds:
        return FX_SPIRIT
    if 'AS' in kinds:
        return FX_ATTRIBUTE
    if 'S1' in kinds:
        return single
    if 'SA' in kinds:
        return every
    if 'Pi' in kinds:
        return pierce
    if 'H' in kinds or 'h' in kinds:
        return FX_PARTY_HEAL if 'H' in kinds else FX_SELF_HEAL
    if 'B' in kinds:
        return FX_PARTY_BLESS
    if 'b' in kinds:
        return FX_SELF_BLESS
    if 'C' in kinds:
        return FX_ALL_CURSE
    if 'c' in kinds:
        return FX_CURSE
    if 'dis' in kinds:
        return FX_DISPEL
    return 0


def build(cast, element):
    """Returns {spell id: (name, description, cost, power, growth, particle)}.

    `element` is {attribute: name} as tables/attributes.tsv gives it.
    """
    def rnd(x):
        return round(x, 2)

    rows = {}
    used = set()
    names = {}
    pending = []
    for c in range(1, 150):
        cname, race, attr, build_kind, tier, hair, colour, acc, motifs = cast[c]
        words = motifs.split()
        for k in range(1, 7):
            s = 6 * c - 6 + k
            eff = effects(s)
            key = name_key(eff)
            if s in RITES:
                key = 'rite'
            start = (k - 1 + c) % len(words)
            chosen = None
            for tries in range(len(words) * 12):
                m = words[(start + tries) % len(words)]
                pool = NAME[key] if tries < len(words) * 6 else NAME_FALLBACK
                tmpl = pool[(h(s, 'name') + tries // len(words)) % len(pool)]
                cand = tmpl.format(m=m)
                if s in HAND_NAMES:
                    cand = HAND_NAMES[s]
                    if isinstance(cand, tuple):
                        cand, m = cand
                elif L.refused_pair(cand) or L.refused_pair(describe(s, eff, m, cast, names, element)):
                    continue
                if cand not in used:
                    chosen = (cand, m)
                    break
            assert chosen, s
            used.add(chosen[0])
            names[s] = chosen[0]
            pending.append((s, eff, chosen[1], tier, attr))
    for s, eff, motif, tier, attr in pending:
        cost, power, growth = numbers(s, eff, tier, rnd)
        if not is_cast(eff) and s not in RITES:
            cost = 0
        rows[s] = (names[s], describe(s, eff, motif, cast, names, element), cost, power, growth,
                   particle(s, eff, attr) if cost > 0 else 0)
    for s, (name, text) in KEEPSAKES.items():
        used.discard(rows[s][0])
        assert name not in used, name
        used.add(name)
        rows[s] = (name, text, 0, float(1 + h(s, 'lore') % 9), 1, 0)
    for s, name, text in SPARE:
        rows[s] = (name, text, 0, 0.0, 1, 0)
    return rows
