#include "app/driver.h"
#include "platform/keymap.h"
#include "app/record.h"
#include "platform/textnum.h"
#include "platform/file_io.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <istream>
#include <limits>
#include <ostream>

namespace yoi::app {

using platform::ControlKind;
using platform::FrameInput;
using platform::KvKind;

namespace {

// Destroys and scene loads asked for by a call wait until it has returned.
template <class F>
auto held(platform::World& w, F f) {
    w.beginHold();
    try {
        auto r = f();
        w.endHold();
        return r;
    } catch (...) {
        w.endHold();
        throw;
    }
}

// Reads words and texts off one line.
struct Scanner {
    const std::string& s;
    std::size_t i = 0;

    void skipSpace() {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    }
    // True at the end of the line or at a comment.
    bool atEnd() {
        skipSpace();
        return i >= s.size() || s[i] == '#';
    }
    std::string quoted() {
        std::string out;
        ++i;  // opening quote
        while (i < s.size() && s[i] != '"') {
            if (s[i] == '\\') platform::unescapeAt(out, s, i);
            else out += s[i++];
        }
        if (i >= s.size()) throw ScriptError("a quote is not closed");
        ++i;
        return out;
    }
    std::string word() {
        skipSpace();
        if (i < s.size() && s[i] == '"') return quoted();
        std::string out;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') {
            if (s[i] == '\\') platform::unescapeAt(out, s, i);
            else out += s[i++];
        }
        return out;
    }
    // The rest of the line as one text: a quoted text, or everything up to a comment, spaces kept inside.
    std::string rest() {
        skipSpace();
        if (i < s.size() && s[i] == '"') {
            std::string t = quoted();
            if (!atEnd()) throw ScriptError("unexpected text after the closing quote");
            return t;
        }
        std::size_t end = i;
        for (std::size_t k = i; k < s.size(); ++k) {
            if (s[k] == '#' && (s[k - 1] == ' ' || s[k - 1] == '\t')) break;
            end = k + 1;
        }
        while (end > i && (s[end - 1] == ' ' || s[end - 1] == '\t')) --end;
        std::string raw = s.substr(i, end - i), out;
        i = s.size();
        for (std::size_t k = 0; k < raw.size();) {
            if (raw[k] == '\\') platform::unescapeAt(out, raw, k);
            else out += raw[k++];
        }
        return out;
    }
};

bool parseLong(const std::string& t, long long& v) { return platform::parseInt64(t, v); }
bool parseInt32(const std::string& t, int& v) { return platform::parseInt32(t, v); }
bool parseFloat(const std::string& t, float& v) { return platform::parseFloat(t, v); }

int wantInt(const std::string& t, const char* what) {
    int v = 0;
    if (!parseInt32(t, v)) throw ScriptError(std::string(what) + " must be an integer, not \"" + t + "\"");
    return v;
}

float wantFloat(const std::string& t, const char* what) {
    float v = 0;
    if (!parseFloat(t, v) || !std::isfinite(v))
        throw ScriptError(std::string(what) + " must be a number, not \"" + t + "\"");
    return v;
}

const char* kindName(ControlKind k) {
    switch (k) {
        case ControlKind::Button: return "button";
        case ControlKind::Repeat: return "repeat";
        case ControlKind::Picture: return "picture";
        case ControlKind::Texture: return "texture";
    }
    return "?";
}

// Values are equal as texts, as integers, or as 32-bit floats (so "2" matches a float printed "2").
bool sameValue(const std::string& got, const std::string& want) {
    if (got == want) return true;
    long long a = 0, b = 0;
    if (parseLong(got, a) && parseLong(want, b)) return a == b;
    float x = 0, y = 0;
    return parseFloat(got, x) && parseFloat(want, y) && x == y;
}

}  // namespace

std::vector<std::string> splitWords(const std::string& line) {
    Scanner sc{line};
    std::vector<std::string> out;
    while (!sc.atEnd()) out.push_back(sc.word());
    return out;
}

