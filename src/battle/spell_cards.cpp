// Spell cards: a member's special action. What a card does comes only from the id lists it is in.
#include "battle/rules.h"
#include "battle/tables.h"
#include "battle/battle.h"
#include "growth/growth.h"
#include "core/music.h"

namespace yoi {

using namespace battle;

namespace {

// The working state of one cast. Its methods write straight into the battle state and pile their
// raises onto m.catkup, so the order of calls changes the damage.
struct Cast {
    main& m;
    int i;    // party slot of the caster
    int c;    // caster
    float P;  // power
    std::size_t ci() const { return std::size_t(c); }

    void rebuild() {
        refresh(m, c, i);
        cjoutai(m, i);
    }
    // The share is of the base attack, so raises add up: on a base of 100, 0.2 and then 0.5 give
    // 170, not 180.
    void raise(float f) { m.catkup[ci()] += m.catk[ci()] * f; }
    float attack() const { return m.catk[ci()] + m.catkup[ci()]; }

    void attributeBonus(int e) {
        if (beats(m.cs->czoku[ci()], enemyAttr(m, e))) raise(0.2f);
    }
    float luckRatio(int e) const {
        return (m.cluk[ci()] + m.clukup[ci()]) / (m.eluk[std::size_t(e)] + m.elukup[std::size_t(e)]);
    }
    // Returns whether it was a critical.
    bool critical(int e) {
        // An even luck ratio draws from 1 to 100 and a ratio of 2 from 1 to 50, so more luck makes
        // a draw below 10 likelier.
        float r = rng(m).range(1.0f, 100.0f / luckRatio(e));
        if (!(r < 10)) return false;
        // Takes a fifth of the raised attack, not of the base: 100 + 50 becomes 180. Raises made
        // before the roll are multiplied, later ones are not.
        m.catkup[ci()] += (m.catkup[ci()] + m.catk[ci()]) * 0.2f;
        say(m.battletext, " クリティカル！"sv);
        return true;
    }
    // Luck-scaled raise, capped at five; five also when the ratio is negative or not a number.
    void luckRaise(const card::LuckRaise* r, int e) {
        if (!r) return;
        float v = r->share * luckRatio(e);
        // Written as a negation so that a NaN, such as zero luck over zero, also ends as 5.
        if (!(v >= 0 && v < 5)) v = 5;
        raise(v);
    }
    // Raise for every turn left on entries of a code, in the target's or the caster's block.
    void perTurn(const card::TurnRaise* r, int target) {
        if (!r) return;
        const bool caster = r->block == card::Block::Caster;
        const int slot = caster ? i : target;
        // Several entries of the same code add up; three turns left at 0.1 raise by 0.3.
        for (int j = 1; j <= kBlockSize; ++j) {
            auto k = std::size_t(entry(slot, j));
            int code = caster ? m.cjoutai1[k] : m.ejoutai1[k];
            int turns = caster ? m.cjoutait[k] : m.ejoutait[k];
            if (code == r->code) raise(r->per * float(turns));
        }
    }
    // Strike damage against the defence; a hit of more than 1 starts a new line only when `leadOnHit`.
    void hit(int e, float S, bool leadOnHit) {
        auto ei = std::size_t(e);
        float D = m.edef[ei] + m.edefup[ei];
        // A strike of 120 against 100 takes 20; an equal or higher defence still costs 1 HP.
        if (D < S) {
            m.ehp[ei] -= S - D;
            say(m.battletext, (leadOnHit ? "\n"sv : ""sv), enemyName(m, e), "に"sv, dmg(S - D), "ダメージ"sv);
        } else {
            m.ehp[ei] -= 1;
            say(m.battletext, "\n"sv, enemyName(m, e), "に1ダメージ"sv);
        }
    }
    // Takes attack times power off the HP without looking at the defence, and has no minimum.
    void pierce(int e) {
        float S = attack() * P;
        m.ehp[std::size_t(e)] -= S;
        say(m.battletext, enemyName(m, e), "に"sv, dmg(S), "ダメージ"sv);
    }

