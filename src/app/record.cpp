/*
 * Records a run of the game as text and replays it to check that it behaves the same. A Recorder
 * writes the starting conditions, then each frame's input with a hash of the state after it, then
 * the final save. A replay parses and checks the whole file first, builds a session from the same
 * seed, date, screen and save, and feeds it the recorded input. It stops at the first frame whose
 * hash differs, and at the end compares the saves. Writer and reader agree on field order by
 * position, so both must change together.
 */
#include "app/record.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "app/driver.h"
#include "app/options.h"
#include "app/session.h"
#include "core/main.h"
#include "game/game_content.h"
#include "game/game_scene.h"
#include "persistence/keys.h"
#include "platform/hash.h"
#include "platform/file_io.h"
#include "platform/registry.h"
#include "platform/textnum.h"

namespace yoi::app {

namespace {

// The reader compares the whole first line with this text, so changing it makes existing
// recordings unreadable.
constexpr const char* kMagic = "yoimachi recording 1";

// text ends each string with a zero byte, so that "ab" then "c" hashes differently from "a" then
// "bc". array hashes the elements' raw storage, so elements with padding or pointers would give
// values that vary between runs.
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

// The leading zeros matter: LineReader::digest accepts 16 digits and nothing shorter, so 255 has
// to become 00000000000000ff.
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
        // This branch does not advance i itself; the loop relies on unescapeAt to move it past the
        // escape.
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

// With frame set, in, dt and fp hold one recorded step; otherwise line holds a driver command and
// those three stay at their defaults. lineNo points back into the file for messages.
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
    // Set only by a valid end line. Without it the events can still be replayed, but final is not
    // compared.
    bool ended = false;
};

// A recording from a stranger: a regular file up to this size, every line checked before anything runs.
constexpr std::size_t kMaxRecordingBytes = std::size_t(256) << 20;

[[noreturn]] void bad(const std::string& file, int line, const std::string& why) {
    throw std::runtime_error(file + ":" + std::to_string(line) + ": " + why);
}

// The words of a line, split at single spaces (a recording is written so).
std::vector<std::string_view> fields(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    // Two spaces in a row produce an empty field, so "f  1" gives three words and fails the
    // callers' count checks. The results are views into s and are valid only while that text lives
    // unchanged.
    while (i <= s.size()) {
        const std::size_t sp = s.find(' ', i);
        out.push_back(s.substr(i, sp == std::string_view::npos ? std::string_view::npos : sp - i));
        if (sp == std::string_view::npos) break;
        i = sp + 1;
    }
    return out;
}

// Reads one line's numbers, naming the field and the line when one is not what it must be.
struct LineReader {
    // Held by reference, so a reader must not outlive the file name it was given.
    const std::string& file;
    int line;

