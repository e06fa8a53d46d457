#pragma once
// `text`: story, quest-board and help pages. The story player, quest boards and help pages are built by
// their own work; until then the entry points open and close their state without content.
#include <array>
#include <string>

#include "platform/world.h"

namespace yoi::platform {
class Registry;
}

namespace yoi {

class main;

class text : public platform::Component {
public:
    std::array<std::string, 100> storytext{};
    std::array<int, 100> storyc{};
    std::array<int, 100> storyc2{};
    int lastStory = 0;   // last story asked for (until the story player exists)
    int lastBoard = 0;
    int lastHelp = 0;

    main* m = nullptr;

    void storyon(int n);
    void queston(int n);
    void eveon(int n);
    void eveoff();
    void reflect(platform::Registry& r);
};

}  // namespace yoi
