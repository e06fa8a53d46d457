/*
 * Binds text paths to live variables and callable operations, so a caller can read, write, run,
 * list and hash program state by name. Registration stores closures over raw pointers, so each
 * bound variable must stay at its address for as long as its path is used. Reads and writes go
 * through lookup, which splits off an array index and checks it before a closure touches memory. A
 * write then passes the optional range check, and the closure converts the text. Failures are
 * reported as std::runtime_error with a message that names the path or argument.
 */
#include "platform/registry.h"

#include "platform/floattext.h"
#include "platform/textnum.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace yoi::platform {

std::string floatText(float f) {
    // Non-finite values get fixed spellings before shortestText is reached, and the sign of a NaN
    // is dropped.
    if (std::isnan(f)) return "nan";
    if (std::isinf(f)) return f < 0 ? "-inf" : "inf";
    return shortestText(f);
}

namespace {

int toInt(const std::string& s, const std::string& what) {
    int v = 0;
    if (!parseInt32(s, v)) throw std::runtime_error(what + ": not an integer: " + s);
    return v;
}

float toFloat(const std::string& s, const std::string& what) {
    float v = 0;
    if (!parseFloat(s, v)) throw std::runtime_error(what + ": not a number: " + s);
    return v;
}

// A value set into a float field: one the save can write and read back.
float toFiniteFloat(const std::string& s, const std::string& what) {
    // Checked after parsing, so an infinity or NaN throws before the caller's assignment runs and
    // the field keeps its old value.
    const float v = toFloat(s, what);
    if (!std::isfinite(v)) throw std::runtime_error(what + ": not a finite number: " + s);
    return v;
}

}  // namespace

int Args::i(std::size_t k) const {
    // k counts from zero but messages count from one: asking for k = 0 of an empty list reports
    // "missing argument 1".
    if (k >= v.size()) throw std::runtime_error("missing argument " + std::to_string(k + 1));
    return toInt(v[k], "argument " + std::to_string(k + 1));
}
float Args::f(std::size_t k) const {
    if (k >= v.size()) throw std::runtime_error("missing argument " + std::to_string(k + 1));
    return toFloat(v[k], "argument " + std::to_string(k + 1));
}
const std::string& Args::s(std::size_t k) const {
    if (k >= v.size()) throw std::runtime_error("missing argument " + std::to_string(k + 1));
    return v[k];
}

namespace {

// The closure reads through p when the hash is taken, not at registration. It feeds the raw bytes,
// so 0.0 and -0.0 give different input although they compare equal.
template <class T>
std::function<void(Fnv1a&)> digestOf(const T* p, int n) {
    return [p, n](Fnv1a& f) { f.words(p, sizeof(T) * std::size_t(n)); };
}
// Strings need their own overload because the raw bytes of a std::string hold pointers and
// bookkeeping, not just its text. The size goes in first to keep neighbours apart: "ab","c" feeds
// sizes 2 and 1, while "a","bc" feeds 1 and 2.
std::function<void(Fnv1a&)> digestOf(const std::string* p, int n) {
    return [p, n](Fnv1a& f) {
        for (int i = 0; i < n; ++i) {
            f.value(p[i].size());
            f.bytes(p[i].data(), p[i].size());
        }
    };
}

}  // namespace

