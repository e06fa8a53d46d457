// yoimachi-soak SEED FRAMES [--content DIR] [--check-every N]: the monkey soak. Plays the game headless from
// the title with random input: clicks whatever controls the last GUI pass drew, presses keys and pad buttons
// (focus moves, confirm, the way back, the menu, a command cycle), walks, taps and holds the pointer, travels to maps
// and dungeon floors and starts fights there. After every frame it checks what must always hold; every N frames (and at
// the end) it saves and loads the save into a second game scene, which must save the same texts. Prints one summary
// line; on a broken invariant it prints the frame, what broke and the last actions, keeps the run's recording (--record
// FILE, default soak-SEED.rec in the working folder; `yoimachi --headless --replay FILE` plays it again) and exits 1. A
// run that ends without a walk, a battle, a map change or a save check tested nothing (a prompt held it, say) and fails
// too.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/driver.h"
#include "app/record.h"
#include "app/session.h"
#include "battle/battle.h"
#include "core/ids.h"
#include "core/main.h"
#include "core/mains.h"
#include "field/field.h"
#include "field/maps_data.h"
#include "growth/charaste.h"
#include "game/game_content.h"
#include "game/game_scene.h"
#include "persistence/data.h"
#include "platform/frame.h"
#include "platform/keymap.h"
#include "platform/services.h"

namespace {

using namespace yoi;

constexpr float kDt = 1.0f / 60.0f;
constexpr int kChars = charaste::kChars - 1;     // the last character id
constexpr int kEquipIds = charaste::kEquip - 1;  // the last equipment id
constexpr long kBattleStall = 6000;              // frames of random input in one battle state before it counts as stuck

// The keys a save holds; the day stamps and tower keys are copied along so the second scene starts alike.
const char* const kProgressKeys[] = {"qvdr1",   "qvdr2",    "qvdr3",    "qvdr4",    "qvdrc1",   "qvdrc2",   "qvdrc3",
                                     "qvdrc4",  "qvdrc5",   "qvdrc6",   "qvdrc7",   "qvdrc8",   "qvdrc9",   "qvdrc10",
                                     "qvdrc11", "qvdrc100", "qvdrc101", "qvdrc102", "qvdrc103", "qvdrc104", "qvdrc105"};
const char* const kOtherKeys[] = {"qvdrday2", "qvdrda2", "qvdrda1", "qvdrdan1", "qvdrdan2", "qvdrdan3",
                                  "qvdrday1", "qvdshn1", "qvkkbgm", "qvkktb",   "qvkkday1"};

// Not derived from std::exception, so run needs a catch clause of its own for it.
struct Failure {
    std::string what;
};

// Gives a stored value as text so that two stores can be compared whatever the kind. A missing key
// reads "(none)", which keeps it apart from a stored empty string.
std::string valueOf(platform::KvStore& kv, const std::string& key) {
    switch (kv.kind(key)) {
        case platform::KvKind::Int: return std::to_string(kv.getInt(key, 0));
        case platform::KvKind::String: return kv.getString(key, "");
        case platform::KvKind::None: break;
    }
    return "(none)";
}

// Empty fields are kept, so positions stay true: "3,,7," gives four fields, the second and the
// last empty, and an empty string gives one empty field.
std::vector<std::string> fieldsOf(const std::string& s) {
    std::vector<std::string> out;
    std::size_t from = 0;
    for (;;) {
        std::size_t c = s.find(',', from);
        out.push_back(s.substr(from, c == std::string::npos ? std::string::npos : c - from));
        if (c == std::string::npos) return out;
        from = c + 1;
    }
}

class Monkey {
public:
    Monkey(app::Session& s, const GameContent& content, std::uint32_t seed, long frames, long checkEvery)
        : s_(s),
          content_(content),
          driver_(s, quiet_),
          rng_(seed),
          seed_(seed),
          frames_(frames),
          checkEvery_(checkEvery) {
        for (std::size_t n = 1; n < content.maps->maps.size(); ++n) {
            if (!content.maps->maps[n]) continue;
            if (isDungeonBase(int(n))) dungeons_.push_back(int(n));
            else if (n <= 100) fixedMaps_.push_back(int(n));
        }
    }

