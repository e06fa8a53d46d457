#pragma once
// Fields and operations by name ("main.money", "main.mno[1]", "main.maptrans") for the headless driver.
#include <array>
#include <climits>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "hash.h"

namespace yoi::platform {

// Arguments of a call; accessors throw std::runtime_error naming the bad argument.
struct Args {
    std::vector<std::string> v;
    int i(std::size_t k) const;
    float f(std::size_t k) const;
    const std::string& s(std::size_t k) const;
    std::size_t size() const { return v.size(); }
};

// One declared argument of an operation: the name its usage line shows and the values it takes. A call
// whose arguments do not fit is refused before the operation runs, so no rule sees an index it cannot use.
struct Param {
    enum class Kind { Int, Float, Text };
    Kind kind = Kind::Int;
    const char* name = "";
    int lo = INT_MIN, hi = INT_MAX;  // Int only: the values taken, both ends included
    bool optional = false;           // only trailing arguments may be optional
};
inline Param intIn(const char* name, int lo, int hi) { return {Param::Kind::Int, name, lo, hi}; }
inline Param anyInt(const char* name) { return {Param::Kind::Int, name}; }
inline Param number(const char* name) { return {Param::Kind::Float, name}; }  // any finite float
inline Param text(const char* name) { return {Param::Kind::Text, name}; }
inline Param optional(Param p) {
    p.optional = true;
    return p;
}
using Params = std::vector<Param>;

class Registry {
public:
    struct Field {
        std::function<std::string(int index)> get;  // index -1 for a scalar
        std::function<void(int index, const std::string&)> set;
        int length = -1;                     // -1 scalar, else array length
        std::function<void(Fnv1a&)> digest;  // its value's bytes, for fingerprint()
        bool printed = true;                 // part of fingerprint()
    };
    void field(const std::string& path, int* p);
    // A float field (or array) takes only finite numbers from set().
    void field(const std::string& path, float* p);
    void field(const std::string& path, std::string* p);
    void array(const std::string& path, int* p, int n);
    void array(const std::string& path, float* p, int n);
    void array(const std::string& path, std::string* p, int n);
    template <std::size_t N>
    void array(const std::string& path, std::array<int, N>& a) {
        array(path, a.data(), int(N));
    }
    template <std::size_t N>
    void array(const std::string& path, std::array<float, N>& a) {
        array(path, a.data(), int(N));
    }
    template <std::size_t N>
    void array(const std::string& path, std::array<std::string, N>& a) {
        array(path, a.data(), int(N));
    }
    void array(const std::string& path, std::vector<int>& a) { array(path, a.data(), int(a.size())); }
    void array(const std::string& path, std::vector<float>& a) { array(path, a.data(), int(a.size())); }
    void array(const std::string& path, std::vector<std::string>& a) { array(path, a.data(), int(a.size())); }
    // The values set() takes for a number field or array (both ends included): what the save can store and
    // read back. Any other is refused naming the field and the range.
    void range(const std::string& path, double lo, double hi);
    // The same, telling the owner after every write from the driver.
    void array(const std::string& path, std::vector<std::string>& a, std::function<void()> written);
    // An operation; returns text to print (may be empty). `params` lists its arguments: a call with more,
    // fewer or out-of-range ones is refused with its usage. The first form takes no arguments.
    using Op = std::function<std::string(const Args&)>;
    void op(const std::string& path, Op fn) { op(path, Params{}, std::move(fn)); }
    void op(const std::string& path, Params params, Op fn);

    // Driver side. "main.mno[3]" or "main.money". Throw std::runtime_error with a clear message.
    std::string get(const std::string& path) const;
    void set(const std::string& path, const std::string& value);
    std::string call(const std::string& path, const Args& args);
    // "call main.spellon CARD SLOT": the arguments an operation takes, as its usage line shows them.
    std::string usage(const std::string& path) const;
    bool hasField(const std::string& path) const;
    bool hasOp(const std::string& path) const { return ops_.count(path) != 0; }
    void clear() {
        fields_.clear();
        ops_.clear();
    }
    // A field owned by this registry for an operation to leave its answer in ("field.found"): kept
    // across clear(), so no answer lives in a global shared between sessions; not part of fingerprint().
    int& answer(const std::string& path);
    std::string& answerText(const std::string& path);
    // Every registered field's value, in name order, into one digest: a replay's check that the game is
    // where the recording was, with nothing to list by hand (a new field is in it at once).
    void fingerprint(Fnv1a& f) const;
    // The fields registered so far under `prefix` hold content tables, loaded from files a recording
    // already names by checksum: left out of fingerprint() (a frame would hash every description).
    void contentTables(const std::string& prefix);
    bool fingerprinted(const std::string& path) const;
    std::vector<std::string> names() const;
    // Sorted names starting with prefix; an operation's name is written "op NAME", an array's "NAME[N]".
    std::vector<std::string> names(const std::string& prefix) const;

private:
    const Field& lookup(const std::string& path, int& index) const;
    std::map<std::string, Field> fields_;
    std::map<std::string, std::pair<double, double>> ranges_;
    struct Operation {
        Params params;
        Op fn;
    };
    std::map<std::string, Operation> ops_;
    std::map<std::string, int> ints_;
    std::map<std::string, std::string> texts_;
};

// Shortest text that reads back to the same 32-bit float ("0.1", "12345678", "1e+30", "inf", "nan").
std::string floatText(float f);

}  // namespace yoi::platform
