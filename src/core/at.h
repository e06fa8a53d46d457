#pragma once
// The state records' arrays are indexed by the game's int counts and ids: at(a, i) is a[i] without a cast at
// every use, and a programming error (core/invariant.h) when i is outside the array.
#include <cstddef>
#include <iterator>
#include <string>

#include "core/invariant.h"

namespace yoi {

template <class A>
constexpr auto& at(A& a, int i) {
    if (i < 0 || std::size_t(i) >= std::size(a))
        programmingError("index " + std::to_string(i) + " outside an array of " + std::to_string(std::size(a)));
    return a[std::size_t(i)];
}

}  // namespace yoi
