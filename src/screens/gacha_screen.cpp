// The gacha.
#include <string>
#include <vector>

#include "core/main.h"
#include "core/sound.h"
#include "growth/charaste.h"
#include "growth/growth.h"
#include "persistence/data.h"
#include "platform/services.h"
#include "screens/feedback.h"
#include "screens/gui_steps.h"
#include "screens/menu_screens.h"
#include "screens/screen.h"

namespace yoi::screens {

namespace {

constexpr int kSingleCost = 10;
// Ten draws cost ten single ones, without a discount. The button labels spell out both prices, so
// they have to change with these constants.
constexpr int kTenCost = 100;

// A paid round of `draws` draws on the banner shown; saved at once so the coins and boosts survive.
void spin(main& m, int cost, int draws) {
    m.poptext = "";
    m.coin -= cost;
    for (int k = 0; k < draws; ++k) gatya(m, m.page);
    m.poptext += "が強化されました";
    // A boost drawn for a party member shows in the party strip at once, not at the next recomputation.
    for (int k = 1; k <= 5; ++k)
        if (const int c = m.mno[std::size_t(k)]; c > 0) ste2(m, c);
    refreshParty(m);
    sound(m, "gacha");
    if (m.dat) m.dat->savedate();
}

// The characters a round boosted, in the order drawn: the result's lines before "が強化されました".
std::vector<int> drawnCharacters(const main& m) {
    std::vector<int> out;
    const std::string& t = m.poptext;
    for (std::size_t a = 0; a < t.size();) {
        const std::size_t b = t.find('\n', a);
        if (b == std::string::npos) break;
        const std::string name = t.substr(a, b - a);
        for (int c = 1; c < charaste::kChars; ++c)
            if (m.cs->cname[std::size_t(c)] == name) {
                out.push_back(c);
                break;
            }
        a = b + 1;
    }
    return out;
}

// The result drawn as the boosted characters, each with its portrait, two to a row; the panel's own text
// is the rules' list of names.
void drawnResult(main& m, platform::Gui& g) {
    const std::vector<int> drawn = m.cs ? drawnCharacters(m) : std::vector<int>();
    if (drawn.empty() || drawn.size() > 10) return;
    g.showAs(" ");
    platform::GuiStyle name = m.buttonStyle;
    name.drawBackground = false;
    name.align = platform::Align::Left;
    name.fontSize = platform::fontSizeOf(float(m.buttonStyle.fontSize) * 0.8f);
    const float cellH = drawn.size() > 2 ? 52.0f : 104.0f, pic = cellH - 6;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const float x = 456.0f + 144.0f * float(i % 2), y = 106.0f + cellH * float(i / 2);
        g.picture(m.R(x, y, pic, pic), portrait(m, drawn[i]));
        g.caption(m.R(x + pic + 2, y, 142 - pic, pic), m.cs->cname[std::size_t(drawn[i])], name);
    }
    name.align = platform::Align::Center;
    g.caption(m.R(456, 368, 288, 28), "が強化されました", name);
}

}  // namespace

void showBanner(main& m) {
    // Outside the banners the captions stay as they were.
    if (!m.cs || m.page < 0 || m.page >= kGatyaBanners) return;
    m.gtext = m.cs->gachatext[std::size_t(m.page)];
    m.gtext2 = m.cs->gachatext2[std::size_t(m.page)];
}

void gachaScreen(main& m) {
    platform::Gui& g = *m.svc().gui;
    g.button(m.R(100, 100, 250, 100), m.gtext + "のキャラが出ます。出たキャラの能力が上昇します\n" + m.gtext2,
             m.buttonStyle2);
    if (m.coin >= kSingleCost && g.button(m.R(150, 200, 150, 68), "コイン10枚で1回回す", m.buttonStyle2))
        spin(m, kSingleCost, 1);
    refusedAt(m, m.coin >= kSingleCost, m.R(150, 200, 150, 68), "コイン10枚で1回回す", m.buttonStyle2, kNoCoins);
    if (m.coin >= kTenCost && g.button(m.R(150, 300, 150, 68), "コイン100枚で10回回す", m.buttonStyle2))
        spin(m, kTenCost, 10);
    refusedAt(m, m.coin >= kTenCost, m.R(150, 300, 150, 68), "コイン100枚で10回回す", m.buttonStyle2, kNoCoins);
    if (!m.poptext.empty()) {
        g.button(m.R(450, 100, 300, 300), m.poptext, m.buttonStyle);
        drawnResult(m, g);
    }
    if (m.page > 0 && g.button(m.R(10, 100, 90, 70), "<", m.buttonStyle2)) {
        m.page -= 1;
        showBanner(m);
    }
    if (m.page < kGatyaBanners - 1 && g.button(m.R(350, 100, 90, 70), ">", m.buttonStyle2)) {
        m.page += 1;
        showBanner(m);
    }
}

}  // namespace yoi::screens
