// Battle speed: one full battle cycle (five members, three enemies) and whole battles played to their end.
#include <benchmark/benchmark.h>

#include "core/main.h"
#include "core/mains.h"
#include "growth/charaste.h"
#include "platform/particles.h"
#include "platform/services.h"
#include "battle/battle.h"
#include "growth/growth.h"
#include "game/game_scene.h"

namespace {

using namespace yoi;

// Five members with a mix of commands: attack, defend, an all-enemy card, the spirit burst, a curse card.
struct Stage {
    platform::TestServices ts;
    main* m = nullptr;
    charaste* cs = nullptr;
    mains* ms = nullptr;
    // (character, command index) per party slot; the cards cost nothing so they are always cast
    static constexpr int kParty[6][2] = {{0, 0}, {86, 6}, {2, 6}, {147, 0}, {148, 1}, {98, 3}};

    explicit Stage(bool figures) {
        platform::World& w = *ts.world;
        GameObjects g = wireGame(w);
        m = g.m;
        cs = g.cs;
        ms = g.ms;
        ts.rng.seed(7);

        for (int s = 1; s <= 5; ++s) {
            int c = kParty[s][0];
            m->mno[std::size_t(s)] = c;
            m->mactno[std::size_t(s)] = kParty[s][1];
            cs->cname[std::size_t(c)] = "メンバー" + std::to_string(s);
            cs->czoku[std::size_t(c)] = s;
            m->chp[std::size_t(c)] = 4000;
            m->cmp[std::size_t(c)] = 500;
            m->catk[std::size_t(c)] = 260;
            m->cdef[std::size_t(c)] = 60;
            m->cagi[std::size_t(c)] = 90;
            m->cint[std::size_t(c)] = 80;
            m->cluk[std::size_t(c)] = 40;
        }
        for (int n : {514, 10, 583}) {
            m->skillap[std::size_t(n)] = 1.2f;
            cs->skillname[std::size_t(n)] = "札" + std::to_string(n);
        }
        // Area 101 from floor 10 on draws ids 27..30.
        const int spells[4] = {198, 211, 150, 0};
        for (int k = 0; k < 4; ++k) {
            auto id = std::size_t(27 + k);
            cs->ename[id] = "敵" + std::to_string(k);
            cs->esyu[id] = k == 1 ? "妖怪" : "人";
            cs->ezoku[id] = k + 1;
            cs->ehp[id] = 300;
            cs->eatk[id] = 120;
            cs->edef[id] = 20;
            cs->eagi[id] = 60;
            cs->eint[id] = 60;
            cs->eluk[id] = 30;
            cs->exp[id] = 5;
            cs->espell[id] = spells[k];
            if (figures) cs->eobj[id] = w.makeTemplate("fig", nullptr);
        }
        for (int s : {150, 151, 198, 199, 211, 212}) cs->espellname[std::size_t(s)] = "術";
        if (figures) m->mbattlebg[1] = w.makeTemplate("bg", nullptr);
        m->mapno = 101;
        m->danjon = 12;
    }

    bool alive(int c) const { return c > 0 && m->cnhp[std::size_t(c)] + m->chpup[std::size_t(c)] > 0; }

    // The commit of a cycle, then every actor in turn, as the battle screen steps them.
    void cycle() {
        for (int k = 1; k <= 5; ++k) {
            steup(*m, m->mno[std::size_t(k)], k);
            soubisteup(*m, m->mno[std::size_t(k)]);
        }
        esteup(*m);
        for (int k = 1; k <= 3; ++k)
            if (m->eno[std::size_t(k)] > 0) ejoutai(*m, k);
        for (int s = 1; s <= 5; ++s)
            if (alive(m->mno[std::size_t(s)])) {
                battlestart(*m, s);
                if (m->battletext.empty()) return;
            }
        for (int k = 1; k <= 3; ++k)
            if (m->eno[std::size_t(k)] > 0) {
                ebattlestart(*m, k);
                if (m->battletext.empty()) return;
            }
    }

    // Returns the number of cycles the battle took.
    int battle() {
        for (int s = 1; s <= 5; ++s) {
            auto c = std::size_t(m->mno[std::size_t(s)]);
            m->cnhp[c] = m->chp[c];
            m->cnmp[c] = m->cmp[c];
            m->mactno[std::size_t(s)] = kParty[s][1];
        }
        enemyon(*m);
        int cycles = 0;
        for (;;) {
            cycle();
            ++cycles;
            int up = 0;
            for (int s = 1; s <= 5; ++s) up += alive(m->mno[std::size_t(s)]);
            if (up == 0 || (m->eno[1] == 0 && m->eno[2] == 0 && m->eno[3] == 0)) break;
        }
        // The closing click removes what the set-up placed.
        platform::World& w = *ts.world;
        w.destroy(m->mbattlebg[0]);
        for (int k = 1; k <= 3; ++k)
            if (m->eno[std::size_t(k)] > 0) {
                m->eno[std::size_t(k)] = 0;
                w.destroy(cs->eobj[std::size_t(k)]);
            }
        m->battleon = 0;
        ts.particles.played.clear();
        return cycles;
    }
};

void BM_BattleCycle(benchmark::State& state) {
    Stage st(false);
    main& m = *st.m;
    enemyon(m);
    // Enemies and members that never fall, so every iteration is a full cycle.
    for (int k = 1; k <= 3; ++k) m.ehpup[std::size_t(k)] = 1e30f;
    for (int s = 1; s <= 5; ++s) m.chpup[std::size_t(m.mno[std::size_t(s)])] = 1e30f;
    for (auto _ : state) {
        for (int s = 1; s <= 5; ++s) {
            auto c = std::size_t(m.mno[std::size_t(s)]);
            m.cnhp[c] = m.chp[c];
            m.cnmp[c] = m.cmp[c];
            m.mactno[std::size_t(s)] = Stage::kParty[s][1];
        }
        for (int k = 1; k <= 3; ++k) m.ehp[std::size_t(k)] = 5000;
        st.cycle();
        st.ts.particles.played.clear();
        benchmark::DoNotOptimize(m.battletext.data());
    }
}
BENCHMARK(BM_BattleCycle);

void BM_BattleToEnd(benchmark::State& state) {
    Stage st(state.range(0) != 0);
    long cycles = 0, battles = 0;
    for (auto _ : state) {
        cycles += st.battle();
        ++battles;
    }
    state.counters["battles/s"] = benchmark::Counter(double(battles), benchmark::Counter::kIsRate);
    state.counters["cycles/battle"] = double(cycles) / double(battles ? battles : 1);
}
// 0: the rules alone; 1: also placing and removing the figures and background in the world
BENCHMARK(BM_BattleToEnd)->Arg(0)->Arg(1);

}  // namespace
