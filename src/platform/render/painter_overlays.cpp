// Over the world and the controls: the world's banners (captions), notes, the pointer's look and the
// focus ring.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/render/painter.h"
#include "platform/render/painter_parts.h"
#include "platform/world.h"

namespace yoi::platform {

using namespace painter;

void Painter::drawCaption(const Caption& c) {
    if (c.text.empty() || c.color.a <= 0) return;
    if (c.band.a > 0) {
        SDL_FRect b{(c.at.x - c.bandSize.x * 0.5f) * sx_, (c.at.y - c.bandSize.y * 0.5f) * sy_, c.bandSize.x * sx_,
                    c.bandSize.y * sy_};
        fill(b, c.band, {1, 1, 1, 1});
    }
    int px = int(std::lround(c.fontSize * sy_));
    if (px < 1) return;
    std::vector<std::string> rows;
    for (std::size_t a = 0;;) {
        std::size_t b = c.text.find('\n', a);
        rows.push_back(c.text.substr(a, b == std::string::npos ? std::string::npos : b - a));
        if (b == std::string::npos) break;
        a = b + 1;
    }
    const float pitch = float(px) * 1.25f;
    float top = c.at.y * sy_ - pitch * float(rows.size()) * 0.5f;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Line* l = rows[i].empty() ? nullptr : line(rows[i], px);
        if (!l || !l->tex) continue;
        float y = top + float(i) * pitch + (pitch - float(l->h)) * 0.5f;
        blit(l->tex, {std::round(c.at.x * sx_ - float(l->w) * 0.5f), std::round(y), float(l->w), float(l->h)}, c.color);
    }
}

// Notes over everything, one under the other in the middle of the screen; each fades in its last moment.
void Painter::drawNotes(const std::vector<Gui::Note>& notes, int ow, int oh) {
    if (notes.empty()) return;
    const float u = std::max(0.25f, std::min(float(ow) / 960.0f, float(oh) / 540.0f));
    const int px = std::max(6, int(std::lround(22.0f * u)));
    float y = float(oh) * 0.5f - float(notes.size()) * 30.0f * u;
    for (const Gui::Note& n : notes) {
        const Line* l = line(n.text, px);
        if (!l || !l->tex) continue;
        float a = std::clamp(n.left / 0.3f, 0.0f, 1.0f);
        float w = float(l->w) + 40.0f * u, h = float(px) + 24.0f * u;
        SDL_FRect box{std::round((float(ow) - w) * 0.5f), std::round(y), std::round(w), std::round(h)};
        fill(box, {0.05f, 0.04f, 0.1f, 0.92f * a}, {1, 1, 1, 1});
        float t = std::max(1.0f, std::round(2.0f * u));
        Color edge{0.95f, 0.75f, 0.4f, a};
        fill({box.x, box.y, box.w, t}, edge, {1, 1, 1, 1});
        fill({box.x, box.y + box.h - t, box.w, t}, edge, {1, 1, 1, 1});
        SDL_FRect d{std::round(box.x + (box.w - float(l->w)) * 0.5f), std::round(box.y + (box.h - float(l->h)) * 0.5f),
                    float(l->w), float(l->h)};
        blit(l->tex, d, {1.0f, 0.95f, 0.85f, a});
        y += h + 8.0f * u;
    }
}

// Where control i is drawn this pass (a panel drawn inside its rectangle is lit and ringed there, not at the
// rectangle the click keeps).
SDL_FRect Painter::shownRect(std::size_t i, const Control& c) const {
    if (i < placed_.size() && !placed_[i].frame.empty()) {
        const textlayout::Box& b = placed_[i].frame;
        return {b.x, b.y, b.w, b.h};
    }
    return out(c.px);
}

// A button under a hovering pointer lights up; held down, it darkens (the headless pointer never hovers).
void Painter::drawPointerLook(const Gui& g) {
    const int i = g.hovered();
    if (i < 0) return;
    const Control& c = g.controls()[std::size_t(i)];
    if (c.quiet) return;
    const SDL_FRect r = shownRect(std::size_t(i), c);
    const Color none{1, 1, 1, 1};
    if (g.pointerHeld()) {
        fill(r, {0, 0, 0, 0.28f}, none);
        return;
    }
    fill(r, {1, 0.93f, 0.75f, 0.16f}, none);
    const float t = std::max(1.0f, std::round(2.0f * refScale()));
    const Color edge{1, 0.85f, 0.5f, 0.9f};
    fill({r.x, r.y, r.w, t}, edge, none);
    fill({r.x, r.y + r.h - t, r.w, t}, edge, none);
    fill({r.x, r.y, t, r.h}, edge, none);
    fill({r.x + r.w - t, r.y, t, r.h}, edge, none);
}

// The focused control after a key or pad press: a lantern glow over it and a lantern-orange ring round it
// over a dark one, so it reads on light and dark screens alike; kept inside the screen, so a control at
// the edge shows its whole ring.
void Painter::drawFocusRing(const Gui& g) {
    if (!g.ringShown()) return;
    const int i = g.focused(), dim = g.focusedLook();  // a dimmed button takes the focus too
    if (i < 0 && dim < 0) return;
    const SDL_FRect r =
        i >= 0 ? shownRect(std::size_t(i), g.controls()[std::size_t(i)]) : out(g.looks()[std::size_t(dim)].px);
    const float t = std::max(2.0f, std::round(3.0f * refScale()));
    const Color none{1, 1, 1, 1};
    fill(r, {1.0f, 0.62f, 0.18f, 0.16f}, none);
    auto ring = [&](float grow, float width, const Color& k) {
        SDL_FRect o{r.x - grow, r.y - grow, r.w + 2 * grow, r.h + 2 * grow};
        const float x1 = std::min(o.x + o.w, float(ow_)), y1 = std::min(o.y + o.h, float(oh_));
        o.x = std::max(0.0f, o.x);
        o.y = std::max(0.0f, o.y);
        o.w = x1 - o.x;
        o.h = y1 - o.y;
        if (o.w <= 2 * width || o.h <= 2 * width) return;
        fill({o.x, o.y, o.w, width}, k, none);
        fill({o.x, o.y + o.h - width, o.w, width}, k, none);
        fill({o.x, o.y + width, width, o.h - 2 * width}, k, none);
        fill({o.x + o.w - width, o.y + width, width, o.h - 2 * width}, k, none);
    };
    ring(t * 2, t, {0.08f, 0.05f, 0.12f, 0.9f});
    ring(t, t, {1.0f, 0.62f, 0.18f, 1});
}

}  // namespace yoi::platform
