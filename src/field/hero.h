#pragma once
// The heroine's behaviour: walking by keys, gamepad, arrow pad or tap, facing, and the step counter that
// starts random encounters inside dungeons.
namespace yoi::platform {
class Registry;
}

namespace yoi {

class mains;

void heroStart(mains& h);  // body, animator and the touch-move switch
void heroWalk(mains& h);   // one walking step (the frame hook)
void heroPad(mains& h);    // the touch-move toggle and the arrow pad (her GUI pass)
void enc(mains& h);        // one step of the encounter counter
void t(mains& h, int k);   // one pad step in direction k
void wireHero(mains& h);   // installs the hooks above
void reflectHero(mains& h, platform::Registry& r);

}  // namespace yoi
