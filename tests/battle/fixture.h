#pragma once
// A small battle stage: `main`, `charaste` and the heroine on objects of a test world, with hand-made
// characters and enemies. Characters 147..149 own no card that any growth or battle rule names, so a
// rebuild of their statistics adds nothing and the tests hold with or without the growth rules.
#include <gtest/gtest.h>

#include <string>

#include "core/main.h"
#include "core/mains.h"
#include "growth/charaste.h"
#include "platform/services.h"
#include "game/game_scene.h"

namespace yoi::test {

inline constexpr int A = 147, B = 148, C = 149;  // neutral party members

struct Stats {
    float hp = 1000, mp = 100, atk = 100, def = 50, agi = 100, intel = 100, luk = 100;
};

class BattleTest : public ::testing::Test {
protected:
    platform::TestServices ts;
    main* m = nullptr;
    charaste* cs = nullptr;
    mains* ms = nullptr;
    platform::Obj hero = 0;

    BattleTest() {
        GameObjects g = wireGame(*ts.world);
        m = g.m;
        cs = g.cs;
        ms = g.ms;
        hero = g.hero;
        ts.world->setPosition(hero, {10, 20, 0});
        // Effect x of the scene's list is the effect id x + 1.
        for (std::size_t x = 0; x < m->m_particleSystem.size(); ++x)
            m->m_particleSystem[x] = ts.particles.define(platform::EffectDef{});
    }

    // No forced value may be left over: every rule drew exactly the dice it should.
    void TearDown() override {
        EXPECT_EQ(ts.rng.forcedIntsLeft(), 0u) << "forced integers not drawn";
        EXPECT_EQ(ts.rng.forcedFloatsLeft(), 0u) << "forced floats not drawn";
    }

    void ints(std::initializer_list<int> v) { ts.rng.forceInts(v); }
    void floats(std::initializer_list<float> v) { ts.rng.forceFloats(v); }

    void member(int slot, int c, const Stats& s = {}, int attr = 1) {
        m->mno[std::size_t(slot)] = c;
        auto i = std::size_t(c);
        cs->cname[i] = "C" + std::to_string(c);
        cs->czoku[i] = attr;
        m->chp[i] = m->cnhp[i] = s.hp;
        m->cmp[i] = m->cnmp[i] = s.mp;
        m->catk[i] = s.atk;
        m->cdef[i] = s.def;
        m->cagi[i] = s.agi;
        m->cint[i] = s.intel;
        m->cluk[i] = s.luk;
        m->chpup[i] = m->cmpup[i] = m->catkup[i] = m->cdefup[i] = m->cagiup[i] = m->cintup[i] = m->clukup[i] = 0;
    }

    // An enemy id in the tables, with the name "E<id>".
    void enemyKind(int id, int attr = 1, const std::string& race = "", int spell = 0, int exp = 0) {
        auto i = std::size_t(id);
        cs->ename[i] = "E" + std::to_string(id);
        cs->ezoku[i] = attr;
        cs->esyu[i] = race;
        cs->espell[i] = spell;
        cs->exp[i] = exp;
    }

    // Enemy slot e holding id with the given statistics (bonus parts 0).
    void enemy(int e, int id, const Stats& s = {}, int attr = 1, const std::string& race = "") {
        enemyKind(id, attr, race, cs->espell[std::size_t(id)], cs->exp[std::size_t(id)]);
        auto i = std::size_t(e);
        m->eno[i] = id;
        m->ehp[i] = s.hp;
        m->eatk[i] = s.atk;
        m->edef[i] = s.def;
        m->eagi[i] = s.agi;
        m->eint[i] = s.intel;
        m->eluk[i] = s.luk;
        m->ehpup[i] = m->eatkup[i] = m->edefup[i] = m->eagiup[i] = m->eintup[i] = m->elukup[i] = 0;
    }

    static int at(int slot, int j) { return 20 * (slot - 1) + j; }
    void cstatus(int slot, int j, int code, int turns = 4, float lv = 0) {
        m->cjoutai1[std::size_t(at(slot, j))] = code;
        m->cjoutait[std::size_t(at(slot, j))] = turns;
        m->cjoutailv[std::size_t(at(slot, j))] = lv;
    }
    void estatus(int slot, int j, int code, int turns = 4, float lv = 0) {
        m->ejoutai1[std::size_t(at(slot, j))] = code;
        m->ejoutait[std::size_t(at(slot, j))] = turns;
        m->ejoutailv[std::size_t(at(slot, j))] = lv;
    }
    int ccode(int slot, int j) const { return m->cjoutai1[std::size_t(at(slot, j))]; }
    int ecode(int slot, int j) const { return m->ejoutai1[std::size_t(at(slot, j))]; }

    // Effect indices played so far (x of m_particleSystem[x]) with their positions.
    std::vector<std::pair<int, platform::Vec2>> played() const {
        std::vector<std::pair<int, platform::Vec2>> out;
        for (const auto& p : ts.particles.played) out.push_back({p.effect - 1, p.at});
        return out;
    }
};

}  // namespace yoi::test
