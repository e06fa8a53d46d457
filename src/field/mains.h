#pragma once
// `mains`: the heroine's component. Walking by keys, gamepad, arrow pad or tap, facing, and the step
// counter that starts random encounters inside dungeons.
#include "platform/gui.h"
#include "platform/types.h"
#include "platform/world.h"

namespace yoi::platform {
class Registry;
}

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

    void start() override;
    void update() override;  // the walking step
    void onGui() override;   // touch-move toggle and arrow pad
    void enc();
    void t(int k);
    void reflect(platform::Registry& r);
};

}  // namespace yoi
