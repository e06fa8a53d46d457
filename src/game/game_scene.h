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
class text;
class data;
class charaste;
class mains;
class adreward;

// The components of the game scene, wired to each other.
struct GameObjects {
    platform::Obj mainc = 0, hero = 0;
    main* m = nullptr;
    text* tx = nullptr;
    data* dat = nullptr;
    charaste* cs = nullptr;
    adreward* ad = nullptr;
    mains* ms = nullptr;
};
// Creates "mainc" (main, text, data, charaste, adreward) and the heroine "vorel" (mains, after
// `prepareHero` gives her sprite and body) and wires their pointers and the story hooks. No content, no
// hooks of the frame: tests build on this, and buildMainScene adds the rest.
GameObjects wireGame(platform::World& w, void (*prepareHero)(platform::GameObject&, platform::World&) = nullptr);
// Builds the game scene: the object "mainc" with its components and the heroine's object.
void buildMainScene(platform::World& w, const GameContent& content);
// Registers the driver names of `main`'s fields and of every folder's operations on it.
void reflectAll(main& m, platform::Registry& r);
// The live `main` of the running game scene, or nullptr.
main* findMain(platform::World& w);

}  // namespace yoi
