#include "app/window.h"

#include <chrono>
#include <iostream>

#include "app/record.h"
#include "app/session.h"
#include "core/main.h"
#include "core/mains.h"
#include "game/game_scene.h"
#include "persistence/data.h"

namespace yoi::app {

bool saveOnClose(Session& session) {
    main* m = session.world ? findMain(*session.world) : nullptr;
    if (!m || !m->dat) return false;
    const bool field =
        m->menu == 0 && m->battleon == 0 && m->storyon == 0 && (!m->ms || (m->ms->storyon == 0 && m->ms->battle == 0));
    if (!field) return false;
    // A recording replays the save with the rest of the run.
    if (session.recorder) session.recorder->command("call data.savedate");
    m->dat->savedate();
    return true;
}

bool runWindow(Session& session, const WindowLoop& loop) {
    using clock = std::chrono::steady_clock;
    const auto t0 = clock::now();
    const std::function<double()> seconds =
        loop.now ? loop.now
                 : std::function<double()>([t0] { return std::chrono::duration<double>(clock::now() - t0).count(); });
    platform::FramePacer pacer(seconds());
    platform::FrameInput pending;  // read since the last step
    bool fastOn = false;
    for (;;) {
        const bool input = session.backend->waitInput(pacer.waitFor(seconds()));
        platform::FrameInput got;
        if (!session.backend->poll(got)) {
            saveOnClose(session);
            // Leaving while the disk refuses the save loses the progress since the last good one: ask first.
            if (session.saveAtExit()) return true;
            const bool leave = loop.leaveUnsaved
                                   ? loop.leaveUnsaved()
                                   : session.backend->confirm(
                                         "セーブできていません",
                                         "セーブファイルに書き込めないため、前回のセーブ以降の進行が失われます。\n"
                                         "それでも終了しますか？",
                                         "終了する", "ゲームに戻る");
            if (leave) return true;
            continue;
        }
        platform::mergeInput(pending, got);
        // Fast-forward: held, or switched by a press when the settings say so.
        const bool toggle = session.settings && session.settings->fastToggle();
        if (toggle) {
            if (got.nav.fastPress) fastOn = !fastOn;
        } else {
            fastOn = got.nav.fastHeld;
        }
        const int rate = fastOn && session.settings ? session.settings->fastRate() : 1;
        // Only steps the clock has paid for run; input waits for the next one that is due.
        const int steps = pacer.steps(seconds(), rate);
        if (steps == 0) continue;
        const bool acted = pending.nav.any() || pending.pointer.clicked || pending.pointer.moved || input;
        try {
            for (int k = 0; k < steps; ++k) {
                session.frame(pending, float(platform::FramePacer::kStep));
                // A click and a key press belong to one step; what is held stays held for the rest.
                platform::keepHeldOnly(pending);
            }
        } catch (const std::exception& e) {
            std::cerr << "yoimachi: " << e.what() << '\n';
            return false;
        }
        pending = platform::FrameInput{};
        const bool shown = session.backend->present(session.s);
        pacer.shown(seconds(), shown || acted);
    }
}

}  // namespace yoi::app
