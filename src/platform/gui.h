#pragma once
// Immediate-mode GUI. Every pass records its controls; a click is taken by the first control in drawing
// order whose rectangle holds the pointer, later controls are drawn on top. Panels and labels are buttons
// whose result is ignored: they still take the click.
//
// Keys and pads reach the same controls through a focus: the controls whose result a screen reads form
// the focus list of the pass (see Press), and a confirm press is delivered to the focused control as its
// click. See navigate() for the moves.
#include <cstdint>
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
    std::string name = "skin";  // shown by the headless "controls" listing
    int fontSize = 20;
    Color text{1, 1, 1, 1};
    Color background{0.1f, 0.1f, 0.18f, 0.85f};
    Color border{0.85f, 0.75f, 0.45f, 1};
    bool drawBackground = true;  // false: an invisible hit area or a bare picture
    Align align = Align::Center;
    bool wrap = true;
};

enum class ControlKind { Button, Repeat, Picture, Texture };

struct Control {
    ControlKind kind = ControlKind::Button;
    std::string style;  // style name
    Rect px;            // pixel rectangle
    std::string text;   // text, or the picture's asset name
    Texture texture = 0;
    int fontSize = 20;
    Color tint{1, 1, 1, 1};
    std::string shown;  // drawn in place of `text` when set (the listing keeps `text`)
    // for the renderer
    GuiStyle look;
    // for the focus (none of these is part of the "controls" listing)
    bool clickable = false;   // the screen read the result: it is in the focus list
    bool startFocus = false;  // where the focus goes when the screen opens (Gui::focusHere)
    bool cycler = false;      // left/right and the shoulders step it back and forth (Gui::cycler)
    int chain = 0;            // up/down step through the controls of one chain in pass order (Gui::chain)
    bool wayBack = false;     // a way back with no label of its own (Gui::wayBack)
    int group = 0;            // the panel it belongs to (Gui::focusGroup); 0 none
    bool autoStep = false;    // the auto-battle switch presses it (Gui::autoStep)
    bool dimmed = false;      // a dimmed button's place in the focus list (Gui::dimmed); never in controls()
    bool quiet = false;       // no hover look over it (a hit area where nothing stands; Gui::quiet)
    Rect inside{};            // drawn in this part of its rectangle when set (Gui::drawInside); clicks keep px
    float born = 0;           // Gui time at which a control at this place first showed
};

// Pointer state handed to a pass by the frame loop, in screen pixels.
struct PointerState {
    bool down = false;        // held during this frame
    bool clicked = false;     // a press-and-release completed before this frame
    float x = 0, y = 0;       // current position (or the release position for a click)
    bool secondary = false;   // a right-button click completed before this frame (at x, y)
    bool hover = false;       // a real mouse pointer that can hover (the window; headless: false)
    bool moved = false;       // the mouse moved during the frame (hides the focus ring)
    bool safeClicks = false;  // a control younger than kSafeClickSeconds takes no click (the window)
    int wheel = 0;            // mouse wheel notches this frame, + away from the player
};

// A control newly shown under the pointer takes no click for this long (a double-click never presses the
// next screen's button).
constexpr float kSafeClickSeconds = 0.25f;

enum class NavMove { None, Left, Right, Up, Down, Next, Prev };

// The keys and pad buttons of one frame, as actions.
struct NavInput {
    NavMove move = NavMove::None;
    bool confirm = false;      // pressed this frame: Enter, Space, Z, pad A
    bool confirmHeld = false;  // held (a repeat button repeats)
    bool cancel = false;       // Escape, X, Backspace, pad B: the way back, or the menu when there is none
    bool menu = false;         // pad Start (and the menu key): the menu, or the way back when there is none
    int cycle = 0;             // -1 / +1: shoulder buttons
    std::string key;           // the name of a key pressed this frame ("" none), for rebinding
    bool autoBattle = false;   // the auto-battle switch pressed (key O, pad X)
    // Not part of the game's input (neither recorded nor read by a screen): the window's own business.
    bool repeat = false;     // the move comes from a held key's repeat, not a press
    bool held = false;       // some key or pad button is held down
    bool fastPress = false;  // the fast-forward key or pad Y pressed this frame
    bool fastHeld = false;   // ... and held
    bool any() const {
        return move != NavMove::None || confirm || confirmHeld || cancel || menu || cycle != 0 || autoBattle;
    }
};

class Gui;

// What a control call returns: converts to true on the pass of its click. Reading it puts the control in
// the focus list, so a panel whose result is dropped is never focused.
class Press {
public:
    Press(Gui* g, std::size_t index, bool hit) : g_(g), i_(index), hit_(hit) {}
    operator bool() const;  // NOLINT: reads like the bool it replaces
private:
    Gui* g_;
    std::size_t i_;
    bool hit_;
};

