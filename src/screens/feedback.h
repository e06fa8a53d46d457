#pragma once
// Why a counter says no. A purchase the player cannot pay for is not offered (the rules hide its button);
// a click where it would be shows a short note over the screen and plays the refusal sound. The note is
// not a control of the pass and changes nothing the rules do.
#include <string_view>

#include "core/main.h"
#include "platform/gui.h"
#include "platform/services.h"
#include "screens/sound.h"

namespace yoi::screens {

inline constexpr std::string_view kNoMoney = "資金が足りません";
inline constexpr std::string_view kNoCoins = "コインが足りません";
inline constexpr std::string_view kNoMushrooms = "マジックキノコが足りません";

inline void refuse(main& m, std::string_view why) {
    m.svc().gui->note(why);
    sound(m, "refuse");
}

// After a button that `offered` decided on: when it was not offered and the click fell on its place.
inline void refusedAt(main& m, bool offered, const platform::Rect& px, std::string_view why) {
    if (!offered && m.svc().gui->freeClick(px)) refuse(m, why);
}

}  // namespace yoi::screens
