#include "platform/render/painter.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <string_view>

#include "platform/hash.h"
#include "platform/particles.h"
#include "platform/services.h"
#include "platform/world.h"

namespace yoi::platform {

namespace {

Uint8 byte(float v) { return !(v > 0) ? 0 : v >= 1 ? 255 : Uint8(v * 255.0f + 0.5f); }

Color mul(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Which picture of an animator: "x" and "y" give the facing (0 down, 1 left, 2 right, 3 up).
int facing(const Animator& a) {
    float x = a.getFloat("x"), y = a.getFloat("y");
    if (std::fabs(x) >= std::fabs(y) && x != 0) return x < 0 ? 1 : 2;
    if (y != 0) return y > 0 ? 3 : 0;
    return 0;
}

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

bool allOpaque(SDL_Surface* surf) {
    if (!SDL_ISPIXELFORMAT_ALPHA(surf->format->format)) return true;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_RGBA32, 0);
    if (!c) return false;
    bool all = true;
    SDL_LockSurface(c);
    for (int y = 0; all && y < c->h; ++y) {
        const Uint8* row = static_cast<const Uint8*>(c->pixels) + y * c->pitch;
        for (int x = 0; x < c->w; ++x)
            if (row[x * 4 + 3] != 255) {
                all = false;
                break;
            }
    }
    SDL_UnlockSurface(c);
    SDL_FreeSurface(c);
    return all;
}

bool coversScreen(const Rect& r, float w, float h) { return r.x <= 0 && r.y <= 0 && r.x + r.w >= w && r.y + r.h >= h; }

}  // namespace

Painter::Painter(SDL_Renderer* r, std::string fontFile, Uint32 screenFormat) : r_(r), fontFile_(std::move(fontFile)) {
    if (screenFormat == 0)
        if (SDL_Window* w = SDL_RenderGetWindow(r_)) screenFormat = SDL_GetWindowPixelFormat(w);
    if (screenFormat != 0 && screenFormat != SDL_PIXELFORMAT_UNKNOWN && SDL_BYTESPERPIXEL(screenFormat) == 4)
        screenFormat_ = screenFormat;
    TTF_Init();
    IMG_Init(IMG_INIT_PNG);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
}

Painter::~Painter() {
    for (auto& [k, l] : lines_) SDL_DestroyTexture(l.tex);
    releaseTextures();
    if (font_) TTF_CloseFont(font_);
    TTF_Quit();
}

void Painter::releaseTextures() {
    for (SDL_Texture* t : pictures_)
        if (t) SDL_DestroyTexture(t);
    pictures_.clear();
    pictureTried_.clear();
    pictureOpaque_.clear();
    solids_.clear();
    for (auto& [t, c] : layers_) dropLayer(c);
    layers_.clear();
    for (auto& [k, z] : sized_)
        if (z.tex) SDL_DestroyTexture(z.tex);
    sized_.clear();
    drawnOnce_ = false;
}

SDL_Texture* Painter::picture(Services& s, Texture id) {
    if (id <= 0 || !s.assets) return nullptr;
    std::size_t i = std::size_t(id);
    if (i >= pictures_.size()) {
        pictures_.resize(i + 1, nullptr);
        pictureTried_.resize(i + 1, 0);
        pictureOpaque_.resize(i + 1, 0);
    }
    if (pictureTried_[i]) return pictures_[i];
    pictureTried_[i] = 1;
    const std::string& name = s.assets->textureName(id);
    SDL_Surface* surf = nullptr;
    unsigned r = 0, g = 0, b = 0;
    bool solid = false;
    if (std::sscanf(name.c_str(), "@solid/%02x%02x%02x", &r, &g, &b) == 3) {
        solid = true;
        surf = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 24, SDL_PIXELFORMAT_RGB24);
        if (surf) SDL_FillRect(surf, nullptr, SDL_MapRGB(surf->format, Uint8(r), Uint8(g), Uint8(b)));
    } else if (!name.empty()) {
        surf = IMG_Load(s.assets->path(name).c_str());
        if (!surf) std::cerr << "picture " << s.assets->path(name) << ": " << IMG_GetError() << '\n';
    }
    if (!surf) return nullptr;
    pictureOpaque_[i] = allOpaque(surf);
    // An opaque picture in the screen's own format copies as plain memory.
    if (pictureOpaque_[i] && surf->format->format != screenFormat_)
        if (SDL_Surface* conv = SDL_ConvertSurfaceFormat(surf, screenFormat_, 0)) {
            SDL_FreeSurface(surf);
            surf = conv;
        }
    pictures_[i] = SDL_CreateTextureFromSurface(r_, surf);
    if (solid && pictures_[i]) solids_[pictures_[i]] = {float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f, 1};
    SDL_FreeSurface(surf);
    if (pictures_[i]) {
        // Blending an opaque picture gives its own pixels: copying them is the same picture, cheaper.
        SDL_SetTextureBlendMode(pictures_[i], pictureOpaque_[i] ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(pictures_[i], SDL_ScaleModeLinear);
    }
    return pictures_[i];
}

// One face of the font, set to each size as it is asked for: a face of a Japanese font holds megabytes of
// tables, and the texts use many sizes.
TTF_Font* Painter::font(int px) {
    px = std::clamp(px, 1, 512);
    if (font_) {
        if (px != fontPx_ && TTF_SetFontSize(font_, px) == 0) fontPx_ = px;
        return px == fontPx_ ? font_ : nullptr;
    }
    if (fontOpenFailed_) return nullptr;
    TTF_Font* f = fontFile_.empty() ? nullptr : TTF_OpenFont(fontFile_.c_str(), px);
    if (!f && !fontMissingReported_) {
        fontMissingReported_ = true;
        std::cerr << "font: "
                  << (fontFile_.empty() ? std::string("no Japanese font found (set YOIMACHI_FONT)")
                                        : fontFile_ + ": " + TTF_GetError())
                  << ": texts are not drawn\n";
    }
    font_ = f;
    fontPx_ = px;
    fontOpenFailed_ = !f;
    return f;
}

namespace tl = textlayout;

namespace {

tl::Box boxOf(const SDL_FRect& r) { return {r.x, r.y, r.w, r.h}; }
SDL_FRect rectOf(const tl::Box& b) { return {b.x, b.y, b.w, b.h}; }

void keyBox(std::string& k, const tl::Box& b) {
    for (float v : {b.x, b.y, b.w, b.h}) {
        k += std::to_string(int(std::lround(v * 4)));
        k += ',';
    }
}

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

const Painter::Line* Painter::line(const std::string& s, int px) {
    key_.clear();
    key_ += std::to_string(px);
    key_ += '/';
    key_ += s;
    auto it = lines_.find(key_);
    if (it != lines_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    TTF_Font* f = font(px);
    if (!f) return nullptr;
    Line l;
    // White glyphs: the style's colour and the tint are applied as a colour modulation when drawn.
    if (SDL_Surface* surf = TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255})) {
        l.tex = SDL_CreateTextureFromSurface(r_, surf);
        l.w = surf->w;
        l.h = surf->h;
        SDL_FreeSurface(surf);
        if (l.tex) SDL_SetTextureBlendMode(l.tex, SDL_BLENDMODE_BLEND);
    }
    l.lastUsed = frame_;
    return &lines_.emplace(key_, l).first->second;
}

const tl::Layout& Painter::layout(const tl::Request& r, int exactPx) {
    std::string k = std::to_string(r.maxPx) + '/' + std::to_string(r.minPx) + '/' + std::to_string(exactPx) + '/' +
                    std::to_string(int(r.align)) + (r.wrap ? "w/" : "n/");
    keyBox(k, r.area);
    for (const tl::Box& c : r.covers) keyBox(k, c);
    k += '/';
    k += r.text;
    auto it = layouts_.find(k);
    if (it != layouts_.end()) {
        it->second.lastUsed = frame_;
        return it->second.layout;
    }
    tl::Measure measure = [this](std::string_view t, int px) {
        int w = 0, h = 0;
        TTF_Font* f = font(px);
        if (!f || t.empty()) return 0;
        std::string str(t);
        return TTF_SizeUTF8(f, str.c_str(), &w, &h) == 0 ? w : 0;
    };
    CachedLayout c;
    c.layout = exactPx > 0 ? tl::layOutAt(r, exactPx, measure) : tl::layOut(r, measure);
    c.lastUsed = frame_;
    return layouts_.emplace(std::move(k), std::move(c)).first->second.layout;
}

// Texts and lines not drawn for a while go, so a long session with changing numbers keeps a bounded cache.
void Painter::evictText() {
    if (lines_.size() >= 4096)
        for (auto it = lines_.begin(); it != lines_.end();) {
            if (frame_ - it->second.lastUsed > 120) {
                SDL_DestroyTexture(it->second.tex);
                it = lines_.erase(it);
            } else {
                ++it;
            }
        }
    if (layouts_.size() >= 4096)
        for (auto it = layouts_.begin(); it != layouts_.end();) {
            if (frame_ - it->second.lastUsed > 120) it = layouts_.erase(it);
            else ++it;
        }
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

SDL_Texture* Painter::sized(SDL_Texture* t, int w, int h) {
    // Far larger than the screen: not worth keeping.
    if (w > 4096 || h > 4096) return nullptr;
    Sized& z = sized_[{t, w, h}];
    z.lastUsed = frame_;
    if (z.tex) return z.tex;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(t, &mode);
    // An opaque picture is kept in the screen's own format, so copying it is copying memory.
    z.tex = SDL_CreateTexture(r_, mode == SDL_BLENDMODE_NONE ? screenFormat_ : Uint32(SDL_PIXELFORMAT_ARGB8888),
                              SDL_TEXTUREACCESS_TARGET, w, h);
    if (!z.tex) return nullptr;
    Uint8 cr = 255, cg = 255, cb = 255, ca = 255;
    SDL_GetTextureColorMod(t, &cr, &cg, &cb);
    SDL_GetTextureAlphaMod(t, &ca);
    SDL_Texture* before = SDL_GetRenderTarget(r_);
    SDL_Rect clip{};
    const bool clipped = SDL_RenderIsClipEnabled(r_);
    if (clipped) SDL_RenderGetClipRect(r_, &clip);
    SDL_SetRenderTarget(r_, z.tex);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    SDL_RenderCopy(r_, t, nullptr, nullptr);
    SDL_SetTextureBlendMode(t, mode);
    SDL_SetTextureColorMod(t, cr, cg, cb);
    SDL_SetTextureAlphaMod(t, ca);
    SDL_SetRenderTarget(r_, before);
    if (clipped) SDL_RenderSetClipRect(r_, &clip);
    return z.tex;
}

// A size not drawn for a couple of seconds (a picture sliding in, a screen left) goes.
void Painter::evictSized() {
    for (auto it = sized_.begin(); it != sized_.end();) {
        if (frame_ - it->second.lastUsed > 120) {
            if (it->second.tex) SDL_DestroyTexture(it->second.tex);
            it = sized_.erase(it);
        } else {
            ++it;
        }
    }
}

void Painter::draw(Services& s, float logicalW, float logicalH) { drawIfChanged(s, logicalW, logicalH, true); }

bool Painter::drawIfChanged(Services& s, float logicalW, float logicalH, bool force, const SDL_Rect* area) {
    int ow = 0, oh = 0;
    SDL_RenderSetViewport(r_, nullptr);
    SDL_GetRendererOutputSize(r_, &ow, &oh);
    area_ = area ? *area : SDL_Rect{0, 0, ow, oh};
    ow = area_.w;
    oh = area_.h;
    ow_ = ow;
    oh_ = oh;
    sx_ = logicalW > 0 ? float(ow) / logicalW : 1;
    sy_ = logicalH > 0 ? float(oh) / logicalH : 1;
    gather(s, logicalW, logicalH);
    const std::uint64_t key = frameKey(s, logicalW, logicalH);
    if (!force && drawnOnce_ && key == lastKey_) return false;
    lastKey_ = key;
    drawnOnce_ = true;
    ++frame_;
    stats_ = {};
    if (area) {
        SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
        SDL_RenderClear(r_);  // the bars
        SDL_RenderSetViewport(r_, area);
    }
    render(s, ow, oh);
    SDL_RenderSetViewport(r_, nullptr);
    evictText();
    evictLayers();
    evictSized();
    return true;
}

void Painter::render(Services& s, int ow, int oh) {
    // Walking steps advance with every picture drawn, also for a figure hidden under a cover this time.
    for (WorldItem& it : items_)
        if (it.sprite && !it.sprite->screenSpace) it.tex = spriteTexture(*it.obj, *it.sprite);
    SDL_RenderSetClipRect(r_, nullptr);
    if (!covered_) {
        // Under a picture or a ground that fills the screen the black is never seen.
        if (worldFrom_ == 0) {
            SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
            SDL_RenderClear(r_);
        }
        drawWorld(s);
    }
    faults_.clear();
    if (s.gui) {
        const std::vector<Control>& cs = s.gui->controls();
        placePass(cs, ow, oh);
        const std::vector<Gui::Look>& looks = s.gui->looks();
        std::size_t next = 0;
        for (std::size_t i = controlsFrom_; i < cs.size(); ++i) {
            for (; next < looks.size() && looks[next].before <= i; ++next)
                if (looks[next].before >= controlsFrom_) drawLook(s, looks[next]);
            drawControl(s, cs[i], placed_[i]);
        }
        for (; next < looks.size(); ++next) drawLook(s, looks[next]);
        drawNotes(s.gui->notes(), ow, oh);
        SDL_RenderSetClipRect(r_, nullptr);
        drawPointerLook(*s.gui);
        drawFocusRing(*s.gui);
    }
    SDL_RenderSetClipRect(r_, nullptr);
}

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

// Whether the layer's squares already drawn are opaque over the whole screen (the ground of a map
// larger than the screen): what lies under it is not drawn.
bool Painter::layerCovers(const TileLayer& t, Vec2 tl, float ts, int ow, int oh) const {
    auto found = layers_.find(&t);
    if (found == layers_.end()) return false;
    const LayerCache& c = found->second;
    if (c.width != t.width || c.height != t.height || float(c.tileW) != ts * sx_ || float(c.tileH) != ts * sy_ ||
        c.textures.empty() || c.textures.front() != t.tileTextures || c.gids.front() != t.gids)
        return false;
    const float x0 = std::floor(tl.x * sx_), y0 = std::floor(tl.y * sy_);
    if (x0 > 0 || y0 > 0 || x0 + float(t.width * c.tileW) < float(ow) || y0 + float(t.height * c.tileH) < float(oh)) return false;
    for (int cy = 0; cy < c.rows; ++cy) {
        const float top = y0 + float(cy * kChunkTiles * c.tileH);
        const float bottom = top + float(std::min(kChunkTiles, t.height - cy * kChunkTiles) * c.tileH);
        if (bottom < 0 || top > float(oh)) continue;
        for (int cx = 0; cx < c.cols; ++cx) {
            const float left = x0 + float(cx * kChunkTiles * c.tileW);
            const float right = left + float(std::min(kChunkTiles, t.width - cx * kChunkTiles) * c.tileW);
            if (right < 0 || left > float(ow)) continue;
            const Chunk& ch = c.chunks[std::size_t(cy) * std::size_t(c.cols) + std::size_t(cx)];
            if (ch.dirty || !ch.opaque || !ch.tex) return false;
        }
    }
    return true;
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

Texture Painter::spriteTexture(const GameObject& o, const Sprite& sp) {
    Animator* an = o.get<Animator>();
    if (!an) return sp.texture;
    int f = facing(*an);
    Vec2 now{o.position.x, o.position.y};
    auto last = lastPos_.find(o.id);
    bool moved = last != lastPos_.end() && (last->second.x != now.x || last->second.y != now.y);
    lastPos_[o.id] = now;
    an->walkClock = moved ? an->walkClock + 1.0f / 60.0f : 0.0f;
    if (std::size_t(f) >= an->frames.size() || an->frames[std::size_t(f)].empty()) return sp.texture;
    const auto& fr = an->frames[std::size_t(f)];
    std::size_t k = moved ? std::size_t(an->walkClock * 8.0f) % fr.size() : 0;
    return fr[k];
}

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
                return u.width == t.width && u.height == t.height && u.tileSize == t.tileSize && u.origin.x == t.origin.x &&
                       u.origin.y == t.origin.y;
            };
            while (caching_ && j < items_.size() && items_[j].tiles && items_[j].obj == it.obj && same(*items_[j].tiles)) ++j;
            if (j > i + 1 && opaqueEverywhere(s, t)) {
                for (std::size_t k = i + 1; k < j; ++k) group_.push_back(items_[k].tiles);
                i = j - 1;
            }
            drawTiles(s, group_, cam.worldToScreen({p.x + t.origin.x, p.y + t.origin.y}), t.tileSize * ppu);
        } else if (it.sprite->screenSpace) {
            SDL_FRect full{0, 0, float(ow), float(oh)};
            blit(picture(s, it.sprite->texture), full, it.sprite->tint);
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
            k.a *= q.life > 0 ? std::clamp(1.0f - q.age / q.life, 0.0f, 1.0f) : 0.0f;
            SDL_FRect r{(c.x - half) * sx_, (c.y - half) * sy_, 2 * half * sx_, 2 * half * sy_};
            fill(r, k, white);
        }
    }
    for (const GameObject* o : objs_)
        for (auto& c : o->components)
            if (auto* cap = dynamic_cast<const Caption*>(c.get()); cap && c->enabled) drawCaption(*cap);
}

