#pragma once
// Immediate-mode GUI. Every pass records its controls; a click is taken by the first control in drawing
// order whose rectangle holds the pointer, later controls are drawn on top. Panels and labels are buttons
// whose result is ignored: they still take the click.
#include <string>
#include <string_view>
#include <vector>

#include "types.h"

namespace yoi::platform {

enum class Align { TopLeft, Center, Left };

// A font size from a scaled size: cut toward zero, kept within 1..1000; a size that is not a number is the
// default 20. No out-of-range float ever reaches the int conversion.
inline int fontSizeOf(float size) {
    if (size != size) return 20;
    if (size < 1.0f) return 1;
    if (size >= 1000.0f) return 1000;
    return int(size);
}

struct GuiStyle {
    std::string name = "skin";          // shown by the headless "controls" listing
    int fontSize = 20;
    Color text{1, 1, 1, 1};
    Color background{0.1f, 0.1f, 0.18f, 0.85f};
    Color border{0.85f, 0.75f, 0.45f, 1};
    bool drawBackground = true;         // false: an invisible hit area or a bare picture
    Align align = Align::Center;
    bool wrap = true;
};

enum class ControlKind { Button, Repeat, Picture, Texture };

struct Control {
    ControlKind kind = ControlKind::Button;
    std::string style;   // style name
    Rect px;             // pixel rectangle
    std::string text;    // text, or the picture's asset name
    Texture texture = 0;
    int fontSize = 20;
    Color tint{1, 1, 1, 1};
    std::string shown;   // drawn in place of `text` when set (the listing keeps `text`)
    // for the renderer
    GuiStyle look;
};

// Pointer state handed to a pass by the frame loop, in screen pixels.
struct PointerState {
    bool down = false;         // held during this frame
    bool clicked = false;      // a press-and-release completed before this frame
    float x = 0, y = 0;        // current position (or the release position for a click)
};

class Gui {
public:
    // Frame loop side.
    void beginPass(const PointerState& p, float screenW, float screenH);
    const std::vector<Control>& controls() const { return controls_; }  // of the current/last pass
    bool clickConsumed() const { return clickTaken_; }
    // The control of this pass that took the click, or nullptr (valid until the next control is added).
    const Control* pressed() const { return pressed_ >= 0 ? &controls_[std::size_t(pressed_)] : nullptr; }

    // Game side.
    bool button(const Rect& px, std::string_view text, const GuiStyle& style);
    bool button(const Rect& px, Texture picture, const GuiStyle& style);
    bool button(const Rect& px, std::string_view text);  // in the skin's default button style
    bool repeatButton(const Rect& px, std::string_view text, const GuiStyle& style);
    void drawTexture(const Rect& px, Texture picture);   // stretched, tinted, takes no click
    // The last control draws this text in place of its own; its recorded text stays as the rules made it.
    void showAs(std::string_view drawn);
    void setTint(const Color& c) { tint_ = c; }
    Color tint() const { return tint_; }
    GuiStyle& skinButton() { return skin_; }  // the default button style; its fontSize is settable

    // A click of this pass inside px that no control has taken so far: a place where a button is not
    // offered, for explaining why.
    bool freeClick(const Rect& px) const { return ptr_.clicked && !clickTaken_ && px.contains(ptr_.x, ptr_.y); }

    // Notes: a short message over the whole screen for a moment. Not a control of the pass: it takes no
    // click and is not in the pass's listing. A note already showing is shown afresh, not twice.
    struct Note {
        std::string text;
        float left = 0, life = 0;  // seconds
    };
    void note(std::string_view text, float seconds = 1.6f);
    const std::vector<Note>& notes() const { return notes_; }
    void ageNotes(float dt);  // by the frame loop

    float screenWidth() const { return screenW_; }
    float screenHeight() const { return screenH_; }

    // Texture names for the recording (set by Assets).
    std::vector<std::string>* textureNames = nullptr;

private:
    bool take(const Rect& px);
    Control& record(ControlKind k, const Rect& px, const GuiStyle& s);

    std::vector<Control> controls_;
    std::vector<Control> spare_;
    std::vector<Note> notes_;  // the pass before: its strings' buffers are reused, so a pass allocates nothing
    PointerState ptr_;
    bool clickTaken_ = false;
    int pressed_ = -1;
    bool holdTaken_ = false;
    float screenW_ = 960, screenH_ = 540;
    Color tint_{1, 1, 1, 1};
    GuiStyle skin_{};
};

}  // namespace yoi::platform
