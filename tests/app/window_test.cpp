// The window's loop itself (runWindow), on the headless backend with a scripted clock and a scripted stream of
// window events: game time is paid by the clock alone, a still screen sleeps, input wakes it, fast-forward and
// the auto-battle switch change the pace and nothing else, and closing the window keeps the field's progress.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/driver.h"
#include "app/record.h"
#include "app/session.h"
#include "app/window.h"
#include "game/game_scene.h"
#include "platform/keymap.h"
#include "platform/settings.h"
#include "support/shipped_content.h"
#include "support/work_dir.h"

namespace yoi::app {
namespace {

namespace fs = std::filesystem;
using platform::FrameInput;

struct Event {
    enum Kind { KeyDown, KeyUp, Motion, MouseDown, MouseUp, Close, Run } kind;
    double t = 0;
    std::string key;      // SDL's name of a key
    bool repeat = false;  // the system's repeat of a held key
    float x = 0, y = 0;   // reference units
    std::function<void()> run;
};

// Window events at given times of a clock that only the waits move; a wait that would run past the next
// event stops there, as a window's wait for input does.
class ScriptedWindow final : public platform::Backend {
public:
    ScriptedWindow(std::unique_ptr<platform::Backend> inner, Session& s, std::vector<Event> events)
        : inner_(std::move(inner)), s_(s), events_(std::move(events)) {}

    double now = 0;
    std::vector<double> wakes;                        // when each wait ended
    std::vector<double> presents;                     // when a changed picture was shown
    static constexpr std::size_t kMaxWakes = 200000;  // far beyond any pace: a loop that spins ends here

    float screenWidth() const override { return inner_->screenWidth(); }
    float screenHeight() const override { return inner_->screenHeight(); }
    platform::Image rasterize(platform::Services& s) override { return inner_->rasterize(s); }
    std::vector<std::string> textFaults(platform::Services& s) override { return inner_->textFaults(s); }
    bool present(platform::Services& s) override {
        const bool shown = inner_->present(s);
        if (shown) presents.push_back(now);
        return shown;
    }
    bool waitInput(double seconds) override {
        if (next_ < events_.size() && events_[next_].t <= now) {
            wakes.push_back(now);
            return true;
        }
        const double until = now + seconds;
        const bool input = next_ < events_.size() && events_[next_].t < until;
        now = input ? events_[next_].t : until;
        wakes.push_back(now);
        return input;
    }
    bool poll(FrameInput& in) override {
        if (wakes.size() > kMaxWakes) return false;
        const platform::KeyBindings b = s_.bindings();
        bool downDuring = mouseDown_, clicked = false, moved = false;
        in = FrameInput{};
        while (next_ < events_.size() && events_[next_].t <= now) {
            const Event& e = events_[next_++];
            switch (e.kind) {
                case Event::KeyDown: {
                    const platform::NavAction a = platform::actionOfKey(e.key, b);
                    (a == platform::NavAction::Fast ? fast_ : held_).insert(e.key);
                    in.nav.key = e.key;
                    const bool move = a == platform::NavAction::Left || a == platform::NavAction::Right ||
                                      a == platform::NavAction::Up || a == platform::NavAction::Down;
                    if (e.repeat && !move) break;
                    in.nav.repeat = e.repeat;
                    platform::addAction(a, in.nav);
                    break;
                }
                case Event::KeyUp:
                    held_.erase(e.key);
                    fast_.erase(e.key);
                    break;
                case Event::Motion:
                    x_ = e.x;
                    y_ = e.y;
                    moved = true;
                    break;
                case Event::MouseDown:
                    x_ = e.x;
                    y_ = e.y;
                    mouseDown_ = downDuring = true;
                    break;
                case Event::MouseUp:
                    x_ = e.x;
                    y_ = e.y;
                    mouseDown_ = false;
                    clicked = true;
                    break;
                case Event::Close: return false;
                case Event::Run: e.run(); break;
            }
        }
        const float sx = screenWidth() / 960.0f, sy = screenHeight() / 540.0f;
        in.pointer.x = x_ * sx;
        in.pointer.y = y_ * sy;
        in.pointer.down = downDuring;
        in.pointer.clicked = clicked;
        in.pointer.moved = moved;
        in.pointer.hover = true;
        in.pointer.safeClicks = true;
        in.horizontal = float(held_.count("Right") - held_.count("Left"));
        in.vertical = float(held_.count("Up") - held_.count("Down"));
        in.nav.held = !held_.empty();
        in.nav.fastHeld = !fast_.empty();
        in.nav.confirmHeld = false;
        for (const std::string& k : held_)
            if (platform::actionOfKey(k, b) == platform::NavAction::Confirm) in.nav.confirmHeld = true;
        return true;
    }

private:
    std::unique_ptr<platform::Backend> inner_;
    Session& s_;
    std::vector<Event> events_;
    std::size_t next_ = 0;
    std::set<std::string> held_, fast_;
    bool mouseDown_ = false;
    float x_ = 480, y_ = 270;
};

struct Game {
    std::unique_ptr<Session> session;
    ScriptedWindow* window = nullptr;
    std::ostringstream out;
    std::unique_ptr<Driver> driver;
    std::unique_ptr<Recorder> recorder;

