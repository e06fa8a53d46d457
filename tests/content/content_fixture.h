#pragma once
// Shared helpers: the shipped content, loaded once, and scratch copies of it for the broken-file cases.
#include <filesystem>
#include <string>
#include <vector>

#include "game/game_content.h"
#include "growth/content.h"

namespace yoi::testing {

inline const std::string& shippedDir() {
    static const std::string dir = YOI_SOURCE_CONTENT;
    return dir;
}

// The shipped tables, loaded once for all tests of the program.
struct Shipped {
    TablesContent tables;
    std::vector<Problem> problems;
};
inline const Shipped& shipped() {
    static const Shipped s = [] {
        Shipped x;
        loadTables(shippedDir(), x.tables, x.problems);
        return x;
    }();
    return s;
}

inline std::string problemText(const std::vector<Problem>& ps) {
    std::string out;
    for (auto& p : ps) out += p.text() + "\n";
    return out;
}

}  // namespace yoi::testing