    int run() {
        try {
            while (frame_ < frames_) act();
            saveLoadsBack();
            if (walks_ == 0 || battles_ == 0 || mapsSeen_.size() < 2 || saveChecks_ == 0)
                throw Failure{"the run tested nothing: " + summary()};
        } catch (const Failure& f) {
            return fail(f.what);
        } catch (const std::exception& e) {
            return fail(std::string("exception: ") + e.what());
        }
        std::cout << "soak: seed " << seed_ << ": " << frame_ << " frames OK (" << summary() << ")\n";
        return 0;
    }

private:
    std::string summary() const {
        return std::to_string(clicks_) + " clicks, " + std::to_string(presses_) + " presses, " +
               std::to_string(walks_) + " walks, " + std::to_string(battles_) + " battles, " +
               std::to_string(travels_) + " travels, " + std::to_string(mapsSeen_.size()) + " maps, " +
               std::to_string(saveChecks_) + " save checks";
    }
    int pick(int lo, int hi) { return platform::drawInt(rng_, lo, hi); }
    main* game() const { return s_.world->sceneName() == "main" ? findMain(*s_.world) : nullptr; }

    // Called before the action's frames run, so the action that broke something is the last one
    // listed. The oldest entry drops out beyond 20.
    void note(const std::string& a) {
        recent_.push_back("frame " + std::to_string(frame_) + ": " + a);
        if (recent_.size() > 20) recent_.pop_front();
    }

    // The count goes up before the check, so a failure names the frame just played, counting from
    // 1. With an interval of 500 the save check follows frames 500, 1000 and so on; 0 leaves just
    // the one at the end of the run.
    void step(const platform::FrameInput& in) {
        s_.frame(in, kDt);
        ++frame_;
        check();
        if (checkEvery_ > 0 && frame_ % checkEvery_ == 0) saveLoadsBack();
    }
    void idle(int n) {
        for (int k = 0; k < n && frame_ < frames_; ++k) step({});
    }
    void clickAt(float x, float y) {
        platform::FrameInput in;
        in.pointer.clicked = true;
        in.pointer.x = x;
        in.pointer.y = y;
        step(in);
    }

    void clickControl() {
        const auto& cs = s_.gui.controls();
        if (cs.empty()) return idle(1);
        const platform::Control& c = cs[std::size_t(pick(0, int(cs.size()) - 1))];
        // Line breaks become spaces so that a noted action stays on one line of the report.
        std::string t = c.text;
        std::replace(t.begin(), t.end(), '\n', ' ');
        note("click \"" + t.substr(0, 40) + "\"");
        ++clicks_;
        // The centre is worked out from the control before the frame runs, as c refers into the
        // list of the last pass.
        clickAt(c.px.x + c.px.w * 0.5f, c.px.y + c.px.h * 0.5f);
    }

    // A key or a pad button, as the window reports it: focus moves, confirm, the way back, the menu, a cycle.
    void press() {
        static const char* const keys[] = {"Left",  "Right",  "Up",        "Down", "Tab", "Return",
                                           "Space", "Escape", "Backspace", "X",    "Z",   "M"};
        static const char* const pads[] = {"a",    "b",      "start",        "dpleft",       "dpright",
                                           "dpup", "dpdown", "leftshoulder", "rightshoulder"};
        platform::FrameInput in;
        std::string name;
        if (pick(0, 2) > 0) {
            name = keys[pick(0, int(std::size(keys)) - 1)];
            in.nav.key = name;
            platform::addAction(platform::actionOfKey(name, s_.bindings()), in.nav);
        } else {
            name = std::string("pad ") + pads[pick(0, int(std::size(pads)) - 1)];
            platform::addAction(platform::actionOfPad(name.substr(4)), in.nav);
        }
        note("press " + name);
        ++presses_;
        step(in);
        step({});  // the release
    }

