// Particle effects: a burst appears where it was played and follows its emission when moved.
#include <gtest/gtest.h>

#include "platform/particles.h"
#include "platform/random.h"

namespace yoi::platform {
namespace {

TEST(Particles, BurstFollowsItsEmissionAndFadesOut) {
    Particles ps;
    Random rng;
    Effect e = ps.define({"spark", {1, 0, 0, 1}, 8, 0.0f, 0.5f, 0.1f});
    EXPECT_EQ(ps.play(Effect(99), {0, 0}), 0);  // an unknown effect plays nothing
    int a = ps.play(e, {1, 1});
    int b = ps.play(e, {-3, 0});
    ps.move(a, {2, 1});  // before the burst: it bursts at the new place
    ps.update(0.1f, rng);
    ASSERT_EQ(ps.live().size(), 16u);
    ps.move(a, {4, 2});  // in flight: the particles go along, the other emission stays
    for (const Particle& p : ps.live()) {
        if (p.emission == a) {
            EXPECT_FLOAT_EQ(p.p.x, 4);
            EXPECT_FLOAT_EQ(p.p.y, 2);
        } else {
            EXPECT_EQ(p.emission, b);
            EXPECT_FLOAT_EQ(p.p.x, -3);
        }
    }
    ps.update(0.5f, rng);
    EXPECT_TRUE(ps.live().empty());
    EXPECT_EQ(ps.played.size(), 3u);
}

}  // namespace
}  // namespace yoi::platform
