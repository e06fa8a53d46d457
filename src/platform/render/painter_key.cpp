// The frame's draw list (its world by layer, where drawing starts), the key of everything it shows, and
// the calls that draw a rectangle or a picture.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/particles.h"
#include "platform/render/painter.h"
#include "platform/render/painter_parts.h"
#include "platform/services.h"
#include "platform/world.h"

namespace yoi::platform {

using namespace painter;

namespace {

bool coversScreen(const Rect& r, float w, float h) { return r.x <= 0 && r.y <= 0 && r.x + r.w >= w && r.y + r.h >= h; }

}  // namespace

// The frame's world by layer, and where drawing may start: under the last opaque picture that fills the
// whole screen nothing shows.
void Painter::gather(Services& s, float logicalW, float logicalH) {
    items_.clear();
    objs_.clear();
    liveLayers_.clear();
    worldFrom_ = 0;
    controlsFrom_ = 0;
    covered_ = false;
    worldSeen_ = s.world != nullptr;
    if (s.world) {
        for (GameObject* o : s.world->liveObjects()) objs_.push_back(o);
        // Screen-space sprites (backdrops, the battle background) fill the screen at their own layer, so a
        // backdrop can sit behind the map and a battle background in front of it but behind the figures.
        for (std::size_t i = 0; i < objs_.size(); ++i) {
            const GameObject* o = objs_[i];
            for (auto& c : o->components) {
                if (!c->enabled) {
                    if (auto* tl = dynamic_cast<const TileLayer*>(c.get())) liveLayers_.push_back(tl);
                    continue;
                }
                if (auto* sp = dynamic_cast<const Sprite*>(c.get())) {
                    float feet = o->position.y + sp->offset.y - sp->size.y * 0.5f;
                    items_.push_back({sp->layer, sp->byFeet ? -feet : 0.0f, i, o, sp, nullptr});
                } else if (auto* tl = dynamic_cast<const TileLayer*>(c.get())) {
                    items_.push_back({tl->layer, 0.0f, i, o, nullptr, tl});
                    liveLayers_.push_back(tl);
                } else if (auto* wt = dynamic_cast<const WorldText*>(c.get()))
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
            if (layerCovers(t, cam.worldToScreen({p.x + t.origin.x, p.y + t.origin.y}),
                            t.tileSize * cam.pixelsPerUnit(), ow, oh)) {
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

// Every byte of a call up to its texture's address: no padding between, so no byte is left to chance.
static_assert(offsetof(DrawCall, made) == 8 && offsetof(DrawCall, rect) == 16 && offsetof(DrawCall, to) == 32 &&
              offsetof(DrawCall, tex) == 48);

// Taken every frame over hundreds of calls, so in whole words: FNV-1a's step a byte at a time costs more
// than 1 % of drawing a walking frame. Each step (rotate, xor, multiply by an odd number) is one to one, so
// two lists differing in one word never share a key.
std::uint64_t keyOf(const std::vector<DrawCall>& list, const SDL_Rect& area) {
    constexpr std::size_t kWords = offsetof(DrawCall, tex) / 8;
    std::uint64_t h = 1469598103934665603ull;
    auto step = [&h](std::uint64_t w) { h = (std::rotl(h, 23) ^ w) * 0x9E3779B97F4A7C15ull; };
    step(std::uint64_t(std::uint32_t(area.x)) << 32 | std::uint32_t(area.y));
    step(std::uint64_t(std::uint32_t(area.w)) << 32 | std::uint32_t(area.h));
    for (const DrawCall& c : list) {
        std::uint64_t w[kWords];
        std::memcpy(w, &c, sizeof w);
        for (std::uint64_t x : w) step(x);
    }
    return h;
}

void Painter::clear(Uint8 r, Uint8 g, Uint8 b) {
    DrawCall c;
    c.kind = DrawCall::Kind::Clear;
    c.r = r;
    c.g = g;
    c.b = b;
    list_.push_back(c);
}

void Painter::viewport(const SDL_Rect* area) {
    DrawCall c;
    c.kind = DrawCall::Kind::Viewport;
    c.whole = !area;
    if (area) c.rect = *area;
    list_.push_back(c);
}

void Painter::clip(const SDL_Rect* r) {
    DrawCall c;
    c.kind = DrawCall::Kind::Clip;
    c.whole = !r;
    if (r) c.rect = *r;
    list_.push_back(c);
}

void Painter::fill(const SDL_FRect& r, const Color& c, const Color& tint) {
    Color k = mul(c, tint);
    if (k.a <= 0) return;
    DrawCall d;
    d.kind = DrawCall::Kind::Fill;
    d.r = byte(k.r);
    d.g = byte(k.g);
    d.b = byte(k.b);
    d.a = byte(k.a);
    d.to = r;
    list_.push_back(d);
}

namespace {

// A copy of a picture with its tint as colour and alpha modulation; an opaque picture faded by its tint is
// blended after all.
DrawCall copyOf(SDL_Texture* t, std::uint64_t made, const SDL_FRect& to, const Color& tint) {
    DrawCall d;
    d.kind = DrawCall::Kind::Copy;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(t, &mode);
    d.mode = Uint8(mode);
    d.r = byte(tint.r);
    d.g = byte(tint.g);
    d.b = byte(tint.b);
    d.a = byte(tint.a);
    d.faded = mode == SDL_BLENDMODE_NONE && d.a < 255;
    d.made = made;
    d.to = to;
    d.tex = t;
    return d;
}

}  // namespace

void Painter::blit(SDL_Texture* t, const SDL_FRect& r, const Color& tint) {
    if (!t || tint.a <= 0) return;
    // A picture of one colour (an overlay, a flash) is a filled rectangle: far cheaper to blend.
    if (caching_)
        if (auto solid = solids_.find(t); solid != solids_.end()) {
            fill(r, solid->second, tint);
            return;
        }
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
            // The scaled copy blends as its picture does.
            SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
            SDL_GetTextureBlendMode(t, &mode);
            SDL_SetTextureBlendMode(z, mode);
        }
    list_.push_back(copyOf(drawn, made_[drawn], at, tint));
}

// Part of a picture: no scaled copy is kept for it.
void Painter::copy(SDL_Texture* t, const SDL_Rect* src, const SDL_FRect& r, const Color& tint) {
    DrawCall d = copyOf(t, made_[t], r, tint);
    d.whole = !src;
    if (src) d.rect = *src;
    list_.push_back(d);
}

// The frame's list to the renderer.
void Painter::issue() {
    stats_ = {};
    for (const DrawCall& c : list_) switch (c.kind) {
            case DrawCall::Kind::Clear:
                SDL_SetRenderDrawColor(r_, c.r, c.g, c.b, c.a);
                SDL_RenderClear(r_);
                break;
            case DrawCall::Kind::Viewport: SDL_RenderSetViewport(r_, c.whole ? nullptr : &c.rect); break;
            case DrawCall::Kind::Clip: SDL_RenderSetClipRect(r_, c.whole ? nullptr : &c.rect); break;
            case DrawCall::Kind::Fill:
                SDL_SetRenderDrawColor(r_, c.r, c.g, c.b, c.a);
                SDL_RenderFillRectF(r_, &c.to);
                ++stats_.fills;
                break;
            case DrawCall::Kind::Copy: {
                const auto mode = SDL_BlendMode(c.mode);
                SDL_SetTextureColorMod(c.tex, c.r, c.g, c.b);
                SDL_SetTextureAlphaMod(c.tex, c.a);
                if (c.faded) SDL_SetTextureBlendMode(c.tex, SDL_BLENDMODE_BLEND);
                SDL_RenderCopyF(r_, c.tex, c.whole ? nullptr : &c.rect, &c.to);
                if (c.faded) SDL_SetTextureBlendMode(c.tex, mode);
                ++stats_.copies;
                break;
            }
        }
}

void Painter::destroy(SDL_Texture* t) {
    made_.erase(t);
    int w = 0, h = 0;
    if (SDL_QueryTexture(t, nullptr, nullptr, &w, &h) == 0) freed_ += 4LL * w * h;
    SDL_DestroyTexture(t);
}

}  // namespace yoi::platform
