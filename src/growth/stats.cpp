// Base and bonus parts of the statistics: levels and boosts, the characters' own passives, the party's
// passives and synergies. Every rule that is tied to ids is a table below; the code only walks them.
#include <string>

#include "core/main.h"
#include "growth/charaste.h"
#include "growth/stat_ref.h"
#include "growth/wrap.h"
#include "growth/growth.h"

namespace yoi {

using namespace growth;

namespace {

// --- the character's own spells ---

constexpr int kSelfHp[] = {34, 48, 150, 299, 473, 503, 534, 630, 641, 683, 689, 701, 743, 820};
// An id may stand in several lists: spell 48 is in the HP, MP and ATK lists, so its power is added
// to all three statistics.
constexpr int kSelfMp[] = {12,  48,  65,  84,  94,  120, 197, 299, 365, 474, 480, 490, 498, 510,
                           534, 624, 636, 640, 671, 676, 684, 696, 720, 760, 791, 810, 858};
constexpr int kSelfAtk[] = {6,   16,  30,  48,  58,  64,  77,  82,  107, 114, 119, 143, 156, 167, 173, 179, 185, 196,
                            238, 256, 263, 269, 270, 287, 293, 299, 305, 310, 323, 334, 347, 360, 389, 396, 406, 413,
                            431, 442, 448, 466, 472, 478, 484, 491, 496, 502, 516, 520, 526, 534, 546, 552, 557, 582,
                            600, 642, 648, 659, 672, 678, 690, 694, 719, 755, 761, 785, 798, 804, 809, 821, 833, 856};
constexpr int kSelfDef[] = {35, 83, 144, 150, 240, 268, 335, 412, 430, 486, 551, 558, 618, 822};
constexpr int kSelfAgi[] = {78, 202, 302, 314, 420, 437, 449, 550, 725, 743, 828, 834};
constexpr int kSelfInt[] = {17,  30,  47,  113, 191, 209, 359, 467, 485, 509, 520, 539,
                            581, 670, 700, 706, 749, 754, 797, 803, 827, 857, 874};
constexpr int kSelfLuk[] = {36, 59, 66, 150, 180, 198, 245, 286, 294, 317, 322, 432, 450, 527, 718};
constexpr int kSelfAll[] = {244, 353, 635, 660, 695, 708, 730, 792};

// The power of a listed spell is added to the statistic of its row.
constexpr std::array<StatRow, 8> kSelfPassive = {{{HP, 0, kSelfHp},
                                                  {MP, 0, kSelfMp},
                                                  {ATK, 0, kSelfAtk},
                                                  {DEF, 0, kSelfDef},
                                                  {AGI, 0, kSelfAgi},
                                                  {INT, 0, kSelfInt},
                                                  {LUK, 0, kSelfLuk},
                                                  {kAllStats, 0, kSelfAll}}};
// Bit r of an entry stands for row r of the table. Spell 48 is in rows 0, 1 and 2, so its mask is
// 7, and an id in no list has mask 0.
constexpr auto kSelfIndex = rowIndex<charaste::kSpells>(kSelfPassive);

// Slayer spells: attack grows while the targeted enemy has one of the races (or the attribute).
struct Slayer {
    int spell;
    // Other marks an unused place, because isRace does not match it.
    Race race1, race2;
    // Any value but 0 makes the rule test the enemy's attribute, and the races are then ignored.
    int attr;
};
// Spells 310 and 690 are in kSelfAtk as well: their power counts once against any enemy and a
// second time when the attribute matches.
constexpr Slayer kSlayers[] = {
    {18, Race::Human, Race::Other, 0},   {54, Race::Fairy, Race::Youkai, 0}, {108, Race::Spirit, Race::Other, 0},
    {276, Race::Human, Race::Other, 0},  {310, Race::Other, Race::Other, 1}, {342, Race::Other, Race::Other, 4},
    {394, Race::Spirit, Race::Other, 0}, {497, Race::Other, Race::Other, 3}, {690, Race::Other, Race::Other, 1}};
// Stores the position in kSlayers plus one, so that 0 can mean "not a slayer". There is room for
// one rule per spell; a second row with the same id would replace the first.
constexpr auto kSlayerIndex = [] {
    std::array<std::uint8_t, charaste::kSpells> m{};
    for (std::size_t i = 0; i < std::size(kSlayers); ++i) m[std::size_t(kSlayers[i].spell)] = std::uint8_t(i + 1);
    return m;
}();

// Characters whose attack grows with the attack of the party members of some races.
struct PartyRaceRule {
    int c;
    Race race1, race2;
    float share;
};
// The share is taken of each matching member's base attack: a matching member with 500 attack
// gives 500 * 0.02 = 10.
constexpr PartyRaceRule kPartyRaceRules[] = {{45, Race::Human, Race::Youkai, 0.02f},
                                             {82, Race::Youkai, Race::Demon, 0.02f}};

// Characters whose five battle statistics grow with the turns left on condition 16 of their status block.
struct StatusRule {
    int c;
    int spell;
};
constexpr int kStatusCode = 16;
// 617 is slot 5 of character 103 (6 * 103 - 6 + 5) and 624 is slot 6 of character 104. Spell 624
// is also in kSelfMp, so its plain power goes to MP whether or not the condition is there.
constexpr StatusRule kStatusRules[] = {{103, 617}, {104, 624}};
constexpr Stat kStatusStats[] = {ATK, DEF, AGI, INT, LUK};

// --- the party's spells ---

constexpr int kPartyHp[] = {214, 220, 562, 569, 605, 845};
constexpr int kPartyMp[] = {42, 95, 215, 221, 426, 460, 564, 570, 593, 786, 840, 846};
constexpr int kPartyAtk[] = {22, 132, 436, 456, 462, 563, 731, 737, 778, 842, 852};
constexpr int kPartyDef[] = {39, 52, 142, 435, 508, 634, 639, 653, 736, 756, 780, 843};
constexpr int kPartyAgi[] = {23, 40, 53, 131, 149, 479, 515, 628, 779};
constexpr int kPartyInt[] = {41, 592, 606, 732, 839, 851};
constexpr int kPartyLuk[] = {24, 130, 148, 222, 251, 264, 324, 330, 348, 407, 455, 591, 838, 844, 850, 863};

// A party member's listed spell gives everyone the share of their own base part plus its power.
constexpr std::array<StatRow, 7> kPartyPassive = {{{HP, 0.03f, kPartyHp},
                                                   {MP, 0.03f, kPartyMp},
                                                   {ATK, 0.01f, kPartyAtk},
                                                   {DEF, 0.01f, kPartyDef},
                                                   {AGI, 0.01f, kPartyAgi},
                                                   {INT, 0.01f, kPartyInt},
                                                   {LUK, 0.01f, kPartyLuk}}};
// Same bit layout as kSelfIndex, but steup2 looks it up with the spells of the party members, not
// those of the character being calculated.
constexpr auto kPartyIndex = rowIndex<charaste::kSpells>(kPartyPassive);

// Named synergies: when the condition on the character holds, each trigger present in the party gives one
// synergy step with spell slot k of character i (i = 0: the trigger itself).
struct Trigger {
    int who;
    int i;
    int k;
};
enum class On { Ids, Attr, Race };
// `on` decides which of ids, attr and race is read; the other two are fillers in that row.
struct Synergy {
    On on;
    std::span<const int> ids;
    int attr;
    Race race;
    std::span<const Trigger> triggers;
};

constexpr int kIds13[] = {13, 20, 21};
constexpr int kIds15[] = {15, 16, 17};
constexpr int kIds68[] = {68, 69, 70};
constexpr int kIds128[] = {128, 129};
// Character 82 receives this synergy but sets nothing off, since the triggers are 145 and 146
// alone.
constexpr int kIds145[] = {145, 146, 82};
// The trigger and the spell's owner differ here: character 21 in the party brings in slot 6 of
// character 13, spell 6 * 13 - 6 + 6 = 78, even when 13 is not in the party.
constexpr Trigger kT13[] = {{21, 13, 6}};
constexpr Trigger kT15[] = {{15, 0, 6}, {16, 0, 6}, {17, 0, 6}};
constexpr Trigger kT68[] = {{68, 68, 6}};
constexpr Trigger kT128[] = {{128, 0, 6}, {129, 0, 6}};
constexpr Trigger kT145[] = {{145, 0, 6}, {146, 0, 6}};
constexpr Trigger kTAttr2[] = {{39, 39, 6}, {57, 57, 5}, {73, 73, 6}, {134, 134, 4}};
constexpr Trigger kTAttr3[] = {{127, 127, 6}, {131, 131, 4}};
constexpr Trigger kTAttr4[] = {{69, 69, 6}, {87, 87, 6}, {133, 133, 4}};
constexpr Trigger kTAttr5[] = {{116, 116, 6}};
constexpr Trigger kTGod[] = {{43, 43, 5}, {136, 136, 5}};
constexpr Trigger kTDemon[] = {{136, 136, 6}};
constexpr Trigger kTFairy[] = {{62, 0, 6}, {63, 0, 6}, {64, 0, 6}, {88, 0, 6}, {144, 0, 6}};
constexpr Trigger kTYoukai[] = {{59, 59, 6}};
constexpr Trigger kTSpirit[] = {{67, 67, 5}};

// The rows do not exclude each other. A character can meet an id, an attribute and a race
// condition at once and gets the steps of all of them.
constexpr Synergy kSynergies[] = {
    {On::Ids, kIds13, 0, Race::Other, kT13},   {On::Ids, kIds15, 0, Race::Other, kT15},
    {On::Ids, kIds68, 0, Race::Other, kT68},   {On::Ids, kIds128, 0, Race::Other, kT128},
    {On::Ids, kIds145, 0, Race::Other, kT145}, {On::Attr, {}, 2, Race::Other, kTAttr2},
    {On::Attr, {}, 3, Race::Other, kTAttr3},   {On::Attr, {}, 4, Race::Other, kTAttr4},
    {On::Attr, {}, 5, Race::Other, kTAttr5},   {On::Race, {}, 0, Race::God, kTGod},
    {On::Race, {}, 0, Race::Demon, kTDemon},   {On::Race, {}, 0, Race::Fairy, kTFairy},
    {On::Race, {}, 0, Race::Youkai, kTYoukai}, {On::Race, {}, 0, Race::Spirit, kTSpirit},
};

// Bonuses of one statistic for characters of some races while a trigger is in the party: the share of the
// character's own base part plus the power of a fixed spell. Applied after the synergies, in this order.
struct PartyExtra {
    Race race1, race2;
    int trigger;
    Stat stat;
    float share;
    int spell;
};
constexpr PartyExtra kPartyExtras[] = {{Race::Fairy, Race::Other, 62, ATK, 0.03f, 371},
                                       {Race::Fairy, Race::Other, 63, MP, 0.03f, 377},
                                       {Race::Fairy, Race::Other, 64, LUK, 0.03f, 383},
                                       {Race::Youkai, Race::Demon, 71, ATK, 0.02f, 371}};

// Other counts as no race, so an unknown race text cannot match the Other that fills an unused
// second place.
bool isRace(Race race, Race a, Race b) { return race != Race::Other && (race == a || race == b); }

}  // namespace

// Writes the base parts from the tables, the level and the boosts. With level 10, definition value
// 50 and 3 boosts, attack is 10 * 50 * 0.1 + 50 + 50 * 3 * 0.1 = 115. The bonus rules take shares
// of these values, so run this before steup whenever the level or boosts change.
void ste2(main& m, int c) {
    if (!m.cs || !inRange(c, m.clv.size())) return;
    const float lv = m.clv[std::size_t(c)];
    const int boost = m.mplas[std::size_t(c)];
    for (int k = 0; k < kStatCount; ++k) {
        const float b = float((m.cs->*kDef[k])[std::size_t(c)]);
        // agility grows by boosts of the definition intelligence, and intelligence by those of agility
        const int cross = k == AGI   ? m.cs->cint[std::size_t(c)]
                          : k == INT ? m.cs->cagi[std::size_t(c)]
                                     : (m.cs->*kDef[k])[std::size_t(c)];
        (m.*kBase[k])[std::size_t(c)] = ((lv * b) * 0.1f + b) + float(wrapMul(cross, boost)) * 0.1f;
    }
}

// Rebuilds all bonus parts of character c from zero: own spells first, then steup2 for the party.
// p is the party slot whose status block is read; outside 1..5 that rule is skipped. It reads the
// base parts and m.skillap, so both must be up to date.
void steup(main& m, int c, int p) {
    if (!m.cs || !inRange(c, m.clv.size())) return;
    const auto ci = std::size_t(c);
    // Everything below adds to the bonuses, so without this reset a second call would count each
    // rule twice.
    for (auto bonus : kBonus) (m.*bonus)[ci] = 0;

    // Character 0 owns no spells; its first id would be -5.
    if (c >= 1) {
        // A mark or enemy id out of range falls back to entry 0, which keeps the lookups inside
        // the tables.
        const int target = inRange(m.bmark, m.eno.size()) ? m.eno[std::size_t(m.bmark)] : 0;
        const auto e = inRange(target, m.cs->esyu.size()) ? std::size_t(target) : 0;
        // Each character owns six consecutive spells: character 8 has 43..48. The second condition
        // stops a high character id from running past the spell table.
        for (int s = 6 * c - 5; s <= 6 * c && s < charaste::kSpells; ++s) {
            const float ap = m.skillap[std::size_t(s)];
            forRows(kSelfIndex[std::size_t(s)], [&](int row) {
                const int st = kSelfPassive[std::size_t(row)].stat;
                // kAllStats equals kStatCount, one past the last entry of kBonus, so it must be
                // handled before kBonus is indexed.
                if (st == kAllStats)
                    for (auto bonus : kBonus) (m.*bonus)[ci] += ap;
                else (m.*kBonus[st])[ci] += ap;
            });
            if (int k = kSlayerIndex[std::size_t(s)]) {
                const Slayer& sl = kSlayers[k - 1];
                const bool hit =
                    sl.attr ? m.cs->ezoku[e] == sl.attr : isRace(raceOf(m.cs->esyu[e]), sl.race1, sl.race2);
                // With base attack 400 and power 30, a hit adds 40 + 30 = 70.
                if (hit) m.catkup[ci] += m.catk[ci] * 0.1f + ap;
            }
        }

        for (const PartyRaceRule& r : kPartyRaceRules) {
            if (c != r.c) continue;
            for (int slot = 1; slot <= 5; ++slot) {
                const int member = m.mno[std::size_t(slot)];
                if (!inRange(member, m.clv.size())) continue;
                // Uses the member's base attack without bonuses, so the result does not depend on
                // whose bonuses were rebuilt first.
                if (isRace(raceOf(m.cs->csyu[std::size_t(member)]), r.race1, r.race2))
                    m.catkup[ci] += m.catk[std::size_t(member)] * r.share;
            }
        }

        for (const StatusRule& r : kStatusRules) {
            if (c != r.c || p < 1 || p > 5) continue;
            // Each party slot has a block of 20 entries, of which the first 19 are scanned: slot 2
            // reads 21..39. Several entries with the code add up.
            for (int en = (p - 1) * 20 + 1; en <= (p - 1) * 20 + 19; ++en) {
                if (m.cjoutai1[std::size_t(en)] != kStatusCode) continue;
                // Power 2 with 3 turns left gives 6 to each of the five statistics, so the bonus
                // shrinks as the turns run down, once steup is called again.
                const float v = m.skillap[std::size_t(r.spell)] * float(m.cjoutait[std::size_t(en)]);
                for (Stat st : kStatusStats) (m.*kBonus[st])[ci] += v;
            }
        }
    }

    steup2(m, c);
}

// Adds the party's share to the bonuses of character c without clearing them. steup calls it after
// its reset; a call on its own adds on top of what is there. Character c need not be in the party,
// and if it is, its own listed spells count too.
void steup2(main& m, int c) {
    if (!m.cs || !inRange(c, m.clv.size())) return;
    const auto ci = std::size_t(c);
    auto inParty = [&m](int who) {
        for (int slot = 1; slot <= 5; ++slot)
            if (m.mno[std::size_t(slot)] == who) return true;
        return false;
    };

    for (int slot = 1; slot <= 5; ++slot) {
        const int x = m.mno[std::size_t(slot)];
        // Skips empty slots, which hold 0, and ids outside the character table.
        if (x < 1 || x >= int(m.clv.size())) continue;
        for (int s = 6 * x - 5; s <= 6 * x; ++s) {
            const float ap = m.skillap[std::size_t(s)];
            forRows(kPartyIndex[std::size_t(s)], [&](int row) {
                // The share is of the receiver's base, the power is the giver's: with 1000 base HP
                // and power 20, a listed HP spell adds 30 + 20 = 50.
                const StatRow& r = kPartyPassive[std::size_t(row)];
                (m.*kBonus[r.stat])[ci] += (m.*kBase[r.stat])[ci] * r.share + ap;
            });
        }
    }

    const Race race = raceOf(m.cs->csyu[ci]);
    const int attr = m.cs->czoku[ci];
    for (const Synergy& syn : kSynergies) {
        bool holds = false;
        switch (syn.on) {
            case On::Ids:
                for (int id : syn.ids) holds = holds || id == c;
                break;
            case On::Attr: holds = attr == syn.attr; break;
            case On::Race: holds = race != Race::Other && race == syn.race; break;
        }
        if (!holds) continue;
        // Each trigger counts once, however many there are in the row: two fairy triggers in the
        // party give a fairy two steps.
        for (const Trigger& t : syn.triggers)
            if (inParty(t.who)) ssteup(m, c, t.i ? t.i : t.who, t.k);
    }

    // For the first three rows the spell is slot 5 of the trigger itself, such as 6 * 62 - 6 + 5 =
    // 371.
    for (const PartyExtra& x : kPartyExtras)
        if (isRace(race, x.race1, x.race2) && inParty(x.trigger))
            (m.*kBonus[x.stat])[ci] += (m.*kBase[x.stat])[ci] * x.share + m.skillap[std::size_t(x.spell)];
}

// One synergy step: raises all seven bonuses of character l by 2 % of the base part plus the power
// of slot k of character i. With base 500 and power 5 that is 10 + 5 = 15. The share is of the
// base, so repeated steps add equal amounts and do not compound.
void ssteup(main& m, int l, int i, int k) {
    const int s = 6 * i - 6 + k;
    // An id outside either array leaves the bonuses untouched.
    if (!inRange(l, m.clv.size()) || !inRange(s, m.skillap.size())) return;
    const auto li = std::size_t(l);
    const float ap = m.skillap[std::size_t(s)];
    for (int st = 0; st < kStatCount; ++st) (m.*kBonus[st])[li] += (m.*kBase[st])[li] * 0.02f + ap;
}

// Tells whether a rule table above names spell s, whatever the party or enemy is at the moment. A
// new table that refers to spells has to be checked here as well.
bool passiveSpell(int s) {
    if (!inRange(s, charaste::kSpells)) return false;
    const auto i = std::size_t(s);
    if (kSelfIndex[i] || kPartyIndex[i] || kSlayerIndex[i]) return true;
    for (const StatusRule& r : kStatusRules)
        if (r.spell == s) return true;
    for (const PartyExtra& x : kPartyExtras)
        if (x.spell == s) return true;
    // Must use the same id formula as ssteup. Spell 372 is found only here, through fairy trigger
    // 62 with slot 6: 6 * 62 - 6 + 6.
    for (const Synergy& syn : kSynergies)
        for (const Trigger& t : syn.triggers)
            if (6 * (t.i ? t.i : t.who) - 6 + t.k == s) return true;
    return false;
}

}  // namespace yoi