    explicit Game(const std::string& save = "", bool presents = false, const std::string& record = "") {
        SessionConfig c;
        c.contentDir = YOI_SOURCE_CONTENT;
        c.savePath = save;
        c.hasSeed = true;
        c.seed = 1;
        c.hasToday = true;
        c.today = {2026, 12, 23};
        c.screen.headlessPresents = presents;
        session = std::make_unique<Session>(c);
        registerScenes(*session->world, support::shippedContent());
        if (!record.empty()) {
            recorder = std::make_unique<Recorder>(record, headerOf(*session, c.seed, c.contentDir));
            session->recorder = recorder.get();
        }
        // As the program starts: the title's builder first.
        session->world->loadScene("title");
        driver = std::make_unique<Driver>(*session, out);
        line("scene main");
    }
    void line(const std::string& l) { driver->line(l); }
    std::string get(const std::string& path) { return session->registry.get(path); }
    float number(const std::string& path) { return std::stof(get(path)); }
    int frames() const { return session->world->frameCount; }
    // Runs the window loop over the events; the loop ends at the close.
    bool play(std::vector<Event> events) {
        auto w = std::make_unique<ScriptedWindow>(std::move(session->backend), *session, std::move(events));
        window = w.get();
        session->backend = std::move(w);
        const bool ok = runWindow(*session, {[this] { return window->now; }, [] { return true; }});
        EXPECT_LE(window->wakes.size(), ScriptedWindow::kMaxWakes) << "the loop spun";
        return ok;
    }
};

Event key(double t, const std::string& k, bool down = true, bool repeat = false) {
    return {down ? Event::KeyDown : Event::KeyUp, t, k, repeat, 0, 0, {}};
}
Event pointer(Event::Kind kind, double t, float x, float y) { return {kind, t, "", false, x, y, {}}; }
Event closeAt(double t) { return {Event::Close, t, "", false, 0, 0, {}}; }
Event runAt(double t, std::function<void()> f) { return {Event::Run, t, "", false, 0, 0, std::move(f)}; }

// A key held from `from` to `to`, repeating as a desktop repeats it (after 0.66 s, 25 a second).
void hold(std::vector<Event>& ev, const std::string& k, double from, double to) {
    ev.push_back(key(from, k));
    for (double t = from + 0.66; t < to; t += 0.04) ev.push_back(key(t, k, true, true));
    ev.push_back(key(to, k, false));
}

void sortByTime(std::vector<Event>& ev) {
    std::stable_sort(ev.begin(), ev.end(), [](const Event& a, const Event& b) { return a.t < b.t; });
}

TEST(WindowLoop, AThousandMouseMovesInOneSecondAdvanceSixtySteps) {
    Game r;
    const int before = r.frames();
    std::vector<Event> ev;
    for (int k = 0; k < 1000; ++k) ev.push_back(pointer(Event::Motion, 0.001 * k, float(100 + k % 700), 200));
    ev.push_back(closeAt(1.0005));
    ASSERT_TRUE(r.play(ev));
    EXPECT_EQ(r.frames() - before, 60);
    EXPECT_GE(r.window->wakes.size(), 1000u) << "every event woke the loop at once";
}

TEST(WindowLoop, AHeldKeyWalksAsFarAsTheHeldPad) {
    // The arrow key, with the desktop's repeats and a mouse moving the whole time.
    Game keys;
    std::vector<Event> ev;
    hold(ev, "Right", 0.2, 1.1);
    for (double t = 0.0; t < 1.3; t += 0.003) ev.push_back(pointer(Event::Motion, t, 600 + float(t * 100), 100));
    ev.push_back(closeAt(1.3));
    sortByTime(ev);
    ASSERT_TRUE(keys.play(ev));
    const float byKey = keys.number("vorel.x");
    // The on-screen pad's "→" held for the same time, the pointer trembling on it.
    Game pad;
    ev.clear();
    ev.push_back(pointer(Event::MouseDown, 0.2, 150, 380));
    for (double t = 0.2; t < 1.1; t += 0.005)
        ev.push_back(pointer(Event::Motion, t + 0.001, 150 + float(int(t * 1000) % 3), 380));
    ev.push_back(pointer(Event::MouseUp, 1.1, 150, 380));
    ev.push_back(closeAt(1.3));
    ASSERT_TRUE(pad.play(ev));
    const float byPad = pad.number("vorel.x");
    EXPECT_NEAR(byKey, 0.9f * 3.0f, 0.051f) << "three units a second";
    EXPECT_NEAR(byKey, byPad, 0.051f) << "key " << byKey << ", pad " << byPad;
}

TEST(WindowLoop, AStillScreenSleepsAtTheLowRateAndInputWakesIt) {
    Game r("", true);
    std::vector<Event> ev;
    // The place's banner fades out within three seconds of arrival; then nothing moves.
    ev.push_back(key(6.0371, "Tab"));
    ev.push_back(key(6.08, "Tab", false));
    ev.push_back(closeAt(7.0));
    ASSERT_TRUE(r.play(ev));
    const std::vector<double>& w = r.window->wakes;
    const long still = std::count_if(w.begin(), w.end(), [](double t) { return t > 3.5 && t <= 5.5; });
    EXPECT_GE(still, 18);
    EXPECT_LE(still, 22) << "ten wake-ups a second on a still screen, no busy wait";
    // The key is read at once, by the steps the sleep had paid for, and its picture (the focus ring) shown.
    EXPECT_NE(std::find(w.begin(), w.end(), 6.0371), w.end());
    const std::vector<double>& p = r.window->presents;
    auto shown = std::find_if(p.begin(), p.end(), [](double t) { return t >= 6.0371; });
    ASSERT_NE(shown, p.end());
    EXPECT_DOUBLE_EQ(*shown, 6.0371);
    // Then the pace is the full one for a moment.
    const long after = std::count_if(w.begin(), w.end(), [](double t) { return t > 6.04 && t <= 6.4; });
    EXPECT_GE(after, 20);
}

// A battle on dungeon floor 1 that the party wins with the commands shown (the dice fixed by the seed).
void setUpBattle(Game& r) {
    for (const char* l :
         {"set main.mno[1] 147", "set main.mno[2] 0", "set main.mno[3] 0", "set main.mno[4] 0", "set main.mno[5] 0",
          "set main.catk[147] 100000", "set main.cluk[147] 1", "set charaste.eluk[104] 1000",
          "set charaste.edef[104] 1", "set charaste.espell[104] 0", "call charaste.enemyon2 1008 1",
          "set main.eno[2] 0", "set main.eno[3] 0", "call main.enemyon2", "set main.ehp[1] 1", "frames 1"})
        r.line(l);
}

TEST(WindowLoop, ClosingTheWindowOnTheFieldKeepsTheVictoriesMoney) {
    const fs::path dir = support::workDir() / ("window_close_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string save = (dir / "save.db").string();
    float money = 0;
    {
        Game r(save);
        r.line("call data.savedate");
        const float start = r.number("main.money");
        setUpBattle(r);
        std::vector<Event> ev;
        // Enter alone: commit, the result, close, and one more on the field, where nothing is focused and it does
        // nothing; then the second battle the same way.
        for (int k = 0; k < 4; ++k)
            ev.push_back(key(0.5 + 0.3 * k, "Return")), ev.push_back(key(0.6 + 0.3 * k, "Return", false));
        ev.push_back(runAt(2.0, [&r] { setUpBattle(r); }));
        for (int k = 0; k < 4; ++k)
            ev.push_back(key(2.5 + 0.3 * k, "Return")), ev.push_back(key(2.6 + 0.3 * k, "Return", false));
        ev.push_back(closeAt(4.5));
        ASSERT_TRUE(r.play(ev));
        ASSERT_EQ(r.get("main.battleon"), "0");
        money = r.number("main.money");
        ASSERT_GT(money, start) << "two victories were paid";
    }
    Game next(save);
    EXPECT_EQ(next.number("main.money"), money) << "the close saved the field's progress";
    fs::remove_all(dir);
}

TEST(WindowLoop, ClosingTheWindowInABattleKeepsTheLastSavePoint) {
    const fs::path dir = support::workDir() / ("window_close_battle_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string save = (dir / "save.db").string();
    float saved = 0;
    {
        Game r(save);
        r.line("call data.savedate");
        saved = r.number("main.money");
        setUpBattle(r);
        // The battle is won, its result on the screen, and the window closes before the closing click.
        std::vector<Event> ev;
        for (int k = 0; k < 2; ++k)
            ev.push_back(key(0.5 + 0.3 * k, "Return")), ev.push_back(key(0.6 + 0.3 * k, "Return", false));
        ev.push_back(closeAt(2.0));
        ASSERT_TRUE(r.play(ev));
        ASSERT_EQ(r.get("main.battleon"), "1");
        ASSERT_EQ(r.get("main.turn"), "10");
        ASSERT_GT(r.number("main.money"), saved);
    }
    Game next(save);
    EXPECT_EQ(next.number("main.money"), saved);
    fs::remove_all(dir);
}

// The same encounter auto-played, the switch pressed once; `rate` 1 plays it as it comes, above that the
// fast-forward key is held all along.
SaveImage autoPlayed(int rate, const std::string& record = "") {
    Game r("", false, record);
    r.session->settings->set(platform::Settings::kFastRate, std::to_string(rate > 1 ? rate : 3));
    r.line("rng int 0");
    r.line("call main.maptrans 121 0 0");
    r.line("frames 1");
    r.line("call main.enemyon");
    r.line("frames 1");
    EXPECT_EQ(r.get("main.battleon"), "1");
    std::vector<Event> ev;
    if (rate > 1) ev.push_back(key(0.1, "F"));
    ev.push_back(key(0.3, "O"));
    ev.push_back(key(0.35, "O", false));
    // Long enough for the slowest: then Enter closes the battle and the window closes on the field.
    ev.push_back(key(40.0, "Return"));
    ev.push_back(key(40.1, "Return", false));
    if (rate > 1) ev.push_back(key(40.2, "F", false));
    ev.push_back(closeAt(40.5));
    EXPECT_TRUE(r.play(ev));
    EXPECT_EQ(r.get("main.battleon"), "0") << "the switch played the battle to its end";
    if (r.recorder) r.recorder->finish(*r.session);
    return saveImage(*r.session);
}

TEST(WindowLoop, AutoBattleEndsTheSameAtEverySpeed) {
    const SaveImage slow = autoPlayed(1), fast = autoPlayed(10);
    ASSERT_FALSE(slow.empty());
    for (const auto& [k, v] : slow) {
        auto it = fast.find(k);
        ASSERT_NE(it, fast.end()) << k;
        EXPECT_EQ(it->second, v) << k;
    }
    EXPECT_EQ(slow.size(), fast.size());
}

TEST(WindowLoop, ARecordingMadeFastForwardReplaysAtTheNormalPace) {
    const fs::path dir = support::workDir() / ("window_record_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string file = (dir / "fast.rec").string();
    autoPlayed(3, file);
    std::ostringstream out, err;
    EXPECT_EQ(replay({file, true, YOI_SOURCE_CONTENT, "", ""}, out, err), 0) << err.str() << out.str();
    fs::remove_all(dir);
}

}  // namespace
}  // namespace yoi::app