    // Parses in 64 bits and checks the range before narrowing. The bounds passed in must
    // themselves fit an int for the final cast to keep the value.
    int integer(std::string_view t, const char* what, long long lo, long long hi) const {
        long long v = 0;
        if (!platform::parseInt64(t, v) || v < lo || v > hi)
            bad(file, line,
                std::string(what) + " must be an integer " + std::to_string(lo) + ".." + std::to_string(hi) +
                    ", not \"" + std::string(t) + "\"");
        return int(v);
    }
    bool flag(std::string_view t, const char* what) const { return integer(t, what, 0, 1) != 0; }
    float number(std::string_view t, const char* what, float lo, float hi) const {
        float v = 0;
        // The isfinite test is needed beside the range: NaN compares false with both bounds and
        // would otherwise pass.
        if (!platform::parseFloat(t, v) || !std::isfinite(v) || v < lo || v > hi)
            bad(file, line,
                std::string(what) + " must be a number " + platform::floatText(lo) + ".." + platform::floatText(hi) +
                    ", not \"" + std::string(t) + "\"");
        return v;
    }
    std::uint64_t digest(std::string_view t, const char* what) const {
        std::uint64_t v = 0;
        auto r = std::from_chars(t.data(), t.data() + t.size(), v, 16);
        // from_chars stops quietly at the first character that is not a hex digit, so the end
        // pointer is compared as well as the length. Sixteen characters with a stray letter z are
        // refused.
        if (t.size() != 16 || r.ec != std::errc() || r.ptr != t.data() + t.size())
            bad(file, line, std::string(what) + " must be 16 hex digits, not \"" + std::string(t) + "\"");
        return v;
    }
};

// "f DT DOWN CLICKED X Y H V FINGERPRINT [g SECONDARY HOVER MOVED SAFE WHEEL MOVE CONFIRM HELD CANCEL MENU
// CYCLE KEY [auto]]" (see writeKeys).
Event readFrame(const LineReader& r, const std::vector<std::string_view>& w) {
    // The short form is the tag and 8 values, 9 words. The long form adds g and 12 values for 22
    // words, and a 23rd may only be auto.
    if (w.size() != 9 && !((w.size() == 22 || (w.size() == 23 && w[22] == "auto")) && w[9] == "g"))
        bad(r.file, r.line, "a frame wants DT DOWN CLICKED X Y H V FINGERPRINT, then maybe g and its 12 keys and auto");
    constexpr float kFar = 1e6f;  // pixels: far beyond any screen, still a place
    Event e;
    e.dt = r.number(w[1], "a frame's DT", 0, 1);
    e.in.pointer.down = r.flag(w[2], "DOWN");
    e.in.pointer.clicked = r.flag(w[3], "CLICKED");
    e.in.pointer.x = r.number(w[4], "X", -kFar, kFar);
    e.in.pointer.y = r.number(w[5], "Y", -kFar, kFar);
    e.in.horizontal = r.number(w[6], "H", -1, 1);
    e.in.vertical = r.number(w[7], "V", -1, 1);
    e.fp = r.digest(w[8], "the fingerprint");
    e.lineNo = r.line;
    // A short line leaves the keys and the extra pointer fields at their defaults, which matches
    // writeKeys leaving them out when none is set.
    if (w.size() == 9) return e;
    platform::PointerState& p = e.in.pointer;
    platform::NavInput& k = e.in.nav;
    p.secondary = r.flag(w[10], "SECONDARY");
    p.hover = r.flag(w[11], "HOVER");
    p.moved = r.flag(w[12], "MOVED");
    p.safeClicks = r.flag(w[13], "SAFE");
    p.wheel = r.integer(w[14], "WHEEL", -1000, 1000);
    // The range is checked before the cast, so Prev has to stay the last enumerator; one added
    // after it would be refused here.
    k.move = platform::NavMove(r.integer(w[15], "MOVE", 0, int(platform::NavMove::Prev)));
    k.confirm = r.flag(w[16], "CONFIRM");
    k.confirmHeld = r.flag(w[17], "HELD");
    k.cancel = r.flag(w[18], "CANCEL");
    k.menu = r.flag(w[19], "MENU");
    k.cycle = r.integer(w[20], "CYCLE", -1, 1);
    const std::string_view key = w[21];
    if (key.empty() || key.size() > 32) bad(r.file, r.line, "KEY must be a key name (1..32 bytes) or -");
    // Reverses the writer's substitutions: a dash stands for no key, and underscores turn back
    // into spaces. Spaces cannot be written as they are because they separate the fields.
    k.key = key == "-" ? std::string() : std::string(key);
    for (char& c : k.key)
        if (c == '_') c = ' ';
    k.autoBattle = w.size() == 23;
    return e;
}

// A save's key and value: "KEY i N" or "KEY s TEXT".
void readSaveLine(const LineReader& r, const std::string& tag, const std::string& rest, SaveImage& into) {
    // Only the first space splits the key from its value, so text values may hold spaces. "score i
    // 12" gives the key score and the value "i 12", the same tagged form that saveImage builds.
    const std::size_t k = rest.find(' ');
    const std::string key = rest.substr(0, k);
    // Must come before the value is cut out: with no space, k is npos and k + 1 would wrap to 0.
    if (k == std::string::npos || key.empty()) bad(r.file, r.line, tag + " wants KEY i NUMBER or KEY s TEXT");
    const std::string value = unescaped(rest.substr(k + 1));
    if (value.rfind("i ", 0) == 0) {
        int v = 0;
        if (!platform::parseInt32(std::string_view(value).substr(2), v))
            bad(r.file, r.line, tag + " " + key + ": \"" + value.substr(2) + "\" is not a 32-bit integer");
    } else if (value.rfind("s ", 0) != 0 && value != "s") {
        bad(r.file, r.line, tag + " " + key + " wants i NUMBER or s TEXT");
    }
    // emplace leaves an existing entry alone and reports it, so a repeated key is an error and not
    // a silent overwrite.
    if (!into.emplace(key, value).second) bad(r.file, r.line, tag + " " + key + " is given twice");
}

// Reads and checks the whole recording: a line that is not whole or not valid names file and line.
Recording readRecording(const std::string& file) {
    std::string all, why;
    if (!platform::readRegularFile(file, kMaxRecordingBytes, all, why))
        throw std::runtime_error("the recording " + file + " " + why);
    Recording r;
    // The stage only moves forward. Header lines are refused once events begin, events once the
    // final save begins, and everything but blank lines after the end line.
    enum Stage { Header, Events, Finals, Ended } stage = Header;
    // frames counts the f lines for the check against the end line. lineFrames sums what the
    // command lines would run, so that the total can be limited as well as each line.
    long frames = 0, lineFrames = 0;
    bool seenSeed = false, seenToday = false, seenScreen = false, seenContent = false;
    std::size_t at = 0;
    for (int n = 1; at < all.size(); ++n) {
        const std::size_t nl = all.find('\n', at);
        // Every line is written with its line end, so a missing one means that the writing stopped
        // in the middle of a line.
        if (nl == std::string::npos) bad(file, n, "the last line has no line end: the file is cut short");
        std::string text = all.substr(at, nl - at);
        at = nl + 1;
        if (!text.empty() && text.back() == '\r') text.pop_back();  // a copy with CRLF line ends
        const LineReader lr{file, n};
        if (n == 1) {
            if (text != kMagic) bad(file, 1, "not a recording of this game");
            continue;
        }
        if (text.empty()) continue;
        if (stage == Ended) bad(file, n, "a line after the end line");
        const std::size_t sp = text.find(' ');
        const std::string tag = text.substr(0, sp);
        const std::string rest = sp == std::string::npos ? "" : text.substr(sp + 1);
        // These views point into text, which must not be changed for the rest of this pass.
        // Whatever is kept in the recording is copied out of them.
        const std::vector<std::string_view> w = fields(text);
        auto header = [&](bool& seen) {
            if (stage != Header) bad(file, n, tag + " belongs to the header, before the first frame");
            if (seen) bad(file, n, tag + " is given twice");
            seen = true;
        };
        if (tag == "seed") {
            header(seenSeed);
            if (w.size() != 2) bad(file, n, "seed wants one number");
            // Parsed in 64 bits because the largest seed, 4294967295, does not fit the int that
            // LineReader::integer returns.
            long long v = 0;
            if (!platform::parseInt64(w[1], v) || v < 0 || v > 4294967295LL)
                bad(file, n, "seed wants a number 0..4294967295, not \"" + std::string(w[1]) + "\"");
            r.h.seed = std::uint32_t(v);
        } else if (tag == "today") {
            header(seenToday);
            if (w.size() != 4) bad(file, n, "today wants YEAR MONTH DAY");
            const int y = lr.integer(w[1], "the year", 1, 9999), m = lr.integer(w[2], "the month", 1, 12),
                      d = lr.integer(w[3], "the day", 1, 31);
            if (!realDate(y, m, d)) bad(file, n, "today: no such date " + rest);
            r.h.today = {y, m, d};
        } else if (tag == "screen") {
            header(seenScreen);
            if (w.size() != 3) bad(file, n, "screen wants WIDTH HEIGHT");
            r.h.width = lr.integer(w[1], "the screen's width", kMinScreen, kMaxScreen);
            r.h.height = lr.integer(w[2], "the screen's height", kMinScreen, kMaxScreen);
        } else if (tag == "content") {
            header(seenContent);
            if (w.size() != 2) bad(file, n, "content wants its checksum");
            // Called for its check alone. The checksum is kept as text, and replay compares it as
            // text.
            lr.digest(w[1], "the content's checksum");
            r.h.content = rest;
        } else if (tag == "start") {
            if (stage != Header) bad(file, n, "start belongs to the header, before the first frame");
            readSaveLine(lr, tag, rest, r.h.start);
        } else if (tag == "f" || tag == "c") {
            // All four header lines are required by the first event, in whatever order they came.
            // start lines are optional, since a run may begin with an empty save.
            if (stage == Header && !(seenSeed && seenToday && seenScreen && seenContent))
                bad(file, n, "the header wants seed, today, screen and content before the first frame");
            if (stage == Finals) bad(file, n, "a frame or a command after the final save");
            stage = Events;
            if (tag == "f") {
                r.events.push_back(readFrame(lr, w));
                ++frames;
                continue;
            }
            Event e;
            e.frame = false;
            e.line = unescaped(rest);
            e.lineNo = n;
            try {
                // Each command is checked while reading, so that a bad one is reported with its
                // line before the game starts.
                lineFrames += Driver::checkRecorded(e.line);
            } catch (const ScriptError& ex) {
                bad(file, n, ex.what());
            }
            if (lineFrames > Driver::kMaxFrames)
                bad(file, n,
                    "its command lines run more than " + std::to_string(Driver::kMaxFrames) + " frames (a day)");
            r.events.push_back(std::move(e));
        } else if (tag == "final") {
            if (stage == Header) bad(file, n, "a final save before any frame");
            stage = Finals;
            readSaveLine(lr, tag, rest, r.final);
        } else if (tag == "end") {
            if (w.size() != 2) bad(file, n, "end wants the number of frames");
            long long v = -1;
            // Only f lines count. After 120 of them and 5 commands, the line has to say 120.
            if (!platform::parseInt64(w[1], v) || v != frames)
                bad(file, n,
                    "end says " + std::string(w[1]) + " frames, the recording holds " + std::to_string(frames));
            stage = Ended;
            r.ended = true;
        } else {
            bad(file, n, "unknown line " + tag);
        }
    }
    // An empty file never enters the loop, so the check of the first line has not run for it.
    if (all.empty()) bad(file, 1, "not a recording of this game");
    if (!(seenSeed && seenToday && seenScreen && seenContent))
        bad(file, 1, "the header wants seed, today, screen and content");
    // Once final lines have begun, an absent end line means keys may be missing, and comparing
    // such a save would report false differences. The file is refused instead.
    if (stage == Finals)
        bad(file, platform::lineAt(all, all.size() - 1), "the final save has no end line: the file is cut short");
    return r;  // one without its final save and end line is a run that stopped short: its frames still replay
}

// Where the two saves differ, one key a line: every key either side has.
std::vector<std::string> differences(const SaveImage& want, const SaveImage& got) {
    std::vector<std::string> out;
    auto show = [](const SaveImage& s, const std::string& k) {
        auto it = s.find(k);
        std::string v = it == s.end() ? "(none)" : it->second;
        // Long values are cut to 77 characters plus three dots, 80 in all. Only the display is
        // cut; the comparison below uses the full values.
        return v.size() > 80 ? v.substr(0, 77) + "..." : v;
    };
    std::vector<std::string> keys;
    for (const auto& kv : want) keys.push_back(kv.first);
    // Adds only the keys that the recorded save lacks, so none is listed twice. The two runs of
    // keys are then sorted into one order.
    for (const auto& kv : got)
        if (!want.count(kv.first)) keys.push_back(kv.first);
    std::sort(keys.begin(), keys.end());
    for (const std::string& k : keys) {
        auto a = want.find(k), b = got.find(k);
        const bool same = a != want.end() && b != got.end() && a->second == b->second;
        if (!same) out.push_back(k + ": recorded " + show(want, k) + ", replayed " + show(got, k));
    }
    return out;
}

}  // namespace