std::string escapeText(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        if (c == '\n') out += "\\n";
        else out += c;
    }
    return out;
}

Driver::Driver(Session& s, std::ostream& out) : s_(s), out_(out) {}

float Driver::refX() const { return s_.screenWidth() / 960.0f; }
float Driver::refY() const { return s_.screenHeight() / 540.0f; }

void Driver::runFrames(int n, FrameInput in) {
    for (int k = 0; k < n; ++k) {
        FrameInput f = in;
        if (held_) {
            f.pointer.down = true;
            f.pointer.x = heldX_;
            f.pointer.y = heldY_;
        }
        s_.frame(f, kDt);
        in.pointer.clicked = false;  // a click belongs to the first frame only
        // So does a key press; a held key stays held.
        const bool confirmHeld = in.nav.confirmHeld, held = in.nav.held;
        in.nav = platform::NavInput{};
        in.nav.confirmHeld = confirmHeld;
        in.nav.held = held;
    }
}

void Driver::clickAt(float px, float py) {
    FrameInput in;
    in.pointer.clicked = true;
    in.pointer.x = px;
    in.pointer.y = py;
    runFrames(1, in);
}

std::string Driver::get(const std::string& path) {
    if (path.rfind("kv:", 0) == 0) {
        std::string key = path.substr(3);
        switch (s_.kv->kind(key)) {
            case KvKind::Int: return std::to_string(s_.kv->getInt(key, 0));
            case KvKind::String: return s_.kv->getString(key, "");
            case KvKind::None: return "(none)";
        }
    }
    // Read only: the newest note over the screen, the last sound effect the game asked for (a silent audio
    // too) and how many.
    if (path == "gui.note") return s_.gui.notes().empty() ? "(none)" : s_.gui.notes().back().text;
    if (path == "audio.last") return s_.audio->lastAsked.empty() ? "(none)" : s_.audio->lastAsked;
    if (path == "audio.asked") return std::to_string(s_.audio->effectsAsked);
    return s_.registry.get(path);
}

void Driver::set(const std::string& path, const std::string& value) {
    if (path.rfind("kv:", 0) == 0) {
        std::string key = path.substr(3);
        if (key.empty()) throw ScriptError("kv: needs a key");
        int v = 0;
        if (parseInt32(value, v)) s_.kv->setInt(key, v);
        else s_.kv->setString(key, value);
        return;
    }
    s_.registry.set(path, value);
}

// The driver's commands. Each row declares its arguments; `line` reads and checks them in one place, so a
// command's code sees only well-formed values. A new command is one row and one function here.
namespace {

enum class Arg {
    Word,   // one word or "quoted text"
    Count,  // an integer >= 0
    Coord,  // a finite number (reference units)
    Text,   // the rest of the line as one text; only last
    Words,  // every word left (zero or more); only last
};

struct Param {
    Arg kind;
    const char* name;
    bool optional = false;
    const char* only = nullptr;  // a Word that must be exactly this
};

}  // namespace

struct Driver::Parsed {
    std::vector<std::string> words;  // Word arguments, in order
    std::vector<int> counts;
    std::vector<float> coords;
    std::string text;               // the Text argument
    std::vector<std::string> rest;  // the Words argument
};

struct Driver::Commands {
    using Run = void (*)(Driver&, const Parsed&);
    // What a recording does with a command: Line ones change the game besides the input and are kept as
    // lines, to be run again in their place; Input ones are kept as the frames they played (a recording
    // may still hold them as lines); any other (they print, check or write a file) is refused in one.
    enum class Rec { No, Input, Line };
    struct Row {
        const char* name;
        Rec rec;
        std::vector<Param> params;
        Run run;
        const char* usage = nullptr;  // when the params do not say it well
    };