// Every tile on its own: the tile at (col, row) covers the integer pixels between its edges and its
// neighbours', so there are no seams at any scale.
void Painter::drawTilesEach(Services& s, const TileLayer& t, Vec2 tl, float ts) {
    const Color white{1, 1, 1, 1};
    int ow = 0, oh = 0;
    outSize(ow, oh);
    for (int row = 0; row < t.height; ++row) {
        float y0 = std::floor((tl.y + float(row) * ts) * sy_), y1 = std::floor((tl.y + float(row + 1) * ts) * sy_);
        if (y1 < 0 || y0 > float(oh)) continue;
        for (int col = 0; col < t.width; ++col) {
            std::size_t k = std::size_t(row) * std::size_t(t.width) + std::size_t(col);
            if (k >= t.gids.size()) break;
            int gid = t.gids[k];
            if (gid <= 0 || std::size_t(gid) >= t.tileTextures.size()) continue;
            float x0 = std::floor((tl.x + float(col) * ts) * sx_), x1 = std::floor((tl.x + float(col + 1) * ts) * sx_);
            if (x1 < 0 || x0 > float(ow)) continue;
            SDL_FRect r{x0, y0, x1 - x0, y1 - y0};
            blit(picture(s, t.tileTextures[std::size_t(gid)]), r, white);
        }
    }
}

