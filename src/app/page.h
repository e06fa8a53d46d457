#pragma once
// The game in a web page: the window's loop (app/window.h) run by the browser's frame callback.
#include <memory>

namespace yoi {
struct GameContent;
}

namespace yoi::app {

class Session;

// Hands the game to the browser and returns: every frame callback pays the fixed steps the clock owes, as the
// window does, and skips the work while none is due. The game lives on the heap from now on, past main's
// return; a page that is hidden or closed saves as a closed window does.
void runInBrowser(std::unique_ptr<GameContent> content, std::unique_ptr<Session> session);

}  // namespace yoi::app
