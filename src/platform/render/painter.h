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
#include "platform/text_layout.h"
#include "platform/types.h"
#include "platform/world.h"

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
    void draw(Services& s, float logicalW, float logicalH) { draw(s, logicalW, logicalH, nullptr); }
    // The same inside `area` of the output (the window's letter- or pillarbox), black around it.
    void draw(Services& s, float logicalW, float logicalH, const SDL_Rect* area);

    const std::string& fontFile() const { return fontFile_; }
    // What the last draw found wrong with its texts: one line per text that overflows the visible part of
    // its box, and per two visible texts that overlap.
    const std::vector<std::string>& textFaults() const { return faults_; }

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
        bool hidden = false;   // wholly under a later panel or off screen
        bool opaque = false;   // a panel over some earlier text: drawn without see-through
        const textlayout::Layout* layout = nullptr;
        std::string kind;      // texts of one kind share one size
    };

    SDL_FRect out(const Rect& r) const { return {r.x * sx_, r.y * sy_, r.w * sx_, r.h * sy_}; }
    SDL_Texture* picture(Services& s, Texture id);
    TTF_Font* font(int px);
    // The lines of a text in its free area (cached: the pass is the same most frames).
    const textlayout::Layout& layout(const textlayout::Request& r, int exactPx);
    const Line* line(const std::string& s, int px);
    // Boxes, covers, sizes and lines of every control of the pass; the faults found on the way.
    void placePass(const std::vector<Control>& cs, int ow, int oh);
    void fill(const SDL_FRect& r, const Color& c, const Color& tint);
    void blit(SDL_Texture* t, const SDL_FRect& r, const Color& tint);
    void drawWorld(Services& s);
    // Window looks over the last pass: the hovered or pressed button, and the focus ring after a key.
    void drawPointerLook(const Gui& g);
    void drawFocusRing(const Gui& g);
    float refScale() const { return float(oh_) / 540.0f; }  // output pixels per unit of the 960 x 540 frame
    void drawWorldMark(const WorldText* label, const WorldBar* bar, Vec2 at, float ppu);
    void drawControl(Services& s, const Control& c, const Placed& p);
    void drawNotes(const std::vector<Gui::Note>& notes, int ow, int oh);
    void drawText(const Control& c, const Placed& p);
    void drawPicture(SDL_Texture* t, const Control& c, const Placed& p);
    void drawCaption(const Caption& c);
    void evictText();

    SDL_Renderer* r_;
    std::string fontFile_;
    bool fontMissingReported_ = false;
    float sx_ = 1, sy_ = 1;
    int ow_ = 0, oh_ = 0;  // the size drawn to (the output, or the letterboxed area)
    int frame_ = 0;
    std::map<int, TTF_Font*> fonts_;
    std::vector<SDL_Texture*> pictures_;  // by texture id; nullptr = not loaded yet
    std::vector<char> pictureTried_;
    std::unordered_map<std::string, CachedLayout> layouts_;
    std::unordered_map<std::string, Line> lines_;
    std::vector<Placed> placed_;
    std::vector<std::string> faults_;
    std::string key_;  // reused to build cache keys without allocating
    std::map<Obj, Vec2> lastPos_;  // walking animation: who moved since the last picture
};

}  // namespace yoi::platform
