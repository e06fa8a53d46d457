#include "platform/render/painter.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <string_view>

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

// FNV-1a over the bytes of what a frame shows.
struct Hash {
    std::uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    template <class T>
    void add(const T& v) {
        bytes(&v, sizeof v);
    }
    void add(const std::string& v) {
        add(v.size());
        bytes(v.data(), v.size());
    }
    void add(const Color& c) { bytes(&c, sizeof c); }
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

Painter::Painter(SDL_Renderer* r, std::string fontFile) : r_(r), fontFile_(std::move(fontFile)) {
    TTF_Init();
    IMG_Init(IMG_INIT_PNG);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
}

Painter::~Painter() {
    for (auto& [k, t] : texts_)
        for (auto& l : t.lines) SDL_DestroyTexture(l.tex);
    releaseTextures();
    for (auto& [px, f] : fonts_)
        if (f) TTF_CloseFont(f);
    TTF_Quit();
}

void Painter::releaseTextures() {
    for (SDL_Texture* t : pictures_)
        if (t) SDL_DestroyTexture(t);
    pictures_.clear();
    pictureTried_.clear();
    pictureOpaque_.clear();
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
    if (std::sscanf(name.c_str(), "@solid/%02x%02x%02x", &r, &g, &b) == 3) {
        surf = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 24, SDL_PIXELFORMAT_RGB24);
        if (surf) SDL_FillRect(surf, nullptr, SDL_MapRGB(surf->format, Uint8(r), Uint8(g), Uint8(b)));
    } else if (!name.empty()) {
        surf = IMG_Load(s.assets->path(name).c_str());
        if (!surf) std::cerr << "picture " << s.assets->path(name) << ": " << IMG_GetError() << '\n';
    }
    if (!surf) return nullptr;
    pictures_[i] = SDL_CreateTextureFromSurface(r_, surf);
    pictureOpaque_[i] = allOpaque(surf);
    SDL_FreeSurface(surf);
    if (pictures_[i]) {
        // Blending an opaque picture gives its own pixels: copying them is the same picture, cheaper.
        SDL_SetTextureBlendMode(pictures_[i], pictureOpaque_[i] ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(pictures_[i], SDL_ScaleModeLinear);
    }
    return pictures_[i];
}

TTF_Font* Painter::font(int px) {
    px = std::clamp(px, 1, 512);
    auto it = fonts_.find(px);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = fontFile_.empty() ? nullptr : TTF_OpenFont(fontFile_.c_str(), px);
    if (!f && !fontMissingReported_) {
        fontMissingReported_ = true;
        std::cerr << "font: "
                  << (fontFile_.empty() ? std::string("no Japanese font found (set YOIMACHI_FONT)")
                                        : fontFile_ + ": " + TTF_GetError())
                  << ": texts are not drawn\n";
    }
    fonts_[px] = f;
    return f;
}

namespace {

std::size_t utf8Len(unsigned char c) { return c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1; }

// Latin letters and digits stay together; any other character (kana, kanji, punctuation) may end a line.
bool wordChar(unsigned char c) { return c >= 0x21 && c < 0x80; }

// Closing marks never start a line: they hang on the line before.
bool closing(std::string_view ch) {
    static const std::string_view marks[] = {"。", "、", "」", "』", "）", "！", "？", "ー", "…", "・", ")", ".", ",", "!", "?", ":"};
    for (auto m : marks)
        if (ch == m) return true;
    return false;
}

int widthOf(TTF_Font* f, const std::string& s) {
    int w = 0, h = 0;
    if (s.empty() || TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Breaks one paragraph into lines no wider than `wrap` (0: no limit).
void wrapParagraph(TTF_Font* f, std::string_view para, int wrap, std::vector<std::string>& out) {
    if (wrap <= 0) {
        out.emplace_back(para);
        return;
    }
    std::string line;
    std::size_t i = 0;
    while (i < para.size()) {
        std::size_t j = i;
        if (wordChar(static_cast<unsigned char>(para[i]))) {
            while (j < para.size() && wordChar(static_cast<unsigned char>(para[j]))) ++j;
        } else {
            j = std::min(para.size(), i + utf8Len(static_cast<unsigned char>(para[i])));
        }
        std::string_view unit = para.substr(i, j - i);
        std::string next = line;
        next += unit;
        if (line.empty() || widthOf(f, next) <= wrap || closing(unit)) {
            line = std::move(next);
        } else {
            while (!line.empty() && line.back() == ' ') line.pop_back();
            out.push_back(std::move(line));
            line.clear();
            if (unit != " ") line.assign(unit);
        }
        // A word wider than the whole line is cut by characters.
        while (widthOf(f, line) > wrap && line.size() > 1) {
            std::size_t cut = 0, k = 0;
            while (k < line.size()) {
                std::size_t n = utf8Len(static_cast<unsigned char>(line[k]));
                if (cut > 0 && widthOf(f, line.substr(0, k + n)) > wrap) break;
                k += n;
                cut = k;
            }
            if (cut >= line.size()) break;
            out.push_back(line.substr(0, cut));
            line.erase(0, cut);
        }
        i = j;
    }
    out.push_back(std::move(line));
}

}  // namespace

namespace {

// Lines sit closer than the font's own skip (wide for CJK fonts), as on a phone screen.
int pitchOf(int px) { return std::max(1, int(std::lround(float(px) * 1.25f))); }

}  // namespace

std::vector<std::string> Painter::wrapLines(const std::string& s, int px, int wrap) {
    std::vector<std::string> lines;
    TTF_Font* f = font(px);
    if (!f) return lines;
    std::size_t start = 0;
    while (true) {
        std::size_t nl = s.find('\n', start);
        wrapParagraph(f, std::string_view(s).substr(start, nl == std::string::npos ? std::string::npos : nl - start),
                      wrap, lines);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

Painter::TextTex Painter::render(const std::vector<std::string>& lines, int px) {
    TextTex t;
    TTF_Font* f = font(px);
    if (!f) return t;
    t.pitch = pitchOf(px);
    for (const std::string& l : lines) {
        Line line;
        if (!l.empty()) {
            // White glyphs: the style's colour and the tint are applied as a colour modulation when drawn.
            if (SDL_Surface* surf = TTF_RenderUTF8_Blended(f, l.c_str(), SDL_Color{255, 255, 255, 255})) {
                line.tex = SDL_CreateTextureFromSurface(r_, surf);
                line.w = surf->w;
                line.h = surf->h;
                SDL_FreeSurface(surf);
                if (line.tex) SDL_SetTextureBlendMode(line.tex, SDL_BLENDMODE_BLEND);
            }
        }
        t.w = std::max(t.w, line.w);
        t.lines.push_back(line);
    }
    t.h = int(t.lines.size()) * t.pitch;
    return t;
}

const Painter::TextTex* Painter::text(const std::string& s, int px, int wrap, int maxH) {
    key_.clear();
    key_ += std::to_string(px);
    key_ += '/';
    key_ += std::to_string(wrap);
    key_ += '/';
    key_ += std::to_string(maxH);
    key_ += '/';
    key_ += s;
    auto it = texts_.find(key_);
    if (it != texts_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    if (!font(px)) return nullptr;
    // Layouts were made for another font: a text that would overflow its box is set a little smaller.
    int size = px;
    std::vector<std::string> lines = wrapLines(s, px, wrap);
    auto height = [](std::size_t n, int at) { return int(n) * pitchOf(at); };
    // A label that spills one word onto a line of its own reads better a size smaller on its own lines.
    std::size_t paragraphs = std::size_t(std::count(s.begin(), s.end(), '\n')) + 1;
    if (wrap > 0 && lines.size() > paragraphs) {
        for (int sz = px * 19 / 20; sz >= px * 8 / 10 && sz > 6; sz = sz * 19 / 20) {
            std::vector<std::string> smaller = wrapLines(s, sz, wrap);
            if (smaller.size() == paragraphs && height(smaller.size(), sz) <= maxH) {
                lines = std::move(smaller);
                size = sz;
                break;
            }
        }
    }
    while (height(lines.size(), size) > maxH && size > px * 6 / 10 && size > 6) {
        size = std::max(px * 6 / 10, size * 9 / 10);
        lines = wrapLines(s, size, wrap);
    }
    TextTex t = render(lines, size);
    t.lastUsed = frame_;
    return &texts_.emplace(key_, std::move(t)).first->second;
}

// Texts not drawn for a while go, so a long session with changing numbers keeps a bounded cache.
void Painter::evictText() {
    if (texts_.size() < 4096) return;
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastUsed > 120) {
            for (auto& l : it->second.lines) SDL_DestroyTexture(l.tex);
            it = texts_.erase(it);
        } else {
            ++it;
        }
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

SDL_Texture* Painter::sized(SDL_Texture* t, int w, int h) {
    // Far larger than the screen: not worth keeping.
    if (w > 4096 || h > 4096) return nullptr;
    Sized& z = sized_[{t, w, h}];
    z.lastUsed = frame_;
    if (z.tex) return z.tex;
    z.tex = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!z.tex) return nullptr;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(t, &mode);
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

bool Painter::drawIfChanged(Services& s, float logicalW, float logicalH, bool force) {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(r_, &ow, &oh);
    sx_ = logicalW > 0 ? float(ow) / logicalW : 1;
    sy_ = logicalH > 0 ? float(oh) / logicalH : 1;
    gather(s, logicalW, logicalH);
    const std::uint64_t key = frameKey(s, logicalW, logicalH);
    if (!force && drawnOnce_ && key == lastKey_) return false;
    lastKey_ = key;
    drawnOnce_ = true;
    ++frame_;
    stats_ = {};
    render(s);
    evictText();
    evictLayers();
    evictSized();
    return true;
}

void Painter::render(Services& s) {
    SDL_RenderSetClipRect(r_, nullptr);
    if (!covered_) {
        // Under a picture or a ground that fills the screen the black is never seen.
        if (worldFrom_ == 0) {
            SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
            SDL_RenderClear(r_);
        }
        drawWorld(s);
    }
    if (s.gui) {
        const auto& controls = s.gui->controls();
        for (std::size_t i = controlsFrom_; i < controls.size(); ++i) drawControl(s, controls[i]);
    }
    SDL_RenderSetClipRect(r_, nullptr);
}

// The frame's world by layer, and where drawing may start: under the last opaque picture that fills the
// whole screen nothing shows.
void Painter::gather(Services& s, float logicalW, float logicalH) {
    items_.clear();
    worldFrom_ = 0;
    controlsFrom_ = 0;
    covered_ = false;
    if (s.world) {
        const std::vector<GameObject*> objs = s.world->liveObjects();
        // Screen-space sprites (backdrops, the battle background) fill the screen at their own layer, so a
        // backdrop can sit behind the map and a battle background in front of it but behind the figures.
        for (std::size_t i = 0; i < objs.size(); ++i) {
            const GameObject* o = objs[i];
            for (auto& c : o->components) {
                if (!c->enabled) continue;
                if (auto* sp = dynamic_cast<const Sprite*>(c.get()))
                    items_.push_back({sp->layer, i, o, sp, nullptr});
                else if (auto* tl = dynamic_cast<const TileLayer*>(c.get()))
                    items_.push_back({tl->layer, i, o, nullptr, tl});
            }
        }
        auto byLayer = [](const WorldItem& a, const WorldItem& b) {
            return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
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
    SDL_GetRendererOutputSize(r_, &ow, &oh);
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
        if (!it.sprite->screenSpace) continue;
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
    SDL_GetRendererOutputSize(r_, &ow, &oh);
    h.add(ow);
    h.add(oh);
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
                continue;
            }
            const Sprite& sp = *it.sprite;
            h.add(sp.texture);
            h.add(sp.size);
            h.add(sp.offset);
            h.add(sp.screenSpace);
            if (const Animator* an = it.obj->get<Animator>()) {
                h.add(facing(*an));
                auto last = lastPos_.find(it.obj->id);
                const bool moved = last != lastPos_.end() &&
                                   (last->second.x != it.obj->position.x || last->second.y != it.obj->position.y);
                h.add(moved);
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
    }
    if (s.gui) {
        const auto& controls = s.gui->controls();
        h.add(controls.size() - controlsFrom_);
        for (std::size_t i = controlsFrom_; i < controls.size(); ++i) {
            const Control& c = controls[i];
            h.add(c.kind);
            h.add(c.px);
            h.add(c.text);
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
    }
    return h.h;
}

Texture Painter::spriteTexture(const GameObject& o, const Sprite& sp, bool advance) {
    Animator* an = o.get<Animator>();
    if (!an) return sp.texture;
    int f = facing(*an);
    Vec2 now{o.position.x, o.position.y};
    auto last = lastPos_.find(o.id);
    bool moved = last != lastPos_.end() && (last->second.x != now.x || last->second.y != now.y);
    if (advance) {
        lastPos_[o.id] = now;
        an->walkClock = moved ? an->walkClock + 1.0f / 60.0f : 0.0f;
    }
    if (std::size_t(f) >= an->frames.size() || an->frames[std::size_t(f)].empty()) return sp.texture;
    const auto& fr = an->frames[std::size_t(f)];
    std::size_t k = moved ? std::size_t(an->walkClock * 8.0f) % fr.size() : 0;
    return fr[k];
}

void Painter::drawWorld(Services& s) {
    const Color white{1, 1, 1, 1};
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(r_, &ow, &oh);
    Camera cam;
    if (s.camera) cam = *s.camera;
    float ppu = cam.pixelsPerUnit();
    for (std::size_t i = worldFrom_; i < items_.size(); ++i) {
        const WorldItem& it = items_[i];
        Vec3 p = it.obj->position;
        if (it.tiles) {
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
            blit(picture(s, it.sprite->texture), full, white);
        } else {
            const Sprite& sp = *it.sprite;
            Texture tex = spriteTexture(*it.obj, sp, true);
            Vec2 c = cam.worldToScreen({p.x + sp.offset.x, p.y + sp.offset.y});
            float w = sp.size.x * ppu, h = sp.size.y * ppu;
            SDL_FRect r{(c.x - w * 0.5f) * sx_, (c.y - h * 0.5f) * sy_, w * sx_, h * sy_};
            blit(picture(s, tex), r, white);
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
}

// Every tile on its own: the tile at (col, row) covers the integer pixels between its edges and its
// neighbours', so there are no seams at any scale.
void Painter::drawTilesEach(Services& s, const TileLayer& t, Vec2 tl, float ts) {
    const Color white{1, 1, 1, 1};
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(r_, &ow, &oh);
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
    SDL_GetRendererOutputSize(r_, &ow, &oh);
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
    bool any = false, full = true;
    for (const TileLayer* l : group)
        for (int row = 0; row < rows; ++row)
            for (int col = 0; col < cols; ++col) {
                Texture id = tileAt(*l, col, row);
                bool drawn = id > 0 && picture(s, id);
                any = any || drawn;
                if (l == group.front()) full = full && drawn && opaque(id);
            }
    ch.empty = !any;
    ch.opaque = full;
    if (ch.empty) {
        if (ch.tex) SDL_DestroyTexture(ch.tex);
        ch.tex = nullptr;
        return;
    }
    if (!ch.tex) {
        ch.tex = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, cols * c.tileW, rows * c.tileH);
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

void Painter::drawControl(Services& s, const Control& c) {
    SDL_FRect r = out(c.px);
    if (r.w <= 0 || r.h <= 0) return;
    const GuiStyle& st = c.look;
    SDL_RenderSetClipRect(r_, nullptr);
    if (c.kind == ControlKind::Texture) {
        blit(picture(s, c.texture), r, c.tint);
        return;
    }
    if (st.drawBackground) {
        fill(r, st.background, c.tint);
        if (st.border.a > 0) {
            float t = std::max(1.0f, std::round(2.0f * std::min(sx_, sy_)));
            fill({r.x, r.y, r.w, t}, st.border, c.tint);
            fill({r.x, r.y + r.h - t, r.w, t}, st.border, c.tint);
            fill({r.x, r.y, t, r.h}, st.border, c.tint);
            fill({r.x + r.w - t, r.y, t, r.h}, st.border, c.tint);
        }
    }
    if (c.kind == ControlKind::Picture) {
        blit(picture(s, c.texture), r, c.tint);
        return;
    }
    if (!c.text.empty()) drawText(c, r);
}

void Painter::drawText(const Control& c, const SDL_FRect& r) {
    const GuiStyle& st = c.look;
    float pad = 3.0f * std::min(sx_, sy_);
    int px = int(std::lround(float(c.fontSize) * sy_));
    if (px < 1) return;
    int wrap = st.wrap ? std::max(1, int(r.w - 2 * pad)) : 0;
    const TextTex* t = text(c.text, px, wrap, std::max(1, int(r.h - 2 * pad)));
    if (!t) return;
    float top = st.align == Align::TopLeft ? r.y + pad : r.y + (r.h - float(t->h)) * 0.5f;
    // Text stays inside its control; what does not fit is cut at the edges.
    SDL_Rect clip{int(std::floor(r.x)), int(std::floor(r.y)), int(std::ceil(r.w)), int(std::ceil(r.h))};
    SDL_RenderSetClipRect(r_, &clip);
    Color k = mul(st.text, c.tint);
    for (std::size_t i = 0; i < t->lines.size(); ++i) {
        const Line& l = t->lines[i];
        if (!l.tex) continue;
        float x = st.align == Align::Center ? r.x + (r.w - float(l.w)) * 0.5f : r.x + pad;
        // Each line's picture is taller than the pitch; centre it on its slot.
        float y = top + float(i) * float(t->pitch) + (float(t->pitch) - float(l.h)) * 0.5f;
        SDL_FRect d{std::round(x), std::round(y), float(l.w), float(l.h)};
        blit(l.tex, d, k);
    }
    SDL_RenderSetClipRect(r_, nullptr);
}

}  // namespace yoi::platform
