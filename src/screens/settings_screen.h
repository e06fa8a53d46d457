#pragma once
// The settings screen, reached from the title and the menu hub: the music and sound volumes, full screen,
// the five rebindable keys and how fast-forward works, played with keys, pad or mouse. What it changes goes to the
// settings file at once (and the volumes to the audio); the game's own music switch stays in the save.
#include <functional>

#include "platform/gui.h"
#include "platform/types.h"
#include "platform/world.h"

namespace yoi::platform {
struct Services;
class Registry;
}  // namespace yoi::platform

namespace yoi::screens {

inline constexpr const char* kSettingsEntry = "設定\nSettings";

class SettingsScreen {
public:
    using Place = std::function<platform::Rect(float, float, float, float)>;  // reference units to pixels

    bool open = false;
    int capturing = 0;  // 1..5: waiting for the new confirm, cancel, menu, fast-forward or auto-battle key

    // Draws the screen; "閉じる" (or Escape) closes it.
    void draw(platform::Services& s, const Place& R, const platform::GuiStyle& panel, const platform::GuiStyle& button);
};

// The volumes of the settings handed to the audio (at start and after a change).
void applyVolumes(platform::Services& s);

// The driver's "settings.get KEY": the settings file's value of KEY ("" when unset) lands in
// settings.value. Registered by both scenes.
void reflectSettings(platform::Services& s, platform::Registry& r);

// The one settings screen of the game scene, owned by its world.
SettingsScreen& gameSettingsScreen(platform::World& w);

}  // namespace yoi::screens
