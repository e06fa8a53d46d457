#pragma once
// The shipped content, loaded once per benchmark program.
#include <vector>

#include "game/game_content.h"

namespace yoi::bench {

inline const GameContent& shippedContent() {
    static GameContent c;
    static const std::vector<Problem> problems = loadGameContent(YOI_SOURCE_CONTENT, c);
    return c;
}

}  // namespace yoi::bench
