#include "platform/web/browser.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <memory>

namespace yoi::platform {

#ifdef __EMSCRIPTEN__

bool inBrowser() { return EM_ASM_INT({ return typeof window !== 'undefined' && typeof document !== 'undefined'; }) != 0; }

namespace {

void callFrame(void* arg) {
    auto* frame = static_cast<std::function<bool()>*>(arg);
    if (!(*frame)()) {
        emscripten_cancel_main_loop();
        EM_ASM({ if (Module.yoiStopped) Module.yoiStopped(); });
    }
}

}  // namespace

void runFrameLoop(std::function<bool()> frame) {
    if (!inBrowser()) {
        while (frame()) {
        }
        return;
    }
    // the callback outlives main's stack frame: the function lives on the heap for the page's lifetime
    auto* kept = new std::function<bool()>(std::move(frame));
    emscripten_set_main_loop_arg(callFrame, kept, 0, 1);
}

void storeCommitted() {
    EM_ASM({ if (Module.yoiStoreCommitted) Module.yoiStoreCommitted(); });
}

#else

bool inBrowser() { return false; }

void runFrameLoop(std::function<bool()> frame) {
    while (frame()) {
    }
}

void storeCommitted() {}

#endif

}  // namespace yoi::platform
