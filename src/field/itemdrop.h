#pragma once
// `itemdrop`: a pickup on the floor. It may or may not appear; touching it gives its reward.
#include "platform/world.h"

namespace yoi {

class itemdrop : public platform::Component {
public:
    int itemno = 0;   // the roll used when picked up, 1..99
    int itemno2 = 0;  // 0 random pickup, n >= 1 fixed item n, negative: inert
    platform::Obj mainobj = 0;
    platform::Obj thisobject = 0;

    void start() override;  // the appearance roll
    void onTouch(platform::GameObject& other) override;
};

}  // namespace yoi