// Reads the known keys into tagged text: the number 12 becomes "i 12" and the word abc becomes "s
// abc". The tag keeps a number apart from a string of the same digits. Keys that hold neither kind
// are left out, so an absent key differs from one set to 0.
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
    // The error codes keep the walk from throwing. A directory that cannot be opened yields the
    // hash of no files.
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(fs::relative(it->path(), dir, ec));
    // Directory order is unspecified and can differ between machines, so the paths are sorted
    // before hashing. They are relative to dir, so the same content in another place gives the
    // same checksum.
    std::sort(files.begin(), files.end());
    Fnv f;
    std::vector<char> buf(1 << 16);
    for (const fs::path& p : files) {
        f.text(p.generic_string());
        std::ifstream in(fs::path(dir) / p, std::ios::binary);
        // The last block of a file is usually short, which makes read fail though it delivered
        // bytes; gcount catches that case. A file of 100000 bytes is hashed as 65536 and then
        // 34464.
        while (in.read(buf.data(), std::streamsize(buf.size())) || in.gcount() > 0)
            f.bytes(buf.data(), std::size_t(in.gcount()));
    }
    return hex(f.h);
}

// Condenses the state after a step into one number. The order and choice of what goes in are part
// of the recording format: hashing one more field changes each value, and existing recordings
// would then diverge at their first frame.
std::uint64_t fingerprint(Session& s) {
    Fnv f;
    // Counting the draws shows an extra or missing random draw in the very frame it happens, even
    // when nothing visible has changed yet.
    f.value(s.rng.draws());
    f.value(s.world->sceneLoads);
    // Every field the driver can name: the state records, the heroine's place, the scene's own.
    s.registry.fingerprint(f);
    for (const platform::Control& c : s.gui.controls()) {
        f.value(c.kind);
        f.text(c.text);
        f.value(c.px);
    }
    return f.h;
}

