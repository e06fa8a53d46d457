/*
 * Picks effect names from what a click or a battle step left behind and hands them to sound().
 * Clicks go through pressSound to pressEffect; a BattleStepSound is built before a step and played
 * after it.
 */
#include "screens/sounds.h"

#include <string>

#include "core/sound.h"
#include "platform/gui.h"
#include "platform/services.h"

namespace yoi::screens {

namespace {

// Party slots are 1..5; a number of 0 or less, or past cnhp, adds nothing.
float partyHp(const main& m) {
    float hp = 0;
    for (int l = 1; l <= 5; ++l)
        if (const int c = m.mno[std::size_t(l)]; c > 0 && std::size_t(c) < m.cnhp.size()) hp += m.cnhp[std::size_t(c)];
    return hp;
}

bool has(const std::string& text, const char* what) { return text.find(what) != std::string::npos; }

}  // namespace

// Captions are compared whole, so rewording a close button turns its cancel into a confirm.
const char* pressEffect(const std::string& style, const std::string& text) {
    if (style == "buttonStyle2" || style == "skin")
        return text == "閉じる" || text == "キャンセル" || text == "戻る\nReturn" ? "cancel" : "confirm";
    if (style == "buttonStyle3") return "move";
    if (style == "buttonStyle" && text.empty()) return "move";  // a bare area that acts: the story's page turn
    return nullptr;
}

void pressSound(main& m) {
    const platform::Control* c = m.svc().gui ? m.svc().gui->pressed() : nullptr;
    if (!c) return;
    if (const char* e = pressEffect(c->style, c->text)) sound(m, e);
}

BattleStepSound::BattleStepSound(const main& m) : partyHp_(partyHp(m)), cutIn_(m.ctrigger) {}

void BattleStepSound::play(main& m) const {
    const std::string& log = m.battletext;
    if (log.rfind("勝利しました", 0) == 0) {
        sound(m, "victory");
        if (has(log, "がLVUP！")) sound(m, "levelup");
        return;
    }
    if (log == "全滅しました・・・") {
        sound(m, "defeat");
        return;
    }
    // Only a cut-in that began during this step counts.
    if (m.ctrigger > 0 && cutIn_ == 0) sound(m, "spell");
    if (has(log, "クリティカル！")) sound(m, "critical");
    else if (has(log, "ダメージ")) sound(m, "hit");
    // Totals are compared: 30 healed against 40 lost stays silent.
    if (partyHp(m) > partyHp_) sound(m, "heal");
}

}  // namespace yoi::screens