class Gui {
public:
    // Frame loop side.
    void beginPass(const PointerState& p, float screenW, float screenH);
    // The keys of the frame, after beginPass and before the pass: moves the focus over the last pass's
    // controls and aims a confirm, cancel or menu press at one of them.
    void navigate(const NavInput& in);
    // Advances the GUI's clock (control ages for safe clicks).
    void advance(float dt) { time_ += dt; }
    const std::vector<Control>& controls() const { return controls_; }  // of the current/last pass
    bool clickConsumed() const { return clickTaken_; }
    // The control of this pass that took the click, or nullptr (valid until the next control is added).
    const Control* pressed() const { return pressed_ >= 0 ? &controls_[std::size_t(pressed_)] : nullptr; }

    // Game side.
    Press button(const Rect& px, std::string_view text, const GuiStyle& style);
    Press button(const Rect& px, Texture picture, const GuiStyle& style);
    Press button(const Rect& px, std::string_view text);  // in the skin's default button style
    Press repeatButton(const Rect& px, std::string_view text, const GuiStyle& style);
    void drawTexture(const Rect& px, Texture picture);  // stretched, tinted, takes no click
    // The last control draws this text in place of its own; its recorded text stays as the rules made it.
    void showAs(std::string_view drawn);
    void setTint(const Color& c) { tint_ = c; }
    Color tint() const { return tint_; }
    GuiStyle& skinButton() { return skin_; }  // the default button style; its fontSize is settable

    // Focus hints for the control recorded last.
    void focusHere();  // the screen's start focus (the first one of a pass counts)
    // The first control recorded at or after `mark` (controls().size() then) whose result was read.
    void focusFirstFrom(std::size_t mark);
    void cycler();       // left/right (and the shoulders) press it forward/back
    void chain(int id);  // up/down move along the controls of chain `id` in pass order
    void wayBack();      // cancel presses it when no labelled way back is shown
    void autoStep();     // while the auto-battle switch is on, it is pressed at a readable pace
    // Controls recorded from now on belong to panel `id` (0: none).
    void focusGroup(int id) { group_ = id; }
    // This pass: only the controls of panel `id` take the focus (0: every control). Clicks are not confined.
    void confineFocus(int id) { scopeNow_ = id; }
    // This pass: nothing is focused until a focus key (Tab, the pad's back button, an arrow where the arrows do
    // not walk) is pressed; Enter with nothing focused does nothing.
    void noDefaultFocus() { noDefaultNow_ = true; }
    // The game shows another screen: the focus goes (the new screen's start focus, or none, takes over), a press
    // aimed at the old screen is dropped, and a key held now does nothing until it has been released once.
    void newScreen(bool holdKeys = true);
    // The game names the screen of this pass and the place it shows (any stable numbers): a new screen is
    // newScreen(), a new place on the same screen (another map of the field) only drops the focus, so an
    // arrow held through an exit walks on. Named after the pass (`drawn`: a click of the pass changed it),
    // the pass shows what was there before, half of it: the keys of the next frame aim at nothing.
    void screen(std::uint64_t key, std::uint64_t place, bool drawn = false) {
        if (key == screenKey_ && place == placeKey_) return;
        newScreen(key != screenKey_);
        screenKey_ = key;
        placeKey_ = place;
        blind_ = blind_ || drawn;
    }
    // Takes from a frame's keys what a key held across a screen change would do (its repeats, a held confirm);
    // true while such a key is still held, so the caller also drops the walking axes.
    bool dropHeldKeys(NavInput& in);
    // The auto-battle switch: on while a pass offers a control it steps (Gui::autoStep); any other key or a
    // click turns it off (and does nothing else).
    bool autoBattle() const { return autoOn_; }
    static constexpr int kAutoPasses = 36;  // passes between two presses of the switch (0.6 s at 1/60 s)
    void quiet();                           // the pointer's hover look is not drawn over it
    void drawInside(const Rect& px);        // its box and text are drawn in this part of its rectangle
    // True when the control recorded last got a backward press (right button, Left, left shoulder).
    bool pressedBack() const { return backHit_; }
    // The name of the key pressed this frame ("" none): the settings screen rebinds with it.
    const std::string& lastKey() const {
        keyRead_ = true;
        return lastKey_;
    }
    // True when the last pass asked for the key pressed (a prompt waiting for any key).
    bool keyWanted() const { return keyRead_; }

    // The texts of the ways back, in order of preference, and of the menu (first line of a control's text).
    std::vector<std::string> backLabels;
    std::string menuLabel;
    // Set during a frame in which the arrows walk the heroine; read by the next navigate().
    void arrowsWalk() { walkNext_ = true; }

    // For the painter: the focused control of controls() (-1: none) and whether its ring shows; the control
    // under a hovering pointer (-1: none) and whether the pointer is held on it.
    int focused() const;
    bool ringShown() const { return ring_; }
    int hovered() const;
    bool pointerHeld() const { return ptr_.down; }
    // The control of controls() the auto-battle switch steps (-1: none): the painter draws the switch by it.
    int autoControl() const;
    // What a rebinding prompt needs: a click of this pass anywhere, a cancel press without a key (pad B).
    bool clickedAnywhere() const { return ptr_.clicked; }
    bool cancelWithoutKey() const { return cancelPad_; }
    // A click of this pass inside px that no control has taken so far, or a confirm press on the dimmed
    // button at px: a place where a button is not offered, for explaining why.
    bool freeClick(const Rect& px) const;

