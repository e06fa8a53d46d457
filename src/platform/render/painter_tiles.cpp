// Map tiles: a layer drawn once in squares of tiles kept as textures, or tile by tile.
#include <algorithm>
#include <cmath>

#include "platform/render/painter.h"
#include "platform/render/painter_parts.h"
#include "platform/services.h"
#include "platform/world.h"

namespace yoi::platform {

using namespace painter;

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
    if (x0 > 0 || y0 > 0 || x0 + float(t.width * c.tileW) < float(ow) || y0 + float(t.height * c.tileH) < float(oh))
        return false;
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
                    c.chunks[std::size_t(row / kChunkTiles) * std::size_t(c.cols) + std::size_t(col / kChunkTiles)]
                        .dirty = true;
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
            ch.lastUsed = frame_;
            if (ch.dirty && chunkBuilds_ < buildBudget_) {
                ++chunkBuilds_;
                buildChunk(s, group, c, cx, cy);
            }
            // A square not made yet (over this frame's budget) is drawn as its tiles: the same picture.
            if (ch.sparse || ch.dirty) {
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
        int gid =
            l.gids[std::size_t(cy * kChunkTiles + row) * std::size_t(l.width) + std::size_t(cx * kChunkTiles + col)];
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
        if (ch.tex) spareTexture(ch.tex);
        ch.tex = nullptr;
        return;
    }
    // An opaque square in the screen's own format is copied as plain memory.
    const Uint32 format = ch.opaque ? screenFormat_ : Uint32(SDL_PIXELFORMAT_ARGB8888);
    Uint32 had = 0;
    if (ch.tex && (SDL_QueryTexture(ch.tex, &had, nullptr, nullptr, nullptr) != 0 || had != format)) {
        spareTexture(ch.tex);
        ch.tex = nullptr;
    }
    // A texture left by a square that went costs no new memory to fill (a map change makes many at once).
    if (!ch.tex) ch.tex = takeSpare(format, cols * c.tileW, rows * c.tileH);
    if (!ch.tex) {
        ch.tex = SDL_CreateTexture(r_, format, SDL_TEXTUREACCESS_TARGET, cols * c.tileW, rows * c.tileH);
        if (!ch.tex) return;
        SDL_SetTextureScaleMode(ch.tex, SDL_ScaleModeNearest);
    }
    SDL_SetTextureBlendMode(ch.tex, ch.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // Each tile of the lowest layer scaled once to the tiles' size on screen, before the square is drawn:
    // copying it is then copying pixels, where scaling it in every square costs a filtered stretch per
    // tile. A copy without blending gives the same pixels either way; tiles blended over it (soft edges)
    // are scaled as they blend, so the square is the tiles' own picture to the last shade.
    auto tilePicture = [&](const TileLayer& l, int col, int row) -> SDL_Texture* {
        Texture id = tileAt(l, col, row);
        SDL_Texture* tex = id > 0 ? picture(s, id) : nullptr;
        int tw = 0, th = 0;
        if (!tex || &l != group.front() || SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th) != 0 ||
            (tw == c.tileW && th == c.tileH))
            return tex;
        SDL_Texture* z = sized(tex, c.tileW, c.tileH);
        if (!z) return tex;
        // The scaled copy blends as its picture does.
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        SDL_GetTextureBlendMode(tex, &mode);
        SDL_SetTextureBlendMode(z, mode);
        return z;
    };
    for (const TileLayer* l : group)
        for (int row = 0; row < rows; ++row)
            for (int col = 0; col < cols; ++col) tilePicture(*l, col, row);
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
                SDL_Texture* tex = tilePicture(*l, col, row);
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
    made(ch.tex);
}

void Painter::dropLayer(LayerCache& c) {
    for (Chunk& ch : c.chunks)
        if (ch.tex) spareTexture(ch.tex);
    c.chunks.clear();
}

// Spare textures are kept up to about a screen of squares; the rest go.
void Painter::spareTexture(SDL_Texture* t) {
    int w = 0, h = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
    long long bytes = 0;
    for (SDL_Texture* k : spare_) {
        int kw = 0, kh = 0;
        SDL_QueryTexture(k, nullptr, nullptr, &kw, &kh);
        bytes += 4LL * kw * kh;
    }
    if (bytes + 4LL * w * h > 4LL * ow_ * oh_ || spare_.size() >= 64) {
        destroy(t);
        return;
    }
    spare_.push_back(t);
}

SDL_Texture* Painter::takeSpare(Uint32 format, int w, int h) {
    for (std::size_t i = 0; i < spare_.size(); ++i) {
        Uint32 f = 0;
        int tw = 0, th = 0;
        SDL_QueryTexture(spare_[i], &f, nullptr, &tw, &th);
        if (f != format || tw != w || th != h) continue;
        SDL_Texture* t = spare_[i];
        spare_.erase(spare_.begin() + std::ptrdiff_t(i));
        return t;
    }
    return nullptr;
}

// A map left gives its squares back before the frame is drawn, so the new map's squares take their
// textures (and a new layer at the old one's address starts afresh).
void Painter::dropGoneLayers() {
    if (!worldSeen_) return;
    std::sort(liveLayers_.begin(), liveLayers_.end());
    for (auto it = layers_.begin(); it != layers_.end();) {
        if (std::binary_search(liveLayers_.begin(), liveLayers_.end(), it->first)) {
            ++it;
            continue;
        }
        dropLayer(it->second);
        it = layers_.erase(it);
    }
}

// A map not drawn for a second (hidden under a battle) gives its squares back (made again a few a frame
// when it shows again), and a map drawn gives back the squares long off screen.
void Painter::evictLayers() {
    for (auto it = layers_.begin(); it != layers_.end();) {
        if (frame_ - it->second.lastUsed > 60) {
            dropLayer(it->second);
            it = layers_.erase(it);
            continue;
        }
        for (Chunk& ch : it->second.chunks)
            if (ch.tex && frame_ - ch.lastUsed > kChunkKeepFrames) {
                spareTexture(ch.tex);
                ch.tex = nullptr;
                ch.dirty = true;
            }
        ++it;
    }
}

}  // namespace yoi::platform