// Must be called before the first recorded frame, because the save is copied at this moment and a
// replay starts from that copy.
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

// Writes to a .part file beside the target, and only finish gives it the real name. O_NOFOLLOW
// makes the open fail when that name is a symbolic link, and O_TRUNC drops what an earlier run
// left there.
Recorder::Recorder(const std::string& path, const RecordingHeader& h) : path_(path), part_(path + ".part") {
    fd_ = ::open(part_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd_ < 0) throw std::runtime_error("cannot write the recording " + part_ + ": " + std::strerror(errno));
    std::ostringstream out;
    out << kMagic << "\nseed " << h.seed << "\ntoday " << h.today.year << ' ' << h.today.month << ' ' << h.today.day
        << "\nscreen " << h.width << ' ' << h.height << "\ncontent " << h.content << '\n';
    for (const auto& [k, v] : h.start) out << "start " << k << ' ' << escaped(v) << '\n';
    put(out.str());
}

Recorder::~Recorder() {
    // finish sets fd_ to -1, so the descriptor is not closed twice. When finish was never called
    // and all writes worked, the .part file stays and can be replayed up to where the run stopped.
    if (fd_ >= 0) ::close(fd_);
    if (!ok_) ::unlink(part_.c_str());  // a half file is no recording
}

// The first failure sticks: later text is dropped, so the file never has a gap in the middle, and
// the game plays on. finish reports the stored error.
void Recorder::put(const std::string& text) {
    if (!ok_) return;
    // Straight to the file: a run that crashes keeps every line written.
    if (!platform::writeAllTo(fd_, text.data(), text.size())) {
        ok_ = false;
        error_ = errno;
    }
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
    // The order has to match w[10] to w[21] in readFrame, with auto as w[22].
    out << " g " << int(p.secondary) << ' ' << int(p.hover) << ' ' << int(p.moved) << ' ' << int(p.safeClicks) << ' '
        << p.wheel << ' ' << int(k.move) << ' ' << int(k.confirm) << ' ' << int(k.confirmHeld) << ' ' << int(k.cancel)
        << ' ' << int(k.menu) << ' ' << k.cycle << ' ' << key;
    if (k.autoBattle) out << " auto";
}

}  // namespace

