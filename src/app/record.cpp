#include "app/record.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <thread>

#include "app/driver.h"
#include "app/session.h"
#include "core/main.h"
#include "game/game_content.h"
#include "game/game_scene.h"
#include "persistence/keys.h"
#include "platform/hash.h"
#include "platform/textnum.h"

namespace yoi::app {

namespace {

bool readKeys(std::istream& w, platform::FrameInput& in) {
    int sec = 0, hover = 0, moved = 0, safe = 0, move = 0, confirm = 0, held = 0, cancel = 0, menu = 0;
    std::string key;
    if (!(w >> sec >> hover >> moved >> safe >> in.pointer.wheel >> move >> confirm >> held >> cancel >> menu >>
          in.nav.cycle >> key) ||
        move < 0 || move > int(platform::NavMove::Prev))
        return false;
    in.pointer.secondary = sec != 0;
    in.pointer.hover = hover != 0;
    in.pointer.moved = moved != 0;
    in.pointer.safeClicks = safe != 0;
    in.nav.move = platform::NavMove(move);
    in.nav.confirm = confirm != 0;
    in.nav.confirmHeld = held != 0;
    in.nav.cancel = cancel != 0;
    in.nav.menu = menu != 0;
    in.nav.key = key == "-" ? std::string() : key;
    for (char& c : in.nav.key)
        if (c == '_') c = ' ';
    // Words after the key name: "auto", the auto-battle switch pressed.
    for (std::string word; w >> word;) {
        if (word != "auto") return false;
        in.nav.autoBattle = true;
    }
    return true;
}

}  // namespace

namespace {

constexpr const char* kMagic = "yoimachi recording 1";

struct Fnv : platform::Fnv1a {
    void text(const std::string& s) {
        bytes(s.data(), s.size());
        value(std::uint8_t(0));
    }
    template <class A>
    void array(const A& a) {
        bytes(a.data(), sizeof(a[0]) * a.size());
    }
};

std::string hex(std::uint64_t v) {
    char b[20];
    std::snprintf(b, sizeof b, "%016llx", static_cast<unsigned long long>(v));
    return b;
}

// One line holds one value: line breaks and backslashes are escaped.
std::string escaped(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else out += c;
    }
    return out;
}

std::string unescaped(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        if (s[i] == '\\') platform::unescapeAt(out, s, i);
        else out += s[i++];
    }
    return out;
}

std::string num(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.9g", double(v));  // nine digits bring a float back exactly
    return b;
}

struct Event {
    bool frame = true;
    platform::FrameInput in;
    float dt = 0;
    std::uint64_t fp = 0;
    std::string line;  // a driver line
    int lineNo = 0;
};

struct Recording {
    RecordingHeader h;
    std::vector<Event> events;
    SaveImage final;
    bool ended = false;
};

[[noreturn]] void bad(const std::string& file, int line, const std::string& why) {
    throw std::runtime_error(file + ":" + std::to_string(line) + ": " + why);
}

