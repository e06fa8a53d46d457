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
    int encount = 0;                         // encounter step counter: a check at step 401, then every 151 steps
    int storyon = 0;                         // hold: 0 free, 1 a menu or help page, 2 a story (holds:: in core/ids.h)
    int battle = 0;                          // 1 while a battle holds her
    int tb = 0;                              // 1 = touch-move mode (key "qvkktb")
    float bx = 0, bx2 = 0, by = 0, by2 = 0;  // tap move: where the touch was, and the target
    float btimer = 0;                  // frames the touch has been held; 10000 marks a touch a button already used
    platform::Obj mainobj = 0;         // "mainc"
    platform::BodyId rigidbody2d = 0;  // her body
    platform::Animator* animator = nullptr;  // facing parameters "x" and "y"
    platform::Vec2 lookDirection{1, 0};      // unit facing
    platform::GuiStyle buttonStyle;          // the arrow pad
    float buttonsize = 20;                   // the pad's font size
    float sw = 1, sh = 1;                    // the screen scale, copied from main at start-up

    main* m = nullptr;         // the game record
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