    void walk() {
        static const char* const names[] = {"left", "right", "up", "down"};
        int d = pick(0, 3), n = pick(5, 40);
        note(std::string("walk ") + names[d] + " " + std::to_string(n));
        ++walks_;
        platform::FrameInput in;
        in.horizontal = d == 0 ? -1.0f : d == 1 ? 1.0f : 0.0f;
        in.vertical = d == 2 ? 1.0f : d == 3 ? -1.0f : 0.0f;
        for (int k = 0; k < n && frame_ < frames_; ++k) step(in);
    }

    void hold() {
        float x = float(pick(0, int(s_.screenWidth()) - 1)), y = float(pick(0, int(s_.screenHeight()) - 1));
        int n = pick(2, 30);
        note("hold " + std::to_string(int(x)) + " " + std::to_string(int(y)) + " for " + std::to_string(n));
        // The same point is held down for n frames; the click after the loop is sent if the budget
        // still has a frame for it.
        platform::FrameInput in;
        in.pointer.down = true;
        in.pointer.x = x;
        in.pointer.y = y;
        for (int k = 0; k < n && frame_ < frames_; ++k) step(in);
        if (frame_ < frames_) clickAt(x, y);  // the release
    }

    // Operations called from outside a frame go through the driver, as a script calls them: they wait for
    // their destroys, and a recording of the run carries them.
    void call(const std::string& line) { driver_.line("call " + line); }

    // Tells whether the player stands on the field with no battle, story, shop or quest value set.
    // travel and fight call the game directly, past its buttons, so act asks this first. A null ms
    // is skipped, not read.
    static bool free(const main& m) {
        return m.menu == menus::kField && m.battleon == 0 && m.storyon == 0 && m.dquestno == 0 && m.mise == 0 &&
               (!m.ms || (m.ms->storyon == 0 && m.ms->battle == 0));
    }

    void travel(main&) {
        // Dungeons are chosen 60 times in 100. If one list is empty the other serves, and if both
        // are, one idle frame keeps the run moving.
        bool deep = !dungeons_.empty() && pick(0, 99) < 60;
        const std::vector<int>& from = deep || fixedMaps_.empty() ? dungeons_ : fixedMaps_;
        if (from.empty()) return idle(1);
        int n = from[std::size_t(pick(0, int(from.size()) - 1))];
        note("travel to map " + std::to_string(n));
        ++travels_;
        call("main.maptrans " + std::to_string(n) + " 0 0");
        // The call does not pass through step, so this frame is what brings the new map before
        // check.
        step({});
    }

    // act calls this on a dungeon floor, where danjon is above 0. The map number is noted before
    // the call, while m still shows where the fight began.
    void fight(main& m) {
        note("fight on map " + std::to_string(m.mapno));
        call("main.enemyon");
        step({});
    }

    void act() {
        main* m = game();
        int r = pick(0, 99);
        if (!m) {  // the title: its buttons lead into the game
            if (r < 70) clickControl();
            else if (r < 85) press();
            else idle(pick(1, 30));
            return;
        }
        if (m->battleon >= 1) {
            if (r < 65) clickControl();
            else if (r < 85) press();
            else idle(pick(1, 5));
            return;
        }
        if (r < 35) clickControl();
        else if (r < 45) press();
        else if (r < 65) walk();
        else if (r < 72) clickAt(float(pick(0, int(s_.screenWidth()) - 1)), float(pick(0, int(s_.screenHeight()) - 1)));
        else if (r < 77) hold();
        else if (r < 87) idle(pick(1, 10));
        else if (r < 93 && free(*m)) travel(*m);
        else if (r < 99 && free(*m) && m->danjon > 0) fight(*m);
        else idle(1);
    }

    [[noreturn]] void broken(const std::string& what) { throw Failure{what}; }