Recording readRecording(const std::string& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read the recording " + file);
    Recording r;
    std::string text;
    int n = 0;
    if (!std::getline(in, text) || text != kMagic) bad(file, 1, "not a recording of this game");
    ++n;
    while (std::getline(in, text)) {
        ++n;
        const std::size_t sp = text.find(' ');
        const std::string tag = text.substr(0, sp);
        const std::string rest = sp == std::string::npos ? "" : text.substr(sp + 1);
        std::istringstream w(rest);
        if (tag == "seed") {
            unsigned long v = 0;
            if (!(w >> v)) bad(file, n, "seed wants a number");
            r.h.seed = std::uint32_t(v);
        } else if (tag == "today") {
            if (!(w >> r.h.today.year >> r.h.today.month >> r.h.today.day)) bad(file, n, "today wants Y M D");
        } else if (tag == "screen") {
            if (!(w >> r.h.width >> r.h.height) || r.h.width < 16 || r.h.height < 16) bad(file, n, "screen wants W H");
        } else if (tag == "content") {
            r.h.content = rest;
        } else if (tag == "start" || tag == "final") {
            const std::size_t k = rest.find(' ');
            if (k == std::string::npos) bad(file, n, tag + " wants KEY VALUE");
            (tag == "start" ? r.h.start : r.final)[rest.substr(0, k)] = unescaped(rest.substr(k + 1));
        } else if (tag == "f") {
            Event e;
            int down = 0, clicked = 0;
            std::string fp;
            if (!(w >> e.dt >> down >> clicked >> e.in.pointer.x >> e.in.pointer.y >> e.in.horizontal >> e.in.vertical >> fp))
                bad(file, n, "a frame wants DT DOWN CLICKED X Y H V FINGERPRINT");
            e.in.pointer.down = down != 0;
            e.in.pointer.clicked = clicked != 0;
            e.fp = std::strtoull(fp.c_str(), nullptr, 16);
            if (std::string g; w >> g && g == "g" && !readKeys(w, e.in)) bad(file, n, "a frame's keys are damaged");
            e.lineNo = n;
            r.events.push_back(e);
        } else if (tag == "c") {
            Event e;
            e.frame = false;
            e.line = unescaped(rest);
            e.lineNo = n;
            r.events.push_back(e);
        } else if (tag == "end") {
            r.ended = true;
        } else if (!text.empty()) {
            bad(file, n, "unknown line " + tag);
        }
    }
    return r;  // one without its end line is a run that stopped short: its frames still replay
}

// Where the two saves differ, one key a line.
std::vector<std::string> differences(const SaveImage& want, const SaveImage& got) {
    std::vector<std::string> out;
    auto show = [](const SaveImage& s, const std::string& k) {
        auto it = s.find(k);
        std::string v = it == s.end() ? "(none)" : it->second;
        return v.size() > 80 ? v.substr(0, 77) + "..." : v;
    };
    for (const char* k : keys::kAll) {
        auto a = want.find(k), b = got.find(k);
        const bool same = (a == want.end() && b == got.end()) || (a != want.end() && b != got.end() && a->second == b->second);
        if (!same) out.push_back(std::string(k) + ": recorded " + show(want, k) + ", replayed " + show(got, k));
    }
    return out;
}

}  // namespace

SaveImage saveImage(Session& s) {
    SaveImage out;
    for (const char* key : keys::kAll) {
        switch (s.kv->kind(key)) {
            case platform::KvKind::Int: out[key] = "i " + std::to_string(s.kv->getInt(key, 0)); break;
            case platform::KvKind::String: out[key] = "s " + s.kv->getString(key, ""); break;
            default: break;
        }
    }
    return out;
}

std::string contentChecksum(const std::string& dir) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(fs::relative(it->path(), dir, ec));
    std::sort(files.begin(), files.end());
    Fnv f;
    std::vector<char> buf(1 << 16);
    for (const fs::path& p : files) {
        f.text(p.generic_string());
        std::ifstream in(fs::path(dir) / p, std::ios::binary);
        while (in.read(buf.data(), std::streamsize(buf.size())) || in.gcount() > 0) f.bytes(buf.data(), std::size_t(in.gcount()));
    }
    return hex(f.h);
}

std::uint64_t fingerprint(Session& s) {
    Fnv f;
    f.value(s.rng.draws());
    f.value(s.world->sceneLoads);
    if (main* m = findMain(*s.world)) {
        for (int v : {m->mapno, m->danjon, m->menu, m->battleon, m->battleno, m->bmark, m->turn, m->storyon, m->spage,
                      m->mise, m->dan, m->danon, m->danlv, m->queno, m->dquestno, m->coin, m->page, m->page2, m->page3,
                      m->selectb1, m->selectb3, m->selectb4})
            f.value(v);
        f.value(m->money);
        f.text(m->battletext);
        f.text(m->poptext);
        f.array(m->mno);
        f.array(m->cnhp);
        f.array(m->cnmp);
        f.array(m->clv1);
        f.array(m->itemno);
        f.array(m->soubino);
        f.array(m->eno);
        f.array(m->ehp);
        f.array(m->dquestct);
        const platform::Vec3 at = s.world->position(m->vorelobj);
        f.value(at.x);
        f.value(at.y);
    }
    for (const platform::Control& c : s.gui.controls()) {
        f.value(c.kind);
        f.text(c.text);
        f.value(c.px);
    }
    return f.h;
}