    static void scene(Driver& d, const Parsed& p) {
        if (!d.s_.world->hasScene(p.words[0])) throw ScriptError("no scene named " + p.words[0]);
        d.s_.world->loadScene(p.words[0]);
        d.runFrames(1, {});
    }
    static void frames(Driver& d, const Parsed& p) { d.runFrames(p.counts[0], {}); }
    static void click(Driver& d, const Parsed& p) {
        for (const auto& c : d.s_.gui.controls()) {
            if (c.text != p.text) continue;
            d.clickAt(c.px.x + c.px.w * 0.5f, c.px.y + c.px.h * 0.5f);
            return;
        }
        throw ScriptError("no control with the text \"" + escapeText(p.text) + "\" in the last pass");
    }
    static void clickat(Driver& d, const Parsed& p) { d.clickAt(p.coords[0] * d.refX(), p.coords[1] * d.refY()); }
    static void press(Driver& d, const Parsed& p) {
        d.held_ = true;
        d.heldX_ = p.coords[0] * d.refX();
        d.heldY_ = p.coords[1] * d.refY();
        d.runFrames(1, {});
    }
    static void release(Driver& d, const Parsed&) {
        if (!d.held_) throw ScriptError("release without a press");
        d.held_ = false;
        d.clickAt(d.heldX_, d.heldY_);
    }
    // key NAME N: an arrow (or the pad's d-pad) is held for N frames, which walks on the open field and moves
    // the focus once elsewhere; any other key or pad button is pressed on the first frame and held for N.
    static void key(Driver& d, const Parsed& p) { d.runFrames(p.counts[0], keyInput(d, p.words[0])); }
    static FrameInput keyInput(Driver& d, const std::string& name) {
        FrameInput in;
        const platform::NavAction a = keyAction(d, name, in.nav.key);
        platform::addAction(a, in.nav);
        in.nav.confirmHeld = in.nav.confirm;
        in.nav.held = true;
        switch (a) {
            case platform::NavAction::Left: in.horizontal = -1; break;
            case platform::NavAction::Right: in.horizontal = 1; break;
            case platform::NavAction::Up: in.vertical = 1; break;
            case platform::NavAction::Down: in.vertical = -1; break;
            default: break;
        }
        return in;
    }
    // hold NAME N: as key, with the repeats a desktop sends for a held key (after 40 frames, then every other
    // frame): a held arrow moves the focus again and again where it does not walk.
    static void hold(Driver& d, const Parsed& p) {
        const FrameInput first = keyInput(d, p.words[0]);
        const int n = p.counts[0];
        if (n == 0) return;
        d.runFrames(1, first);
        for (int k = 1; k < n; ++k) {
            FrameInput in = first;
            in.nav = platform::NavInput{};
            in.nav.held = true;
            in.nav.confirmHeld = first.nav.confirmHeld;
            if (k >= 40 && k % 2 == 0 && first.nav.move != platform::NavMove::None) {
                in.nav.move = first.nav.move;
                in.nav.key = first.nav.key;
                in.nav.repeat = true;
            }
            d.runFrames(1, in);
        }
    }
    // The action of a key name, and the key's name as the window reports it ("" for a pad button).
    static platform::NavAction keyAction(Driver& d, const std::string& k, std::string& keyName) {
        static const struct {
            const char* name;
            const char* key;  // as the window names it
            bool pad;
        } kNames[] = {
            {"left", "Left", false},
            {"right", "Right", false},
            {"up", "Up", false},
            {"down", "Down", false},
            {"enter", "Return", false},
            {"escape", "Escape", false},
            {"space", "Space", false},
            {"tab", "Tab", false},
            {"backspace", "Backspace", false},
            {"a", "a", true},
            {"b", "b", true},
            {"start", "start", true},
            {"dpad_left", "dpleft", true},
            {"dpad_right", "dpright", true},
            {"dpad_up", "dpup", true},
            {"dpad_down", "dpdown", true},
            {"lb", "leftshoulder", true},
            {"rb", "rightshoulder", true},
            {"pad_x", "x", true},
            {"pad_y", "y", true},
            {"pad_back", "back", true},
        };
        for (const auto& n : kNames) {
            if (k != n.name) continue;
            if (n.pad) return platform::actionOfPad(n.key);
            keyName = n.key;
            return platform::actionOfKey(n.key, d.s_.bindings());
        }
        if (k == "backtab") {
            keyName = "Tab";
            return platform::actionOfKey("Tab", d.s_.bindings(), true);
        }
        // Any other key by its name (z, x, m, a rebound one; one letter or digit) through the bindings.
        keyName = k;
        if (k.size() == 1) keyName[0] = char(std::toupper(static_cast<unsigned char>(k[0])));
        platform::NavAction a = platform::actionOfKey(keyName, d.s_.bindings());
        // A letter no action is bound to does nothing, unless a prompt waits for any key (rebinding).
        if (a == platform::NavAction::None && k.size() == 1 && !d.s_.gui.keyWanted())
            throw ScriptError("no action is bound to the key " + k + " (" + d.s_.bindings().confirm + ", " +
                              d.s_.bindings().cancel + " and " + d.s_.bindings().menu +
                              " are), and no prompt waits for a key");
        if (a == platform::NavAction::None && k.size() != 1)
            throw ScriptError(
                "key must be left, right, up or down, enter, escape, space, tab, backtab, backspace, a bound key (" +
                d.s_.bindings().confirm + ", " + d.s_.bindings().cancel + ", " + d.s_.bindings().menu +
                ") or a pad button (a, b, start, dpad_left, dpad_right, dpad_up, dpad_down, lb, rb, pad_x, pad_y, "
                "pad_back), not " +
                k);
        return a;
    }
    // focus [TEXT]: prints the focused control as the controls listing shows it; with TEXT, fails unless
    // that is its text.
    static void focus(Driver& d, const Parsed& p) {
        const int f = d.s_.gui.focused(), dim = d.s_.gui.focusedLook();
        const auto& cs = d.s_.gui.controls();
        if (!p.text.empty()) {
            const std::string got = f >= 0     ? cs[std::size_t(f)].text
                                    : dim >= 0 ? d.s_.gui.looks()[std::size_t(dim)].text
                                               : std::string("(none)");
            if (got != p.text)
                throw ScriptError("expected the focus on \"" + escapeText(p.text) + "\", it is on \"" +
                                  escapeText(got) + "\"");
            return;
        }
        if (f < 0 && dim >= 0) {  // a dimmed button: not a control, so not in the listing's form
            d.out_ << "focus dimmed \"" << escapeText(d.s_.gui.looks()[std::size_t(dim)].text) << "\"\n";
            return;
        }
        if (f < 0) {
            d.out_ << "focus (none)\n";
            return;
        }
        d.out_ << "focus ";
        controlLine(d, cs[std::size_t(f)], false);
    }
    static void controlLine(Driver& d, const platform::Control& c, bool px) {
        std::ostream& out = d.out_;
        out << kindName(c.kind) << ' ' << (c.style.empty() ? "-" : c.style) << ' '
            << platform::floatText(c.px.x / d.refX()) << ' ' << platform::floatText(c.px.y / d.refY()) << ' '
            << platform::floatText(c.px.w / d.refX()) << ' ' << platform::floatText(c.px.h / d.refY());
        if (px)
            out << " px " << platform::floatText(c.px.x) << ' ' << platform::floatText(c.px.y) << ' '
                << platform::floatText(c.px.w) << ' ' << platform::floatText(c.px.h);
        out << " \"";
        for (char ch : c.text) {
            if (ch == '\n') out << "\\n";
            else if (ch == '"') out << "\\\"";
            else if (ch == '\\') out << "\\\\";
            else out << ch;
        }
        out << "\"\n";
    }
    static void get(Driver& d, const Parsed& p) {
        std::string value = escapeText(d.get(p.words[0]));  // read first: a bad path prints no half line
        d.out_ << p.words[0] << " = " << value << '\n';
    }
    static void set(Driver& d, const Parsed& p) {
        held(*d.s_.world, [&] {
            d.set(p.words[0], p.text);
            return 0;
        });
    }
    static void expect(Driver& d, const Parsed& p) {
        const std::string& path = p.words[0];
        std::string got = d.get(path);
        if (!sameValue(got, p.text))
            throw ScriptError("expected " + path + " = " + escapeText(p.text) + ", got " + escapeText(got));
    }
    static void call(Driver& d, const Parsed& p) {
        platform::Args args;
        args.v = p.rest;
        // The registry checks the arguments against the operation's own before it runs.
        std::string r = held(*d.s_.world, [&] { return d.s_.registry.call(p.words[0], args); });
        if (!r.empty()) d.out_ << r << '\n';
    }
    static void names(Driver& d, const Parsed& p) {
        const std::string prefix = p.words.empty() ? std::string() : p.words[0];
        for (const std::string& n : d.s_.registry.names(prefix)) d.out_ << n << '\n';
    }
    static void controls(Driver& d, const Parsed& p) {
        const std::string form = p.words.empty() ? std::string() : p.words[0];
        if (form == "lines") {
            // Each control's text as the painter laid it out, its lines joined by " | ".
            const std::vector<std::vector<std::string>> lines = d.s_.backend->controlLines(d.s_.s);
            const auto& cs = d.s_.gui.controls();
            for (std::size_t i = 0; i < cs.size(); ++i) {
                platform::Control c = cs[i];
                c.text.clear();
                for (std::size_t k = 0; i < lines.size() && k < lines[i].size(); ++k)
                    c.text += (k ? " | " : "") + lines[i][k];
                controlLine(d, c, false);
            }
            return;
        }
        if (!form.empty() && form != "px") throw std::runtime_error("controls takes px or lines, not " + form);
        for (const auto& c : d.s_.gui.controls()) controlLine(d, c, !form.empty());
    }
    static void rng(Driver& d, const Parsed& p) {
        const std::string& kind = p.words[0];
        const std::vector<std::string>& w = p.rest;
        platform::Random& dice = d.s_.rng;
        if (kind == "left") {
            if (!w.empty()) throw ScriptError("usage: rng left");
            d.out_ << "rng left: int [";
            for (std::size_t k = 0; k < dice.forcedInts().size(); ++k) d.out_ << (k ? " " : "") << dice.forcedInts()[k];
            d.out_ << "] float [";
            for (std::size_t k = 0; k < dice.forcedFloats().size(); ++k)
                d.out_ << (k ? " " : "") << platform::floatText(dice.forcedFloats()[k]);
            d.out_ << "]\n";
            return;
        }
        if (w.empty()) throw ScriptError("rng " + kind + " needs at least one value");
        if (kind == "int") {
            std::deque<int> v;
            for (auto& t : w) v.push_back(wantInt(t, "a forced integer"));
            dice.forceInts(v);
        } else if (kind == "float") {
            std::deque<float> v;
            for (auto& t : w) {
                float f = wantFloat(t, "a forced float");
                if (f < 0 || f > 1) throw ScriptError("a forced float must lie in 0..1, not " + t);
                v.push_back(f);
            }
            dice.forceFloats(v);
        } else {
            throw ScriptError("rng wants int or float, not " + kind);
        }
    }
    // Every figure the world draws (under no screen-filling picture), one a line, as
    // "figure KIND ID X Y W H": its drawn rectangle in reference units.
    static void figures(Driver& d, const Parsed&) {
        const platform::World& w = *d.s_.world;
        const platform::Camera cam = d.s_.camera;
        int covered = std::numeric_limits<int>::min();
        for (const platform::GameObject* o : w.liveObjects())
            if (const auto* sp = o->get<platform::Sprite>(); sp && sp->enabled && sp->screenSpace && sp->tint.a >= 1)
                covered = std::max(covered, sp->layer);
        struct Line {
            int order, id;
            std::string text;
        };
        std::vector<Line> lines;
        const float ppu = cam.pixelsPerUnit();
        for (const platform::GameObject* o : w.liveObjects()) {
            const auto* tag = o->get<platform::FigureTag>();
            const auto* sp = o->get<platform::Sprite>();
            if (!tag || !sp || !sp->enabled || sp->screenSpace || sp->layer <= covered || sp->tint.a <= 0) continue;
            const platform::Vec2 c = cam.worldToScreen({o->position.x + sp->offset.x, o->position.y + sp->offset.y});
            const float pw = sp->size.x * ppu, ph = sp->size.y * ppu;
            const float x = c.x - pw * 0.5f, y = c.y - ph * 0.5f;
            if (x + pw < 0 || y + ph < 0 || x > cam.screenW || y > cam.screenH) continue;  // off the screen
            static const char* kinds[] = {"enemy", "hero", "person", "prop"};
            int order = 4;
            for (int k = 0; k < 4; ++k)
                if (tag->kind == kinds[k]) order = k;
            lines.push_back({order, tag->id,
                             "figure " + tag->kind + ' ' + std::to_string(tag->id) + ' ' +
                                 platform::floatText(x / d.refX()) + ' ' + platform::floatText(y / d.refY()) + ' ' +
                                 platform::floatText(pw / d.refX()) + ' ' + platform::floatText(ph / d.refY())});
        }
        std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
            return a.order != b.order ? a.order < b.order : a.id < b.id;
        });
        for (const Line& l : lines) d.out_ << l.text << '\n';
    }
    static void screenshot(Driver& d, const Parsed& p) {
        platform::savePng(d.s_.backend->rasterize(d.s_.s), p.words[0]);
    }
    // Fails naming the screen, size and every text that does not fit or overlaps another visible one.
    static void textcheck(Driver& d, const Parsed& p) {
        std::vector<std::string> faults = d.s_.backend->textFaults(d.s_.s);
        if (faults.empty()) return;
        std::string msg = "screen " + p.words[0] + " at " + std::to_string(int(d.s_.backend->screenWidth())) + "x" +
                          std::to_string(int(d.s_.backend->screenHeight())) + ":";
        for (const std::string& f : faults) msg += "\n  " + f;
        throw ScriptError(msg);
    }

    static const std::vector<Row>& table() {
        static const std::vector<Row> rows = {
            {"scene", Rec::Line, {{Arg::Word, "NAME"}}, scene},
            {"frames", Rec::Input, {{Arg::Count, "N"}}, frames},
            {"click", Rec::Input, {{Arg::Text, "TEXT"}}, click},
            {"clickat", Rec::Input, {{Arg::Coord, "X"}, {Arg::Coord, "Y"}}, clickat},
            {"press", Rec::Input, {{Arg::Coord, "X"}, {Arg::Coord, "Y"}}, press},
            {"release", Rec::Input, {}, release},
            {"key", Rec::Input, {{Arg::Word, "NAME"}, {Arg::Count, "N"}}, key},
            {"hold", Rec::Input, {{Arg::Word, "NAME"}, {Arg::Count, "N"}}, hold},
            {"focus", Rec::No, {{Arg::Text, "TEXT", true}}, focus},
            {"get", Rec::No, {{Arg::Word, "PATH"}}, get},
            {"set", Rec::Line, {{Arg::Word, "PATH"}, {Arg::Text, "VALUE"}}, set},
            {"expect", Rec::No, {{Arg::Word, "PATH"}, {Arg::Text, "VALUE"}}, expect},
            {"call", Rec::Line, {{Arg::Word, "PATH"}, {Arg::Words, "ARGS..."}}, call},
            {"names", Rec::No, {{Arg::Word, "PREFIX", true}}, names},
            {"controls", Rec::No, {{Arg::Word, "px|lines", true}}, controls},
            {"rng",
             Rec::Line,
             {{Arg::Word, "KIND"}, {Arg::Words, "VALUES..."}},
             rng,
             "rng int V... | rng float U... | rng left"},
            {"screenshot", Rec::No, {{Arg::Word, "FILE.png"}}, screenshot},
            {"textcheck", Rec::No, {{Arg::Word, "NAME"}}, textcheck},
            {"figures", Rec::No, {}, figures},
        };
        return rows;
    }

    static const Row& find(const std::string& cmd, bool recorded);

    static std::string usage(const Row& r) {
        if (r.usage) return r.usage;
        std::string u = r.name;
        for (const Param& p : r.params) u += p.optional ? std::string(" [") + p.name + "]" : std::string(" ") + p.name;
        return u;
    }

    // Reads the row's arguments off the line: the shape first (a wrong count shows the usage), then the values.
    static Parsed parse(const Row& r, Scanner& sc) {
        auto wrong = [&r]() { return ScriptError("usage: " + usage(r)); };
        std::vector<std::pair<const Param*, std::string>> got;
        Parsed p;
        for (const Param& param : r.params) {
            if (param.kind == Arg::Words) {
                while (!sc.atEnd()) p.rest.push_back(sc.word());
                continue;
            }
            if (sc.atEnd()) {
                if (param.optional) break;
                throw wrong();
            }
            got.emplace_back(&param, param.kind == Arg::Text ? sc.rest() : sc.word());
        }
        if (!sc.atEnd()) throw wrong();
        for (auto& [param, t] : got) {
            switch (param->kind) {
                case Arg::Word:
                    if (param->only && t != param->only) throw wrong();
                    p.words.push_back(t);
                    break;
                case Arg::Count: {
                    const int n = wantInt(t, param->name);
                    if (n < 0) throw ScriptError(std::string(param->name) + " must not be negative");
                    if (n > kMaxFrames)
                        throw ScriptError(std::string(param->name) + " must be 0.." + std::to_string(kMaxFrames) +
                                          " (a day of frames), not " + t);
                    p.counts.push_back(n);
                    break;
                }
                case Arg::Coord: p.coords.push_back(wantFloat(t, param->name)); break;
                case Arg::Text: p.text = t; break;
                case Arg::Words: break;
            }
        }
        return p;
    }
};

