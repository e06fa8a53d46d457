// The shipped content against what the game's rules need of it: every id a rule can reach carries data
// that lets the rule work.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "content_fixture.h"
#include "battle/tables.h"

namespace yoi::testing {
namespace {

// Checks the shipped tables against the ids and limits the game's rules depend on. T() and
// shipped() give the tests the same loaded content, which they only read, so their order doesn't
// matter. Each test walks a range of ids or a list written out by hand and asserts that names,
// costs, powers and pictures are usable. The lists don't follow the rules by themselves: a rule
// that starts to use another id stays unchecked until the id is added here.
const charaste& T() { return shipped().tables.tables; }

// Spells lie in blocks of six, slot k of character c being 6 * c - 6 + k. Spell 9 gives 8 % 6 + 1
// = 3, the third slot of character 2.
int slotOf(int spell) { return (spell - 1) % 6 + 1; }

TEST(Checklist, ShippedContentLoads) { EXPECT_EQ(problemText(shipped().problems), ""); }

TEST(Checklist, CharactersAreCompleteAndEveryRaceAndAttributeOccurs) {
    std::set<std::string> races;
    std::set<int> attrs;
    for (int c = 1; c <= 149; ++c) {
        EXPECT_FALSE(T().cname[c].empty()) << "character " << c;
        EXPECT_FALSE(shipped().tables.portraits[c].empty()) << "portrait of " << c;
        races.insert(T().csyu[c]);
        attrs.insert(T().czoku[c]);
    }
    // Comparing whole sets works both ways: a race nobody has fails, and so does a new or misspelt
    // one.
    EXPECT_EQ(races, (std::set<std::string>{"人", "妖怪", "妖精", "霊", "魔", "神", "人・霊"}));
    EXPECT_EQ(attrs, (std::set<int>{1, 2, 3, 4, 5}));
    // Entry 0 is what an empty party slot reads: it must match no race or attribute test.
    EXPECT_EQ(T().cname[0], "");
    EXPECT_EQ(T().csyu[0], "");
    EXPECT_EQ(T().czoku[0], 0);
    EXPECT_EQ(T().chp[0] + T().cmp[0] + T().catk[0] + T().cdef[0] + T().cagi[0] + T().cint[0] + T().cluk[0], 0);
}

TEST(Checklist, EveryBarrierTestHasFiveCandidates) {
    // The field's barriers let the heroine pass with party members of a kind; the gacha reaches 1..146.
    struct Case {
        // A nonzero attr selects the attribute test and the races are ignored; with 0 the race
        // list decides.
        const char* what;
        std::set<std::string> races;
        int attr;
    } cases[] = {
        {"attribute 1", {}, 1},
        {"attribute 3", {}, 3},
        {"attribute 4", {}, 4},
        {"attribute 5", {}, 5},
        {"race 人", {"人"}, 0},
        {"races 神 霊 人・霊", {"神", "霊", "人・霊"}, 0},
        {"races 魔 妖怪 妖精", {"魔", "妖怪", "妖精"}, 0},
    };
    for (const auto& k : cases) {
        int n = 0;
        for (int c = 1; c <= 146; ++c)
            if (k.attr ? T().czoku[c] == k.attr : k.races.count(T().csyu[c]) > 0) ++n;
        // Five is the size of a party, so a player can fill every slot with members who pass the
        // barrier.
        EXPECT_GE(n, 5) << k.what;
    }
}

TEST(Checklist, RuleBoundCharactersCarryFittingData) {
    for (int c : {62, 63, 64, 88, 144}) EXPECT_EQ(T().csyu[c], "妖精") << "fairy synergy trigger " << c;
    // Powers the rules add to statistics, HP or MP: zero would silence the rule.
    struct Case {
        const char* what;
        std::vector<int> spells;
    } cases[] = {
        {"regeneration", {60,  76,  125, 161, 162, 168, 174, 258, 311, 340, 352, 395, 402, 419, 504,
                          647, 677, 702, 726, 738, 744, 750, 767, 773, 814, 861, 862, 868, 869, 875}},
        {"named synergies", {78,  90,  96,  102, 408, 768, 774, 870, 876, 234, 341, 438, 802, 762, 784,
                             414, 522, 796, 696, 257, 815, 816, 372, 378, 384, 528, 864, 354, 401}},
        {"fairy and character bonuses", {371, 377, 383, 617, 624}},
        {"character 2's percentage", {11}},
    };
    for (const auto& k : cases)
        for (int s : k.spells) EXPECT_GT(T().skillap[s], 0.0f) << k.what << ": spell " << s;
    // Character 2: slot 3 and 4 are cast, slot 5 is the percentage (kept moderate so slot 3 stays sane).
    EXPECT_GT(T().skillmp[9], 0);
    // Character 2 owns spells 7 to 12, so 9 and 10 are slots 3 and 4 and must cost something to be
    // offered, while 11 is slot 5 and must stay free.
    EXPECT_GT(T().skillmp[10], 0);
    EXPECT_EQ(T().skillmp[11], 0);
    EXPECT_LE(T().skillap[11], 100.0f);
}

TEST(Checklist, SpellCostsMakeEveryCardReachable) {
    for (int s = 1; s <= 899; ++s) {
        EXPECT_FALSE(T().skillname[s].empty()) << "spell " << s;
        EXPECT_GE(T().skillmp[s], 0) << s;
        EXPECT_LE(T().skillmp[s], 214) << "spell " << s << ": a levelled cost would wrap";
    }
    for (int s = 1; s <= 899; ++s) {
        if (!battle::castEffect(s)) continue;
        // Slots 5 and 6 must be free of cost, as checked further down, so a cast spell placed
        // there could never be offered as a command.
        EXPECT_LE(slotOf(s), 4) << "cast spell " << s << " must sit in slots 1..4";
        EXPECT_GT(T().skillmp[s], 0) << "cast spell " << s << " needs a cost to be offered";
    }
    // 894 is 6 * 149, the last slot of the last character. The ids from 895 on belong to no
    // character and are checked separately below.
    for (int s = 1; s <= 894; ++s)
        if (battle::passiveCard(s) && !battle::castEffect(s) && slotOf(s) <= 4) {
            EXPECT_EQ(T().skillmp[s], 0) << "passive spell " << s << " must not be a command";
        }
    for (int s = 895; s <= 899; ++s) EXPECT_EQ(T().skillmp[s], 0) << s;
    // The command list stops at the first empty caption, so costed slots must be 1..m.
    for (int c = 1; c <= 149; ++c) {
        // Set at the first slot without a cost; any costed slot after it fails. Costs of 5, 0, 3
        // would fail at slot 3, because the list would end at slot 2 and never show it.
        bool gap = false;
        for (int k = 1; k <= 6; ++k) {
            int s = 6 * c - 6 + k;
            if (k >= 5) {
                EXPECT_EQ(T().skillmp[s], 0) << "slot " << k << " of character " << c;
            }
            if (T().skillmp[s] == 0) {
                gap = true;
            } else {
                EXPECT_FALSE(gap) << "character " << c << ": slot " << k << " has a cost after a free slot";
            }
        }
    }
    for (int s = 1; s <= 899; ++s) {
        if (!battle::isStrike(s)) continue;
        // Below 1 a strike would do less than the plain attack it multiplies.
        EXPECT_GE(T().skillap[s], 1.0f) << "strike " << s << " multiplies the attack";
        EXPECT_LE(T().skillap[s], 4.5f) << "strike " << s << " multiplies the attack";
    }
}

// Rebuilds the enemy ids from the encounter formulas; the set absorbs overlaps. Each area base
// with its three shifts covers twelve ids in a row, so base 23 gives 23 to 34, and the seven bases
// together fill 11 to 94.
std::set<int> reachableEnemies() {
    std::set<int> ids;
    for (int b : {23, 47, 59, 11, 71, 83, 35})  // area bases with the depth shifts
        for (int shift : {0, 4, 8})
            for (int r = 0; r <= 3; ++r) ids.insert(b + shift + r);
    for (int r = 0; r <= 3; ++r) ids.insert(39 + r);  // no shift there
    // The first step is 3 and the later ones 4, so the groups start at 302, 305, 309 and so on up
    // to 349. Id 305 belongs to two groups, and the last group ends at 352.
    for (int b = 302; b <= 349; b += (b == 302 ? 3 : 4))
        for (int r = 0; r <= 3; ++r) ids.insert(b + r);
    for (int k = 1007; k <= 1073; ++k)
        for (int s = 0; s < 3; ++s) ids.insert(3 * k - 2920 + s);
    for (int e = 102; e <= 300; ++e) ids.insert(e);  // the open pool
    return ids;
}

TEST(Checklist, EveryReachableEnemyIsComplete) {
    const auto ids = reachableEnemies();
    // The two ends guard the formulas above: a changed base or step that moves the range shows
    // here before any enemy is blamed.
    EXPECT_EQ(*ids.begin(), 11);
    EXPECT_EQ(*ids.rbegin(), 352);
    std::set<std::string> races;
    std::set<int> attrs;
    for (int e : ids) {
        SCOPED_TRACE("enemy " + std::to_string(e));
        EXPECT_FALSE(T().ename[e].empty());
        EXPECT_FALSE(T().esyu[e].empty());
        EXPECT_GE(T().ezoku[e], 1);
        EXPECT_LE(T().ezoku[e], 5);
        EXPECT_GT(T().ehp[e], 0);
        EXPECT_GT(T().eatk[e], 0);
        // Only the sum has to be positive, so single values among these four may be zero.
        EXPECT_GT(T().edef[e] + T().eagi[e] + T().eint[e] + T().eluk[e], 0);
        EXPECT_GT(T().exp[e], 0);
        EXPECT_FALSE(shipped().tables.enemyFigures[e].empty());
        races.insert(T().esyu[e]);
        attrs.insert(T().ezoku[e]);
    }
    // Gathered over all reachable enemies: a slayer bonus against a race or attribute that no
    // enemy has could never take effect.
    for (const char* r : {"人", "妖精", "妖怪", "霊", "神"}) EXPECT_TRUE(races.count(r)) << "slayers need race " << r;
    for (int a : {1, 3, 4}) EXPECT_TRUE(attrs.count(a)) << "slayers need attribute " << a;
    for (int e = 1; e <= 3; ++e) EXPECT_EQ(T().ename[e], "") << "ids 1..3 hold the battle's figures";
}

TEST(Checklist, EnemySpellsAreNamedForEveryCast) {
    for (int s = 1; s <= 13; ++s) EXPECT_FALSE(T().espellname[s].empty()) << s;
    for (int s = 101; s <= 270; ++s) EXPECT_FALSE(T().espellname[s].empty()) << s;
    for (int e = 4; e < charaste::kEnemies; ++e) {
        int s = T().espell[e];
        // Zero or less means the enemy has no spell, so there is no name to look up.
        if (s <= 0) continue;
        EXPECT_FALSE(T().espellname[s].empty()) << "enemy " << e;
        if (battle::actsTwice(e)) {
            // An enemy that acts twice casts the next id on its second action, so a spell of 270
            // also needs a name at 271.
            EXPECT_FALSE(T().espellname[s + 1].empty()) << "second action of enemy " << e;
        }
    }
}

TEST(Checklist, EquipmentFitsTheBonusRules) {
    std::set<int> rarities;
    for (int e = 1; e <= 119; ++e) {
        EXPECT_FALSE(T().soubiname[e].empty()) << e;
        rarities.insert(T().soubirea[e]);
        int kind = T().soubisyu[e];
        // Stops the test on a bad kind, because the kind is used as an index right below.
        ASSERT_GE(kind, 1) << e;
        EXPECT_FALSE(shipped().tables.kindIcons[kind].empty()) << "kind icon of equipment " << e;
        // Shown as description + bonus + "％ＵＰ".
        const std::string& d = T().soubisetu[e];
        // The particle is three bytes long in UTF-8, so the last three bytes are compared. Without
        // it the number appended on screen would not read as a sentence.
        EXPECT_TRUE(d.size() >= 3 && d.compare(d.size() - 3, 3, "が") == 0) << "description of " << e << ": " << d;
    }
    EXPECT_EQ(rarities, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
    // Ids whose extra bonus scales with (rarity - 2): below 2 it would take statistics away.
    const int named[] = {9,  17, 26, 36, 51,  60, 63, 65,  71,  73, 93,  98, 110, 13,  20,  30, 40, 47,  53,
                         55, 94, 96, 5,  11,  19, 28, 39,  95,  99, 100, 6,  12,  48,  50,  52, 61, 72,  74,
                         79, 84, 8,  21, 46,  49, 54, 86,  107, 14, 75,  16, 59,  82,  108, 35, 43, 112, 3,
                         10, 18, 27, 37, 111, 68, 78, 101, 89,  90, 4,   15, 25,  42,  22,  34, 41, 62,  64,
                         23, 38, 24, 32, 33,  97, 66, 85,  83,  77, 88,  87, 76,  105, 109};
    // At rarity 2 the factor is 0 and the piece merely adds nothing; at rarity 1 it would be -1.
    for (int e : named) EXPECT_GE(T().soubirea[e], 2) << "equipment " << e;
    for (int e : {105, 109}) EXPECT_NE(T().soubisetu[e].find("資金"), std::string::npos) << e;
    for (int e : {108, 110}) EXPECT_NE(T().soubisetu[e].find("経験値"), std::string::npos) << e;
    for (int e = 113; e <= 119; ++e)
        for (const char* stat : {"攻撃力", "防御力", "素早さ", "知力", "HP", "MP", "運が"})
            EXPECT_EQ(T().soubisetu[e].find(stat), std::string::npos) << "equipment " << e << " gives no " << stat;
    EXPECT_EQ(T().soubiname[0], "");
    EXPECT_EQ(T().soubirea[0], 0);
}

TEST(Checklist, EveryItemARuleHandsOutIsNamed) {
    std::vector<int> ids = {1, 2, 3, 4, 5, 11, 12, 121, 122, 123};
    for (int i = 13; i <= 108; ++i) ids.push_back(i);   // proofs: quest q takes item q + 10
    for (int i = 150; i <= 182; ++i) ids.push_back(i);  // proofs of the high boards (quest 162 takes 182)
    for (int i : ids) {
        EXPECT_FALSE(T().itemname[i].empty()) << "item " << i;
        EXPECT_FALSE(T().itemsetu[i].empty()) << "item " << i;
        EXPECT_FALSE(shipped().tables.itemIcons[i].empty()) << "item " << i;
    }
    // The dango stall and the item shop name these in their own texts.
    EXPECT_EQ(T().itemname[4], "ストロベリーダンゴ");
    EXPECT_EQ(T().itemname[5], "ベリーベリーダンゴ");
    EXPECT_EQ(T().itemname[11], "マジックキノコ");
}

TEST(Checklist, GachaCaptionsFollowTheBannerPattern) {
    const auto& g = shipped().tables.gachaCaptions;
    ASSERT_EQ(g.size(), 17u);
    const std::string prefix = "You can get the character of ";
    for (size_t b = 0; b < g.size(); ++b) {
        SCOPED_TRACE("banner " + std::to_string(b));
        const auto& [jp, en] = g[b];
        size_t at = jp.find("ガチャ\n");
        // Ends the test if the marker is missing, since the position is used in both checks below.
        // It must be neither at the start, which would mean no title, nor at the end, which would
        // mean no source.
        ASSERT_NE(at, std::string::npos);
        EXPECT_GT(at, 0u) << "title before ガチャ";
        EXPECT_GT(jp.size(), at + std::string("ガチャ\n").size()) << "source after the line break";
        // rfind with position 0 can match only at the very start, so this tests for the prefix.
        EXPECT_EQ(en.rfind(prefix, 0), 0u);
        EXPECT_GT(en.size(), prefix.size());
    }
}

TEST(Checklist, FreshInstallIsPlayable) {
    const auto& t = shipped().tables;
    ASSERT_EQ(t.party.size(), 5u);
    // A set drops repeats, so its size is 5 only if the five starting characters differ.
    EXPECT_EQ(std::set<int>(t.party.begin(), t.party.end()).size(), 5u);
    EXPECT_FALSE(t.worn.empty());
    EXPECT_FALSE(t.items.empty());
    for (auto [idx, e] : t.worn) EXPECT_TRUE(e >= 1 && e <= 119) << idx;
}

}  // namespace
}  // namespace yoi::testing
