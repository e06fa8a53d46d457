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
    // Shows the world and the last GUI pass (headless: nothing).
    virtual void present(Services& s) = 0;
    // Draws the world and the last GUI pass into a picture of the screen size, with no display.
    virtual Image rasterize(Services& s) = 0;
    // Draws the last pass as rasterize does and returns what the drawing found wrong with its texts
    // (overflowing the visible part of a box, two visible texts overlapping); empty when all read.
    virtual std::vector<std::string> textFaults(Services& s) = 0;
    // Called between frames: a scene load picks up a changed window size.
    virtual void sceneChanged() {}
    // Asks the player a yes-or-no question in a box of its own; true for `yes`. Headless: always yes.
    virtual bool confirm(const std::string& /*title*/, const std::string& /*text*/, const std::string& /*yes*/,
                         const std::string& /*no*/) {
        return true;
    }
};

struct BackendOptions {
    int width = 960, height = 540;  // the window's first size, or the headless screen
    std::string fontFile;           // "" = $YOIMACHI_FONT, then fontconfig's Japanese sans
    bool sizeGiven = false;         // width and height were asked for: the settings' window size does not count
    Settings* settings = nullptr;    // the window's size, place and full screen, the keys, the pad's deadzone
};

// A resizable window; nullptr with `error` set when no window can be opened.
std::unique_ptr<Backend> makeSdlBackend(const BackendOptions& o, std::string& error);
// No window and no sound device; poll() never delivers input.
std::unique_ptr<Backend> makeHeadlessBackend(const BackendOptions& o);

// PNG files. Throw std::runtime_error naming the file.
void savePng(const Image& img, const std::string& path);
Image loadPng(const std::string& path);

// The font file text is drawn with: $YOIMACHI_FONT, else fontconfig's match for "sans:lang=ja"; "" if none.
std::string findJapaneseFont();
// Whether the font in use has a glyph for every character of the UTF-8 text (false with no font).
bool fontHasGlyphs(const std::string& fontFile, const std::string& utf8);

}  // namespace yoi::platform
