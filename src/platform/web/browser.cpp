#include "platform/web/browser.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

#include <memory>

namespace yoi::platform {

#ifdef __EMSCRIPTEN__
// The JavaScript inside EM_ASM is no C++: the formatter would split its operators (!== into != =).
// clang-format off

bool inBrowser() { return EM_ASM_INT({ return typeof window !== 'undefined' && typeof document !== 'undefined'; }) != 0; }

namespace {

struct Loop {
    std::function<bool()> frame;
    std::function<void()> hidden;
};

void callFrame(void* arg) {
    auto* loop = static_cast<Loop*>(arg);
    if (!loop->frame()) {
        emscripten_cancel_main_loop();
        EM_ASM({ if (Module.yoiStopped) Module.yoiStopped(); });
    }
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* arg) {
    if (e->hidden) static_cast<Loop*>(arg)->hidden();
    return EM_FALSE;
}

const char* onUnload(int, const void*, void* arg) {
    static_cast<Loop*>(arg)->hidden();
    return nullptr;  // no question to the player: the save is written
}

}  // namespace

void runFrameLoop(std::function<bool()> frame, std::function<void()> hidden) {
    if (!inBrowser()) {
        while (frame()) {
        }
        return;
    }
    // the loop outlives main's stack frame: it lives on the heap for the page's lifetime
    auto* loop = new Loop{std::move(frame), std::move(hidden)};
    emscripten_set_visibilitychange_callback(loop, EM_FALSE, onVisibility);
    emscripten_set_beforeunload_callback(loop, onUnload);
    emscripten_set_main_loop_arg(callFrame, loop, 0, 1);
}

void storeCommitted() {
    EM_ASM({ if (Module.yoiStoreCommitted) Module.yoiStoreCommitted(); });
}

// clang-format on
#else

bool inBrowser() { return false; }

void runFrameLoop(std::function<bool()> frame, std::function<void()> /*hidden*/) {
    while (frame()) {
    }
}

void storeCommitted() {}

#endif

}  // namespace yoi::platform