RecordingHeader headerOf(Session& s, std::uint32_t seed, const std::string& contentDir) {
    RecordingHeader h;
    h.seed = seed;
    h.today = s.clock->today();
    h.width = int(s.screenWidth());
    h.height = int(s.screenHeight());
    h.content = contentChecksum(contentDir);
    h.start = saveImage(s);
    return h;
}

Recorder::Recorder(const std::string& path, const RecordingHeader& h) : path_(path), out_(path, std::ios::trunc) {
    if (!out_) throw std::runtime_error("cannot write the recording " + path);
    out_ << kMagic << "\nseed " << h.seed << "\ntoday " << h.today.year << ' ' << h.today.month << ' ' << h.today.day
         << "\nscreen " << h.width << ' ' << h.height << "\ncontent " << h.content << '\n';
    for (const auto& [k, v] : h.start) out_ << "start " << k << ' ' << escaped(v) << '\n';
}

namespace {

// The keys, pad buttons and the pointer's other buttons of a frame, after its fingerprint: " g SECONDARY
// HOVER MOVED SAFE WHEEL MOVE CONFIRM HELD CANCEL MENU CYCLE KEY [auto]" (KEY "-" for none, "_" for a space;
// "auto" when the auto-battle switch was pressed);
// written only when any is set, so a frame of the pointer alone keeps its short form.
void writeKeys(std::ostream& out, const platform::FrameInput& in) {
    const platform::PointerState& p = in.pointer;
    const platform::NavInput& k = in.nav;
    if (!p.secondary && !p.hover && !p.moved && !p.safeClicks && p.wheel == 0 && !k.any() && k.key.empty()) return;
    std::string key = k.key.empty() ? "-" : k.key;
    for (char& c : key)
        if (c == ' ') c = '_';
    out << " g " << int(p.secondary) << ' ' << int(p.hover) << ' ' << int(p.moved) << ' ' << int(p.safeClicks) << ' '
        << p.wheel << ' ' << int(k.move) << ' ' << int(k.confirm) << ' ' << int(k.confirmHeld) << ' ' << int(k.cancel)
        << ' ' << int(k.menu) << ' ' << k.cycle << ' ' << key;
    if (k.autoBattle) out << " auto";
}

}  // namespace

void Recorder::frame(const platform::FrameInput& in, float dt, Session& s) {
    ++frames_;
    out_ << "f " << num(dt) << ' ' << int(in.pointer.down) << ' ' << int(in.pointer.clicked) << ' ' << num(in.pointer.x)
         << ' ' << num(in.pointer.y) << ' ' << num(in.horizontal) << ' ' << num(in.vertical) << ' ' << hex(fingerprint(s));
    writeKeys(out_, in);
    out_ << '\n';
    out_.flush();  // a run that crashes keeps every frame it played
}

void Recorder::command(const std::string& line) { out_ << "c " << escaped(line) << '\n'; }

void Recorder::finish(Session& s) {
    if (finished_) return;
    finished_ = true;
    for (const auto& [k, v] : saveImage(s)) out_ << "final " << k << ' ' << escaped(v) << '\n';
    out_ << "end " << frames_ << '\n';
    out_.flush();
    if (!out_) std::cerr << "yoimachi: the recording " << path_ << " could not be written whole\n";
}

