#pragma once
// The browser as one more home of the game: the page's frame callback drives the steps, and the saves live in
// the page's IndexedDB. Everywhere else these do nothing (inBrowser() is false).
#include <functional>

namespace yoi::platform {

// True in a build for the web page (not for node, not for the desktop).
bool inBrowser();
// Hands `frame` to the browser's frame callback and returns to the browser; `frame` must own, on the heap,
// everything it uses. `hidden` runs when the page is hidden or closed (its last chance to save). Never
// returns in the page; elsewhere it runs `frame` until it returns false.
void runFrameLoop(std::function<bool()> frame, std::function<void()> hidden);
// Writes the stored files through to IndexedDB now (a save committed, settings changed); the page does it
// again when hidden or closed. Nothing when this tab has given the game to another one.
void storeCommitted();

}  // namespace yoi::platform