    void curse(int t, int x) {
        bool renew = false;
        // Enemy blocks store curse x as code 100 + x. The result counts within the block, and 0
        // means it is full of other codes, so the curse is dropped.
        int l = curseEntry(m.ejoutai1, t, 100 + x, renew);
        if (l) joutaihuyo(m, i, t, x, renew ? 1 : 2, l, P);
    }
};

}  // namespace

void spellon(main& m, int n, int i) {
    if (!partySlot(i) || !m.cs || n < 0 || n >= charaste::kSpells) return;
    const int c = m.mno[std::size_t(i)];
    if (!validChar(c)) return;
    Cast k{m, i, c, m.skillap[std::size_t(n)]};
    const CardRule& rule = cardRule(n);
    const std::uint16_t L = rule.lists;
    const int t = m.bmark;
    auto ci = std::size_t(c);

    // Runs before the clear, so text it leaves in battletext does not survive.
    cjoutaidame(m, i);
    m.battletext.clear();
    say(m.battletext, "スペカ発動！"sv, m.cs->skillname[std::size_t(n)]);
    m.ctrigger = 1;
    if (int fx = m.c_particleSystem[std::size_t(n)]; fx > 0) {
        platform::Vec3 h = heroPos(m);
        playEffect(m, fx, {h.x, h.y});
    }
    k.rebuild();
    // The cost is taken even when no effect below finds a valid target.
    m.cnmp[ci] -= m.skillmp[std::size_t(n)];

    if ((L & kCardSingle) && enemySlot(t)) {
        k.attributeBonus(t);
        if (card::among(card::kGhostBane, n) && enemyRace(m, t) == "霊") k.raise(2.0f);
        k.perTurn(card::rowOf(card::kSingleTurnRaise, n), t);
        k.luckRaise(card::rowOf(card::kSingleLuckRaise, n), t);
        // critical goes first because it rolls and raises for every single strike, listed or not.
        // The extra tenth compounds: 1.2 x 1.1 = 1.32.
        if (k.critical(t) && card::among(card::kSingleCritExtra, n)) m.catkup[ci] += (m.catkup[ci] + m.catk[ci]) * 0.1f;
        k.hit(t, k.attack() * k.P, false);
    }
    if ((L & kCardPiercing) && enemySlot(t)) {
        k.attributeBonus(t);
        k.critical(t);
        k.pierce(t);
    }
    if ((L & kCardAttr) && enemySlot(t)) {
        k.attributeBonus(t);
        const card::AttrAim* aim = card::rowOf(card::kAttrAim, n);
        const int a = enemyAttr(m, t);
        if (aim && (a == aim->a || a == aim->b)) k.raise(0.5f);
        k.critical(t);
        k.pierce(t);
    }
    if (L & kCardAll) {
        for (int e = 1; e <= 3; ++e) {
            if (!enemyPresent(*m.cs, m.eno[std::size_t(e)])) continue;
            // Drops the raises won against the previous enemy, which would otherwise carry over to
            // this one.
            k.rebuild();
            k.attributeBonus(e);
            // Here the roll precedes the turn and luck raises, so it does not multiply them: base
            // 100 with a 0.6 raise gives 180, against 192 in the order of the single strike.
            if (k.critical(e) && card::among(card::kSweepCritExtra, n))
                m.catkup[ci] += (m.catkup[ci] + m.catk[ci]) * 0.1f;
            k.perTurn(card::rowOf(card::kSweepTurnRaise, n), e);
            k.luckRaise(card::rowOf(card::kSweepLuckRaise, n), e);
            k.hit(e, k.attack() * k.P, true);
        }
    }
    if (L & kCardBurst) {
        for (int e = 1; e <= 3; ++e) {
            if (!enemyPresent(*m.cs, m.eno[std::size_t(e)])) continue;
            k.rebuild();
            k.attributeBonus(e);
            k.hit(e, k.attack() * k.P + 0.2f * m.cnmp[ci], true);
        }
        // Cut after the loop, so it does not shrink the bonus of later enemies: 100 MP adds 20 to
        // each strike and leaves 80.
        m.cnmp[ci] *= 0.8f;
    }
    if (L & kCardSpiritStrike) {
        for (int e = 1; e <= 3; ++e) {
            if (!enemyPresent(*m.cs, m.eno[std::size_t(e)])) continue;
            auto ei = std::size_t(e);
            k.rebuild();
            k.attributeBonus(e);
            k.critical(e);
            float S = k.attack() * k.P;
            float D = m.edef[ei] + m.edefup[ei];
            // MP only helps to get past the defence: S = 100 with 50 MP beats a defence of 105,
            // yet the damage is S itself, not reduced by D.
            if (D < S + 0.2f * m.cnmp[ci]) {
                m.ehp[ei] -= S;
                say(m.battletext, "\n"sv, enemyName(m, e), "に"sv, dmg(S), "ダメージ"sv);
            } else {
                m.ehp[ei] -= 1;
                say(m.battletext, "\n"sv, enemyName(m, e), "に1ダメージ"sv);
            }
        }
    }
    if (L & kCardSelfBless) {
        for (int code : rule.selfCodes)
            if (code) bless(m.cjoutai1, m.cjoutait, m.cjoutailv, i, code, k.P);
        k.rebuild();
    }
    if (L & kCardPartyBless) {
        // Empty slots get the entry too; only the rebuild below needs a member.
        for (int p = 1; p <= 5; ++p) bless(m.cjoutai1, m.cjoutait, m.cjoutailv, p, rule.partyCode, k.P);
        for (int p = 1; p <= 5; ++p) {
            int member = m.mno[std::size_t(p)];
            if (member <= 0) continue;
            refresh(m, member, p);
            cjoutai(m, p);
        }
    }
    if ((L & kCardCurse) && enemySlot(t)) {
        for (int x : rule.curses)
            if (x) k.curse(t, x);
        esteup(m);
        ejoutai(m, t);
    }
    // Codes 1..99 are blessings, since curses start above 100. One entry goes per cast.
    if ((L & kCardDispel) && enemySlot(t)) clearFirst(m.ejoutai1, t, 1, 99);
    if (L & kCardAllCurse)
        for (int e = 1; e <= 3; ++e) k.curse(e, rule.allCurse);
    if (L & kCardSelfHeal) {
        if (memberUp(m, c)) {
            // With a maximum of 200, HP 150 and power 30 this is 150 + 30 + 30 = 210, which the
            // cap brings to 200.
            float to = m.cnhp[ci] + (m.chp[ci] * 0.15f + k.P);
            if (to > m.chp[ci]) to = m.chp[ci];
            m.cnhp[ci] = healed(m.cnhp[ci], to);
        }
        clearFirst(m.cjoutai1, i, 101, INT_MAX);
    }
    if (L & kCardPartyHeal) {
        for (int p = 1; p <= 5; ++p) {
            int member = m.mno[std::size_t(p)];
            if (member <= 0 || !memberUp(m, member)) continue;  // nobody is revived
            auto mi = std::size_t(member);
            float to = m.cnhp[mi] + (m.chp[mi] * 0.1f + k.P);
            if (to > m.chp[mi]) to = m.chp[mi];
            m.cnhp[mi] = healed(m.cnhp[mi], to);
        }
        // A separate pass over all five slots, so members the heal skipped also lose their first
        // curse.
        for (int p = 1; p <= 5; ++p) clearFirst(m.cjoutai1, p, 101, INT_MAX);
    }
}

}  // namespace yoi
