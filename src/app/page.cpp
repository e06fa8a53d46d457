/*
 * Turns the game loop into a callback that platform::runFrameLoop calls. Each call reads input,
 * asks the pacer how many fixed steps are due, runs them and presents once. The callback returns
 * false when the window closes or a step throws. The callback and the closing handler share
 * ownership of one heap object.
 */
#include "app/page.h"

#include <chrono>
#include <iostream>

#include "app/session.h"
#include "app/window.h"
#include "game/game_content.h"
#include "platform/frame.h"
#include "platform/settings.h"
#include "platform/web/browser.h"

namespace yoi::app {

void runInBrowser(std::unique_ptr<GameContent> content, std::unique_ptr<Session> session) {
    struct Game {
        std::unique_ptr<GameContent> content;  // the scenes' builders read it
        std::unique_ptr<Session> session;
        std::chrono::steady_clock::time_point t0 = std::chrono::steady_clock::now();
        platform::FramePacer pacer{0.0};
        platform::FrameInput pending;  // read since the last step
        bool fastOn = false;
        double seconds() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(); }
    };
    auto g = std::make_shared<Game>();
    g->content = std::move(content);
    g->session = std::move(session);
    auto frame = [g] {
        Session& s = *g->session;
        const bool input = s.backend->waitInput(0);
        platform::FrameInput got;
        if (!s.backend->poll(got)) {
            saveOnClose(s);
            s.saveAtExit();
            return false;
        }
        // Input piles up over callbacks that owe no step, because the early return below leaves
        // pending as it is. A click read between two steps still reaches the next one.
        platform::mergeInput(g->pending, got);
        if (s.settings && s.settings->fastToggle()) {
            // This tests got, not pending: pending may carry one press through several callbacks,
            // and each would flip the switch again.
            if (got.nav.fastPress) g->fastOn = !g->fastOn;
        } else {
            g->fastOn = got.nav.fastHeld;
        }
        const int rate = g->fastOn && s.settings ? s.settings->fastRate() : 1;
        const int steps = g->pacer.steps(g->seconds(), rate);
        if (steps == 0) return true;
        const bool acted = g->pending.nav.any() || g->pending.pointer.clicked || g->pending.pointer.moved || input;
        try {
            for (int k = 0; k < steps; ++k) {
                s.frame(g->pending, float(platform::FramePacer::kStep));
                // With three steps due, a click acts in the first only; the other two see what is
                // still held.
                platform::keepHeldOnly(g->pending);
            }
        } catch (const std::exception& e) {
            std::cerr << "yoimachi: " << e.what() << '\n';
            s.saveAtExit();
            return false;
        }
        g->pending = platform::FrameInput{};
        const bool shown = s.backend->present(s.s);
        g->pacer.shown(g->seconds(), shown || acted);
        return true;
    };
    platform::runFrameLoop(frame, [g] {
        saveOnClose(*g->session);
        g->session->saveAtExit();
    });
}

}  // namespace yoi::app