void Registry::field(const std::string& path, int* p) {
    // Length -1 marks a scalar, which lookup relies on. Registering a path again replaces the
    // whole entry, its printed flag included. toInt throws before the assignment, so bad text
    // leaves *p unchanged.
    fields_[path] = {[p](int) { return std::to_string(*p); },
                     [p, path](int, const std::string& s) { *p = toInt(s, path); }, -1, digestOf(p, 1)};
}
void Registry::field(const std::string& path, float* p) {
    fields_[path] = {[p](int) { return floatText(*p); },
                     [p, path](int, const std::string& s) { *p = toFiniteFloat(s, path); }, -1, digestOf(p, 1)};
}
void Registry::field(const std::string& path, std::string* p) {
    fields_[path] = {[p](int) { return *p; }, [p](int, const std::string& s) { *p = s; }, -1, digestOf(p, 1)};
}
void Registry::array(const std::string& path, int* p, int n) {
    // The closures index p unchecked; lookup has already limited i to 0..n-1.
    fields_[path] = {[p](int i) { return std::to_string(p[i]); },
                     [p, path](int i, const std::string& s) { p[i] = toInt(s, path); }, n, digestOf(p, n)};
}
void Registry::array(const std::string& path, float* p, int n) {
    fields_[path] = {[p](int i) { return floatText(p[i]); },
                     [p, path](int i, const std::string& s) { p[i] = toFiniteFloat(s, path); }, n, digestOf(p, n)};
}
void Registry::array(const std::string& path, std::string* p, int n) {
    fields_[path] = {[p](int i) { return p[i]; }, [p](int i, const std::string& s) { p[i] = s; }, n, digestOf(p, n)};
}
void Registry::array(const std::string& path, std::vector<std::string>& a, std::function<void()> written) {
    // The data pointer and size are taken once, here. A vector that later reallocates or changes
    // size must be registered again, or the closures would use a stale pointer or length.
    std::string* p = a.data();
    fields_[path] = {[p](int i) { return p[i]; },
                     [p, written = std::move(written)](int i, const std::string& s) {
                         // Stored before the callback runs, so written() already sees the new
                         // text.
                         p[i] = s;
                         written();
                     },
                     int(a.size()), digestOf(p, int(a.size()))};
}
int& Registry::answer(const std::string& path) {
    // The registry itself owns this variable; asking again for the same path returns it with its
    // current value.
    int& v = ints_[path];
    field(path, &v);
    // Must follow field(), which replaces the entry and would undo the flag.
    fields_[path].printed = false;
    return v;
}
std::string& Registry::answerText(const std::string& path) {
    std::string& v = texts_[path];
    field(path, &v);
    fields_[path].printed = false;
    return v;
}
void Registry::contentTables(const std::string& prefix) {
    // Paths are sorted, so those sharing a prefix form one run starting at lower_bound. Fields
    // registered after this call are not affected.
    for (auto it = fields_.lower_bound(prefix); it != fields_.end() && it->first.rfind(prefix, 0) == 0; ++it)
        it->second.printed = false;
}
bool Registry::fingerprinted(const std::string& path) const {
    auto it = fields_.find(path);
    return it != fields_.end() && it->second.printed;
}
void Registry::fingerprint(Fnv1a& f) const {
    // Values are hashed in path order and the paths themselves are not, so adding, removing or
    // reordering printed fields changes the input.
    for (const auto& [path, field] : fields_)
        if (field.printed && field.digest) field.digest(f);
}
void Registry::op(const std::string& path, Params params, Op fn) { ops_[path] = {std::move(params), std::move(fn)}; }

std::string Registry::usage(const std::string& path) const {
    auto it = ops_.find(path);
    if (it == ops_.end()) throw std::runtime_error("no operation named " + path);
    std::string u = "call " + path;
    // Optional names are bracketed: a required a and an optional b give "call path a [b]".
    for (const Param& p : it->second.params)
        u += p.optional ? std::string(" [") + p.name + "]" : std::string(" ") + p.name;
    return u;
}

const Registry::Field& Registry::lookup(const std::string& path, int& index) const {
    // -1 stands for no index. "hp[2]" splits into base "hp" and index 2, while "hp[2]x" is refused
    // because the bracket must close the path.
    index = -1;
    std::string base = path;
    auto lb = path.find('[');
    if (lb != std::string::npos) {
        auto rb = path.find(']', lb);
        if (rb == std::string::npos || rb != path.size() - 1) throw std::runtime_error("bad index in " + path);
        base = path.substr(0, lb);
        index = toInt(path.substr(lb + 1, rb - lb - 1), path);
    }
    auto it = fields_.find(base);
    if (it == fields_.end()) throw std::runtime_error("no field named " + base);
    const Field& f = it->second;
    if (f.length < 0 && index >= 0) throw std::runtime_error(base + " is not an array");
    if (f.length >= 0 && index < 0) throw std::runtime_error(base + " is an array: give an index");
    if (f.length >= 0 && index >= f.length)
        throw std::runtime_error(path + ": index out of range 0.." + std::to_string(f.length - 1));
    return f;
}

std::string Registry::get(const std::string& path) const {
    int i = -1;
    const Field& f = lookup(path, i);
    return f.get(i);
}

