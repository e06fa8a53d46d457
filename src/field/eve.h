#pragma once
// `eve`: an event trigger. Help pages, stories, quest boards, town counters and barriers.
#include "platform/world.h"

namespace yoi {

class main;
class charaste;

class eve : public platform::Component {
public:
    int eveno = 0;    // help page to open
    int storyno = 0;  // story to play
    int dqueno = 0;   // quest board to open
    platform::Obj mainobj = 0;
    platform::Obj thisobject = 0;
    int eveno2 = 0;  // barrier condition 1..16, or a counter number >= 801

    void start() override;
    void onTouch(platform::GameObject& other) override;
};

// Whether barrier k (1..16) lets the current party through.
bool barrierOpen(const main& m, const charaste& cs, int k);

}  // namespace yoi
