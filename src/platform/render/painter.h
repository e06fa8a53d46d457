#pragma once
// Drawing shared by the window and the headless screenshots: one SDL renderer, its picture and text caches.
// Engine-layer private: includes SDL.
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gui.h"
#include "platform/types.h"

namespace yoi::platform {

struct Services;
class Caption;

class Painter {
public:
    Painter(SDL_Renderer* r, std::string fontFile);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // Draws the world and the last GUI pass. The game lays out a logicalW x logicalH screen; it is
    // stretched to the renderer's output size (both directions on their own, no letter-boxing).
    void draw(Services& s, float logicalW, float logicalH);

    const std::string& fontFile() const { return fontFile_; }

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
    void drawWorld(Services& s);
    void drawCaption(const Caption& c);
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
    std::unordered_map<std::string, TextTex> texts_;
    std::string key_;  // reused to build cache keys without allocating
    std::map<Obj, Vec2> lastPos_;  // walking animation: who moved since the last picture
};

}  // namespace yoi::platform