// A tile layer whose tiles are a whole number of pixels is drawn once, in squares of tiles kept as
// textures; a frame copies the squares on screen. A changed tile redraws only its own square. The squares
// sit on the same integer edges as the tiles drawn one by one, so the picture is the same.
void Painter::drawTiles(Services& s, const std::vector<const TileLayer*>& group, Vec2 tl, float ts) {
    const TileLayer& t = *group.front();
    const float pw = ts * sx_, ph = ts * sy_;
    if (!caching_ || pw < 1 || ph < 1 || pw > 1024 || ph > 1024 || pw != std::floor(pw) || ph != std::floor(ph) ||
        t.gids.size() < std::size_t(t.width) * std::size_t(t.height)) {
        for (const TileLayer* l : group) drawTilesEach(s, *l, tl, ts);
        return;
    }
    for (const TileLayer* l : group)
        if (l->gids.size() < std::size_t(t.width) * std::size_t(t.height)) {
            for (const TileLayer* m : group) drawTilesEach(s, *m, tl, ts);
            return;
        }
    LayerCache& c = layers_[&t];
    c.lastUsed = frame_;
    const int tw = int(pw), th = int(ph);
    bool fresh = c.width != t.width || c.height != t.height || c.tileW != tw || c.tileH != th ||
                 c.textures.size() != group.size();
    for (std::size_t L = 0; !fresh && L < group.size(); ++L) fresh = c.textures[L] != group[L]->tileTextures;
    if (fresh) {
        dropLayer(c);
        c.width = t.width;
        c.height = t.height;
        c.tileW = tw;
        c.tileH = th;
        c.gids.clear();
        c.textures.clear();
        for (const TileLayer* l : group) {
            c.gids.push_back(l->gids);
            c.textures.push_back(l->tileTextures);
        }
        c.cols = (t.width + kChunkTiles - 1) / kChunkTiles;
        c.rows = (t.height + kChunkTiles - 1) / kChunkTiles;
        c.chunks.assign(std::size_t(c.cols) * std::size_t(c.rows), Chunk{});
    } else {
        for (std::size_t L = 0; L < group.size(); ++L) {
            const std::vector<int>& now = group[L]->gids;
            std::vector<int>& was = c.gids[L];
            if (was == now) continue;
            for (std::size_t k = 0; k < now.size() && k < was.size(); ++k)
                if (was[k] != now[k]) {
                    int col = int(k % std::size_t(t.width)), row = int(k / std::size_t(t.width));
                    c.chunks[std::size_t(row / kChunkTiles) * std::size_t(c.cols) + std::size_t(col / kChunkTiles)].dirty = true;
                }
            was = now;
        }
    }
    int ow = 0, oh = 0;
    outSize(ow, oh);
    const float x0 = std::floor(tl.x * sx_), y0 = std::floor(tl.y * sy_);
    const Color white{1, 1, 1, 1};
    for (int cy = 0; cy < c.rows; ++cy) {
        const int rows = std::min(kChunkTiles, t.height - cy * kChunkTiles);
        const float top = y0 + float(cy * kChunkTiles * th), bottom = top + float(rows * th);
        if (bottom < 0 || top > float(oh)) continue;
        for (int cx = 0; cx < c.cols; ++cx) {
            const int cols = std::min(kChunkTiles, t.width - cx * kChunkTiles);
            const float left = x0 + float(cx * kChunkTiles * tw), right = left + float(cols * tw);
            if (right < 0 || left > float(ow)) continue;
            Chunk& ch = c.chunks[std::size_t(cy) * std::size_t(c.cols) + std::size_t(cx)];
            if (ch.dirty) buildChunk(s, group, c, cx, cy);
            if (ch.sparse) {
                // Blending a square that is mostly see-through costs every pixel of it; its few tiles cost less.
                for (const TileLayer* l : group)
                    for (int row = 0; row < rows; ++row)
                        for (int col = 0; col < cols; ++col) {
                            int gid = l->gids[std::size_t(cy * kChunkTiles + row) * std::size_t(l->width) +
                                              std::size_t(cx * kChunkTiles + col)];
                            if (gid <= 0 || std::size_t(gid) >= l->tileTextures.size()) continue;
                            SDL_FRect r{left + float(col * tw), top + float(row * th), float(tw), float(th)};
                            blit(picture(s, l->tileTextures[std::size_t(gid)]), r, white);
                        }
                continue;
            }
            if (ch.empty || !ch.tex) continue;
            SDL_FRect r{left, top, right - left, bottom - top};
            blit(ch.tex, r, white);
        }
    }
}

