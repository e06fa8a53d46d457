#pragma once
// Why a counter says no. A purchase the player cannot pay for is not offered (the rules hide its button):
// its place shows it dimmed, and a click there shows a short note over the screen and plays the refusal
// sound. Neither the dimmed look nor the note is a control of the pass; nothing the rules do changes.
#include <string_view>

#include "core/main.h"
#include "platform/gui.h"
#include "platform/services.h"
#include "screens/sound.h"

namespace yoi::screens {

inline constexpr std::string_view kNoMoney = "資金が足りません";
inline constexpr std::string_view kNoCoins = "コインが足りません";
inline constexpr std::string_view kNoMushrooms = "マジックキノコが足りません";
inline constexpr std::string_view kNoSkillPoints = "ＳＰが足りません";
inline constexpr std::string_view kNoEffect = "効果がありません";

inline void refuse(main& m, std::string_view why) {
    m.svc().gui->note(why);
    sound(m, "refuse");
}

// After a button that `offered` decided on: when it was not offered, it shows dimmed at its place, and a
// click there that no control took says why.
inline void refusedAt(main& m, bool offered, const platform::Rect& px, std::string_view text,
                      const platform::GuiStyle& style, std::string_view why) {
    if (offered) return;
    m.svc().gui->dimmed(px, text, style);
    if (m.svc().gui->freeClick(px)) refuse(m, why);
}

// An offered control that cannot act now (a raise with too few points): shaded, and a press says why. A
// held repeat button says it once while the note shows.
inline void cannotAct(main& m, bool pressed, const platform::Rect& px, std::string_view why) {
    platform::Gui& g = *m.svc().gui;
    g.shade(px);
    if (!pressed) return;
    for (const platform::Gui::Note& n : g.notes())
        if (n.text == why && n.left > n.life - 0.5f) return;
    refuse(m, why);
}

}  // namespace yoi::screens
