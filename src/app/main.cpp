// yoimachi: the window, the headless driver and the content check.
#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>

#include "app/driver.h"
#include "app/options.h"
#include "app/session.h"
#include "game/game_content.h"
#include "game/game_scene.h"

namespace {

using namespace yoi;

// Prints every problem; true when the content is good.
bool reportContent(const std::string& dir, const std::vector<Problem>& problems) {
    for (const Problem& p : problems) std::cerr << p.text() << '\n';
    if (!problems.empty())
        std::cerr << "yoimachi: " << problems.size() << " problem(s) in the content at " << dir << '\n';
    return problems.empty();
}

int checkContent(const std::string& dir) {
    GameContent content;
    if (!reportContent(dir, loadGameContent(dir, content))) return 1;
    std::cout << "content OK: " << dir << '\n';
    return 0;
}

int play(const app::Options& o, const std::string& contentDir) {
    GameContent content;
    // The game never starts on broken content: a half-loaded table would show up as wrong numbers later.
    if (!reportContent(contentDir, loadGameContent(contentDir, content))) return 1;

    app::SessionConfig c;
    c.headless = o.headless;
    c.savePath = o.save.empty() && !o.headless ? platform::defaultSavePath() : o.save;
    c.fresh = o.fresh;
    c.contentDir = contentDir;
    c.hasSeed = o.hasSeed;
    c.seed = o.seed;
    c.hasToday = o.hasToday;
    c.today = o.today;
    c.screen.width = o.width;
    c.screen.height = o.height;
    c.screen.fontFile = o.font;
    std::unique_ptr<app::Session> session;
    try {
        session = std::make_unique<app::Session>(c);
    } catch (const std::exception& e) {
        std::cerr << "yoimachi: " << e.what() << '\n';
        return 1;
    }
    registerScenes(*session->world, content);
    // The title's builder runs now; its start-up runs with the first frame.
    session->world->loadScene("title");

    if (o.headless) {
        app::Driver driver(*session, std::cout);
        if (o.script == "-") return driver.run(std::cin, std::cerr);
        std::ifstream in(o.script);
        if (!in) {
            std::cerr << "yoimachi: cannot read the script " << o.script << '\n';
            return 1;
        }
        return driver.run(in, std::cerr);
    }

    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    platform::FrameInput in;
    while (session->backend->poll(in)) {
        auto now = clock::now();
        // A stall (a dragged window, a breakpoint) must not become one huge step.
        float dt = std::clamp(std::chrono::duration<float>(now - last).count(), 0.0f, 0.1f);
        last = now;
        try {
            session->frame(in, dt);
        } catch (const std::exception& e) {
            std::cerr << "yoimachi: " << e.what() << '\n';
            return 1;
        }
        session->backend->present(session->s);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::Options o;
    try {
        o = app::parseOptions(args);
    } catch (const app::UsageError& e) {
        std::cerr << "yoimachi: " << e.what() << "\n\n" << app::usage();
        return 2;
    }
    if (o.help) {
        std::cout << app::usage();
        return 0;
    }
    std::string contentDir = o.content.empty() ? platform::findContentDir(argc > 0 ? argv[0] : "") : o.content;
    if (o.checkContent) return checkContent(o.checkDir.empty() ? contentDir : o.checkDir);
    return play(o, contentDir);
}