    // The equipment pieces (worn and in the bag) as a sorted list of ids.
    static std::vector<int> pieces(const main& m) {
        // Worn pieces lie six slots to a character, of which places 1 to 5 are read: character 1
        // uses 1 to 5, character 2 uses 7 to 11. An id of 0 is an empty place.
        std::vector<int> out;
        for (int c = 1; c <= kChars; ++c)
            for (int k = 1; k <= 5; ++k)
                if (int e = m.csoubi[std::size_t(6 * c - 6 + k)]) out.push_back(e);
        for (std::size_t q = 1; q < m.soubino.size(); ++q)
            if (m.soubino[q]) out.push_back(m.soubino[q]);
        // Once sorted, a piece moved between bag and wearer leaves the list unchanged, and check
        // can take set differences, which need sorted input.
        std::sort(out.begin(), out.end());
        return out;
    }

    static bool equipScreen(int menu) {
        return menu == menus::kEquipment || menu == menus::kEquipChooser || menu == menus::kEquipDiscard;
    }

    void check() {
        main* m = game();
        if (!m) {
            havePrev_ = false;
            return;
        }
        mapsSeen_.insert(m->mapno);
        // A character at most once in the party.
        for (int p = 1; p <= 5; ++p) {
            int c = m->mno[std::size_t(p)];
            if (c < 0 || c > kChars) broken("party slot " + std::to_string(p) + " holds " + std::to_string(c));
            for (int q = 1; q < p; ++q)
                if (c != 0 && m->mno[std::size_t(q)] == c)
                    broken("character " + std::to_string(c) + " in party slots " + std::to_string(q) + " and " +
                           std::to_string(p));
        }
        // No NaN in a character's values.
        for (int c = 1; c <= kChars; ++c) {
            const auto k = std::size_t(c);
            const float vs[] = {m->chp[k],    m->cmp[k],    m->catk[k],   m->cdef[k],   m->cagi[k],
                                m->cint[k],   m->cluk[k],   m->chpup[k],  m->cmpup[k],  m->catkup[k],
                                m->cdefup[k], m->cagiup[k], m->cintup[k], m->clukup[k], m->cnhp[k],
                                m->cnmp[k],   m->csp[k],    m->cexp[k],   m->clv[k]};
            for (float v : vs)
                if (std::isnan(v)) broken("character " + std::to_string(c) + " has a NaN value");
        }
        if (std::isnan(m->money)) broken("money is NaN");
        // `menu` among its values.
        if (std::find(std::begin(menus::kAll), std::end(menus::kAll), m->menu) == std::end(menus::kAll))
            broken("menu = " + std::to_string(m->menu) + " is no screen");
        // Every equipment piece in exactly one place: ids in range, and the equipment screens only move
        // pieces between the bag and the wearers (a discard takes one away, nothing appears).
        for (std::size_t i = 0; i < m->csoubi.size(); ++i)
            if (m->csoubi[i] < 0 || m->csoubi[i] > kEquipIds)
                broken("worn slot " + std::to_string(i) + " holds equipment " + std::to_string(m->csoubi[i]));
        for (std::size_t q = 0; q < m->soubino.size(); ++q)
            if (m->soubino[q] < 0 || m->soubino[q] > kEquipIds)
                broken("bag slot " + std::to_string(q) + " holds equipment " + std::to_string(m->soubino[q]));
        std::vector<int> now = pieces(*m);
        if (havePrev_ && (equipScreen(prevMenu_) || equipScreen(m->menu))) {
            std::vector<int> gained;
            std::set_difference(now.begin(), now.end(), prevPieces_.begin(), prevPieces_.end(),
                                std::back_inserter(gained));
            if (!gained.empty())
                broken("equipment " + std::to_string(gained[0]) + " appeared on the equipment screens (" +
                       std::to_string(prevPieces_.size()) + " pieces before, " + std::to_string(now.size()) +
                       " after)");
            if (prevPieces_.size() > now.size() + 1)
                broken(std::to_string(prevPieces_.size() - now.size()) + " pieces vanished in one frame");
        }
        prevPieces_ = std::move(now);
        prevMenu_ = m->menu;
        havePrev_ = true;
        // A battle always has a control that advances it.
        if (m->battleon >= 1 && m->storyon == 0) {
            if (!inBattle_) ++battles_;
            inBattle_ = true;
            if (s_.gui.controls().empty()) broken("a battle is shown with no control at all");
            std::ostringstream fp;
            fp << m->battleon << '|' << m->battleno << '|' << m->turn << '|' << m->battletext << '|' << m->ctrigger;
            for (int k = 1; k <= 3; ++k) fp << '|' << m->eno[std::size_t(k)] << ':' << m->ehp[std::size_t(k)];
            for (int k = 1; k <= 5; ++k) fp << '|' << m->mactno[std::size_t(k)];
            if (fp.str() == battleState_) {
                if (++battleStill_ > kBattleStall)
                    broken("the battle has not moved for " + std::to_string(kBattleStall) + " frames of clicks");
            } else {
                battleState_ = fp.str();
                battleStill_ = 0;
            }
        } else {
            inBattle_ = false;
            battleStill_ = 0;
        }
    }

