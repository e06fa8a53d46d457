#pragma once
// Drawing shared by the window and the headless screenshots: one SDL renderer, its picture and text caches.
// Engine-layer private: includes SDL.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/gui.h"
#include "platform/text_layout.h"
#include "platform/types.h"
#include "platform/world.h"

namespace yoi::platform {

struct Services;
struct Image;
class Caption;

// What one drawn frame cost the renderer.
struct DrawStats {
    int copies = 0;  // texture copies
    int fills = 0;   // filled rectangles
};
// The pixels of an RGBA32 surface as an Image.
Image imageOf(SDL_Surface* rgba32);

// One call of a frame's draw list, as it goes to the renderer. A frame is first written down as these,
// and its key is taken from them: whatever the frame draws is in its key.
struct DrawCall {
    enum class Kind : Uint8 { Clear, Viewport, Clip, Fill, Copy };
    Kind kind = Kind::Fill;
    bool whole = true;                         // Viewport, Clip: none (the whole output); Copy: the whole picture
    bool faded = false;                        // Copy: an opaque picture blended for its tint's alpha
    Uint8 mode = 0;                            // Copy: the picture's own blend mode (SDL_BlendMode)
    Uint8 r = 255, g = 255, b = 255, a = 255;  // Clear, Fill: the colour; Copy: colour and alpha modulation
    std::uint64_t made = 0;                    // Copy: what the picture holds, a number given when its pixels were made
    SDL_Rect rect{};                           // Viewport, Clip: the rectangle; Copy: the part of the picture
    SDL_FRect to{};                            // Fill, Copy: where on the output
    SDL_Texture* tex = nullptr;                // Copy; not in the key (`made` stands for its pixels)
};
// The key of a draw list drawn into that part of the output: every byte of every call but the texture's
// address.
std::uint64_t keyOf(const std::vector<DrawCall>& list, const SDL_Rect& area);

class Painter {
public:
    // `screenFormat`: the pixel format drawn into (0: the renderer's window's); opaque squares and scaled
    // pictures are kept in it, so copying them is copying memory.
    Painter(SDL_Renderer* r, std::string fontFile, Uint32 screenFormat = 0);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // Draws the world and the last GUI pass. The game lays out a logicalW x logicalH screen; it is
    // stretched to the renderer's output size (both directions on their own, no letter-boxing).
    void draw(Services& s, float logicalW, float logicalH);
    // Draws only when the picture would differ from the last one drawn (or `force`); true when it drew.
    // With `area`, inside that part of the output (the window's letter- or pillarbox), black around it.
    bool drawIfChanged(Services& s, float logicalW, float logicalH, bool force, const SDL_Rect* area = nullptr);

    // Pictures and cached map tiles go; they are made again when next drawn (a scene change, or the
    // renderer lost its textures).
    void releaseTextures();
    // Off: every tile is copied every frame and nothing covered is skipped (to hold the cached path
    // against in the drawing benchmark).
    void setCaching(bool on) { caching_ = on; }

    const std::string& fontFile() const { return fontFile_; }
    const DrawStats& stats() const { return stats_; }
    // What the last draw found wrong with its texts: one line per text that overflows the visible part of
    // its box, and per two visible texts that overlap.
    const std::vector<std::string>& textFaults() const { return faults_; }
    // The lines each control of the last pass drawn was laid out in (none: a picture, a text not drawn).
    std::vector<std::vector<std::string>> controlLines() const;
    // The last frame's calls, drawn or not (for the benchmark of its key).
    const std::vector<DrawCall>& drawList() const { return list_; }

private:
    struct Line {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
        int lastUsed = 0;
    };
    struct CachedLayout {
        textlayout::Layout layout;
        int lastUsed = 0;
    };
    // One control of the pass as it is drawn: the part of its box on screen, what later panels leave of
    // it, and its text's lines.
    struct Placed {
        textlayout::Box frame;
        std::vector<textlayout::Box> covers;
        bool hidden = false;  // wholly under a later panel or off screen
        bool opaque = false;  // a panel over some earlier text: drawn without see-through
        const textlayout::Layout* layout = nullptr;
        std::string kind;  // texts of one kind share one size
    };