const Driver::Commands::Row& Driver::Commands::find(const std::string& cmd, bool recorded) {
    for (const Row& r : table()) {
        if (cmd != r.name) continue;
        if (recorded && r.rec == Rec::No) throw ScriptError(cmd + " is not a command a recording may hold");
        return r;
    }
    throw ScriptError("unknown command " + cmd);
}

void Driver::line(const std::string& text) {
    Scanner sc{text};
    if (sc.atEnd()) return;
    const Commands::Row& r = Commands::find(sc.word(), false);
    const Parsed p = Commands::parse(r, sc);
    if (s_.recorder && r.rec == Commands::Rec::Line) s_.recorder->command(text);
    r.run(*this, p);
}

int Driver::checkRecorded(const std::string& text) {
    Scanner sc{text};
    if (sc.atEnd()) return 0;
    const Commands::Row& r = Commands::find(sc.word(), true);
    const Parsed p = Commands::parse(r, sc);
    int frames = r.rec == Commands::Rec::Input ? 1 : 0;
    for (int n : p.counts) frames = n;
    return frames;
}

void Driver::recordedLine(const std::string& text) {
    Scanner sc{text};
    if (sc.atEnd()) return;
    const Commands::Row& r = Commands::find(sc.word(), true);
    r.run(*this, Commands::parse(r, sc));
}

int Driver::run(std::istream& in, std::ostream& err) {
    std::string text;
    int n = 0;
    for (bool tooLong = false;;) {
        if (!platform::readLineBounded(in, text, kMaxLineBytes, tooLong)) {
            if (!tooLong) break;
            err << "error: line " << n + 1 << ": longer than " << platform::sizeText(kMaxLineBytes) << '\n';
            return 1;
        }
        ++n;
        if (n == 1 && text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
        try {
            line(text);
            out_.flush();  // a program steering the driver over a pipe reads each answer before its next line
        } catch (const std::exception& e) {
            out_.flush();
            err << "error: line " << n << ": " << e.what() << '\n';
            return 1;
        }
    }
    return 0;
}

}  // namespace yoi::app
