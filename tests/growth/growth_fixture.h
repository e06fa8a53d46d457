#pragma once
// A bare "mainc" with `main` and `charaste` only: no content, no start-up. Tests put the few definition
// values they need straight into the tables.
#include <gtest/gtest.h>

#include <array>

#include "core/main.h"
#include "growth/charaste.h"
#include "platform/services.h"
#include "game/game_scene.h"

namespace yoi::test {

// Bonus parts of one character in statistic order (HP, MP, attack, defence, agility, intelligence, luck).
using Seven = std::array<float, 7>;

struct GrowthFixture : ::testing::Test {
    platform::TestServices ts;
    main* m = nullptr;
    charaste* cs = nullptr;

    GrowthFixture() {
        GameObjects g = wireGame(*ts.world);
        m = g.m;
        cs = g.cs;
    }

    Seven bonus(int c) const {
        auto i = std::size_t(c);
        return {m->chpup[i], m->cmpup[i], m->catkup[i], m->cdefup[i], m->cagiup[i], m->cintup[i], m->clukup[i]};
    }
    Seven base(int c) const {
        auto i = std::size_t(c);
        return {m->chp[i], m->cmp[i], m->catk[i], m->cdef[i], m->cagi[i], m->cint[i], m->cluk[i]};
    }
    void setBase(int c, const Seven& v) {
        auto i = std::size_t(c);
        m->chp[i] = v[0], m->cmp[i] = v[1], m->catk[i] = v[2], m->cdef[i] = v[3];
        m->cagi[i] = v[4], m->cint[i] = v[5], m->cluk[i] = v[6];
    }
    void setDefinition(int c, const std::array<int, 7>& v) {
        auto i = std::size_t(c);
        cs->chp[i] = v[0], cs->cmp[i] = v[1], cs->catk[i] = v[2], cs->cdef[i] = v[3];
        cs->cagi[i] = v[4], cs->cint[i] = v[5], cs->cluk[i] = v[6];
    }
    void party(std::initializer_list<int> ids) {
        m->mno.fill(0);
        std::size_t p = 1;
        for (int id : ids) m->mno[p++] = id;
    }
};

inline void expectSeven(const Seven& got, const Seven& want, const char* what) {
    static const char* names[] = {"HP", "MP", "ATK", "DEF", "AGI", "INT", "LUK"};
    for (std::size_t k = 0; k < 7; ++k) EXPECT_FLOAT_EQ(got[k], want[k]) << what << ": " << names[k];
}

}  // namespace yoi::test
