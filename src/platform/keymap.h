#pragma once
// Keys and pad buttons to GUI actions, shared by the window and the headless driver so both read a key
// the same way. Keys are named as SDL names them ("Return", "Escape", "Z"), pad buttons as SDL's game
// controller names them ("a", "b", "start", "dpup", "leftshoulder").
#include <string>
#include <string_view>

#include "gui.h"

namespace yoi::platform {

// The keys a player may rebind; Enter, Space, Escape, Backspace, Tab and the arrows are fixed.
struct KeyBindings {
    std::string confirm = "Z";
    std::string cancel = "X";
    std::string menu = "M";
    std::string fast = "F";        // fast-forward (held, or a switch by the settings)
    std::string autoBattle = "O";  // the auto-battle switch
};

enum class NavAction {
    None,
    Confirm,
    Cancel,
    Menu,
    Left,
    Right,
    Up,
    Down,
    Next,
    Prev,
    CycleBack,
    CycleNext,
    Fast,
    Auto
};

// Case-insensitive. A bound key wins over a fixed one; WASD walk and are no action.
NavAction actionOfKey(std::string_view key, const KeyBindings& b, bool shift = false);
NavAction actionOfPad(std::string_view button);
// Adds a pressed action to a frame's input (Fast only as a press: the backend says how long it is held).
void addAction(NavAction a, NavInput& in);

}  // namespace yoi::platform