// Keyed by the path without an index, so one range covers all elements of an array. Both ends are
// inclusive, and set() is what applies it.
void Registry::range(const std::string& path, double lo, double hi) { ranges_[path] = {lo, hi}; }

namespace {

std::string boundText(double v) {
    // Whole bounds print without a fraction; the size limit also keeps the cast to long long in
    // range.
    if (v == std::floor(v) && std::fabs(v) <= 2147483647.0) return std::to_string((long long)v);
    return floatText(float(v));
}

}  // namespace

void Registry::set(const std::string& path, const std::string& value) {
    int i = -1;
    const Field& f = lookup(path, i);
    // Text that parses as no number leaves in true, and the field's own setter decides whether to
    // accept it.
    if (const auto r = ranges_.find(path.substr(0, path.find('['))); r != ranges_.end()) {
        const auto [lo, hi] = r->second;
        long long whole = 0;
        float v = 0;
        bool in = true;
        // Integers are compared as integers: as a float 2147483648 would round into an int field's range.
        if (parseInt64(value, whole)) in = double(whole) >= lo && double(whole) <= hi;
        else if (parseFloat(value, v)) in = std::isfinite(v) && double(v) >= lo && double(v) <= hi;
        if (!in)
            throw std::runtime_error(path + ": " + value + " is not " + boundText(lo) + ".." + boundText(hi) +
                                     " (what the save can hold)");
    }
    f.set(i, value);
}

std::string Registry::call(const std::string& path, const Args& args) {
    auto it = ops_.find(path);
    if (it == ops_.end()) throw std::runtime_error("no operation named " + path);
    const Params& ps = it->second.params;
    // With two required parameters and one optional, one argument reports "missing argument 2" and
    // four report "it takes at most 3". Arguments match by position, so optional parameters belong
    // last.
    std::size_t required = 0;
    for (const Param& p : ps) required += p.optional ? 0 : 1;
    if (args.size() < required)
        throw std::runtime_error(path + ": missing argument " + std::to_string(args.size() + 1) + " (" +
                                 ps[args.size()].name + "); usage: " + usage(path));
    if (args.size() > ps.size())
        throw std::runtime_error(path + ": " + std::to_string(args.size()) + " arguments, it takes " +
                                 (ps.size() == required ? "" : "at most ") + std::to_string(ps.size()) +
                                 "; usage: " + usage(path));
    // Only arguments actually given are checked, so fn must test args.size() before reading an
    // optional one. Parsed values are dropped here; fn receives the original text.
    for (std::size_t k = 0; k < args.size(); ++k) {
        const Param& p = ps[k];
        const std::string what = path + ": " + p.name;
        if (p.kind == Param::Kind::Int) {
            const int v = toInt(args.v[k], what);
            if (v < p.lo || v > p.hi)
                throw std::runtime_error(what + " " + args.v[k] + " is not " + std::to_string(p.lo) + ".." +
                                         std::to_string(p.hi));
        } else if (p.kind == Param::Kind::Float) {
            if (!std::isfinite(toFloat(args.v[k], what)))
                throw std::runtime_error(what + ": not a finite number: " + args.v[k]);
        }
    }
    return it->second.fn(args);
}

// True when get() would find the path: a bare array name or an index past the end gives false.
bool Registry::hasField(const std::string& path) const {
    try {
        int i = -1;
        lookup(path, i);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::vector<std::string> Registry::names() const {
    std::vector<std::string> out;
    for (auto& [k, v] : fields_) out.push_back(k);
    for (auto& [k, v] : ops_) out.push_back(k);
    return out;
}

std::vector<std::string> Registry::names(const std::string& prefix) const {
    std::vector<std::string> out;
    // For arrays the bracket holds the length, not a usable index: "name[3]" has elements 0..2. An
    // empty prefix lists everything.
    for (auto it = fields_.lower_bound(prefix); it != fields_.end() && it->first.compare(0, prefix.size(), prefix) == 0;
         ++it)
        out.push_back(it->second.length >= 0 ? it->first + "[" + std::to_string(it->second.length) + "]" : it->first);
    for (auto it = ops_.lower_bound(prefix); it != ops_.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it)
        out.push_back("op " + it->first);
    return out;
}

}  // namespace yoi::platform