    // Saves, then starts a second game scene on a copy of the store: its own save must be the same texts.
    void saveLoadsBack() {
        // Outside the game, or before its dat exists, there is nothing to save and the check is
        // skipped without being counted.
        main* m = game();
        if (!m || !m->dat) return;
        call("data.savedate");
        platform::KvStore& kv = *s_.kv;
        if (kv.kind("qvdrc2") == platform::KvKind::None) broken("a save wrote no progress");
        // The second game gets services and a store of its own, so nothing it does reaches the
        // session being played.
        platform::TestServices ts;
        for (const char* k : kProgressKeys) copyKey(kv, ts.kv, k);
        for (const char* k : kOtherKeys) copyKey(kv, ts.kv, k);
        // Both games must see the same day, or values that depend on the date could differ without
        // any fault in saving.
        ts.clock.date = s_.clock->today();
        ts.assets.contentDir = content_.dir;
        ts.gui.beginPass({}, 960, 540);
        buildMainScene(*ts.world, content_);
        // The scene needs one frame to start up before its data can be used.
        platform::runFrame(ts.s, {}, 960, 540, kDt);
        main* again = findMain(*ts.world);
        if (!again || !again->dat) broken("the second game scene did not start");
        // Called directly and not through the driver: this game is not part of the recorded run.
        again->dat->savedate();
        for (const char* k : kProgressKeys) {
            std::string a = valueOf(kv, k), b = valueOf(ts.kv, k);
            // Equal texts need no splitting. Otherwise the fields are compared one by one, so the
            // failure can name the first that differs.
            if (a == b) continue;
            std::vector<std::string> fa = fieldsOf(a), fb = fieldsOf(b);
            // "qvdrc1" carries only the party's ten fields; the rest of its list is whatever was loaded.
            std::size_t n = std::string(k) == "qvdrc1" ? 10 : std::max(fa.size(), fb.size());
            for (std::size_t i = 0; i < n; ++i) {
                // When the lists differ in length the shorter is filled up with "(absent)", so an
                // extra field shows as a difference.
                std::string x = i < fa.size() ? fa[i] : "(absent)", y = i < fb.size() ? fb[i] : "(absent)";
                if (x != y)
                    broken(std::string("the save does not load back equal: ") + k + " field " + std::to_string(i) +
                           " saved " + x + ", loaded and saved again " + y);
            }
        }
        // Reached when nothing differed, so the summary counts passed checks.
        ++saveChecks_;
    }

