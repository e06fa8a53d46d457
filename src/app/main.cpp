// yoimachi: the window, the headless driver and the content check.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

#include <sys/stat.h>

#include "app/driver.h"
#include "app/gallery.h"
#include "app/options.h"
#include "app/record.h"
#include "app/session.h"
#include "app/simulate.h"
#include "app/window.h"
#include "game/game_content.h"
#include "game/game_scene.h"
#include "platform/decode.h"
#include "app/page.h"
#include "platform/web/browser.h"
#include "platform/file_io.h"

namespace {

using namespace yoi;

bool isPipe(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}

// Prints every problem; true when the content is good.
bool reportContent(const std::string& dir, const std::vector<Problem>& problems) {
    for (const Problem& p : problems) std::cerr << p.text() << '\n';
    if (!problems.empty())
        std::cerr << "yoimachi: " << problems.size() << " problem(s) in the content at " << dir << '\n';
    return problems.empty();
}

// The content folder as one absolute path, resolved once: every later path is built from it, so a relative
// --content means the same folder to the tables, the textures and the audio. "" when there is no folder.
std::string contentFolder(const std::string& dir) {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(dir, ec);
    if (ec || !std::filesystem::is_directory(p, ec)) {
        std::cerr << "yoimachi: the content folder " << dir << " does not exist or is not a folder\n";
        return "";
    }
    return std::filesystem::weakly_canonical(p, ec).string();
}

int checkContent(const std::string& dir) {
    GameContent content;
    std::vector<Problem> problems = loadGameContent(dir, content);
    // Pictures and sounds are decoded only here: the game itself loads them when first shown or played.
    for (const platform::MediaFault& f : platform::undecodableMedia(dir)) problems.push_back({f.file, 0, f.why});
    if (!reportContent(dir, problems)) return 1;
    std::cout << "content OK: " << dir << '\n';
    return 0;
}

int play(const app::Options& o, const std::string& contentDir) {
    auto ownedContent = std::make_unique<GameContent>();  // the page's frame callback outlives this function
    GameContent& content = *ownedContent;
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
    c.screen.sizeGiven = o.hasScreen;
    // A headless run reads no player's settings unless it is given a file: scripts play the same everywhere.
    c.settingsPath = o.hasSettings ? o.settings : o.headless ? std::string() : platform::defaultSettingsPath();
    c.screen.renderer = o.renderer;
    c.screen.rendererGiven = o.hasRenderer;
    if (!o.record.empty() && !c.hasSeed) {
        // A recording needs the seed it played with.
        c.hasSeed = true;
        c.seed = o.headless ? 1 : std::random_device{}();
    }
    std::unique_ptr<app::Session> session;
    std::unique_ptr<app::Recorder> recorder;
    try {
        session = std::make_unique<app::Session>(c);
        if (!o.record.empty()) {
            recorder = std::make_unique<app::Recorder>(o.record, app::headerOf(*session, c.seed, contentDir));
            session->recorder = recorder.get();
        }
    } catch (const std::exception& e) {
        std::cerr << "yoimachi: " << e.what() << '\n';
        return 1;
    }
    // The recording ends with the save as the run leaves it; one that could not be written fails the run.
    auto leave = [&](bool saved) {
        const bool recorded = !recorder || recorder->finish(*session);
        return saved && recorded;
    };
    registerScenes(*session->world, content);
    // The title's builder runs now; its start-up runs with the first frame.
    session->world->loadScene("title");

    if (o.headless) {
        app::Driver driver(*session, std::cout);
        int rc = 0;
        if (o.script == "-") {
            rc = driver.run(std::cin, std::cerr);
        } else if (isPipe(o.script)) {
            // A named pipe is read line by line as it comes, as standard input is.
            std::ifstream in(o.script);
            if (!in) {
                std::cerr << "yoimachi: cannot read the script " << o.script << '\n';
                return 1;
            }
            rc = driver.run(in, std::cerr);
        } else {
            std::string text, why;
            if (!platform::readRegularFile(o.script, app::kMaxScriptBytes, text, why)) {
                std::cerr << "yoimachi: the script " << o.script << " " << why << '\n';
                leave(true);
                return 1;
            }
            std::istringstream in(text);
            rc = driver.run(in, std::cerr);
        }
        // A run that ends with progress only in memory has lost it: never a quiet success.
        const bool saved = session->saveAtExit();
        if (!saved) std::cerr << "yoimachi: the last progress could not be saved to " << c.savePath << '\n';
        if (!leave(saved)) return rc ? rc : 1;
        return rc;
    }

    if (platform::inBrowser()) {
        app::runInBrowser(std::move(ownedContent), std::move(session));
        return 0;
    }
    if (!app::runWindow(*session)) {
        leave(false);  // the recording keeps the save as the failure left it
        return 1;
    }
    if (!o.effectLog.empty()) app::writeEffectLog(*session->audio, o.effectLog);
    return leave(session->saveAtExit()) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // The window's renderer choice asks a run of this program which GL driver the machine has.
    if (platform::isGlProbe()) return platform::glProbeMain();
    std::vector<std::string> args(argv + 1, argv + argc);
    if (std::find(args.begin(), args.end(), "--simulate") != args.end()) {
        // The simulator has options of its own; it shares only the content folder's lookup.
        std::string dir;
        for (std::size_t i = 0; i + 1 < args.size(); ++i)
            if (args[i] == "--content") dir = args[i + 1];
        dir = contentFolder(dir.empty() ? platform::findContentDir(argc > 0 ? argv[0] : "") : dir);
        return dir.empty() ? 1 : app::simulateMain(args, dir);
    }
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
    if (o.checkContent && !o.checkDir.empty()) contentDir = o.checkDir;
    contentDir = contentFolder(contentDir);
    if (contentDir.empty()) return 1;
    if (o.checkContent) return checkContent(contentDir);
    if (!o.gallery.empty()) return app::galleryMain(o, contentDir);
    if (!o.replay.empty())
        return app::replay({o.replay, o.headless, contentDir, o.font, o.effectLog}, std::cout, std::cerr);
    return play(o, contentDir);
}