// Call this after the session has run the step with the same input and dt, because the fingerprint
// is taken here and the replay compares it after its own step.
void Recorder::frame(const platform::FrameInput& in, float dt, Session& s) {
    ++frames_;
    std::ostringstream out;
    // A step of 1/60 with the pointer held at 320, 200 begins "f 0.0166666675 1 0 320 200 0 0",
    // followed by the 16 digits of the state.
    out << "f " << num(dt) << ' ' << int(in.pointer.down) << ' ' << int(in.pointer.clicked) << ' ' << num(in.pointer.x)
        << ' ' << num(in.pointer.y) << ' ' << num(in.horizontal) << ' ' << num(in.vertical) << ' '
        << hex(fingerprint(s));
    writeKeys(out, in);
    out << '\n';
    put(out.str());
}

// frames_ is not raised, in keeping with the reader, which leaves commands out of the count that
// the end line gives.
void Recorder::command(const std::string& line) { put("c " + escaped(line) + "\n"); }

bool Recorder::finish(Session& s) {
    // A second call writes nothing and returns the first result.
    if (finished_) return ok_;
    finished_ = true;
    std::ostringstream out;
    for (const auto& [k, v] : saveImage(s)) out << "final " << k << ' ' << escaped(v) << '\n';
    out << "end " << frames_ << '\n';
    put(out.str());
    // The data is synced before the rename, so that the final name does not appear on a file whose
    // content has not reached the disk. The close below is checked too, but does not replace an
    // earlier error.
    if (ok_ && ::fsync(fd_) != 0) ok_ = false, error_ = errno;
    if (::close(fd_) != 0 && ok_) ok_ = false, error_ = errno;
    fd_ = -1;
    std::string why = std::strerror(error_);
    // The rename is tried only when every write, the sync and the close worked, so a failed
    // recording does not replace an older good one at path_.
    if (ok_ && !platform::renameDurably(part_, path_, why)) ok_ = false;
    if (!ok_) {
        std::cerr << "yoimachi: cannot write the recording " << path_ << ": " << why << "; no recording is left\n";
        ::unlink(part_.c_str());
    }
    return ok_;
}