    // Keeps the kind, and leaves a missing key missing, so the second game can tell "not stored"
    // from a stored 0.
    static void copyKey(platform::KvStore& from, platform::KvStore& to, const std::string& k) {
        switch (from.kind(k)) {
            case platform::KvKind::Int: to.setInt(k, from.getInt(k, 0)); break;
            case platform::KvKind::String: to.setString(k, from.getString(k, "")); break;
            case platform::KvKind::None: break;
        }
    }

    // Writes to the error stream, while the summary of a good run goes to standard output. The
    // result becomes the exit code.
    int fail(const std::string& what) {
        std::cerr << "soak: seed " << seed_ << ", frame " << frame_ << ": " << what << "\nlast actions:\n";
        for (const std::string& a : recent_) std::cerr << "  " << a << '\n';
        return 1;
    }

    app::Session& s_;
    const GameContent& content_;
    std::ostringstream quiet_;
    app::Driver driver_;
    std::mt19937 rng_;
    std::uint32_t seed_;
    long frames_, checkEvery_;
    long frame_ = 0;
    std::vector<int> dungeons_, fixedMaps_;
    std::deque<std::string> recent_;
    long clicks_ = 0, presses_ = 0, walks_ = 0, battles_ = 0, travels_ = 0, saveChecks_ = 0;
    std::set<int> mapsSeen_;
    std::vector<int> prevPieces_;
    int prevMenu_ = 0;
    bool havePrev_ = false;
    bool inBattle_ = false;
    std::string battleState_;
    long battleStill_ = 0;
};

// Accepts a text that is a number to its last character: "12" passes, "12x" and "" do not. out is
// written even when the answer is false.
bool number(const char* s, long long& out) {
    char* end = nullptr;
    out = std::strtoll(s, &end, 10);
    return *s && end && !*end;
}

}  // namespace

int main(int argc, char** argv) {
    long long seed = 0, frames = 0, every = 500;
    std::string dir = YOI_SOURCE_CONTENT;
    std::string recording;
    std::vector<std::string> rest;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--content" && i + 1 < argc) dir = argv[++i];
        else if (a == "--check-every" && i + 1 < argc && number(argv[i + 1], every) && every >= 0) ++i;
        else if (a == "--record" && i + 1 < argc) recording = argv[++i];
        else rest.push_back(a);
    }
    if (rest.size() != 2 || !number(rest[0].c_str(), seed) || seed < 0 || seed > 4294967295LL ||
        !number(rest[1].c_str(), frames) || frames < 1) {
        std::cerr << "usage: yoimachi-soak SEED FRAMES [--content DIR] [--check-every N] [--record FILE]\n";
        return 2;
    }
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::error_code ec;
    dir = std::filesystem::weakly_canonical(std::filesystem::absolute(dir, ec), ec).string();
    GameContent content;
    std::vector<Problem> problems = loadGameContent(dir, content);
    for (const Problem& p : problems) std::cerr << p.text() << '\n';
    if (!problems.empty()) {
        std::cerr << "soak: the content at " << dir << " has problems\n";
        return 2;
    }
    app::SessionConfig c;
    c.headless = true;
    c.contentDir = dir;
    c.hasSeed = true;
    c.seed = std::uint32_t(seed);
    c.hasToday = true;
    c.today = {2026, 12, 23};
    app::Session session(c);
    // Every run is recorded; a run that passes leaves no file behind.
    if (recording.empty()) recording = "soak-" + std::to_string(seed) + ".rec";
    app::Recorder recorder(recording, app::headerOf(session, c.seed, dir));
    session.recorder = &recorder;
    registerScenes(*session.world, content);
    session.world->loadScene("title");
    Monkey monkey(session, content, std::uint32_t(seed), long(frames), long(every));
    const int rc = monkey.run();
    if (!recorder.finish(session)) {
        std::cerr << "soak: the recording " << recording << " could not be written whole\n";
        return rc == 0 ? 1 : rc;
    }
    if (rc == 0) std::filesystem::remove(recording, ec);
    else
        std::cerr << "soak: the run is recorded in " << recording << " (yoimachi --headless --replay " << recording
                  << ")\n";
    return rc;
}
