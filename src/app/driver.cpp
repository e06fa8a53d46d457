#include "app/driver.h"
#include "app/record.h"
#include "platform/textnum.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <istream>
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

void Driver::line(const std::string& text) {
    Scanner sc{text};
    if (sc.atEnd()) return;
    std::string cmd = sc.word();
    auto words = [&]() {
        std::vector<std::string> w;
        while (!sc.atEnd()) w.push_back(sc.word());
        return w;
    };
    auto exactly = [&](std::size_t n, const char* form) {
        std::vector<std::string> w = words();
        if (w.size() != n) throw ScriptError(std::string("usage: ") + form);
        return w;
    };
    auto pathThenText = [&](const char* form) {
        if (sc.atEnd()) throw ScriptError(std::string("usage: ") + form);
        std::string path = sc.word();
        if (sc.atEnd()) throw ScriptError(std::string("usage: ") + form);
        return std::pair{path, sc.rest()};
    };

    // Lines that change the game besides the input go into a recording, to be run again in its place.
    if (s_.recorder && (cmd == "scene" || cmd == "set" || cmd == "call" || cmd == "rng")) s_.recorder->command(text);

    if (cmd == "scene") {
        auto w = exactly(1, "scene NAME");
        if (!s_.world->hasScene(w[0])) throw ScriptError("no scene named " + w[0]);
        s_.world->loadScene(w[0]);
        runFrames(1, {});
    } else if (cmd == "frames") {
        auto w = exactly(1, "frames N");
        int n = wantInt(w[0], "N");
        if (n < 0) throw ScriptError("N must not be negative");
        runFrames(n, {});
    } else if (cmd == "click") {
        if (sc.atEnd()) throw ScriptError("usage: click TEXT");
        std::string want = sc.rest();
        for (const auto& c : s_.gui.controls()) {
            if (c.text != want) continue;
            clickAt(c.px.x + c.px.w * 0.5f, c.px.y + c.px.h * 0.5f);
            return;
        }
        throw ScriptError("no control with the text \"" + escapeText(want) + "\" in the last pass");
    } else if (cmd == "clickat" || cmd == "press") {
        auto w = exactly(2, cmd == "press" ? "press X Y" : "clickat X Y");
        float x = wantFloat(w[0], "X") * refX(), y = wantFloat(w[1], "Y") * refY();
        if (cmd == "clickat") {
            clickAt(x, y);
        } else {
            held_ = true;
            heldX_ = x;
            heldY_ = y;
            runFrames(1, {});
        }
    } else if (cmd == "release") {
        exactly(0, "release");
        if (!held_) throw ScriptError("release without a press");
        held_ = false;
        clickAt(heldX_, heldY_);
    } else if (cmd == "key") {
        auto w = exactly(2, "key left|right|up|down N");
        int n = wantInt(w[1], "N");
        if (n < 0) throw ScriptError("N must not be negative");
        FrameInput in;
        if (w[0] == "left") in.horizontal = -1;
        else if (w[0] == "right") in.horizontal = 1;
        else if (w[0] == "up") in.vertical = 1;
        else if (w[0] == "down") in.vertical = -1;
        else throw ScriptError("key must be left, right, up or down, not " + w[0]);
        runFrames(n, in);
    } else if (cmd == "get") {
        auto w = exactly(1, "get PATH");
        std::string value = escapeText(get(w[0]));  // read first: a bad path prints no half line
        out_ << w[0] << " = " << value << '\n';
    } else if (cmd == "set") {
        auto [path, value] = pathThenText("set PATH VALUE");
        held(*s_.world, [&] {
            set(path, value);
            return 0;
        });
    } else if (cmd == "expect") {
        auto [path, want] = pathThenText("expect PATH VALUE");
        std::string got = get(path);
        if (!sameValue(got, want))
            throw ScriptError("expected " + path + " = " + escapeText(want) + ", got " + escapeText(got));
    } else if (cmd == "call") {
        if (sc.atEnd()) throw ScriptError("usage: call PATH ARGS...");
        std::string path = sc.word();
        platform::Args args;
        args.v = words();
        std::string r = held(*s_.world, [&] { return s_.registry.call(path, args); });
        if (!r.empty()) out_ << r << '\n';
    } else if (cmd == "names") {
        // names [PREFIX]: every registered field and operation starting with PREFIX, one a line.
        auto w = words();
        if (w.size() > 1) throw ScriptError("usage: names [PREFIX]");
        const std::string prefix = w.empty() ? std::string() : w[0];
        for (const std::string& n : s_.registry.names(prefix)) out_ << n << '\n';
    } else if (cmd == "controls") {
        std::vector<std::string> w = words();
        if (w.size() > 1 || (w.size() == 1 && w[0] != "px")) throw ScriptError("usage: controls [px]");
        const bool px = w.size() == 1;
        for (const auto& c : s_.gui.controls()) {
            out_ << kindName(c.kind) << ' ' << (c.style.empty() ? "-" : c.style) << ' '
                 << platform::floatText(c.px.x / refX()) << ' ' << platform::floatText(c.px.y / refY()) << ' '
                 << platform::floatText(c.px.w / refX()) << ' ' << platform::floatText(c.px.h / refY());
            if (px)
                out_ << " px " << platform::floatText(c.px.x) << ' ' << platform::floatText(c.px.y) << ' '
                     << platform::floatText(c.px.w) << ' ' << platform::floatText(c.px.h);
            out_ << " \"";
            for (char ch : c.text) {
                if (ch == '\n') out_ << "\\n";
                else if (ch == '"') out_ << "\\\"";
                else if (ch == '\\') out_ << "\\\\";
                else out_ << ch;
            }
            out_ << "\"\n";
        }
    } else if (cmd == "rng") {
        if (sc.atEnd()) throw ScriptError("usage: rng int V... | rng float U... | rng left");
        std::string kind = sc.word();
        std::vector<std::string> w = words();
        if (kind == "left") {
            if (!w.empty()) throw ScriptError("usage: rng left");
            out_ << "rng left: int [";
            for (std::size_t k = 0; k < s_.rng.forcedInts().size(); ++k)
                out_ << (k ? " " : "") << s_.rng.forcedInts()[k];
            out_ << "] float [";
            for (std::size_t k = 0; k < s_.rng.forcedFloats().size(); ++k)
                out_ << (k ? " " : "") << platform::floatText(s_.rng.forcedFloats()[k]);
            out_ << "]\n";
            return;
        }
        if (w.empty()) throw ScriptError("rng " + kind + " needs at least one value");
        if (kind == "int") {
            std::deque<int> v;
            for (auto& t : w) v.push_back(wantInt(t, "a forced integer"));
            s_.rng.forceInts(v);
        } else if (kind == "float") {
            std::deque<float> v;
            for (auto& t : w) {
                float f = wantFloat(t, "a forced float");
                if (f < 0 || f > 1) throw ScriptError("a forced float must lie in 0..1, not " + t);
                v.push_back(f);
            }
            s_.rng.forceFloats(v);
        } else {
            throw ScriptError("rng wants int or float, not " + kind);
        }
    } else if (cmd == "screenshot") {
        auto w = exactly(1, "screenshot FILE.png");
        platform::savePng(s_.backend->rasterize(s_.s), w[0]);
    } else {
        throw ScriptError("unknown command " + cmd);
    }
}

int Driver::run(std::istream& in, std::ostream& err) {
    std::string text;
    int n = 0;
    while (std::getline(in, text)) {
        ++n;
        if (n == 1 && text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
        if (!text.empty() && text.back() == '\r') text.pop_back();
        try {
            line(text);
        } catch (const std::exception& e) {
            out_.flush();
            err << "error: line " << n << ": " << e.what() << '\n';
            return 1;
        }
    }
    return 0;
}

}  // namespace yoi::app