bool Painter::opaqueEverywhere(Services& s, const TileLayer& t) {
    if (t.gids.size() < std::size_t(t.width) * std::size_t(t.height)) return false;
    for (int gid : t.gids) {
        if (gid <= 0 || std::size_t(gid) >= t.tileTextures.size()) return false;
        Texture id = t.tileTextures[std::size_t(gid)];
        if (!picture(s, id) || !opaque(id)) return false;
    }
    return true;
}

void Painter::buildChunk(Services& s, const std::vector<const TileLayer*>& group, LayerCache& c, int cx, int cy) {
    const TileLayer& t = *group.front();
    Chunk& ch = c.chunks[std::size_t(cy) * std::size_t(c.cols) + std::size_t(cx)];
    ch.dirty = false;
    const int cols = std::min(kChunkTiles, t.width - cx * kChunkTiles);
    const int rows = std::min(kChunkTiles, t.height - cy * kChunkTiles);
    auto tileAt = [&](const TileLayer& l, int col, int row) -> Texture {
        int gid = l.gids[std::size_t(cy * kChunkTiles + row) * std::size_t(l.width) + std::size_t(cx * kChunkTiles + col)];
        return gid > 0 && std::size_t(gid) < l.tileTextures.size() ? l.tileTextures[std::size_t(gid)] : 0;
    };
    bool full = true;
    int drawnTiles = 0;
    for (const TileLayer* l : group)
        for (int row = 0; row < rows; ++row)
            for (int col = 0; col < cols; ++col) {
                Texture id = tileAt(*l, col, row);
                bool drawn = id > 0 && picture(s, id);
                drawnTiles += drawn;
                if (l == group.front()) full = full && drawn && opaque(id);
            }
    ch.empty = drawnTiles == 0;
    ch.opaque = full;
    ch.sparse = !full && !ch.empty && drawnTiles * 3 <= rows * cols;
    if (ch.empty || ch.sparse) {
        if (ch.tex) SDL_DestroyTexture(ch.tex);
        ch.tex = nullptr;
        return;
    }
    // An opaque square in the screen's own format is copied as plain memory.
    const Uint32 format = ch.opaque ? screenFormat_ : Uint32(SDL_PIXELFORMAT_ARGB8888);
    Uint32 had = 0;
    if (ch.tex && (SDL_QueryTexture(ch.tex, &had, nullptr, nullptr, nullptr) != 0 || had != format)) {
        SDL_DestroyTexture(ch.tex);
        ch.tex = nullptr;
    }
    if (!ch.tex) {
        ch.tex = SDL_CreateTexture(r_, format, SDL_TEXTUREACCESS_TARGET, cols * c.tileW, rows * c.tileH);
        if (!ch.tex) return;
        SDL_SetTextureScaleMode(ch.tex, SDL_ScaleModeNearest);
    }
    SDL_SetTextureBlendMode(ch.tex, ch.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_Texture* before = SDL_GetRenderTarget(r_);
    SDL_SetRenderTarget(r_, ch.tex);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 0);
    SDL_RenderClear(r_);
    // The lowest layer's tiles never overlap: each is copied as it is, so the square holds the tiles' own
    // pixels and blending it later is blending each tile. Layers above (only over an opaque lowest layer)
    // blend onto it as they would onto the screen.
    for (const TileLayer* l : group)
        for (int row = 0; row < rows; ++row)
            for (int col = 0; col < cols; ++col) {
                Texture id = tileAt(*l, col, row);
                SDL_Texture* tex = id > 0 ? picture(s, id) : nullptr;
                if (!tex) continue;
                SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
                SDL_GetTextureBlendMode(tex, &mode);
                if (l == group.front()) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
                SDL_SetTextureColorMod(tex, 255, 255, 255);
                SDL_SetTextureAlphaMod(tex, 255);
                SDL_Rect r{col * c.tileW, row * c.tileH, c.tileW, c.tileH};
                SDL_RenderCopy(r_, tex, nullptr, &r);
                SDL_SetTextureBlendMode(tex, mode);
            }
    SDL_SetRenderTarget(r_, before);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
}

