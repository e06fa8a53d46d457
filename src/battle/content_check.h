#pragma once
// Checks of the loaded tables that only the battle rules can make: what their id lists look up.
#include <vector>

#include "core/problem.h"

namespace yoi {

struct TablesContent;

// Appends a problem for every enemy whose second action (its spell + 1) is not in enemy_spells.tsv.
void checkBattleContent(const TablesContent& t, std::vector<Problem>& problems);

}  // namespace yoi
