#pragma once
// Programming errors: a broken invariant (an unknown save key, a table lookup out of range) stops a debug or
// sanitizer build on the spot, and fails loudly in a release build instead of going on with another entry.
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace yoi {

#if !defined(NDEBUG) || defined(__SANITIZE_ADDRESS__)
inline constexpr bool kCheckedBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
inline constexpr bool kCheckedBuild = true;
#else
inline constexpr bool kCheckedBuild = false;
#endif
#else
inline constexpr bool kCheckedBuild = false;
#endif

// Checked builds abort with the message; release builds throw std::logic_error carrying it.
[[noreturn]] inline void programmingError(const std::string& what) {
    if constexpr (kCheckedBuild) {
        std::fprintf(stderr, "programming error: %s\n", what.c_str());
        std::fflush(stderr);
        std::abort();
    } else {
        throw std::logic_error(what);
    }
}

}  // namespace yoi