    struct WorldItem {
        int layer;
        float depth;  // figures: minus the height of their feet; 0 for the rest
        std::size_t order;
        const GameObject* obj;
        const Sprite* sprite;
        const TileLayer* tiles;
        const WorldText* label = nullptr;
        const WorldBar* bar = nullptr;
        Texture tex = 0;  // figures: the picture of their facing and walking step
    };
    // A square of a tile layer's tiles drawn once into a texture of its own.
    struct Chunk {
        SDL_Texture* tex = nullptr;
        bool dirty = true, empty = false, opaque = false;
        bool sparse = false;  // a few tiles with see-through between: they are copied one by one instead
        int lastUsed = 0;
    };
    // Tile layers of one map drawn one over the other with nothing between them (the ground and what
    // stands on it) share their squares when the lowest is opaque everywhere.
    struct LayerCache {
        std::vector<std::vector<int>> gids;  // by layer of the group, lowest first
        std::vector<std::vector<int>> textures;
        int width = 0, height = 0, tileW = 0, tileH = 0, cols = 0, rows = 0;
        std::vector<Chunk> chunks;
        int lastUsed = 0;
    };
    static constexpr int kChunkTiles = 8;
    // Squares made in one frame: the rest of a new map's squares are drawn tile by tile until later frames
    // make them, so the frame that brings a map in costs no more than about one drawn tile by tile.
    static constexpr int kChunkBuildsPerFrame = 6;
    // Squares not on screen for this many frames go (a large map walked across keeps only its part near
    // the heroine); their textures wait in spare_ for the next squares of their size.
    static constexpr int kChunkKeepFrames = 180;
    // Pictures drawn at another size than their own, scaled once to the size they are drawn at: a frame
    // copies them pixel for pixel instead of filtering every pixel again.
    struct Sized {
        SDL_Texture* tex = nullptr;
        int lastUsed = 0;
    };

    SDL_FRect out(const Rect& r) const { return {r.x * sx_, r.y * sy_, r.w * sx_, r.h * sy_}; }
    float refScale() const { return float(oh_) / 540.0f; }  // output pixels per unit of the 960 x 540 frame
    bool opaque(Texture id) const { return std::size_t(id) < pictureOpaque_.size() && pictureOpaque_[std::size_t(id)]; }

    // painter.cpp: the frame and the order it is drawn in.
    void setOutput(float logicalW, float logicalH, const SDL_Rect* area);
    void giveBackHeap();
    void render(Services& s, int ow, int oh);

    // painter_key.cpp: the frame's world and where drawing starts; the draw list written and issued.
    void gather(Services& s, float logicalW, float logicalH);
    void clear(Uint8 r, Uint8 g, Uint8 b);
    void viewport(const SDL_Rect* area);
    void clip(const SDL_Rect* r);
    void fill(const SDL_FRect& r, const Color& c, const Color& tint);
    void blit(SDL_Texture* t, const SDL_FRect& r, const Color& tint);
    void copy(SDL_Texture* t, const SDL_Rect* src, const SDL_FRect& r, const Color& tint);
    void issue();
    // A texture whose pixels were just made or drawn again gets a number never given before.
    void made(SDL_Texture* t) { made_[t] = ++lastMade_; }
    void destroy(SDL_Texture* t);

    // painter_caches.cpp: pictures, scaled pictures, the font, text lines and layouts.
    SDL_Texture* picture(Services& s, Texture id);
    SDL_Texture* sized(SDL_Texture* t, int w, int h);
    void evictSized();
    TTF_Font* font(int px);
    // The lines of a text in its free area (cached: the pass is the same most frames).
    const textlayout::Layout& layout(const textlayout::Request& r, int exactPx);
    const Line* line(const std::string& s, int px);
    void evictText();

    // painter_tiles.cpp: map squares.
    void drawTiles(Services& s, const std::vector<const TileLayer*>& group, Vec2 topLeft, float tilePx);
    void drawTilesEach(Services& s, const TileLayer& t, Vec2 topLeft, float tilePx);
    bool opaqueEverywhere(Services& s, const TileLayer& t);
    void buildChunk(Services& s, const std::vector<const TileLayer*>& group, LayerCache& c, int cx, int cy);
    void dropLayer(LayerCache& c);
    void dropGoneLayers();
    void spareTexture(SDL_Texture* t);
    SDL_Texture* takeSpare(Uint32 format, int w, int h);
    bool layerCovers(const TileLayer& t, Vec2 topLeft, float tilePx, int ow, int oh) const;
    void evictLayers();

