#pragma once
// The game's content as a test loads it. A problem in it fails the test that asked: a fixture built on
// broken content would test the loaders' fallbacks instead of the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_content.h"

namespace yoi::support {

// Loads dir; each problem found is a failure of the running test, naming file and line.
inline std::vector<Problem> loadContentChecked(const std::string& dir, GameContent& into) {
    std::vector<Problem> problems = loadGameContent(dir, into);
    for (const Problem& p : problems) ADD_FAILURE() << "content problem: " << p.text();
    return problems;
}

// The shipped content, loaded once; its problems fail every test that uses it, not only the first.
inline const GameContent& shippedContent() {
    static GameContent content;
    static const std::vector<Problem> problems = loadGameContent(YOI_SOURCE_CONTENT, content);
    for (const Problem& p : problems) ADD_FAILURE() << "shipped content problem: " << p.text();
    return content;
}

}  // namespace yoi::support