namespace {

// The session a recording starts in: its seed, date, screen and save, in a store in memory (a replay never
// touches a save file). Null after printing why.
std::unique_ptr<Session> replaySession(const ReplayOptions& o, const Recording& r, const GameContent& content,
                                       std::ostream& err) {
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
        session = std::make_unique<Session>(c);
    } catch (const std::exception& e) {
        err << "yoimachi: " << e.what() << '\n';
        return nullptr;
    }
    // The store is filled before the scenes are registered and the title is loaded, so that the
    // first scene already sees the recorded save.
    for (const auto& [k, v] : r.h.start) {
        int n = 0;
        if (v.rfind("i ", 0) == 0 && platform::parseInt32(std::string_view(v).substr(2), n)) session->kv->setInt(k, n);
        else if (v.rfind("s", 0) == 0) session->kv->setString(k, v.size() > 2 ? v.substr(2) : std::string());
    }
    registerScenes(*session->world, content);
    session->world->loadScene("title");
    return session;
}

// Feeds every frame and line; 0 when all ran alike, else 1 after naming the frame that differed or failed.
int playEvents(const ReplayOptions& o, const Recording& r, Session& session, long& frame, std::ostream& err) {
    // Takes the driver's output during a replay; its text is not shown.
    std::ostringstream quiet;
    Driver driver(session, quiet);
    auto pace = std::chrono::steady_clock::now();
    for (const Event& e : r.events) {
        try {
            if (!e.frame) {
                // A command has no fingerprint of its own. If its effect differs from the recorded
                // run, the next frame's comparison reveals it.
                driver.recordedLine(e.line);
                continue;
            }
            // Raised before the step runs, so the count starts at 1 and the messages name the
            // frame that failed. The caller reads the total through the reference.
            ++frame;
            if (!o.headless) {
                platform::FrameInput ignored;
                // Polled only to notice that the window was closed. The live input is thrown away,
                // since the recorded input drives the session.
                if (!session.backend->poll(ignored)) {
                    err << "yoimachi: the replay was stopped at frame " << frame << " (the window was closed)\n";
                    return 1;
                }
            }
            session.frame(e.in, e.dt);
            if (!o.headless) {
                session.backend->present(session.s);
                // In the window the run plays at its own pace, so it can be watched.
                pace += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                    std::chrono::duration<double>(e.dt));
                std::this_thread::sleep_until(pace);
            }
        } catch (const std::exception& ex) {
            err << "yoimachi: the replay failed at frame " << frame << " (" << o.file << ":" << e.lineNo
                << "): " << ex.what() << '\n';
            return 1;
        }
        if (const std::uint64_t got = fingerprint(session); got != e.fp) {
            err << "yoimachi: the replay diverged at frame " << frame << " (" << o.file << ":" << e.lineNo
                << "): recorded state " << hex(e.fp) << ", replayed " << hex(got) << '\n';
            return 1;
        }
    }
    return 0;
}

}  // namespace