    // Notes: a short message over the whole screen for a moment. Not a control of the pass: it takes no
    // click and is not in the pass's listing. A note already showing is shown afresh, not twice.
    struct Note {
        std::string text;
        float left = 0, life = 0;  // seconds
    };
    void note(std::string_view text, float seconds = 1.6f);
    const std::vector<Note>& notes() const { return notes_; }
    void ageNotes(float dt);  // by the frame loop

    // Looks: what the painter draws between the controls that is no control of the pass (not listed, takes
    // no click, never focused). A button the rules do not offer, dimmed at its place (a press there is
    // explained by the screen through freeClick); a shade over an offered control that cannot act now; a
    // lamp showing a switch's state; a caption (a question, a forecast); a picture (a drawn character). Gone with the
    // next pass. A dimmed button still takes the focus by the focus keys (never by default, and not kept when an
    // offered button turns into it), so a keyboard player hears why too; it stays out of controls().
    struct Look {
        enum class Kind { Dimmed, Shade, Lamp, Caption, Picture };
        Kind kind = Kind::Dimmed;
        Rect px;
        std::string text;
        GuiStyle style;
        bool lit = false;
        Texture picture = 0;
        std::size_t before = 0;  // drawn under the controls recorded from this index on
        int group = 0;           // the panel it belongs to (a dimmed button's focus)
    };
    void dimmed(const Rect& px, std::string_view text, const GuiStyle& style);
    void shade(const Rect& px);
    void lamp(const Rect& px, bool lit);
    void caption(const Rect& px, std::string_view text, const GuiStyle& style);
    void picture(const Rect& px, Texture t);  // stretched over px
    const std::vector<Look>& looks() const { return looks_; }
    // For the painter: the dimmed look of looks() that has the focus (-1: none; focused() is -1 then).
    int focusedLook() const;

    float screenWidth() const { return screenW_; }
    float screenHeight() const { return screenH_; }

    // Texture names for the recording (set by Assets).
    std::vector<std::string>* textureNames = nullptr;

private:
    friend class Press;
    struct Key {
        std::string text;
        Rect px;
        bool valid = false;
        bool onlyHere = false;  // the one clickable control at its place: a new text there is still it
        bool dim = false;       // a dimmed button's place
    };
    // The focus list of a pass: its controls, with the dimmed looks in pass order among them (navOf_ maps
    // an entry back: k >= 0 control k, -1 - j look j; empty when there is no dimmed look).
    const std::vector<Control>& focusList(const std::vector<Control>& cs, const std::vector<Look>& ls) const;
    int focusEntry() const;  // the focused entry of this pass's focusList (-1 none)
    bool take(const Control& c);
    Control& record(ControlKind k, const Rect& px, const GuiStyle& s);
    Press finish(std::size_t i, bool hit) { return Press(this, i, hit); }
    int resolve(const std::vector<Control>& cs, int scope, bool noDefault) const;  // the focus over one pass's controls
    bool focusable(const Control& c, int scope) const { return c.clickable && (scope == 0 || c.group == scope); }
    int backIndex(const std::vector<Control>& cs) const;
    int menuIndex(const std::vector<Control>& cs) const;
    static bool same(const Key& k, const Control& c);
    bool isWayOut(const Control& c) const;  // a way back or the menu

    std::vector<Control> controls_;
    // The pass before: its strings' buffers are reused, so a pass allocates nothing. Its rectangles and
    // birth times stay readable after the move (control ages).
    std::vector<Control> spare_;
    std::vector<Note> notes_;
    std::vector<Look> looks_;
    std::vector<Look> spareLooks_;  // the pass before's, for the focus
    mutable std::vector<Control> nav_;
    mutable std::vector<int> navOf_;
    bool dimHit_ = false;  // a confirm press landed on the dimmed button at dimHitPx_
    Rect dimHitPx_{};
    PointerState ptr_;
    bool clickTaken_ = false;
    int pressed_ = -1;
    bool holdTaken_ = false;
    bool backHit_ = false;
    bool secondaryTaken_ = false;
    float screenW_ = 960, screenH_ = 540;
    Color tint_{1, 1, 1, 1};
    GuiStyle skin_{};
    float time_ = 0;
    // focus
    Key focus_;
    Key target_;  // gets this pass's press
    bool targetBack_ = false;
    Key holdTarget_;  // held confirm: a repeat button repeats
    bool ring_ = false;
    bool walkNext_ = false;
    std::string lastKey_;
    int group_ = 0;
    std::uint64_t screenKey_ = 0, placeKey_ = 0;
    int scopeNow_ = 0, scopeLast_ = 0;
    bool noDefaultNow_ = false, noDefaultLast_ = false;
    bool lastHeld_ = false, stale_ = false;
    bool blind_ = false;
    bool cancelPad_ = false;
    bool autoOn_ = false;
    int autoWait_ = 0;
    mutable bool keyRead_ = false;
};

}  // namespace yoi::platform
