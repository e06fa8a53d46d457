// Equipment bonuses: what the five worn pieces add to the bonus parts. Always run right after steup,
// which rebuilds the bonus parts, so this only ever adds. Every id-bound rule is a table below.
#include <string>

#include "core/main.h"
#include "growth/charaste.h"
#include "growth/stat_ref.h"
#include "growth/growth.h"

namespace yoi {

using namespace growth;

namespace {

// Main bonus by id range: (base × 1 % × rarity) × enhancement level.
struct MainRange {
    // Both ends are inclusive: {43, 55, HP} covers ids 43 to 55.
    int first, last;
    Stat stat;
};
constexpr MainRange kMainRanges[] = {{1, 42, ATK},  {43, 55, HP},   {56, 68, MP},   {69, 79, DEF},
                                     {80, 90, AGI}, {91, 101, INT}, {102, 112, LUK}};
// Spreads the ranges into a table by equipment id, so a worn piece finds its stat without a
// search. Ids outside the ranges, 0 among them, keep -1 and get no main bonus. It is built at
// compile time, where a range reaching past kEquip fails the build.
constexpr auto kMainStat = [] {
    std::array<std::int8_t, charaste::kEquip> m{};
    m.fill(-1);
    for (const MainRange& r : kMainRanges)
        for (int e = r.first; e <= r.last; ++e) m[std::size_t(e)] = std::int8_t(r.stat);
    return m;
}();

// Secondary bonuses: base × 3 % × (rarity − 2). The attack row is a rule of its own and comes first.
constexpr int kSecAtk[] = {9, 17, 26, 36, 51, 60, 63, 65, 71, 73, 93, 98, 110};
constexpr std::array<StatRow, 1> kAttackSecondary = {{{ATK, 0.03f, kSecAtk}}};
constexpr int kSecHp[] = {13, 20, 30, 40, 47, 53, 55, 94, 96};
constexpr int kSecMp[] = {5, 11, 19, 28, 39, 95, 99, 100};
constexpr int kSecDef[] = {6, 12, 48, 50, 52, 61, 72, 74, 79, 84};
constexpr int kSecAgi[] = {8, 21, 46, 49, 54, 86, 107};
constexpr int kSecInt[] = {14, 75};
constexpr int kSecLuk[] = {12, 16, 59, 65, 82, 108};
constexpr std::array<StatRow, 6> kOtherSecondaries = {{{HP, 0.03f, kSecHp},
                                                       {MP, 0.03f, kSecMp},
                                                       {DEF, 0.03f, kSecDef},
                                                       {AGI, 0.03f, kSecAgi},
                                                       {INT, 0.03f, kSecInt},
                                                       {LUK, 0.03f, kSecLuk}}};
constexpr auto kAttackSecondaryIndex = rowIndex<charaste::kEquip>(kAttackSecondary);
// An entry is a mask of the rows that list the id, so one id may sit in several rows: 12 is in
// both the DEF and the LUK list and earns both bonuses. The mask is passed on as 16 bits, which
// limits a table to 16 rows.
constexpr auto kOtherSecondaryIndex = rowIndex<charaste::kEquip>(kOtherSecondaries);

// Whole-body bonus: a share of each of the seven base parts, whoever wears it.
struct WholeBody {
    int equip;
    float share;
};
constexpr WholeBody kWholeBody[] = {{35, 0.03f}, {43, 0.05f}, {112, 0.05f}};

// A piece whose bonus needs the wearer's race (race set) or attribute (race Other).
struct ForWearer {
    int equip;
    Race race;
    // Read only when race is Other; rows that name a race leave it 0.
    int attr;
};

// Attack × 5 % × (rarity − 2) for wearers of a race.
struct RaceAttack {
    Race race;
    // A view that owns nothing, which is why the id lists are named constants.
    std::span<const int> ids;
};
constexpr int kDemonAttackIds[] = {3, 10, 18, 27, 37};
constexpr RaceAttack kDemonAttack[] = {{Race::Demon, kDemonAttackIds}};

// A tenth of each base part, whatever the rarity of the piece.
constexpr ForWearer kWhole10[] = {{111, Race::Demon, 0}, {68, Race::Other, 4}, {78, Race::Other, 5},
                                  {101, Race::Other, 5}, {89, Race::God, 0},   {90, Race::Other, 1}};

constexpr ForWearer kAttrAttack[] = {{4, Race::Other, 2}};

constexpr int kGodIds[] = {15, 25, 42};
constexpr int kSpiritIds[] = {22, 34, 41, 62, 64};
constexpr int kHumanIds[] = {23, 38};
constexpr int kYoukaiIds[] = {24, 32};
constexpr int kFairyIds[] = {33};
constexpr RaceAttack kRaceAttack[] = {{Race::God, kGodIds},
                                      {Race::Spirit, kSpiritIds},
                                      {Race::Human, kHumanIds},
                                      {Race::Youkai, kYoukaiIds},
                                      {Race::Fairy, kFairyIds}};

constexpr ForWearer kWhole5[] = {
    {97, Race::Other, 4}, {66, Race::Other, 5}, {85, Race::Other, 3}, {83, Race::Other, 2}};

// A quarter of base defence. Bonuses from different tables add up: 98 also has its INT main bonus
// and an ATK secondary.
constexpr ForWearer kDefence25[] = {
    {77, Race::Other, 4}, {98, Race::Other, 5}, {88, Race::Other, 3}, {87, Race::Other, 2}, {76, Race::Other, 1}};

}  // namespace

// Amounts are taken from the base parts and added to the bonus parts, so pieces do not compound on
// one another. The same piece worn twice counts twice. A second call without steup in between
// would add everything again.
void soubisteup(main& m, int c) {
    if (c < 1 || !m.cs || !inRange(c, m.clv.size())) return;
    const auto ci = std::size_t(c);
    const Race race = raceOf(m.cs->csyu[ci]);
    const int attr = m.cs->czoku[ci];
    // Race::Other in a row hands the decision to the attribute, so a row cannot ask for wearers
    // whose race is Other itself.
    auto fits = [&](const ForWearer& w, int e) {
        return w.equip == e && (w.race != Race::Other ? race == w.race : attr == w.attr);
    };
    auto allSeven = [&](float share) {
        for (int st = 0; st < kStatCount; ++st) (m.*kBonus[st])[ci] += (m.*kBase[st])[ci] * share;
    };
    auto raceAttack = [&](const RaceAttack& r, int e, float above2) {
        if (race != r.race) return;
        for (int id : r.ids)
            if (id == e) m.catkup[ci] += m.catk[ci] * 0.05f * above2;
    };

    for (int k = 1; k <= 5; ++k) {
        // A character owns six consecutive indexes and the first five are read here: character 3
        // has 13 to 18, and its piece k = 2 is at 14.
        const auto slot = std::size_t(6 * c - 6 + k);
        const int e = m.csoubi[slot];
        // Empty slots and ids past the tables must be skipped before e indexes soubirea and the
        // lookup tables.
        if (e < 1 || e >= charaste::kEquip) continue;
        const auto ei = std::size_t(e);
        const int rarity = m.cs->soubirea[ei];
        const float r = float(rarity);
        // Rarity 2 gives 0 and rarity 5 gives 3, which turns a 3 % secondary into 9 %. Subtracting
        // in 64 bits keeps an extreme rarity from overflowing int.
        const float above2 = float(std::int64_t(rarity) - 2);
        const float lv = float(m.csoubilv[slot]);

        // With base attack 200, rarity 3 and level 4, piece 5 adds 200 × 0.01 × 3 × 4 = 24. The
        // enhancement level counts only here.
        if (int st = kMainStat[ei]; st >= 0) (m.*kBonus[st])[ci] += (((m.*kBase[st])[ci] * 0.01f) * r) * lv;
        auto secondaries = [&](std::span<const StatRow> rows, std::uint16_t mask) {
            forRows(mask, [&](int row) {
                const StatRow& sr = rows[std::size_t(row)];
                (m.*kBonus[sr.stat])[ci] += (m.*kBase[sr.stat])[ci] * sr.share * above2;
            });
        };
        // The sums are floats, so changing the order of these steps can change the last digits of
        // a bonus.
        secondaries(kAttackSecondary, kAttackSecondaryIndex[ei]);
        secondaries(kOtherSecondaries, kOtherSecondaryIndex[ei]);
        for (const WholeBody& w : kWholeBody)
            if (w.equip == e) allSeven(w.share);
        for (const RaceAttack& ra : kDemonAttack) raceAttack(ra, e, above2);
        for (const ForWearer& w : kWhole10)
            if (fits(w, e)) allSeven(0.1f);
        for (const ForWearer& w : kAttrAttack)
            if (fits(w, e)) m.catkup[ci] += m.catk[ci] * 0.05f * above2;
        for (const RaceAttack& ra : kRaceAttack) raceAttack(ra, e, above2);
        for (const ForWearer& w : kWhole5)
            if (fits(w, e)) allSeven(0.05f);
        for (const ForWearer& w : kDefence25)
            if (fits(w, e)) m.cdefup[ci] += m.cdef[ci] * 0.25f;
    }
}

}  // namespace yoi
