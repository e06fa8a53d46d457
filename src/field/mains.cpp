// The heroine: walking by axes, tap moves, the arrow pad, facing and the encounter step counter.
#include "field/mains.h"

#include <cmath>

#include "core/main.h"
#include "platform/services.h"

namespace yoi {

namespace {

constexpr float kStep = 0.05f;        // one pad or tap-move step, world units
constexpr float kUsedTouch = 10000;   // btimer value of a touch a button already took
constexpr float kTapReach = 2.5f;     // taps farther to the side than this are ignored

bool nearZero(float v) { return !(std::fabs(v) > 1e-6f); }

}  // namespace

void mains::start() {
    if (!rigidbody2d) rigidbody2d = gameObject->body;
    if (!animator) animator = gameObject->get<platform::Animator>();
    tb = svc().kv->getInt("qvkktb", 0);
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

void mains::update() {
    if (battle != 0 || storyon != 0) return;
    auto& s = svc();
    float h = s.input->axis("Horizontal");
    float v = s.input->axis("Vertical");
    if (!std::isfinite(h)) h = 0;
    if (!std::isfinite(v)) v = 0;
    if (!nearZero(h) || !nearZero(v)) {
        face(*this, {h, v});
        enc();
    }
    setAnimation(*this);
    platform::Vec3 p = world().position(gameObject->id);
    float dt = s.clock ? s.clock->dt : 0.0f;
    platform::Vec3 q{p.x + 3 * h * dt, p.y + 3 * v * dt, 0};
    place(*this, q);
    if (tb != 1) return;

    if (s.input->touchCount() > 0 && btimer != kUsedTouch) {
        platform::Vec2 w = s.camera->screenToWorld(s.input->touchPosition());
        bx = bx2 = by = by2 = 0;
        btimer = 0;
        auto vertical = [&] {
            if (w.y - q.y > 0) by = w.y - q.y;
            if (w.y - q.y < 0) by2 = q.y - w.y;
        };
        if (w.x - q.x > 0) {
            bx = w.x - q.x;
            vertical();
            if (bx > kTapReach) bx = bx2 = by = by2 = 0;
        }
        if (w.x - q.x < 0) {
            bx = bx2 = by = by2 = 0;
            btimer = 0;
            bx2 = q.x - w.x;
            vertical();
            if (bx2 > kTapReach) bx = bx2 = by = by2 = 0;
        }
    }
    btimer = btimer + kStep;
    if (bx - btimer > 0) t(2);
    if (bx2 - btimer > 0) t(1);
    if (by - btimer > 0) t(3);
    if (by2 - btimer > 0) t(4);
}

void mains::t(int k) {
    platform::Vec2 d;
    switch (k) {
        case 1: d = {-1, 0}; break;
        case 2: d = {1, 0}; break;
        case 3: d = {0, 1}; break;
        case 4: d = {0, -1}; break;
        default: return;
    }
    face(*this, d);
    setAnimation(*this);
    platform::Vec3 p = world().position(gameObject->id);
    place(*this, {p.x + kStep * d.x, p.y + kStep * d.y, 0});
    enc();
}

void mains::enc() {
    encount = encount + 1;
    if (encount <= 400) return;
    encount = 250;
    if (!m || m->danjon <= 0) return;
    int r = svc().rng->range(0, 99);
    if (r <= 60) return;
    encount = 0;
    m->enemyon();
    battle = 1;
}

void mains::onGui() {
    if (battle != 0 || storyon != 0) return;
    if (m && m->mapno >= 50 && m->mapno <= 60) return;
    platform::Gui& g = *svc().gui;
    auto R = [this](float x, float y, float w, float h) { return platform::Rect{x * sw, y * sh, w * sw, h * sh}; };
    g.skinButton().fontSize = platform::fontSizeOf(buttonsize);

    // The toggle is a repeat button like the pad, but it switches once per press: a press held for a
    // few frames would otherwise flip the mode on every pass and leave it to chance.
    bool toggleHeld = false;
    if (tb == 0 && g.repeatButton(R(50, 145, 100, 80), "画面タッチ移動\nＯＮにする", buttonStyle)) {
        toggleHeld = true;
        if (!toggleLatch) {
            tb = 1;
            svc().kv->setInt("qvkktb", 1);
        }
    }
    if (tb == 1 && g.repeatButton(R(50, 145, 100, 80), "画面タッチ移動\nOFF", buttonStyle)) {
        toggleHeld = true;
        if (!toggleLatch) {
            tb = 0;
            svc().kv->setInt("qvkktb", 0);
        }
    }
    toggleLatch = toggleHeld;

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
        if (!g.repeatButton(R(b.x, b.y, b.w, b.h), b.label, buttonStyle)) continue;
        face(*this, b.d);
        setAnimation(*this);
        platform::Vec3 p = world().position(gameObject->id);
        place(*this, {p.x + kStep * b.d.x, p.y + kStep * b.d.y, 0});
        enc();
        btimer = kUsedTouch;
    }
}

}  // namespace yoi
