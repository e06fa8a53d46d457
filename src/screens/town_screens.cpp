// The town counters: the shop window (dango stall, training booth, dowsing, fortune stand, or a person to
// talk to), the mushroom item shop and the level-up counter.
#include <string>

#include "battle/battle.h"
#include "core/ids.h"
#include "core/main.h"
#include "core/mains.h"
#include "core/numfmt.h"
#include "growth/charaste.h"
#include "growth/growth.h"
#include "platform/services.h"
#include "screens/feedback.h"
#include "screens/gui_steps.h"
#include "story/text.h"

namespace yoi::screens {

namespace {

// Draws the counters in immediate mode: each button call both draws its control and reports its
// click, so a purchase happens in the middle of a pass and later lines already see the changed
// wallet. shopWindow draws the shared controls, then picks one stall by m.mise; the item shop and
// the level-up counter are entered separately. Where the player cannot pay, the buy button is
// skipped and refusedAt gets the same box and label with the reason.
constexpr int kLevelUpTalk = 996;

void play(main& m, int story) {
    // Without a text component the talk is silently dropped.
    if (m.tx) m.tx->storyon(story);
}

// Returns a reference into m.cs with no check of its own, so the caller must have tested m.cs and
// keep n inside the array.
const std::string& itemName(const main& m, int n) { return m.cs->itemname[std::size_t(n)]; }

void dangoStall(main& m, platform::Gui& g) {
    g.button(m.R(500, 162, 150, 68), "ストロベリーダンゴ\u3000使用時HP5％回復\n値段：資金2000", m.buttonStyle);
    g.button(m.R(650, 162, 150, 68), "ベリーベリーダンゴ\u3000使用時MP5％回復\n値段：資金2000", m.buttonStyle);
    // each button reads the wallet after the one before, so the last 2000 buys one dango only
    if (m.money >= kDangoPrice && g.button(m.R(500, 230, 150, 68), "買う", m.buttonStyle2)) dangobuy(m, 4);
    // The flag is worked out again after the purchase above, so it reflects what is left in the
    // wallet in this same pass.
    refusedAt(m, m.money >= kDangoPrice, m.R(500, 230, 150, 68), "買う", m.buttonStyle2, kNoMoney);
    if (m.money >= kDangoPrice && g.button(m.R(650, 230, 150, 68), "買う", m.buttonStyle2)) dangobuy(m, 5);
    refusedAt(m, m.money >= kDangoPrice, m.R(650, 230, 150, 68), "買う", m.buttonStyle2, kNoMoney);
}

void trainingBooth(main& m, platform::Gui& g) {
    g.button(m.R(500, 162, 150, 68), "訓練相手\nレベル：" + fmtInt(traininglevel(m)), m.buttonStyle);
    g.button(m.R(650, 162, 150, 68),
             "稽古場で手合わせ\n値段：資金" + std::to_string(static_cast<long long>(trainingprice(m))), m.buttonStyle);
    // The order of the tests matters: the button is drawn only when training is ready, and
    // trainingon runs only on a click. The window closes only if trainingon reports success.
    if (trainingready(m) && g.button(m.R(650, 230, 150, 68), "訓練開始", m.buttonStyle2) && trainingon(m)) {
        m.mise = 0;  // the battle takes the screen; the window would catch its clicks
        m.poptext = "";
        return;
    }
    // Only a lack of money is shown as a refusal. If training is not ready for another reason, the
    // box stays empty.
    if (m.money < trainingprice(m)) refusedAt(m, false, m.R(650, 230, 150, 68), "訓練開始", m.buttonStyle2, kNoMoney);
}

void dowsingCounter(main& m, platform::Gui& g) {
    // The price in this label is typed out, so a change to kDowsingPrice needs an edit here too.
    g.button(m.R(650, 162, 150, 68), "ダウジングで何か探し当ててもらう\n値段：資金3000", m.buttonStyle);
    if (m.money >= kDowsingPrice && g.button(m.R(650, 230, 150, 68), "買う", m.buttonStyle2)) dowsing(m);
    refusedAt(m, m.money >= kDowsingPrice, m.R(650, 230, 150, 68), "買う", m.buttonStyle2, kNoMoney);
}

void fortuneStand(main& m, platform::Gui& g) {
    g.button(m.R(650, 162, 150, 68), "おみくじ\n値段：資金1000", m.buttonStyle);
    // omikuji returns the number of the story to show; 0 means there is none to play.
    if (m.money >= kFortunePrice && g.button(m.R(650, 230, 150, 68), "ひく", m.buttonStyle2))
        if (int story = omikuji(m)) play(m, story);
    refusedAt(m, m.money >= kFortunePrice, m.R(650, 230, 150, 68), "ひく", m.buttonStyle2, kNoMoney);
}

}  // namespace

void shopWindow(main& m) {
    if (m.storyon != 0 || m.menu != menus::kField || !m.cs) return;
    platform::Gui& g = *m.svc().gui;
    if (!m.poptext.empty() && g.button(m.R(200, 400, 300, 100), m.poptext, m.buttonStyle)) m.poptext = "";
    // The counter's number doubles as the number of its talk, so a new counter value also selects
    // a story.
    if (g.button(m.R(650, 304, 150, 68), "話す", m.buttonStyle2)) play(m, m.mise);
    if (g.button(m.R(650, 372, 150, 68), "キャンセル", m.buttonStyle2)) {
        m.mise = 0;
        // Leaves before the switch, so no stall is drawn or can sell anything in the pass that
        // closes the window.
        return;
    }
    // The count before the stall draws is the index of the first control it will add, which is
    // where the focus goes below.
    const std::size_t offers = g.controls().size();
    switch (m.mise) {
        case counters::kDango: dangoStall(m, g); break;
        case counters::kTraining: trainingBooth(m, g); break;
        case counters::kDowsing: dowsingCounter(m, g); break;
        case counters::kFortune: fortuneStand(m, g); break;
        default: break;  // a person to talk to
    }
    g.focusFirstFrom(offers);  // the first thing on offer, else "話す"
}

// Unlike the other counters, this one does not test storyon or menu, so the caller decides when it
// is shown.
void itemShop(main& m) {
    if (!m.cs) return;
    platform::Gui& g = *m.svc().gui;
    for (int i = 0; i <= 2; ++i) {
        // Items are numbered from 1: i = 0, 1, 2 sells items 1, 2, 3 in rows at y = 95, 170, 245.
        const int n = i + 1;
        const float y = 95.0f + 75.0f * float(i);
        g.button(m.R(200, y, 400, 70),
                 itemName(m, n) + "(所持数" + fmtInt(m.itemno[std::size_t(n)]) + ")\n" +
                     m.cs->itemsetu[std::size_t(n)] + "\n購入費用：マジックキノコ10個 (所持数" +
                     fmtInt(m.itemno[kMushroom]) + ")",
                 m.buttonStyle);
        // kinokoshop is asked afresh for each row and again after a purchase, so mushrooms spent
        // in one row count against the rows below it.
        if (kinokoshop(m) && g.button(m.R(650, y, 100, 68), "購入", m.buttonStyle2)) kinokobuy(m, n);
        refusedAt(m, kinokoshop(m), m.R(650, y, 100, 68), "購入", m.buttonStyle2, kNoMushrooms);
    }
}

void levelUpCounter(main& m) {
    // Setting the menu further down makes this test fail on the next pass, which hides the counter
    // while the level-up menu is open.
    if (m.storyon != 0 || m.menu != menus::kField) return;
    platform::Gui& g = *m.svc().gui;
    if (g.button(m.R(650, 304, 150, 68), "話す", m.buttonStyle2)) play(m, kLevelUpTalk);
    if (g.button(m.R(650, 372, 150, 68), "キャラLVUP", m.buttonStyle2)) {
        m.selectb1 = 1;
        m.menu = menus::kLevelUp;
        // This hold lives on m.ms and is separate from the m.storyon tested above; helpClose
        // resets both when it closes.
        if (m.ms) m.ms->storyon = holds::kMenu;
    }
}

}  // namespace yoi::screens
