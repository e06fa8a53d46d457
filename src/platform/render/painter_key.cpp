// The frame's draw list (its world by layer, where drawing starts), the key of everything it shows, and
// the calls that draw a rectangle or a picture.
#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/hash.h"
#include "platform/particles.h"
#include "platform/render/painter.h"
#include "platform/render/painter_parts.h"
#include "platform/services.h"
#include "platform/world.h"

namespace yoi::platform {

using namespace painter;

namespace {

// The bytes of what a frame shows.
struct Hash : Fnv1a {
    template <class T>
    void add(const T& v) {
        value(v);
    }
    void add(const std::string& v) {
        value(v.size());
        bytes(v.data(), v.size());
    }
};

bool coversScreen(const Rect& r, float w, float h) { return r.x <= 0 && r.y <= 0 && r.x + r.w >= w && r.y + r.h >= h; }

}  // namespace

// The frame's world by layer, and where drawing may start: under the last opaque picture that fills the
// whole screen nothing shows.
void Painter::gather(Services& s, float logicalW, float logicalH) {
    items_.clear();
    objs_.clear();
    worldFrom_ = 0;
    controlsFrom_ = 0;
    covered_ = false;
    if (s.world) {
        for (GameObject* o : s.world->liveObjects()) objs_.push_back(o);
        // Screen-space sprites (backdrops, the battle background) fill the screen at their own layer, so a
        // backdrop can sit behind the map and a battle background in front of it but behind the figures.
        for (std::size_t i = 0; i < objs_.size(); ++i) {
            const GameObject* o = objs_[i];
            for (auto& c : o->components) {
                if (!c->enabled) continue;
                if (auto* sp = dynamic_cast<const Sprite*>(c.get())) {
                    float feet = o->position.y + sp->offset.y - sp->size.y * 0.5f;
                    items_.push_back({sp->layer, sp->byFeet ? -feet : 0.0f, i, o, sp, nullptr});
                } else if (auto* tl = dynamic_cast<const TileLayer*>(c.get()))
                    items_.push_back({tl->layer, 0.0f, i, o, nullptr, tl});
                else if (auto* wt = dynamic_cast<const WorldText*>(c.get()))
                    items_.push_back({wt->layer, 0.0f, i, o, nullptr, nullptr, wt});
                else if (auto* wb = dynamic_cast<const WorldBar*>(c.get()))
                    items_.push_back({wb->layer, 0.0f, i, o, nullptr, nullptr, nullptr, wb});
            }
        }
        // Within a layer, figures further up the map stand behind those below them.
        auto byLayer = [](const WorldItem& a, const WorldItem& b) {
            if (a.layer != b.layer) return a.layer < b.layer;
            if (a.depth != b.depth) return a.depth < b.depth;
            return a.order < b.order;
        };
        std::stable_sort(items_.begin(), items_.end(), byLayer);
    }
    if (!caching_) return;
    if (s.gui) {
        const auto& controls = s.gui->controls();
        for (std::size_t i = controls.size(); i-- > 0;) {
            const Control& c = controls[i];
            if (!coversScreen(c.px, logicalW, logicalH) || c.tint.a < 1) continue;
            const bool picture = c.kind == ControlKind::Texture || c.kind == ControlKind::Picture;
            const bool solidBack = c.kind != ControlKind::Texture && c.look.drawBackground && c.look.background.a >= 1;
            if (picture) this->picture(s, c.texture);
            if (solidBack || (picture && opaque(c.texture))) {
                controlsFrom_ = i;
                covered_ = true;
                return;
            }
        }
    }
    int ow = 0, oh = 0;
    outSize(ow, oh);
    Camera cam;
    if (s.camera) cam = *s.camera;
    for (std::size_t i = items_.size(); i-- > 0;) {
        const WorldItem& it = items_[i];
        if (it.tiles) {
            const TileLayer& t = *it.tiles;
            Vec3 p = it.obj->position;
            if (layerCovers(t, cam.worldToScreen({p.x + t.origin.x, p.y + t.origin.y}), t.tileSize * cam.pixelsPerUnit(), ow, oh)) {
                worldFrom_ = i;
                return;
            }
            continue;
        }
        if (!it.sprite || !it.sprite->screenSpace || it.sprite->tint.a < 1) continue;
        picture(s, it.sprite->texture);
        if (opaque(it.sprite->texture)) {
            worldFrom_ = i;
            return;
        }
    }
}

// Everything the frame's picture is made from; the same key, the same picture.
std::uint64_t Painter::frameKey(Services& s, float logicalW, float logicalH) const {
    Hash h;
    int ow = 0, oh = 0;
    outSize(ow, oh);
    h.add(ow);
    h.add(oh);
    h.add(area_.x);
    h.add(area_.y);
    if (s.gui) {
        // The window's looks over the pass: the focus ring and the hovered or held button.
        h.add(s.gui->ringShown());
        h.add(s.gui->focused());
        h.add(s.gui->hovered());
        h.add(s.gui->pointerHeld());
    }
    h.add(logicalW);
    h.add(logicalH);
    h.add(covered_);
    if (!covered_) {
        if (s.camera) {
            h.add(s.camera->center);
            h.add(s.camera->orthoSize);
        }
        for (std::size_t i = worldFrom_; i < items_.size(); ++i) {
            const WorldItem& it = items_[i];
            h.add(it.layer);
            h.add(it.obj->position);
            if (it.tiles) {
                const TileLayer& t = *it.tiles;
                h.add(t.width);
                h.add(t.height);
                h.add(t.tileSize);
                h.add(t.origin);
                h.bytes(t.gids.data(), t.gids.size() * sizeof(int));
                h.bytes(t.tileTextures.data(), t.tileTextures.size() * sizeof(Texture));
            } else if (it.label) {
                h.add(it.label->text);
                h.add(it.label->height);
                h.add(it.label->offset);
                h.add(it.label->color);
                h.add(it.label->outline);
            } else if (it.bar) {
                h.add(it.bar->fraction);
                h.add(it.bar->size);
                h.add(it.bar->offset);
                h.add(it.bar->fill);
                h.add(it.bar->back);
            } else {
                const Sprite& sp = *it.sprite;
                h.add(sp.texture);
                h.add(sp.size);
                h.add(sp.offset);
                h.add(sp.screenSpace);
                h.add(sp.tint);
                if (const Animator* an = it.obj->get<Animator>()) {
                    h.add(facing(*an));
                    auto last = lastPos_.find(it.obj->id);
                    const bool moved = last != lastPos_.end() &&
                                       (last->second.x != it.obj->position.x || last->second.y != it.obj->position.y);
                    h.add(moved);
                }
            }
        }
        if (s.particles) {
            h.add(s.particles->live().size());
            for (const Particle& q : s.particles->live()) {
                h.add(q.p);
                h.add(q.age);
                h.add(q.size);
                h.add(q.color);
            }
        }
        for (const GameObject* o : objs_)
            for (auto& c : o->components)
                if (auto* cap = dynamic_cast<const Caption*>(c.get()); cap && c->enabled) {
                    h.add(cap->text);
                    h.add(cap->at);
                    h.add(cap->fontSize);
                    h.add(cap->color);
                    h.add(cap->band);
                    h.add(cap->bandSize);
                }
    }
    if (s.gui) {
        const auto& controls = s.gui->controls();
        h.add(controls.size() - controlsFrom_);
        for (std::size_t i = controlsFrom_; i < controls.size(); ++i) {
            const Control& c = controls[i];
            h.add(c.kind);
            h.add(c.px);
            h.add(c.text);
            h.add(c.shown);
            h.add(c.texture);
            h.add(c.fontSize);
            h.add(c.tint);
            h.add(c.look.text);
            h.add(c.look.background);
            h.add(c.look.border);
            h.add(c.look.drawBackground);
            h.add(c.look.align);
            h.add(c.look.wrap);
        }
        for (const Gui::Note& n : s.gui->notes()) {
            h.add(n.text);
            h.add(n.left);
        }
        for (const Gui::Look& k : s.gui->looks()) {
            h.add(k.kind);
            h.add(k.px);
            h.add(k.text);
            h.add(k.lit);
            h.add(k.before);
        }
    }
    return h.h;
}

void Painter::fill(const SDL_FRect& r, const Color& c, const Color& tint) {
    Color k = mul(c, tint);
    if (k.a <= 0) return;
    SDL_SetRenderDrawColor(r_, byte(k.r), byte(k.g), byte(k.b), byte(k.a));
    SDL_RenderFillRectF(r_, &r);
    ++stats_.fills;
}

void Painter::blit(SDL_Texture* t, const SDL_FRect& r, const Color& tint) {
    if (!t || tint.a <= 0) return;
    // A picture of one colour (an overlay, a flash) is a filled rectangle: far cheaper to blend.
    if (caching_)
        if (auto solid = solids_.find(t); solid != solids_.end()) {
            fill(r, solid->second, tint);
            return;
        }
    SDL_SetTextureColorMod(t, byte(tint.r), byte(tint.g), byte(tint.b));
    SDL_SetTextureAlphaMod(t, byte(tint.a));
    // An opaque picture faded by its tint is blended after all.
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(t, &mode);
    const bool faded = mode == SDL_BLENDMODE_NONE && byte(tint.a) < 255;
    SDL_Texture* drawn = t;
    SDL_FRect at = r;
    // The renderer cuts a rectangle's size to whole pixels; a picture of exactly that size is copied as is.
    const int w = int(r.w), h = int(r.h);
    int tw = 0, th = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    if (caching_ && (tw != w || th != h) && w > 0 && h > 0)
        if (SDL_Texture* z = sized(t, w, h)) {
            drawn = z;
            at.w = float(w);
            at.h = float(h);
            SDL_SetTextureColorMod(z, byte(tint.r), byte(tint.g), byte(tint.b));
            SDL_SetTextureAlphaMod(z, byte(tint.a));
            SDL_SetTextureBlendMode(z, mode);
        }
    if (faded) SDL_SetTextureBlendMode(drawn, SDL_BLENDMODE_BLEND);
    SDL_RenderCopyF(r_, drawn, nullptr, &at);
    if (faded) SDL_SetTextureBlendMode(drawn, SDL_BLENDMODE_NONE);
    ++stats_.copies;
}

// Part of a picture: no scaled copy is kept for it.
void Painter::copy(SDL_Texture* t, const SDL_Rect* src, const SDL_FRect& r, const Color& tint) {
    SDL_SetTextureColorMod(t, byte(tint.r), byte(tint.g), byte(tint.b));
    SDL_SetTextureAlphaMod(t, byte(tint.a));
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(t, &mode);
    const bool faded = mode == SDL_BLENDMODE_NONE && byte(tint.a) < 255;
    if (faded) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_RenderCopyF(r_, t, src, &r);
    if (faded) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    ++stats_.copies;
}

}  // namespace yoi::platform
