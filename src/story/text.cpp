// Entry points of the story player, quest boards and help pages. They record what was asked and hold the
// heroine the way the finished screens will; the pages themselves come with the story work.
#include "story/text.h"

#include "core/main.h"
#include "core/mains.h"
#include "platform/registry.h"

namespace yoi {

void text::storyon(int n) { lastStory = n; }
void text::queston(int n) { lastBoard = n; }
void text::eveon(int n) { lastHelp = n; }
void text::eveoff() { lastHelp = 0; }

void text::reflect(platform::Registry& r) {
    r.array("text.storytext", storytext);
    r.field("text.lastStory", &lastStory);
    r.field("text.lastBoard", &lastBoard);
    r.field("text.lastHelp", &lastHelp);
    r.op("text.storyon", [this](const platform::Args& a) { storyon(a.i(0)); return std::string(); });
    r.op("text.queston", [this](const platform::Args& a) { queston(a.i(0)); return std::string(); });
    r.op("text.eveon", [this](const platform::Args& a) { eveon(a.i(0)); return std::string(); });
    r.op("text.eveoff", [this](const platform::Args&) { eveoff(); return std::string(); });
}

}  // namespace yoi
