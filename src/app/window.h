#pragma once
// The window's loop: the clock pays for the game's fixed steps, input is read by the steps that are due,
// fast-forward runs several steps a presented frame, and closing the window saves a game that shows its field.
#include <functional>

namespace yoi::app {

class Session;

struct WindowLoop {
    // Seconds on a steady clock (tests give a scripted one); empty: the machine's steady clock.
    std::function<double()> now;
    // Asked when the player closes the window while the disk refuses the save; true leaves. Empty: the
    // backend's own question box.
    std::function<bool()> leaveUnsaved;
};

// Runs until the window is closed; false when a step failed.
bool runWindow(Session& session, const WindowLoop& loop = {});

// The game scene's progress saved before the window closes, when its field is shown (no battle, story or
// menu under way; those keep the last save point). True when it saved.
bool saveOnClose(Session& session);

}  // namespace yoi::app
