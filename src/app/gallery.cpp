/*
 * Lays the picture folders out as contact sheets, then plays one scripted tour at several screen
 * sizes and takes a screenshot wherever the tour has a text check. The sheets come first because
 * they need only the image files; the tour follows when its script can be read and the content
 * loads without problems. For each size the script is rewritten by shotsOf and played by tourAt in
 * a session of its own. Failures are printed and gathered into one flag, so a sheet or size that
 * fails does not stop the ones after it.
 */
#include "app/gallery.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "app/driver.h"
#include "app/session.h"
#include "game/game_content.h"
#include "game/game_scene.h"
#include "platform/backend.h"
#include "platform/file_io.h"

namespace yoi::app {

namespace fs = std::filesystem;

namespace {

// The name becomes the file name, as in portraits.png. Folders are appended in list order, so the
// name order holds within a folder, not across the whole sheet.
struct Sheet {
    const char* name;
    std::vector<const char*> folders;  // inside the content folder; every .png in them, in name order
    int cell, columns;
};

const Sheet kSheets[] = {
    {"portraits", {"portraits"}, 96, 15},
    {"busts", {"busts"}, 128, 12},
    {"enemies", {"battle/figures"}, 96, 14},
    {"icons", {"icons", "icons/items", "battle/conditions"}, 48, 24},
    {"tiles", {"tiles"}, 64, 18},
    {"backdrops", {"backdrops", "battle", "ui", "help"}, 270, 5},
};

// The first two are 16:9; the third is wider, 8:3, and shows how the screens use extra width.
const std::pair<int, int> kSizes[] = {{960, 540}, {1920, 1080}, {2880, 1080}};

// Entry i of paths and entry i of labels belong to the same picture. A folder that cannot be
// opened adds nothing: with ec given, the iterator starts at its end and does not throw.
bool writeSheet(const Sheet& sh, const std::string& content, const fs::path& out, const std::string& font) {
    std::vector<std::string> paths, labels;
    for (const char* folder : sh.folders) {
        std::vector<fs::path> found;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(fs::path(content) / folder, ec))
            if (e.is_regular_file() && e.path().extension() == ".png") found.push_back(e.path());
        // Directory order is unspecified; sorting keeps a sheet's layout the same from run to run.
        std::sort(found.begin(), found.end());
        for (const fs::path& p : found) {
            paths.push_back(p.string());
            labels.push_back(p.stem().string());
        }
    }
    try {
        platform::savePng(platform::contactSheet(paths, labels, sh.cell, sh.columns, font),
                          (out / (std::string(sh.name) + ".png")).string());
    } catch (const std::exception& e) {
        std::cerr << "yoimachi: gallery: " << e.what() << '\n';
        return false;
    }
    return true;
}

// The tour with each screen state's text check turned into a screenshot of it.
std::string shotsOf(const std::string& tour, const fs::path& dir) {
    std::istringstream in(tour);
    std::ostringstream out;
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        if (line.rfind("textcheck ", 0) == 0) {
            char num[16];
            // The running number keeps the files in tour order and repeated names apart: if the
            // third check is "textcheck shop", the file is 03-shop.png. substr(10) drops
            // "textcheck " with its space.
            std::snprintf(num, sizeof num, "%02d-", ++n);
            out << "screenshot " << (dir / (num + line.substr(10) + ".png")).string() << '\n';
        } else {
            out << line << '\n';
        }
    }
    return out.str();
}

// The fixed seed and date give each size the same dice and calendar, so the pictures can be
// compared between sizes and runs.
bool tourAt(const Options& o, const std::string& content, const GameContent& game, const std::string& tour, int w,
            int h, const fs::path& dir) {
    SessionConfig c;
    c.headless = true;
    c.contentDir = content;
    c.hasSeed = true;
    c.seed = 1;
    c.hasToday = true;
    c.today = {2026, 12, 23};
    c.screen.width = w;
    c.screen.height = h;
    c.screen.fontFile = o.font;
    try {
        Session session(c);
        registerScenes(*session.world, game);
        session.world->loadScene("title");
        // What the driver prints goes here and is dropped; a failing line is still reported on
        // cerr.
        std::ostringstream quiet;
        Driver driver(session, quiet);
        std::istringstream script(shotsOf(tour, dir));
        // The run ends at the first failing line, so the later screenshots of this size are then
        // not taken.
        return driver.run(script, std::cerr) == 0;
    } catch (const std::exception& e) {
        std::cerr << "yoimachi: gallery: " << e.what() << '\n';
        return false;
    }
}

}  // namespace

int galleryMain(const Options& o, const std::string& contentDir) {
    const fs::path root = fs::absolute(o.gallery);
    std::error_code ec;
    fs::create_directories(root / "sheets", ec);
    // A folder that already exists leaves ec clear although create_directories returns false, so
    // ec is what gets tested.
    if (ec) {
        std::cerr << "yoimachi: gallery: cannot make " << (root / "sheets").string() << ": " << ec.message() << '\n';
        return 1;
    }
    const std::string font = o.font.empty() ? platform::findJapaneseFont() : o.font;
    bool ok = true;
    // writeSheet stands left of && so that it runs even after an earlier sheet failed.
    for (const Sheet& sh : kSheets) ok = writeSheet(sh, contentDir, root / "sheets", font) && ok;

    // The tour lives with the tests of the source tree; an installed game has none and makes the sheets only.
    const fs::path tourFile =
        o.tour.empty() ? fs::path(contentDir) / ".." / "tests" / "tour" / "screen_tour.yoi" : fs::path(o.tour);
    std::string tour, why;
    if (!platform::readRegularFile(tourFile.string(), kMaxScriptBytes, tour, why)) {
        std::cerr << "yoimachi: gallery: no tour at " << tourFile.string() << " (it " << why
                  << "; --tour FILE names one); sheets only\n";
        return ok ? 0 : 1;
    }
    // Loaded once and lent by reference to the session of each size.
    GameContent game;
    if (!loadGameContent(contentDir, game).empty()) {
        std::cerr << "yoimachi: gallery: the content has problems (--check-content lists them); sheets only\n";
        return 1;
    }
    for (const auto& [w, h] : kSizes) {
        const fs::path dir = root / "tour" / (std::to_string(w) + "x" + std::to_string(h));
        fs::create_directories(dir, ec);
        ok = tourAt(o, contentDir, game, tour, w, h, dir) && ok;
    }
    if (!ok) {
        std::cerr << "yoimachi: gallery: not every picture could be written into " << root.string() << '\n';
        return 1;
    }
    std::cout << "gallery: " << root.string() << '\n';
    return 0;
}

}  // namespace yoi::app
