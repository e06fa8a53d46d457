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

struct WorldItem {
    int layer;
    float depth;  // figures: minus the height of their feet; 0 for the rest
    std::size_t order;
    const GameObject* obj;
    const Sprite* sprite;
    const TileLayer* tiles;
    const WorldText* label = nullptr;
    const WorldBar* bar = nullptr;
};

}  // namespace

Painter::Painter(SDL_Renderer* r, std::string fontFile) : r_(r), fontFile_(std::move(fontFile)) {
    TTF_Init();
    IMG_Init(IMG_INIT_PNG);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
}

Painter::~Painter() {
    for (auto& [k, l] : lines_) SDL_DestroyTexture(l.tex);
    for (SDL_Texture* t : pictures_)
        if (t) SDL_DestroyTexture(t);
    for (auto& [px, f] : fonts_)
        if (f) TTF_CloseFont(f);
    TTF_Quit();
}

SDL_Texture* Painter::picture(Services& s, Texture id) {
    if (id <= 0 || !s.assets) return nullptr;
    std::size_t i = std::size_t(id);
    if (i >= pictures_.size()) {
        pictures_.resize(i + 1, nullptr);
        pictureTried_.resize(i + 1, 0);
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
    SDL_FreeSurface(surf);
    if (pictures_[i]) {
        SDL_SetTextureBlendMode(pictures_[i], SDL_BLENDMODE_BLEND);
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
}

void Painter::blit(SDL_Texture* t, const SDL_FRect& r, const Color& tint) {
    if (!t || tint.a <= 0) return;
    SDL_SetTextureColorMod(t, byte(tint.r), byte(tint.g), byte(tint.b));
    SDL_SetTextureAlphaMod(t, byte(tint.a));
    SDL_RenderCopyF(r_, t, nullptr, &r);
}

void Painter::draw(Services& s, float logicalW, float logicalH, const SDL_Rect* area) {
    ++frame_;
    int ow = 0, oh = 0;
    SDL_RenderSetViewport(r_, nullptr);
    SDL_GetRendererOutputSize(r_, &ow, &oh);
    if (area) {
        SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
        SDL_RenderClear(r_);  // the bars
        SDL_RenderSetViewport(r_, area);
        ow = area->w;
        oh = area->h;
    }
    ow_ = ow;
    oh_ = oh;
    sx_ = logicalW > 0 ? float(ow) / logicalW : 1;
    sy_ = logicalH > 0 ? float(oh) / logicalH : 1;
    SDL_RenderSetClipRect(r_, nullptr);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    SDL_RenderClear(r_);
    drawWorld(s);
    faults_.clear();
    if (s.gui) {
        const std::vector<Control>& cs = s.gui->controls();
        placePass(cs, ow, oh);
        for (std::size_t i = 0; i < cs.size(); ++i) drawControl(s, cs[i], placed_[i]);
        drawNotes(s.gui->notes(), ow, oh);
        SDL_RenderSetClipRect(r_, nullptr);
        drawPointerLook(*s.gui);
        drawFocusRing(*s.gui);
    }
    SDL_RenderSetClipRect(r_, nullptr);
    SDL_RenderSetViewport(r_, nullptr);
    evictText();
}

void Painter::drawWorld(Services& s) {
    if (!s.world) return;
    std::vector<GameObject*> objs = s.world->liveObjects();
    // Screen-space sprites (backdrops, the battle background) fill the screen at their own layer, so a
    // backdrop can sit behind the map and a battle background in front of it but behind the figures.
    std::vector<WorldItem> items;
    for (std::size_t i = 0; i < objs.size(); ++i) {
        const GameObject* o = objs[i];
        for (auto& c : o->components) {
            if (!c->enabled) continue;
            if (auto* sp = dynamic_cast<const Sprite*>(c.get())) {
                float feet = o->position.y + sp->offset.y - sp->size.y * 0.5f;
                items.push_back({sp->layer, sp->byFeet ? -feet : 0.0f, i, o, sp, nullptr});
            } else if (auto* tl = dynamic_cast<const TileLayer*>(c.get()))
                items.push_back({tl->layer, 0.0f, i, o, nullptr, tl});
            else if (auto* wt = dynamic_cast<const WorldText*>(c.get()))
                items.push_back({wt->layer, 0.0f, i, o, nullptr, nullptr, wt});
            else if (auto* wb = dynamic_cast<const WorldBar*>(c.get()))
                items.push_back({wb->layer, 0.0f, i, o, nullptr, nullptr, nullptr, wb});
        }
    }
    // Within a layer, figures further up the map stand behind those below them.
    auto byLayer = [](const WorldItem& a, const WorldItem& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.depth != b.depth) return a.depth < b.depth;
        return a.order < b.order;
    };
    std::stable_sort(items.begin(), items.end(), byLayer);
    const Color white{1, 1, 1, 1};
    const int ow = ow_, oh = oh_;
    Camera cam;
    if (s.camera) cam = *s.camera;
    float ppu = cam.pixelsPerUnit();
    for (auto& it : items) {
        Vec3 p = it.obj->position;
        if (it.label || it.bar) {
            drawWorldMark(it.label, it.bar, cam.worldToScreen({p.x, p.y}), ppu);
        } else if (it.tiles) {
            const TileLayer& t = *it.tiles;
            float ts = t.tileSize * ppu;
            Vec2 tl = cam.worldToScreen({p.x + t.origin.x, p.y + t.origin.y});
            for (int row = 0; row < t.height; ++row) {
                // Integer edges shared by neighbours: no seams between tiles at any scale.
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
        } else if (it.sprite->screenSpace) {
            SDL_FRect full{0, 0, float(ow), float(oh)};
            blit(picture(s, it.sprite->texture), full, it.sprite->tint);
        } else {
            const Sprite& sp = *it.sprite;
            Texture tex = sp.texture;
            if (auto* an = it.obj->get<Animator>()) {
                int f = facing(*an);
                Vec2 now{p.x, p.y};
                auto last = lastPos_.find(it.obj->id);
                bool moved = last != lastPos_.end() && (last->second.x != now.x || last->second.y != now.y);
                lastPos_[it.obj->id] = now;
                an->walkClock = moved ? an->walkClock + 1.0f / 60.0f : 0.0f;
                if (std::size_t(f) < an->frames.size() && !an->frames[std::size_t(f)].empty()) {
                    const auto& fr = an->frames[std::size_t(f)];
                    std::size_t n = fr.size();
                    std::size_t k = moved ? std::size_t(an->walkClock * 8.0f) % n : 0;
                    tex = fr[k];
                }
            }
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
    for (const GameObject* o : objs)
        for (auto& c : o->components)
            if (auto* cap = dynamic_cast<const Caption*>(c.get()); cap && c->enabled) drawCaption(*cap);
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
    if (cuts.empty() || (v.w >= p.frame.w - 0.5f && v.h >= p.frame.h - 0.5f)) {
        blit(t, full, c.tint);
        return;
    }
    int tw = 0, th = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    float fx = float(tw) / full.w, fy = float(th) / full.h;
    SDL_Rect src{0, 0, tw, th};
    src.w = std::max(1, int(std::lround(v.w * fx)));
    src.h = std::max(1, int(std::lround(v.h * fy)));
    src.x = (tw - src.w) / 2;
    src.y = v.h < p.frame.h - 0.5f ? 0 : int(std::lround((v.y - full.y) * fy));
    SDL_FRect d = rectOf(v);
    SDL_SetTextureColorMod(t, byte(c.tint.r), byte(c.tint.g), byte(c.tint.b));
    SDL_SetTextureAlphaMod(t, byte(c.tint.a));
    SDL_RenderCopyF(r_, t, &src, &d);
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
