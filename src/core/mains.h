#pragma once
// `mains`: the heroine's record. Its walking, arrow pad and step counter live in field/hero.h; the field
// wires them into the hooks when it sets up her object.
#include "platform/gui.h"
#include "platform/types.h"
#include "platform/world.h"

namespace yoi {

class main;

class mains : public platform::Component {
public:
    int encount = 0;
    int storyon = 0;
    int battle = 0;
    int tb = 0;
    float bx = 0, bx2 = 0, by = 0, by2 = 0;
    float btimer = 0;
    platform::Obj mainobj = 0;
    platform::BodyId rigidbody2d = 0;
    platform::Animator* animator = nullptr;
    platform::Vec2 lookDirection{1, 0};
    platform::GuiStyle buttonStyle;
    float buttonsize = 20;
    float sw = 1, sh = 1;

    main* m = nullptr;
    bool toggleLatch = false;  // the touch-move toggle was held on the last pass

    void (*onStart)(mains&) = nullptr;
    void (*onTick)(mains&) = nullptr;  // the walking step
    void (*onPass)(mains&) = nullptr;  // touch-move toggle and arrow pad
    void start() override {
        if (onStart) onStart(*this);
    }
    void update() override {
        if (onTick) onTick(*this);
    }
    void onGui() override {
        if (onPass) onPass(*this);
    }
};

}  // namespace yoi
