// The painter's caches: pictures by id, pictures scaled to the size drawn, the font, text lines and text
// layouts; each bounded, what is not drawn for a while goes.
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include "platform/render/painter.h"
#include "platform/render/painter_parts.h"
#include "platform/services.h"

namespace yoi::platform {

using namespace painter;

namespace {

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

void keyBox(std::string& k, const tl::Box& b) {
    for (float v : {b.x, b.y, b.w, b.h}) {
        k += std::to_string(int(std::lround(v * 4)));
        k += ',';
    }
}

}  // namespace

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
        made(pictures_[i]);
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
        if (l.tex) {
            SDL_SetTextureBlendMode(l.tex, SDL_BLENDMODE_BLEND);
            made(l.tex);
        }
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
    tl::Request q = r;
    q.breaker = &breaker_;
    c.layout = exactPx > 0 ? tl::layOutAt(q, exactPx, measure) : tl::layOut(q, measure);
    c.lastUsed = frame_;
    return layouts_.emplace(std::move(k), std::move(c)).first->second.layout;
}

// Texts and lines not drawn for a while go, so a long session with changing numbers keeps a bounded cache.
// A line's texture holds its pixels (at 1920 x 1080 a line of a battle log is a quarter of a megabyte), so
// lines not drawn for a few seconds go whatever their number, looked over once a second.
void Painter::evictText() {
    if (lines_.size() >= 4096 || frame_ % 60 == 0)
        for (auto it = lines_.begin(); it != lines_.end();) {
            if (frame_ - it->second.lastUsed > (lines_.size() >= 4096 ? 120 : 300)) {
                destroy(it->second.tex);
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
    made(z.tex);
    return z.tex;
}

// A size not drawn for a couple of seconds (a picture sliding in, a screen left) goes.
void Painter::evictSized() {
    for (auto it = sized_.begin(); it != sized_.end();) {
        if (frame_ - it->second.lastUsed > 120) {
            if (it->second.tex) destroy(it->second.tex);
            it = sized_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace yoi::platform
