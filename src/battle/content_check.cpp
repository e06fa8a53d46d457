#include "battle/content_check.h"

#include <string>

#include "battle/tables.h"
#include "growth/content.h"
#include "growth/growth.h"

namespace yoi {

// The rule tables and the content tables share their id spaces, so a content id in range is a rule id in range.
static_assert(battle::kESpellIds == charaste::kEnemySpells);
static_assert(battle::kEnemyIds == charaste::kEnemies);

void checkBattleContent(const TablesContent& t, std::vector<Problem>& problems) {
    const charaste& cs = t.tables;
    for (int e = 1; e < charaste::kEnemies; ++e) {
        const int spell = cs.espell[std::size_t(e)];
        if (spell <= 0 || !battle::actsTwice(e) || cs.ename[std::size_t(e)].empty()) continue;
        const int second = spell + 1;
        if (second < charaste::kEnemySpells && !cs.espellname[std::size_t(second)].empty()) continue;
        const int line = std::size_t(e) < t.enemyLine.size() ? t.enemyLine[std::size_t(e)] : 0;
        const std::string where = second < charaste::kEnemySpells
                                      ? "which is not in enemy_spells.tsv"
                                      : "past the last enemy spell id " + std::to_string(charaste::kEnemySpells - 1);
        problems.push_back({"tables/enemies.tsv", line,
                            "enemy " + std::to_string(e) + " acts twice and casts spell " + std::to_string(second) +
                                " on its second action, " + where});
    }
}

bool battle::passiveCard(int n) {
    if (n == 11) return true;  // its power is the percentage of a party rule
    if (passiveSpell(n) || cardRule(n).debuffs != 0) return true;
    for (const RegenRow& r : kRegen)
        if (r.hpSpell == n || r.mpSpell == n) return true;
    return false;
}

}  // namespace yoi
