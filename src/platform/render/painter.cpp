// The painter's frame: what it is made from, whether it changed, and the order it is drawn in. The
// rooms: painter_key.cpp (the frame's world and controls, its key, the drawing calls), painter_caches.cpp
// (pictures, scaled pictures, font, text lines and layouts), painter_tiles.cpp (map squares),
// painter_world.cpp (the world), painter_controls.cpp (the GUI pass: text placement and controls),
// painter_overlays.cpp (banners, notes, pointer look, focus ring).
#include "platform/render/painter.h"

#include <SDL_image.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/render/painter_parts.h"
#include "platform/services.h"

namespace yoi::platform {

using namespace painter;

// The renderer is borrowed, not owned, and must outlive the painter, whose textures belong to it.
// The font file is not opened here but at the first text.
Painter::Painter(SDL_Renderer* r, std::string fontFile, Uint32 screenFormat) : r_(r), fontFile_(std::move(fontFile)) {
    // Zero asks for the window's own format. A renderer without a window leaves it at zero, and
    // then, as for a format that is not four bytes a pixel, screenFormat_ keeps its initial value.
    if (screenFormat == 0)
        if (SDL_Window* w = SDL_RenderGetWindow(r_)) screenFormat = SDL_GetWindowPixelFormat(w);
    if (screenFormat != 0 && screenFormat != SDL_PIXELFORMAT_UNKNOWN && SDL_BYTESPERPIXEL(screenFormat) == 4)
        screenFormat_ = screenFormat;
    TTF_Init();
    IMG_Init(IMG_INIT_PNG);
    // fill relies on this blend mode and does not set it itself; buildChunk, which changes it,
    // puts it back.
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
}

Painter::~Painter() {
    for (auto& [k, l] : lines_) destroy(l.tex);
    releaseTextures();
    if (font_) TTF_CloseFont(font_);
    TTF_Quit();
}

void Painter::releaseTextures() {
    for (SDL_Texture* t : pictures_)
        if (t) destroy(t);
    pictures_.clear();
    pictureTried_.clear();
    pictureOpaque_.clear();
    solids_.clear();
    for (auto& [t, c] : layers_) dropLayer(c);
    layers_.clear();
    for (SDL_Texture* t : spare_) destroy(t);
    spare_.clear();
    for (auto& [k, z] : sized_)
        if (z.tex) destroy(z.tex);
    sized_.clear();
    drawnOnce_ = false;
}

// A picture asked for (a screenshot, a text check) is whole at once: every square made, none left for
// later frames.
void Painter::draw(Services& s, float logicalW, float logicalH) {
    buildBudget_ = 1 << 30;
    drawIfChanged(s, logicalW, logicalH, true);
    buildBudget_ = kChunkBuildsPerFrame;
}

// One frame: the size drawn to and what the frame shows, written down as a draw list; the list goes to
// the renderer when its key differs from the last one drawn (or `force`); then the caches are trimmed.
bool Painter::drawIfChanged(Services& s, float logicalW, float logicalH, bool force, const SDL_Rect* area) {
    setOutput(logicalW, logicalH, area);
    gather(s, logicalW, logicalH);
    dropGoneLayers();
    ++frame_;
    chunkBuilds_ = 0;
    list_.clear();
    if (area) {
        clear(0, 0, 0);  // the bars
        viewport(area);
    }
    render(s, ow_, oh_);
    viewport(nullptr);
    const std::uint64_t key = keyOf(list_, area_);
    const bool changed = force || !drawnOnce_ || key != lastKey_;
    if (changed) {
        lastKey_ = key;
        drawnOnce_ = true;
        issue();
    }
    evictText();
    evictLayers();
    evictSized();
    giveBackHeap();
    return changed;
}

// Textures of the software renderer are heap memory; most are smaller than what the C library hands back
// to the system by itself, so after a few megabytes went (a map left, squares and lines released) the
// heap's free top is given back, at most once a second.
void Painter::giveBackHeap() {
    if (freed_ < (4LL << 20) || frame_ % 60 != 0) return;
    freed_ = 0;
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void Painter::setOutput(float logicalW, float logicalH, const SDL_Rect* area) {
    int ow = 0, oh = 0;
    SDL_RenderSetViewport(r_, nullptr);
    SDL_GetRendererOutputSize(r_, &ow, &oh);
    area_ = area ? *area : SDL_Rect{0, 0, ow, oh};
    ow_ = area_.w;
    oh_ = area_.h;
    sx_ = logicalW > 0 ? float(ow_) / logicalW : 1;
    sy_ = logicalH > 0 ? float(oh_) / logicalH : 1;
}

// The order a picture is drawn in: the world (unless a control hides it all), the controls of the pass,
// the notes, then the window's looks over them.
void Painter::render(Services& s, int ow, int oh) {
    // Walking steps advance with every picture drawn, also for a figure hidden under a cover this time.
    for (WorldItem& it : items_)
        if (it.sprite && !it.sprite->screenSpace) it.tex = spriteTexture(*it.obj, *it.sprite);
    clip(nullptr);
    if (!covered_) {
        // Under a picture or a ground that fills the screen the black is never seen.
        if (worldFrom_ == 0) clear(0, 0, 0);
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
        clip(nullptr);
        drawPointerLook(*s.gui);
        drawFocusRing(*s.gui);
    }
    clip(nullptr);
}

}  // namespace yoi::platform