void Painter::dropLayer(LayerCache& c) {
    for (Chunk& ch : c.chunks)
        if (ch.tex) SDL_DestroyTexture(ch.tex);
    c.chunks.clear();
}

// A map not drawn for a few seconds (left, or hidden under a battle) gives its squares back.
void Painter::evictLayers() {
    for (auto it = layers_.begin(); it != layers_.end();) {
        if (frame_ - it->second.lastUsed > 300) {
            dropLayer(it->second);
            it = layers_.erase(it);
        } else {
            ++it;
        }
    }
}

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
    for (std::size_t i = 0; i < n; ++i) placed_[i].frame = tl::intersect(boxOf(out(cs[i].px)), screen);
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
            if (hasText(cs[i]) && !placed_[i].hidden && tl::overlaps(placed_[i].frame, placed_[j].frame)) placed_[j].opaque = true;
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
        if (!p.layout->fits)
            faults_.push_back("\"" + shortText(std::string(reqs[i].text)) + "\" does not fit the visible part of its box " +
                              boxText(p.frame) + " even at " + std::to_string(p.layout->size) + " px" +
                              (p.covers.empty() ? std::string() : ", with " + std::to_string(p.covers.size()) +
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

// A name, a number or a bar in the world; `at` is the object's place on the logical screen.
void Painter::drawWorldMark(const WorldText* label, const WorldBar* bar, Vec2 at, float ppu) {
    const Color white{1, 1, 1, 1};
    if (bar) {
        float w = bar->size.x * ppu * sx_, h = std::max(2.0f, bar->size.y * ppu * sy_);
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
    if (label->outline.a > 0) {
        Color o = label->outline;
        o.a *= label->color.a;
        float t = std::max(1.0f, std::round(float(px) / 14.0f));
        for (float dx : {-t, 0.0f, t})
            for (float dy : {-t, 0.0f, t})
                if (dx != 0 || dy != 0) blit(l->tex, {d.x + dx, d.y + dy, d.w, d.h}, o);
    }
    blit(l->tex, d, label->color);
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

void Painter::drawControl(Services& s, const Control& c, const Placed& p) {
    if (p.hidden) return;
    const GuiStyle& st = c.look;
    SDL_RenderSetClipRect(r_, nullptr);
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

// What the screens draw between the controls that is no control (Gui::Look): a refused button dimmed at
// its place, a shade over one that cannot act, a switch's lamp, a caption.
void Painter::drawLook(Services& s, const Gui::Look& k) {
    const Color none{1, 1, 1, 1};
    const SDL_FRect r = out(k.px);
    if (r.w <= 0 || r.h <= 0) return;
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
            if (in > 0 && std::fabs(dy) < 0.8f) fill({std::round(cx - in), std::floor(yy), std::round(2 * in), std::ceil(d / float(rows))}, glow, none);
        }
        return;
    }
    // A dimmed button or a caption: laid out like a control's text, in its own box.
    Control c;
    c.px = k.px;
    c.text = k.text;
    c.look = k.style;
    c.fontSize = k.style.fontSize;
    if (k.kind == Gui::Look::Kind::Dimmed) c.tint = {0.55f, 0.55f, 0.58f, 0.6f};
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
        if (!p.layout->fits) faults_.push_back("\"" + shortText(k.text) + "\" does not fit its box " + boxText(p.frame));
    }
    drawControl(s, c, p);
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
    SDL_Rect clip{int(std::floor(p.frame.x)), int(std::floor(p.frame.y)), int(std::ceil(p.frame.w)),
                  int(std::ceil(p.frame.h))};
    SDL_RenderSetClipRect(r_, &clip);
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
    SDL_RenderSetClipRect(r_, nullptr);
}

// A button under a hovering pointer lights up; held down, it darkens (the headless pointer never hovers).
void Painter::drawPointerLook(const Gui& g) {
    const int i = g.hovered();
    if (i < 0) return;
    const Control& c = g.controls()[std::size_t(i)];
    if (c.quiet) return;
    const SDL_FRect r = out(c.px);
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
    const int i = g.focused();
    if (i < 0) return;
    const SDL_FRect r = out(g.controls()[std::size_t(i)].px);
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
