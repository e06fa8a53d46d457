#pragma once
// Registers the game's scenes ("title", "main") with the world.
#include "game/game_content.h"
#include "platform/world.h"

namespace yoi::platform {
class Registry;
}

namespace yoi {

class main;

// `content` must outlive the world.
void registerScenes(platform::World& w, const GameContent& content);
// Builds the game scene: the object "mainc" with its components and the heroine's object.
void buildMainScene(platform::World& w, const GameContent& content);
// Registers the driver names of `main`'s fields and of every folder's operations on it.
void reflectAll(main& m, platform::Registry& r);
// The live `main` of the running game scene, or nullptr.
main* findMain(platform::World& w);

}  // namespace yoi
