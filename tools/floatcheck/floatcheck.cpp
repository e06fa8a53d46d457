// Checks the engine's float texts against the standard library's <charconv> over every 32-bit float pattern
// (or every STRIDE-th one): the shortest digits (the save's texts), the shortest plain text (driver answers),
// %.7G and %.15G (what the screens show), whole numbers, and reading each text back. Run once on a build whose
// standard library has floating-point <charconv> (libstdc++):
//   yoimachi-floatcheck [THREADS [STRIDE]]
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/numfmt.h"
#include "platform/floattext.h"

namespace {

std::mutex gOut;  // the tool's own report lines, one thread at a time

struct Count {
    std::uint64_t checked = 0, bad = 0;
};

void report(std::uint32_t bits, const char* what, const std::string& ours, const std::string& lib, Count& c) {
    ++c.bad;
    if (c.bad > 5) return;
    std::lock_guard<std::mutex> l(gOut);
    std::printf("%08x %s: ours \"%s\" library \"%s\"\n", bits, what, ours.c_str(), lib.c_str());
}

std::string upperE(std::string s) {
    for (char& ch : s)
        if (ch == 'e') ch = 'E';
    return s;
}

void check(std::uint32_t bits, Count& c) {
    float f;
    std::memcpy(&f, &bits, 4);
    if (!std::isfinite(f) || f == 0) return;
    ++c.checked;
    char buf[128];
    // shortest digits and exponent, as the save writes them
    char* end = std::to_chars(buf, buf + sizeof buf - 1, std::fabs(f), std::chars_format::scientific).ptr;
    *end = 0;
    std::string libDigits;
    const char* p = buf;
    for (; *p != 'e'; ++p)
        if (*p != '.') libDigits += *p;
    const int libExp = std::atoi(p + 1);
    const yoi::platform::Digits g = yoi::platform::shortestDigits(f);
    if (std::string(g.d, std::size_t(g.count)) != libDigits || g.exp != libExp)
        report(bits, "shortest digits", std::string(g.d, std::size_t(g.count)) + "e" + std::to_string(g.exp),
               std::string(buf, end), c);
    // the plain shortest text, and reading it back
    end = std::to_chars(buf, buf + sizeof buf, f).ptr;
    const std::string lib(buf, end);
    const std::string ours = yoi::platform::shortestText(f);
    if (ours != lib) report(bits, "shortest text", ours, lib, c);
    float back = 0;
    if (!yoi::platform::readFloat(lib, back) || std::memcmp(&back, &f, 4) != 0)
        report(bits, "read back", std::to_string(back), lib, c);
    // the save's own text reads back through the game's reader
    const std::string save = yoi::fmtSave(f);
    if (!yoi::parseFloat(save, back) || std::memcmp(&back, &f, 4) != 0) report(bits, "save read back", save, lib, c);
    // %.7G of the float, %.15G of its double, and the whole number it rounds to
    end = std::to_chars(buf, buf + sizeof buf, double(f), std::chars_format::general, 7).ptr;
    const std::string g7(buf, end);
    if (yoi::fmtG(f) != upperE(g7)) report(bits, "%.7G", yoi::fmtG(f), g7, c);
    float libBack = 0, ourBack = 0;
    const bool libOk = std::from_chars(g7.data(), g7.data() + g7.size(), libBack).ec == std::errc();
    const bool ourOk = yoi::platform::readFloat(g7, ourBack);
    if (libOk != ourOk || (libOk && std::memcmp(&libBack, &ourBack, 4) != 0))
        report(bits, "read %.7G", std::to_string(ourBack), g7, c);
    end = std::to_chars(buf, buf + sizeof buf, double(f), std::chars_format::general, 15).ptr;
    if (yoi::fmtG15(double(f)) != upperE(std::string(buf, end)))
        report(bits, "%.15G", yoi::fmtG15(double(f)), std::string(buf, end), c);
    const double r = std::round(double(f));
    end = std::to_chars(buf, buf + sizeof buf, std::fabs(r), std::chars_format::fixed, 0).ptr;
    if (r != 0 && yoi::platform::wholeDigits(r) != std::string(buf, end))
        report(bits, "whole", yoi::platform::wholeDigits(r), std::string(buf, end), c);
}

}  // namespace

int main(int argc, char** argv) {
    const unsigned threads = argc > 1 ? unsigned(std::atoi(argv[1])) : 4u;
    const std::uint64_t stride = argc > 2 ? std::uint64_t(std::atoll(argv[2])) : 1u;
    if (threads == 0 || stride == 0) {
        std::fprintf(stderr, "usage: yoimachi-floatcheck [THREADS [STRIDE]]\n");
        return 2;
    }
    std::vector<Count> counts(threads);
    std::vector<std::thread> pool;
    std::atomic<std::uint64_t> next{0};
    constexpr std::uint64_t kChunk = 1u << 20;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back([&, t] {
            for (;;) {
                const std::uint64_t start = next.fetch_add(kChunk);
                if (start >= (1ull << 32)) return;
                for (std::uint64_t b = (start + stride - 1) / stride * stride; b < start + kChunk; b += stride)
                    check(std::uint32_t(b), counts[t]);
            }
        });
    for (auto& th : pool) th.join();
    Count all;
    for (const Count& c : counts) {
        all.checked += c.checked;
        all.bad += c.bad;
    }
    std::printf("floatcheck: %llu finite nonzero floats checked, %llu differences\n",
                static_cast<unsigned long long>(all.checked), static_cast<unsigned long long>(all.bad));
    return all.bad == 0 ? 0 : 1;
}