int replay(const ReplayOptions& o, std::ostream& out, std::ostream& err) {
    Recording r;
    try {
        r = readRecording(o.file);
    } catch (const std::exception& e) {
        err << "yoimachi: " << e.what() << '\n';
        return 2;
    }
    const std::string sum = contentChecksum(o.contentDir);
    if (sum != r.h.content) {
        err << "yoimachi: the content at " << o.contentDir << " (checksum " << sum << ") is not the content recorded in "
            << o.file << " (checksum " << r.h.content << "); a replay needs the same content\n";
        return 2;
    }
    GameContent content;
    if (auto problems = loadGameContent(o.contentDir, content); !problems.empty()) {
        for (const Problem& p : problems) err << p.text() << '\n';
        return 2;
    }
    SessionConfig c;
    c.headless = o.headless;
    c.contentDir = o.contentDir;
    c.hasSeed = true;
    c.seed = r.h.seed;
    c.hasToday = true;
    c.today = r.h.today;
    c.screen.width = r.h.width;
    c.screen.height = r.h.height;
    c.screen.fontFile = o.font;
    std::unique_ptr<Session> session;
    try {
        session = std::make_unique<Session>(c);  // a store in memory: a replay never touches a save file
    } catch (const std::exception& e) {
        err << "yoimachi: " << e.what() << '\n';
        return 2;
    }
    for (const auto& [k, v] : r.h.start) {
        if (v.rfind("i ", 0) == 0) session->kv->setInt(k, std::atoi(v.c_str() + 2));
        else if (v.rfind("s ", 0) == 0) session->kv->setString(k, v.substr(2));
    }
    registerScenes(*session->world, content);
    session->world->loadScene("title");
    // However the replay ends, the effects it played are written.
    struct EffectLogAtEnd {
        Session& s;
        const std::string& path;
        ~EffectLogAtEnd() {
            if (!path.empty()) writeEffectLog(*s.audio, path);
        }
    } effectLogAtEnd{*session, o.effectLog};

    std::ostringstream quiet;
    Driver driver(*session, quiet);
    long frame = 0;
    auto pace = std::chrono::steady_clock::now();
    for (const Event& e : r.events) {
        try {
            if (!e.frame) {
                driver.line(e.line);
                continue;
            }
            ++frame;
            if (!o.headless) {
                platform::FrameInput ignored;
                if (!session->backend->poll(ignored)) {
                    err << "yoimachi: the replay was stopped at frame " << frame << " (the window was closed)\n";
                    return 1;
                }
            }
            session->frame(e.in, e.dt);
            if (!o.headless) {
                session->backend->present(session->s);
                // In the window the run plays at its own pace, so it can be watched.
                pace += std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(e.dt));
                std::this_thread::sleep_until(pace);
            }
        } catch (const std::exception& ex) {
            err << "yoimachi: the replay failed at frame " << frame << " (" << o.file << ":" << e.lineNo << "): " << ex.what() << '\n';
            return 1;
        }
        if (const std::uint64_t got = fingerprint(*session); got != e.fp) {
            err << "yoimachi: the replay diverged at frame " << frame << " (" << o.file << ":" << e.lineNo << "): recorded state "
                << hex(e.fp) << ", replayed " << hex(got) << '\n';
            return 1;
        }
    }
    if (!r.ended) {
        out << "replay ran all " << frame << " recorded frames alike; the recording has no end (its run stopped "
            << "before it finished), so there is no final save to compare\n";
        return 0;
    }
    session->saveAtExit();
    const std::vector<std::string> diff = differences(r.final, saveImage(*session));
    if (!diff.empty()) {
        err << "yoimachi: the replay of " << o.file << " ran its " << frame << " frames alike but ended with another save:\n";
        for (const std::string& d : diff) err << "  " << d << '\n';
        return 1;
    }
    out << "replay OK: " << frame << " frames, the same save (" << r.final.size() << " keys)\n";
    return 0;
}

}  // namespace yoi::app