    // painter_world.cpp: the world.
    void drawWorld(Services& s);
    Texture spriteTexture(const GameObject& o, const Sprite& sp);
    void drawWorldMark(const WorldText* label, const WorldBar* bar, Vec2 at, float ppu);

    // painter_controls.cpp: boxes, covers, sizes and lines of every control of the pass (the faults found
    // on the way), and the controls drawn.
    void placePass(const std::vector<Control>& cs, int ow, int oh);
    textlayout::Box drawnBox(const Control& c, float ow, float oh, float u) const;
    void drawControl(Services& s, const Control& c, const Placed& p);
    void drawLook(Services& s, const Gui::Look& k);
    void drawText(const Control& c, const Placed& p);
    void drawPicture(SDL_Texture* t, const Control& c, const Placed& p);

    // painter_overlays.cpp: banners, notes, and the window's looks over the last pass (the hovered or
    // pressed button, and the focus ring after a key).
    void drawCaption(const Caption& c);
    void drawNotes(const std::vector<Gui::Note>& notes, int ow, int oh);
    void drawPointerLook(const Gui& g);
    void drawFocusRing(const Gui& g);

    SDL_Renderer* r_;
    std::string fontFile_;
    bool fontMissingReported_ = false;
    float sx_ = 1, sy_ = 1;
    int ow_ = 0, oh_ = 0;  // the size drawn to (the output, or the letterboxed area)
    SDL_Rect area_{};      // where in the output
    void outSize(int& ow, int& oh) const {
        ow = ow_;
        oh = oh_;
    }
    int frame_ = 0;
    TTF_Font* font_ = nullptr;
    int fontPx_ = 0;
    bool fontOpenFailed_ = false;
    std::vector<SDL_Texture*> pictures_;  // by texture id; nullptr = not loaded yet
    std::vector<char> pictureTried_;
    std::vector<char> pictureOpaque_;                 // every pixel fully opaque: drawn without blending
    std::unordered_map<SDL_Texture*, Color> solids_;  // pictures of one colour
    std::unordered_map<const TileLayer*, LayerCache> layers_;
    std::vector<SDL_Texture*> spare_;           // squares' textures no square holds now, bounded
    std::vector<const TileLayer*> liveLayers_;  // this frame's tile layers, drawn or not
    bool worldSeen_ = false;
    int chunkBuilds_ = 0;  // squares made this frame
    int buildBudget_ = kChunkBuildsPerFrame;
    std::map<std::tuple<SDL_Texture*, int, int>, Sized> sized_;
    std::vector<WorldItem> items_;  // this frame's world, by layer
    std::vector<const GameObject*> objs_;
    std::vector<const TileLayer*> group_;
    std::size_t worldFrom_ = 0;     // items below an opaque full-screen picture are not drawn
    std::size_t controlsFrom_ = 0;  // nor controls under one
    bool covered_ = false;          // the world is hidden under a control: no clear, no world
    bool caching_ = true;
    Uint32 screenFormat_ = SDL_PIXELFORMAT_ARGB8888;
    bool drawnOnce_ = false;
    std::uint64_t lastKey_ = 0;
    std::vector<DrawCall> list_;  // this frame's calls
    std::unordered_map<const SDL_Texture*, std::uint64_t> made_;
    std::uint64_t lastMade_ = 0;
    long long freed_ = 0;  // bytes of textures destroyed since the heap was last given back
    DrawStats stats_;
    std::unordered_map<std::string, CachedLayout> layouts_;
    std::unordered_map<std::string, Line> lines_;
    std::vector<Placed> placed_;
    SDL_FRect shownRect(std::size_t i, const Control& c) const;
    textlayout::Breaker breaker_;  // the phrase breaks every layout uses
    std::vector<std::string> faults_;
    std::string key_;              // reused to build cache keys without allocating
    std::map<Obj, Vec2> lastPos_;  // walking animation: who moved since the last picture
};

}  // namespace yoi::platform
