#pragma once
// Drawing shared by the window and the headless screenshots: one SDL renderer, its picture and text caches.
// Engine-layer private: includes SDL.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <tuple>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gui.h"
#include "platform/types.h"

namespace yoi::platform {

struct Services;
class GameObject;
class Sprite;
class TileLayer;

// What one drawn frame cost the renderer.
struct DrawStats {
    int copies = 0;  // texture copies
    int fills = 0;   // filled rectangles
};

class Painter {
public:
    Painter(SDL_Renderer* r, std::string fontFile);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // Draws the world and the last GUI pass. The game lays out a logicalW x logicalH screen; it is
    // stretched to the renderer's output size (both directions on their own, no letter-boxing).
    void draw(Services& s, float logicalW, float logicalH);
    // Draws only when the picture would differ from the last one drawn (or `force`); true when it drew.
    bool drawIfChanged(Services& s, float logicalW, float logicalH, bool force);

    // Pictures and cached map tiles go; they are made again when next drawn (a scene change, or the
    // renderer lost its textures).
    void releaseTextures();
    // Off: every tile is copied every frame and nothing covered is skipped (to hold the cached path
    // against in the drawing benchmark).
    void setCaching(bool on) { caching_ = on; }

    const std::string& fontFile() const { return fontFile_; }
    const DrawStats& stats() const { return stats_; }

private:
    struct Line {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
    };
    // A laid-out text: its lines, the line pitch and the block's size.
    struct TextTex {
        std::vector<Line> lines;
        int pitch = 0, w = 0, h = 0;
        int lastUsed = 0;
    };

    struct WorldItem {
        int layer;
        std::size_t order;
        const GameObject* obj;
        const Sprite* sprite;
        const TileLayer* tiles;
    };
    // A square of a tile layer's tiles drawn once into a texture of its own.
    struct Chunk {
        SDL_Texture* tex = nullptr;
        bool dirty = true, empty = false, opaque = false;
    };
    // Tile layers of one map drawn one over the other with nothing between them (the ground and what
    // stands on it) share their squares when the lowest is opaque everywhere.
    struct LayerCache {
        std::vector<std::vector<int>> gids;      // by layer of the group, lowest first
        std::vector<std::vector<int>> textures;
        int width = 0, height = 0, tileW = 0, tileH = 0, cols = 0, rows = 0;
        std::vector<Chunk> chunks;
        int lastUsed = 0;
    };
    static constexpr int kChunkTiles = 8;

    SDL_FRect out(const Rect& r) const { return {r.x * sx_, r.y * sy_, r.w * sx_, r.h * sy_}; }
    SDL_Texture* picture(Services& s, Texture id);
    TTF_Font* font(int px);
    // The text laid out at px (shrunk, down to 60 %, when it would not fit maxH), wrapped at `wrap` pixels.
    const TextTex* text(const std::string& s, int px, int wrap, int maxH);
    // Lines of s at font size px broken to fit wrap pixels (0 = no wrap); the sizing is decided on these
    // alone, and only the chosen size is rendered.
    std::vector<std::string> wrapLines(const std::string& s, int px, int wrap);
    TextTex render(const std::vector<std::string>& lines, int px);
    void fill(const SDL_FRect& r, const Color& c, const Color& tint);
    void blit(SDL_Texture* t, const SDL_FRect& r, const Color& tint);
    void gather(Services& s, float logicalW, float logicalH);
    std::uint64_t frameKey(Services& s, float logicalW, float logicalH) const;
    bool opaque(Texture id) const { return std::size_t(id) < pictureOpaque_.size() && pictureOpaque_[std::size_t(id)]; }
    void render(Services& s);
    void drawWorld(Services& s);
    Texture spriteTexture(const GameObject& o, const Sprite& sp, bool advance);
    void drawTiles(Services& s, const std::vector<const TileLayer*>& group, Vec2 topLeft, float tilePx);
    bool opaqueEverywhere(Services& s, const TileLayer& t);
    void drawTilesEach(Services& s, const TileLayer& t, Vec2 topLeft, float tilePx);
    void buildChunk(Services& s, const std::vector<const TileLayer*>& group, LayerCache& c, int cx, int cy);
    void dropLayer(LayerCache& c);
    bool layerCovers(const TileLayer& t, Vec2 topLeft, float tilePx, int ow, int oh) const;
    SDL_Texture* sized(SDL_Texture* t, int w, int h);
    void evictSized();
    void evictLayers();
    void drawControl(Services& s, const Control& c);
    void drawText(const Control& c, const SDL_FRect& r);
    void evictText();

    SDL_Renderer* r_;
    std::string fontFile_;
    bool fontMissingReported_ = false;
    float sx_ = 1, sy_ = 1;
    int frame_ = 0;
    std::map<int, TTF_Font*> fonts_;
    std::vector<SDL_Texture*> pictures_;  // by texture id; nullptr = not loaded yet
    std::vector<char> pictureTried_;
    std::vector<char> pictureOpaque_;  // every pixel fully opaque: drawn without blending
    std::unordered_map<const TileLayer*, LayerCache> layers_;
    // Pictures drawn at another size than their own, scaled once to the size they are drawn at: a frame
    // copies them pixel for pixel instead of filtering every pixel again.
    struct Sized {
        SDL_Texture* tex = nullptr;
        int lastUsed = 0;
    };
    std::map<std::tuple<SDL_Texture*, int, int>, Sized> sized_;
    std::vector<WorldItem> items_;
    std::vector<const TileLayer*> group_;     // this frame's world, by layer
    std::size_t worldFrom_ = 0;        // items below an opaque full-screen picture are not drawn
    std::size_t controlsFrom_ = 0;     // nor controls under one
    bool covered_ = false;             // the world is hidden under a control: no clear, no world
    bool caching_ = true;
    bool drawnOnce_ = false;
    std::uint64_t lastKey_ = 0;
    DrawStats stats_;
    std::unordered_map<std::string, TextTex> texts_;
    std::string key_;  // reused to build cache keys without allocating
    std::map<Obj, Vec2> lastPos_;  // walking animation: who moved since the last picture
};

}  // namespace yoi::platform
