// The heroine: walking by axes, tap moves, the arrow pad, facing and the encounter step counter.
#include "field/hero.h"

#include "battle/battle.h"
#include "battle/tables.h"
#include "core/mains.h"

#include <cmath>

#include "core/ids.h"
#include "core/main.h"
#include "core/panels.h"
#include "platform/services.h"
#include "field/field.h"
#include "growth/growth.h"
#include "core/music.h"
#include "persistence/keys.h"

namespace yoi {

namespace {

constexpr float kStep = 0.05f;       // one pad or tap-move step, world units
constexpr float kUsedTouch = 10000;  // btimer value of a touch a button already took
constexpr float kTapReach = 2.5f;    // taps farther to the side than this are ignored

bool nearZero(float v) { return !(std::fabs(v) > 1e-6f); }

}  // namespace

void heroStart(mains& h) {
    if (!h.rigidbody2d) h.rigidbody2d = h.gameObject->body;
    if (!h.animator) h.animator = h.gameObject->get<platform::Animator>();
    h.tb = h.svc().kv->getInt(keys::kTouchMove, 0);
}

// Facing: normalised, mirrored into the animation parameters.
static void face(mains& h, platform::Vec2 d) {
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    if (len > 0 && std::isfinite(len)) h.lookDirection = {d.x / len, d.y / len};
}

static void setAnimation(mains& h) {
    if (!h.animator) return;
    h.animator->setFloat("x", h.lookDirection.x);
    h.animator->setFloat("y", h.lookDirection.y);
}

// Moves the object. Its body follows in the frame's physics step, which stops her at walls and copies
// the resolved position back, in both movement modes.
static void place(mains& h, platform::Vec3 p) { h.world().setPosition(h.gameObject->id, {p.x, p.y, 0}); }

void heroWalk(mains& h) {
    if (h.battle != 0 || h.storyon != 0) return;
    // A panel over the field has the keys: its arrows move its focus, and she waits for it to close.
    if (h.m && panelOpen(*h.m)) return;
    auto& s = h.svc();
    if (s.gui) s.gui->arrowsWalk();  // no screen is open: the arrows walk, they do not move the focus
    float ax = s.input->axis("Horizontal");
    float v = s.input->axis("Vertical");
    if (!std::isfinite(ax)) ax = 0;
    if (!std::isfinite(v)) v = 0;
    if (!nearZero(ax) || !nearZero(v)) {
        face(h, {ax, v});
        enc(h);
    }
    setAnimation(h);
    platform::Vec3 p = h.world().position(h.gameObject->id);
    float dt = s.clock ? s.clock->dt : 0.0f;
    platform::Vec3 q{p.x + 3 * ax * dt, p.y + 3 * v * dt, 0};
    place(h, q);
    if (h.tb != 1) return;

    if (s.input->touchCount() > 0 && h.btimer != kUsedTouch) {
        platform::Vec2 w = s.camera->screenToWorld(s.input->touchPosition());
        h.bx = h.bx2 = h.by = h.by2 = 0;
        h.btimer = 0;
        auto vertical = [&] {
            if (w.y - q.y > 0) h.by = w.y - q.y;
            if (w.y - q.y < 0) h.by2 = q.y - w.y;
        };
        if (w.x - q.x > 0) {
            h.bx = w.x - q.x;
            vertical();
            if (h.bx > kTapReach) h.bx = h.bx2 = h.by = h.by2 = 0;
        }
        if (w.x - q.x < 0) {
            h.bx = h.bx2 = h.by = h.by2 = 0;
            h.btimer = 0;
            h.bx2 = q.x - w.x;
            vertical();
            if (h.bx2 > kTapReach) h.bx = h.bx2 = h.by = h.by2 = 0;
        }
    }
    h.btimer = h.btimer + kStep;
    if (h.bx - h.btimer > 0) t(h, 2);
    if (h.bx2 - h.btimer > 0) t(h, 1);
    if (h.by - h.btimer > 0) t(h, 3);
    if (h.by2 - h.btimer > 0) t(h, 4);
}

void t(mains& h, int k) {
    platform::Vec2 d;
    switch (k) {
        case 1: d = {-1, 0}; break;
        case 2: d = {1, 0}; break;
        case 3: d = {0, 1}; break;
        case 4: d = {0, -1}; break;
        default: return;
    }
    face(h, d);
    setAnimation(h);
    platform::Vec3 p = h.world().position(h.gameObject->id);
    place(h, {p.x + kStep * d.x, p.y + kStep * d.y, 0});
    enc(h);
}

void enc(mains& h) {
    h.encount = h.encount + 1;
    if (h.encount <= battle::kEncounterSteps) return;
    h.encount = battle::kEncounterRetry;
    if (!h.m || h.m->danjon <= 0) return;
    int r = h.svc().rng->range(0, 99);
    if (r <= battle::kEncounterRoll) return;
    h.encount = 0;
    // Held only by a battle that opened: a floor without an area (below map 100) opens none.
    if (enemyon(*h.m)) h.battle = 1;
}

void heroPad(mains& h) {
    if (h.battle != 0 || h.storyon != 0) return;
    if (h.m && maps::isTower(h.m->mapno)) return;
    platform::Gui& g = *h.svc().gui;
    auto R = [&h](float x, float y, float w, float ht) {
        return platform::Rect{x * h.sw, y * h.sh, w * h.sw, ht * h.sh};
    };
    g.skinButton().fontSize = platform::fontSizeOf(h.buttonsize);

    // The toggle is a repeat button like the pad, but it switches once per press: a press held for a
    // few frames would otherwise flip the mode on every pass and leave it to chance.
    bool toggleHeld = false;
    if (h.tb == 0 && g.repeatButton(R(50, 145, 100, 80), "画面タッチ移動\nＯＮにする", h.buttonStyle)) {
        toggleHeld = true;
        if (!h.toggleLatch) {
            h.tb = 1;
            h.svc().kv->setInt(keys::kTouchMove, 1);
        }
    }
    if (h.tb == 1 && g.repeatButton(R(50, 145, 100, 80), "画面タッチ移動\nOFF", h.buttonStyle)) {
        toggleHeld = true;
        if (!h.toggleLatch) {
            h.tb = 0;
            h.svc().kv->setInt(keys::kTouchMove, 0);
        }
    }
    h.toggleLatch = toggleHeld;
    // The label names the action; the lamp beside it shows the state (lit: touch-move is on).
    g.lamp(R(33, 150, 14, 14), h.tb == 1);

    struct Pad {
        const char* label;
        float x, y, w, h;
        platform::Vec2 d;
    };
    static const Pad pad[] = {
        {"↑", 40, 225, 120, 100, {0, 1}},
        {"←", 0, 325, 100, 110, {-1, 0}},
        {"→", 100, 325, 100, 110, {1, 0}},
        {"↓", 40, 435, 120, 100, {0, -1}},
    };
    for (const Pad& b : pad) {
        if (!g.repeatButton(R(b.x, b.y, b.w, b.h), b.label, h.buttonStyle)) continue;
        face(h, b.d);
        setAnimation(h);
        platform::Vec3 p = h.world().position(h.gameObject->id);
        place(h, {p.x + kStep * b.d.x, p.y + kStep * b.d.y, 0});
        enc(h);
        h.btimer = kUsedTouch;
    }
}

void wireHero(mains& h) {
    h.onStart = heroStart;
    h.onTick = heroWalk;
    h.onPass = heroPad;
}

}  // namespace yoi
