#pragma once
// `comap`: an exit. Touching it moves the heroine to another map (or the next dungeon floor).
#include "platform/world.h"

namespace yoi {

class main;

class comap : public platform::Component {
public:
    int mapno = 0;    // target map (a dungeon's base number for a dungeon)
    float porta = 0;  // arrival x
    float portb = 0;  // arrival y
    platform::Obj mainobj = 0;

    void start() override;
    void onTouch(platform::GameObject& other) override;
};

// The live `main` behind an object reference to "mainc" (nullptr when gone).
main* mainOf(const platform::World& w, platform::Obj mainobj);
// True when `other` is the heroine's object.
bool isHeroine(const platform::GameObject& other);
// The record a thing on the map acts on when `other` touches it: the heroine's touch, with "mainc" found
// (also by a touch that comes before the first frame of a new map, which is why `mainobj` may be set
// here); nullptr for any other touch or when the record is gone.
main* touchedByHeroine(const platform::GameObject& other, const platform::World& w, platform::Obj& mainobj);

}  // namespace yoi
