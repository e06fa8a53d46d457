#pragma once
// Fields and operations by name ("main.money", "main.mno[1]", "main.maptrans") for the headless driver.
#include <array>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace yoi::platform {

// Arguments of a call; accessors throw std::runtime_error naming the bad argument.
struct Args {
    std::vector<std::string> v;
    int i(std::size_t k) const;
    float f(std::size_t k) const;
    const std::string& s(std::size_t k) const;
    std::size_t size() const { return v.size(); }
};

class Registry {
public:
    struct Field {
        std::function<std::string(int index)> get;            // index -1 for a scalar
        std::function<void(int index, const std::string&)> set;
        int length = -1;                                       // -1 scalar, else array length
    };
    void field(const std::string& path, int* p);
    void field(const std::string& path, float* p);
    void field(const std::string& path, std::string* p);
    void array(const std::string& path, int* p, int n);
    void array(const std::string& path, float* p, int n);
    void array(const std::string& path, std::string* p, int n);
    template <std::size_t N>
    void array(const std::string& path, std::array<int, N>& a) { array(path, a.data(), int(N)); }
    template <std::size_t N>
    void array(const std::string& path, std::array<float, N>& a) { array(path, a.data(), int(N)); }
    template <std::size_t N>
    void array(const std::string& path, std::array<std::string, N>& a) { array(path, a.data(), int(N)); }
    void array(const std::string& path, std::vector<int>& a) { array(path, a.data(), int(a.size())); }
    void array(const std::string& path, std::vector<float>& a) { array(path, a.data(), int(a.size())); }
    void array(const std::string& path, std::vector<std::string>& a) { array(path, a.data(), int(a.size())); }
    // An operation; returns text to print (may be empty).
    void op(const std::string& path, std::function<std::string(const Args&)> fn);

    // Driver side. "main.mno[3]" or "main.money". Throw std::runtime_error with a clear message.
    std::string get(const std::string& path) const;
    void set(const std::string& path, const std::string& value);
    std::string call(const std::string& path, const Args& args);
    bool hasField(const std::string& path) const;
    bool hasOp(const std::string& path) const { return ops_.count(path) != 0; }
    void clear() { fields_.clear(); ops_.clear(); }
    std::vector<std::string> names() const;
    // Sorted names starting with prefix; an operation's name is written "op NAME", an array's "NAME[N]".
    std::vector<std::string> names(const std::string& prefix) const;

private:
    const Field& lookup(const std::string& path, int& index) const;
    std::map<std::string, Field> fields_;
    std::map<std::string, std::function<std::string(const Args&)>> ops_;
};

// Shortest text that reads back to the same 32-bit float ("0.1", "12345678", "1e+30", "inf", "nan").
std::string floatText(float f);

}  // namespace yoi::platform
