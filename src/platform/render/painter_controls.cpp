// The GUI pass: where every control's text goes (the part of its box on screen, the later panels over it,
// one size for texts of one kind, the faults found), and each control drawn.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/painter.h"
#include "platform/render/painter_parts.h"
#include "platform/services.h"

namespace yoi::platform {

using namespace painter;

namespace {

std::string shortText(const std::string& s) {
    std::string out;
    for (char ch : s) {
        if (ch == '\n') out += "\\n";
        else out += ch;
        // Cut only before the first byte of a character.
        if (out.size() > 60 && (static_cast<unsigned char>(ch) & 0xC0) != 0x80) {
            out.pop_back();
            out += "…";
            break;
        }
    }
    return out;
}

std::string boxText(const tl::Box& b) {
    auto i = [](float v) { return std::to_string(int(std::lround(v))); };
    return "(" + i(b.x) + ", " + i(b.y) + ", " + i(b.w) + ", " + i(b.h) + ")";
}

// A later control hides what is under it when it paints a panel.
bool paintsPanel(const Control& c) {
    return c.kind != ControlKind::Texture && c.look.drawBackground && c.look.background.a > 0 && c.tint.a > 0;
}

}  // namespace

// Where a control's box is drawn. A panel or button that meets the screen's edge keeps a margin from it,
// inside its rectangle (the click keeps the whole rectangle); one as wide or as tall as the screen, one
// running past the edge (the party strip), the skin's labels and pictures are drawn as they are. A screen may name the
// part of the rectangle to draw in (Gui::drawInside).
tl::Box Painter::drawnBox(const Control& c, float ow, float oh, float u) const {
    if (c.inside.w > 0 && c.inside.h > 0) return boxOf(out(c.inside));
    const SDL_FRect r = out(c.px);
    tl::Box f = boxOf(r);
    // The skin's labels mark places over other controls ("ここに配置set" over the party strip): as they are.
    if ((c.kind != ControlKind::Button && c.kind != ControlKind::Repeat) || !c.look.drawBackground ||
        c.look.name == "skin")
        return f;
    const float e = 0.5f, m = std::round(6.0f * u);
    if (r.x < -e || r.y < -e || r.x + r.w > ow + e || r.y + r.h > oh + e) return f;
    if (r.w < ow - 1 && r.w > 4 * m) {
        if (r.x <= e) f.x += m, f.w -= m;
        if (r.x + r.w >= ow - e) f.w -= m;
    }
    if (r.h < oh - 1 && r.h > 4 * m) {
        if (r.y <= e) f.y += m, f.h -= m;
        if (r.y + r.h >= oh - e) f.h -= m;
    }
    return f;
}

void Painter::placePass(const std::vector<Control>& cs, int ow, int oh) {
    const std::size_t n = cs.size();
    placed_.assign(n, Placed{});
    const tl::Box screen{0, 0, float(ow), float(oh)};
    // Pixels per unit of the 960 x 540 frame the screens are laid out in.
    const float u = std::max(0.25f, std::min(float(ow) / 960.0f, float(oh) / 540.0f));
    auto hasText = [&](const Control& c) {
        return (c.kind == ControlKind::Button || c.kind == ControlKind::Repeat) && c.tint.a > 0 &&
               !(c.shown.empty() && c.text.empty());
    };
    for (std::size_t i = 0; i < n; ++i)
        placed_[i].frame = tl::intersect(drawnBox(cs[i], float(ow), float(oh), u), screen);
    for (std::size_t i = 0; i < n; ++i) {
        Placed& p = placed_[i];
        if (p.frame.empty()) {
            p.hidden = true;
            continue;
        }
        if (cs[i].kind == ControlKind::Texture || !(hasText(cs[i]) || cs[i].kind == ControlKind::Picture)) continue;
        for (std::size_t j = i + 1; j < n; ++j) {
            if (!paintsPanel(cs[j]) || !tl::overlaps(placed_[j].frame, p.frame)) continue;
            if (tl::contains(placed_[j].frame, p.frame)) p.hidden = true;
            p.covers.push_back(placed_[j].frame);
        }
    }
    // A panel over an earlier text is drawn solid where it covers it: the two never read through each other.
    for (std::size_t j = 0; j < n; ++j) {
        if (!paintsPanel(cs[j])) continue;
        for (std::size_t i = 0; i < j && !placed_[j].opaque; ++i)
            if (hasText(cs[i]) && !placed_[i].hidden && tl::overlaps(placed_[i].frame, placed_[j].frame))
                placed_[j].opaque = true;
    }
    // Lay every text out at the largest size that fits, then give texts of one kind the smallest of theirs.
    std::vector<tl::Request> reqs(n);
    std::unordered_map<std::string, int> kindSize;
    for (std::size_t i = 0; i < n; ++i) {
        const Control& c = cs[i];
        Placed& p = placed_[i];
        if (p.hidden || !hasText(c)) continue;
        const GuiStyle& st = c.look;
        int px = int(std::lround(float(c.fontSize) * sy_));
        if (px < 1) continue;
        // Padding: a text that starts at the left edge gets more room from it than a centred label.
        float padX = std::min((st.align == Align::Center ? 4.0f : 8.0f) * u, p.frame.w * 0.12f);
        float padY = std::min(4.0f * u, p.frame.h * 0.12f);
        tl::Request& r = reqs[i];
        r.text = c.shown.empty() ? std::string_view(c.text) : std::string_view(c.shown);
        r.maxPx = px;
        // A wide screen gets the font of its width in boxes only as tall as its height allows.
        r.minPx = std::max(6, px / 3);
        r.align = st.align;
        r.wrap = st.wrap;
        r.area = {p.frame.x + padX, p.frame.y + padY, p.frame.w - 2 * padX, p.frame.h - 2 * padY};
        r.covers = p.covers;
        p.layout = &layout(r, 0);
        p.kind = st.name + '|' + std::to_string(c.fontSize) + '|' + std::to_string(int(c.px.w)) + 'x' +
                 std::to_string(int(c.px.h));
        auto [it, fresh] = kindSize.emplace(p.kind, p.layout->size);
        if (!fresh) it->second = std::min(it->second, p.layout->size);
    }
    for (std::size_t i = 0; i < n; ++i) {
        Placed& p = placed_[i];
        if (!p.layout) continue;
        int size = kindSize[p.kind];
        if (size < p.layout->size) p.layout = &layout(reqs[i], size);
        for (const std::string& cut : p.layout->cuts)
            faults_.push_back("\"" + shortText(std::string(reqs[i].text)) + "\" breaks inside a phrase at " +
                              std::to_string(p.layout->size) + " px in its box " + boxText(p.frame) +
                              ": a line ends \"" + shortText(cut) + "\"");
        if (!p.layout->fits)
            faults_.push_back("\"" + shortText(std::string(reqs[i].text)) +
                              "\" does not fit the visible part of its box " + boxText(p.frame) + " even at " +
                              std::to_string(p.layout->size) + " px" +
                              (p.covers.empty() ? std::string()
                                                : ", with " + std::to_string(p.covers.size()) +
                                                      " later panels over it, the first " + boxText(p.covers[0])));
    }
    // Two texts that both show may not share a pixel.
    for (std::size_t i = 0; i < n; ++i) {
        if (!placed_[i].layout) continue;
        for (std::size_t j = i + 1; j < n; ++j) {
            if (!placed_[j].layout || !tl::overlaps(placed_[i].frame, placed_[j].frame)) continue;
            bool hit = false;
            for (const tl::Line& a : placed_[i].layout->lines)
                for (const tl::Line& b : placed_[j].layout->lines)
                    hit = hit || tl::overlaps({a.x, a.y, a.w, float(placed_[i].layout->size)},
                                              {b.x, b.y, b.w, float(placed_[j].layout->size)});
            if (hit)
                faults_.push_back("\"" + shortText(std::string(reqs[i].text)) + "\" and \"" +
                                  shortText(std::string(reqs[j].text)) + "\" overlap at " + boxText(placed_[j].frame));
        }
    }
}

// What the screens draw between the controls that is no control (Gui::Look): a refused button dimmed at
// its place, a shade over one that cannot act, a switch's lamp, a caption.
void Painter::drawLook(Services& s, const Gui::Look& k) {
    const Color none{1, 1, 1, 1};
    const SDL_FRect r = out(k.px);
    if (r.w <= 0 || r.h <= 0) return;
    if (k.kind == Gui::Look::Kind::Picture) {
        if (SDL_Texture* t = picture(s, k.picture)) blit(t, r, none);
        return;
    }
    if (k.kind == Gui::Look::Kind::Shade) {
        fill(r, {0.02f, 0.02f, 0.05f, 0.5f}, none);
        return;
    }
    if (k.kind == Gui::Look::Kind::Lamp) {
        // A round lamp: a dark rim, lit warm or dark inside.
        const float d = std::min(r.w, r.h), cx = r.x + r.w * 0.5f, cy = r.y + r.h * 0.5f;
        const int rows = std::max(2, int(d));
        const Color rim{0.08f, 0.06f, 0.1f, 0.95f};
        const Color glow = k.lit ? Color{1.0f, 0.78f, 0.3f, 1} : Color{0.3f, 0.28f, 0.32f, 1};
        for (int y = 0; y < rows; ++y) {
            const float dy = (float(y) + 0.5f) / float(rows) * 2 - 1;
            const float half = std::sqrt(std::max(0.0f, 1 - dy * dy)) * d * 0.5f;
            const float yy = cy - d * 0.5f + float(y) * d / float(rows);
            fill({std::round(cx - half), std::floor(yy), std::round(2 * half), std::ceil(d / float(rows))}, rim, none);
            const float in = half - std::max(1.0f, d * 0.14f);
            if (in > 0 && std::fabs(dy) < 0.8f)
                fill({std::round(cx - in), std::floor(yy), std::round(2 * in), std::ceil(d / float(rows))}, glow, none);
        }
        return;
    }
    // A dimmed button or a caption: laid out like a control's text, in its own box.
    Control c;
    c.px = k.px;
    c.text = k.text;
    c.look = k.style;
    c.fontSize = k.style.fontSize;
    if (k.kind == Gui::Look::Kind::Dimmed) c.tint = {0.5f, 0.5f, 0.54f, 0.85f};
    Placed p;
    p.frame = tl::intersect(boxOf(r), tl::Box{0, 0, float(ow_), float(oh_)});
    if (p.frame.empty()) return;
    const int px = int(std::lround(float(c.fontSize) * sy_));
    if (px >= 1 && !c.text.empty()) {
        const float u = refScale();
        tl::Request q;
        q.text = c.text;
        q.maxPx = px;
        q.minPx = std::max(6, px / 3);
        q.align = c.look.align;
        q.wrap = c.look.wrap;
        const float padX = std::min((c.look.align == Align::Center ? 4.0f : 8.0f) * u, p.frame.w * 0.12f);
        const float padY = std::min(4.0f * u, p.frame.h * 0.12f);
        q.area = {p.frame.x + padX, p.frame.y + padY, p.frame.w - 2 * padX, p.frame.h - 2 * padY};
        p.layout = &layout(q, 0);
        if (!p.layout->fits)
            faults_.push_back("\"" + shortText(k.text) + "\" does not fit its box " + boxText(p.frame));
    }
    drawControl(s, c, p);
}

std::vector<std::vector<std::string>> Painter::controlLines() const {
    std::vector<std::vector<std::string>> out(placed_.size());
    for (std::size_t i = 0; i < placed_.size(); ++i)
        if (const tl::Layout* l = placed_[i].layout; l && !placed_[i].hidden)
            for (const tl::Line& ln : l->lines) out[i].push_back(ln.text);
    return out;
}

void Painter::drawControl(Services& s, const Control& c, const Placed& p) {
    if (p.hidden) return;
    const GuiStyle& st = c.look;
    clip(nullptr);
    if (c.kind == ControlKind::Texture) {
        SDL_FRect r = out(c.px);
        if (r.w > 0 && r.h > 0) blit(picture(s, c.texture), r, c.tint);
        return;
    }
    // Only the part on screen is drawn, so a box running past an edge keeps its border.
    SDL_FRect r = rectOf(p.frame);
    if (st.drawBackground) {
        Color bg = st.background;
        if (p.opaque) bg.a = 1;
        fill(r, bg, c.tint);
        if (st.border.a > 0) {
            float t = std::max(1.0f, std::round(2.0f * std::min(sx_, sy_)));
            fill({r.x, r.y, r.w, t}, st.border, c.tint);
            fill({r.x, r.y + r.h - t, r.w, t}, st.border, c.tint);
            fill({r.x, r.y, t, r.h}, st.border, c.tint);
            fill({r.x + r.w - t, r.y, t, r.h}, st.border, c.tint);
        }
    }
    if (c.kind == ControlKind::Picture) {
        drawPicture(picture(s, c.texture), c, p);
        return;
    }
    if (p.layout) drawText(c, p);
}

// A picture that a later panel partly covers shrinks to the part left free, cut from its middle so a
// portrait keeps its face; one wholly free is stretched over its box as before.
void Painter::drawPicture(SDL_Texture* t, const Control& c, const Placed& p) {
    if (!t) return;
    SDL_FRect full = out(c.px);
    // A small badge over a corner (an attribute icon) is part of the picture's look, not a cut.
    std::vector<tl::Box> cuts;
    for (const tl::Box& k : p.covers) {
        tl::Box in = tl::intersect(k, p.frame);
        if (in.w * in.h > 0.1f * p.frame.w * p.frame.h) cuts.push_back(k);
    }
    tl::Box v = tl::visiblePart(p.frame, cuts);
    if (v.empty()) return;
    int tw = 0, th = 0;
    Uint32 format = 0;
    SDL_QueryTexture(t, &format, nullptr, &tw, &th);
    // A figure on a clear ground (a story's bust) is drawn whole, its shape kept on a wide screen: centred
    // across its box, from the box's top. The panels over it cover it themselves.
    if (SDL_ISPIXELFORMAT_ALPHA(format) && tw > 0 && th > 0) {
        const float k = std::min(full.w / float(tw), full.h / float(th));
        blit(t, SDL_FRect{full.x + (full.w - float(tw) * k) * 0.5f, full.y, float(tw) * k, float(th) * k}, c.tint);
        return;
    }
    if (cuts.empty() || (v.w >= p.frame.w - 0.5f && v.h >= p.frame.h - 0.5f)) {
        blit(t, full, c.tint);
        return;
    }
    float fx = float(tw) / full.w, fy = float(th) / full.h;
    SDL_Rect src{0, 0, tw, th};
    src.w = std::max(1, int(std::lround(v.w * fx)));
    src.h = std::max(1, int(std::lround(v.h * fy)));
    src.x = (tw - src.w) / 2;
    src.y = v.h < p.frame.h - 0.5f ? 0 : int(std::lround((v.y - full.y) * fy));
    copy(t, &src, rectOf(v), c.tint);
}

void Painter::drawText(const Control& c, const Placed& p) {
    const tl::Layout& l = *p.layout;
    // What does not fit is cut at the visible edges of the box.
    const SDL_Rect box{int(std::floor(p.frame.x)), int(std::floor(p.frame.y)), int(std::ceil(p.frame.w)),
                       int(std::ceil(p.frame.h))};
    clip(&box);
    Color k = mul(c.look.text, c.tint);
    for (const tl::Line& ln : l.lines) {
        if (ln.text.empty()) continue;
        const Line* t = line(ln.text, l.size);
        if (!t || !t->tex) continue;
        // The glyphs' picture is taller than the em box the layout placed; centre it on that box.
        float y = ln.y + (float(l.size) - float(t->h)) * 0.5f;
        SDL_FRect d{std::round(ln.x), std::round(y), float(t->w), float(t->h)};
        blit(t->tex, d, k);
    }
    clip(nullptr);
}

}  // namespace yoi::platform