// Returns 0 when the run matched, 1 when it differed, failed or was stopped, and 2 when it could
// not start because of the recording, the content or the session.
int replay(const ReplayOptions& o, std::ostream& out, std::ostream& err) {
    // A recording that is not whole or not valid is refused before anything runs: a divergence is only
    // ever reported for a good one.
    Recording r;
    try {
        r = readRecording(o.file);
    } catch (const std::exception& e) {
        err << "yoimachi: " << e.what() << '\n';
        return 2;
    }
    const std::string sum = contentChecksum(o.contentDir);
    // Different content would show up as a divergence at some later frame and hide the real cause,
    // so it is refused here, before the content is loaded.
    if (sum != r.h.content) {
        err << "yoimachi: the content at " << o.contentDir << " (checksum " << sum
            << ") is not the content recorded in " << o.file << " (checksum " << r.h.content
            << "); a replay needs the same content\n";
        return 2;
    }
    GameContent content;
    if (auto problems = loadGameContent(o.contentDir, content); !problems.empty()) {
        for (const Problem& p : problems) err << p.text() << '\n';
        return 2;
    }
    std::unique_ptr<Session> session = replaySession(o, r, content, err);
    if (!session) return 2;
    // However the replay ends, the effects it played are written.
    struct EffectLogAtEnd {
        // Declared after session, so it is destroyed first and the reference is still valid when
        // the log is written. An early return from a failed replay passes through here as well.
        Session& s;
        const std::string& path;
        ~EffectLogAtEnd() {
            if (!path.empty()) writeEffectLog(*s.audio, path);
        }
    } effectLogAtEnd{*session, o.effectLog};

    long frame = 0;
    if (int rc = playEvents(o, r, *session, frame, err); rc != 0) return rc;
    if (!r.ended) {
        out << "replay ran all " << frame << " recorded frames alike; the recording has no end (its run stopped "
            << "before it finished), so there is no final save to compare\n";
        return 0;
    }
    // The exit save runs before the image is taken. For the two saves to be comparable, the
    // recording side has to call Recorder::finish after its own exit save.
    session->saveAtExit();
    const std::vector<std::string> diff = differences(r.final, saveImage(*session));
    if (!diff.empty()) {
        err << "yoimachi: the replay of " << o.file << " ran its " << frame
            << " frames alike but ended with another save:\n";
        for (const std::string& d : diff) err << "  " << d << '\n';
        return 1;
    }
    out << "replay OK: " << frame << " frames, the same save (" << r.final.size() << " keys)\n";
    return 0;
}

}  // namespace yoi::app
