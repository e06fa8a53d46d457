#include "battle/content_check.h"

#include <string>

#include "battle/tables.h"
#include "growth/content.h"

namespace yoi {

void checkBattleContent(const TablesContent& t, std::vector<Problem>& problems) {
    const charaste& cs = t.tables;
    for (int e = 1; e < charaste::kEnemies; ++e) {
        const int spell = cs.espell[std::size_t(e)];
        if (spell <= 0 || !battle::actsTwice(e) || cs.ename[std::size_t(e)].empty()) continue;
        const int second = spell + 1;
        if (second < charaste::kEnemySpells && !cs.espellname[std::size_t(second)].empty()) continue;
        const int line = std::size_t(e) < t.enemyLine.size() ? t.enemyLine[std::size_t(e)] : 0;
        problems.push_back({"tables/enemies.tsv", line,
                            "enemy " + std::to_string(e) + " acts twice and casts spell " + std::to_string(second) +
                                " on its second action, which is not in enemy_spells.tsv"});
    }
}

}  // namespace yoi
