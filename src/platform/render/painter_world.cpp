// The world: sprites, tile layers, names and bars over figures, particles.
#include <algorithm>
#include <cmath>

#include "platform/particles.h"
#include "platform/render/painter.h"
#include "platform/render/painter_parts.h"
#include "platform/services.h"
#include "platform/world.h"

namespace yoi::platform {

using namespace painter;

// Picks the picture for this pass. Movement is judged by comparing the position with the one
// stored under o.id by the last call, so call it once per object per frame: a second call would
// see no movement and reset the walk. An object seen for the first time counts as standing.
Texture Painter::spriteTexture(const GameObject& o, const Sprite& sp) {
    Animator* an = o.get<Animator>();
    if (!an) return sp.texture;
    int f = facing(*an);
    Vec2 now{o.position.x, o.position.y};
    auto last = lastPos_.find(o.id);
    bool moved = last != lastPos_.end() && (last->second.x != now.x || last->second.y != now.y);
    lastPos_[o.id] = now;
    // The clock gains a fixed 1/60 s per call, whatever time really passed, and standing still
    // sets it back to zero.
    an->walkClock = moved ? an->walkClock + 1.0f / 60.0f : 0.0f;
    if (std::size_t(f) >= an->frames.size() || an->frames[std::size_t(f)].empty()) return sp.texture;
    const auto& fr = an->frames[std::size_t(f)];
    // Eight pictures a second: with 4 frames, a walkClock of 0.3 gives index 2, and 0.5 wraps
    // round to 0.
    std::size_t k = moved ? std::size_t(an->walkClock * 8.0f) % fr.size() : 0;
    return fr[k];
}

// Paints items_ in order, later ones over earlier, then the particles, then the captions on top of
// both.
void Painter::drawWorld(Services& s) {
    const Color white{1, 1, 1, 1};
    int ow = 0, oh = 0;
    outSize(ow, oh);
    Camera cam;
    if (s.camera) cam = *s.camera;
    float ppu = cam.pixelsPerUnit();
    for (std::size_t i = worldFrom_; i < items_.size(); ++i) {
        const WorldItem& it = items_[i];
        Vec3 p = it.obj->position;
        if (it.label || it.bar) {
            drawWorldMark(it.label, it.bar, cam.worldToScreen({p.x, p.y}), ppu);
        } else if (it.tiles) {
            const TileLayer& t = *it.tiles;
            group_.assign(1, &t);
            std::size_t j = i + 1;
            auto same = [&t](const TileLayer& u) {
                return u.width == t.width && u.height == t.height && u.tileSize == t.tileSize &&
                       u.origin.x == t.origin.x && u.origin.y == t.origin.y;
            };
            // Only neighbours in the paint order with the same object and grid may join, because
            // drawTiles places the whole group by its first layer and nothing may belong between
            // them.
            while (caching_ && j < items_.size() && items_[j].tiles && items_[j].obj == it.obj &&
                   same(*items_[j].tiles))
                ++j;
            // Joined layers are blended onto the lowest one inside a cached square, which matches
            // blending on screen only if that lowest layer is opaque. Otherwise this layer is
            // drawn alone and the loop reaches the others in turn.
            if (j > i + 1 && opaqueEverywhere(s, t)) {
                for (std::size_t k = i + 1; k < j; ++k) group_.push_back(items_[k].tiles);
                i = j - 1;
            }
            drawTiles(s, group_, cam.worldToScreen({p.x + t.origin.x, p.y + t.origin.y}), t.tileSize * ppu);
        } else if (it.sprite->screenSpace) {
            // Covers the screen keeping the picture's shape: what is too wide or too tall is cut off evenly
            // on both sides (a wide window shows less sky and ground, never a stretched moon).
            SDL_FRect full{0, 0, float(ow), float(oh)};
            SDL_Texture* pic = picture(s, it.sprite->texture);
            int tw = 0, th = 0;
            if (pic) SDL_QueryTexture(pic, nullptr, nullptr, &tw, &th);
            // The larger ratio fills both directions. For a 400x300 picture on a 960x540 screen, k
            // is 2.4, so sw stays 400, sh becomes 225 and the cut starts at row 37.
            const float k = tw > 0 && th > 0 ? std::max(float(ow) / float(tw), float(oh) / float(th)) : 0;
            const int sw = k > 0 ? std::min(tw, int(std::lround(float(ow) / k))) : tw;
            const int sh = k > 0 ? std::min(th, int(std::lround(float(oh) / k))) : th;
            // A difference of one pixel is put down to rounding, and the whole picture is drawn.
            if (pic && (std::abs(sw - tw) > 1 || std::abs(sh - th) > 1)) {
                const SDL_Rect src{(tw - sw) / 2, (th - sh) / 2, sw, sh};
                copy(pic, &src, full, it.sprite->tint);
            } else {
                blit(pic, full, it.sprite->tint);
            }
        } else {
            const Sprite& sp = *it.sprite;
            Texture tex = it.tex;
            Vec2 c = cam.worldToScreen({p.x + sp.offset.x, p.y + sp.offset.y});
            float w = sp.size.x * ppu, h = sp.size.y * ppu;
            SDL_FRect r{(c.x - w * 0.5f) * sx_, (c.y - h * 0.5f) * sy_, w * sx_, h * sy_};
            blit(picture(s, tex), r, sp.tint);
        }
    }
    if (s.particles) {
        for (const Particle& q : s.particles->live()) {
            Vec2 c = cam.worldToScreen(q.p);
            float half = q.size * ppu * 0.5f;
            Color k = q.color;
            // Fades evenly with age: 0.5 of a life of 2 leaves 0.75 of the alpha. A life of zero
            // or less draws nothing and avoids the division.
            k.a *= q.life > 0 ? std::clamp(1.0f - q.age / q.life, 0.0f, 1.0f) : 0.0f;
            SDL_FRect r{(c.x - half) * sx_, (c.y - half) * sy_, 2 * half * sx_, 2 * half * sy_};
            fill(r, k, white);
        }
    }
    for (const GameObject* o : objs_)
        for (auto& c : o->components)
            if (auto* cap = dynamic_cast<const Caption*>(c.get()); cap && c->enabled) drawCaption(*cap);
}

// A name, a number or a bar in the world; `at` is the object's place on the logical screen.
void Painter::drawWorldMark(const WorldText* label, const WorldBar* bar, Vec2 at, float ppu) {
    const Color white{1, 1, 1, 1};
    // A bar wins over a label if both are given.
    if (bar) {
        float w = bar->size.x * ppu * sx_, h = std::max(2.0f, bar->size.y * ppu * sy_);
        // Offsets point up in the world while screen y grows downwards, hence the minus.
        float x = (at.x + bar->offset.x * ppu) * sx_ - w * 0.5f, y = (at.y - bar->offset.y * ppu) * sy_ - h * 0.5f;
        float f = std::clamp(bar->fraction, 0.0f, 1.0f);
        fill({x - 1, y - 1, w + 2, h + 2}, bar->back, white);
        if (f > 0) fill({x, y, w * f, h}, bar->fill, white);
        return;
    }
    if (label->text.empty() || label->color.a <= 0) return;
    int px = std::max(6, int(std::lround(label->height * ppu * sy_)));
    const Line* l = line(label->text, px);
    if (!l || !l->tex) return;
    float cx = (at.x + label->offset.x * ppu) * sx_, cy = (at.y - label->offset.y * ppu) * sy_;
    SDL_FRect d{std::round(cx - float(l->w) * 0.5f), std::round(cy - float(l->h) * 0.5f), float(l->w), float(l->h)};
    // The outline is eight copies of the text shifted by t around it, fading along with the
    // label's own alpha.
    if (label->outline.a > 0) {
        Color o = label->outline;
        o.a *= label->color.a;
        float t = std::max(1.0f, std::round(float(px) / 14.0f));
        for (float dx : {-t, 0.0f, t})
            for (float dy : {-t, 0.0f, t})
                if (dx != 0 || dy != 0) blit(l->tex, {d.x + dx, d.y + dy, d.w, d.h}, o);
    }
    // Drawn last, so the text covers the middle of its outline.
    blit(l->tex, d, label->color);
}

}  // namespace yoi::platform
