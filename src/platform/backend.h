#pragma once
// The two ways the game is shown: a window ("sdl") and no window at all ("headless"). Both draw with the
// same code: the world (backdrops, tiles and sprites by layer, particles) under the last GUI pass.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frame.h"
#include "types.h"

namespace yoi::platform {

struct Services;
class Settings;

// RGBA pixels, 8 bits a channel, rows top to bottom.
struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    Color at(int x, int y) const;  // 0..1 channels; transparent black outside the picture
};

class Backend {
public:
    virtual ~Backend() = default;
    // The game's screen size in pixels (what Gui reports).
    virtual float screenWidth() const = 0;
    virtual float screenHeight() const = 0;
    // Gathers the input of one frame; false once the player has closed the window.
    virtual bool poll(FrameInput& in) = 0;
    // Shows the world and the last GUI pass when the picture changed; true when it did (headless: nothing,
    // false).
    virtual bool present(Services& s) = 0;
    // Waits until input arrives or `seconds` pass; true when input is waiting (headless: no wait, false).
    virtual bool waitInput(double /*seconds*/) { return false; }
    // Draws the world and the last GUI pass into a picture of the screen size, with no display.
    virtual Image rasterize(Services& s) = 0;
    // Draws the last pass as rasterize does and returns what the drawing found wrong with its texts
    // (overflowing the visible part of a box, two visible texts overlapping); empty when all read.
    virtual std::vector<std::string> textFaults(Services& s) = 0;
    // Draws the last pass as rasterize does and returns, for each of its controls, the lines its text was
    // laid out in (none for a picture or a text not drawn).
    virtual std::vector<std::vector<std::string>> controlLines(Services& /*s*/) { return {}; }
    // Called between frames: a scene load picks up a changed window size.
    virtual void sceneChanged() {}
    // Asks the player a yes-or-no question in a box of its own; true for `yes`. Headless: always yes.
    virtual bool confirm(const std::string& /*title*/, const std::string& /*text*/, const std::string& /*yes*/,
                         const std::string& /*no*/) {
        return true;
    }
};

// Which of SDL's renderers draws the window: `Auto` takes the GPU's unless its GL driver is a software
// rasteriser (or fails), then SDL's own software renderer, which needs no GL at all.
enum class RendererChoice { Auto, Gpu, Software };

struct BackendOptions {
    int width = 960, height = 540;  // the window's first size, or the headless screen
    std::string fontFile;           // "" = $YOIMACHI_FONT, then fontconfig's Japanese sans
    bool sizeGiven = false;         // width and height were asked for: the settings' window size does not count
    Settings* settings = nullptr;   // the window's size, place and full screen, the keys, the pad's deadzone
    RendererChoice renderer = RendererChoice::Auto;
    bool rendererGiven = false;     // asked for on the command line: the settings' renderer does not count
    bool headlessPresents = false;  // headless: present() draws as the window would and says if it changed
};

// "auto", "gpu" or "software"; false for anything else.
bool parseRendererChoice(const std::string& text, RendererChoice& out);

// The GL driver's name as a separate run of this program reports it ("" when no GL context can be made
// or the run fails). Asked in a child process so the GL driver's libraries and threads never enter the game.
std::string probeGlRenderer();
// Run by that child when YOIMACHI_GL_PROBE is set: prints the name, returns the exit status.
int glProbeMain();
bool isGlProbe();

// A resizable window; nullptr with `error` set when no window can be opened.
std::unique_ptr<Backend> makeSdlBackend(const BackendOptions& o, std::string& error);
// No window and no sound device; poll() never delivers input.
std::unique_ptr<Backend> makeHeadlessBackend(const BackendOptions& o);

// PNG files. Throw std::runtime_error naming the file.
void savePng(const Image& img, const std::string& path);
Image loadPng(const std::string& path);
// A contact sheet: each picture in a square cell of `cell` pixels on a checkerboard (so a clear ground shows),
// its label under it, `columns` cells a row; a picture that cannot be read leaves its cell empty.
Image contactSheet(const std::vector<std::string>& paths, const std::vector<std::string>& labels, int cell, int columns,
                   const std::string& fontFile);

// The font file text is drawn with: $YOIMACHI_FONT, else fontconfig's match for "sans:lang=ja"; "" if none.
std::string findJapaneseFont();
// Whether the font in use has a glyph for every character of the UTF-8 text (false with no font).
bool fontHasGlyphs(const std::string& fontFile, const std::string& utf8);

}  // namespace yoi::platform
