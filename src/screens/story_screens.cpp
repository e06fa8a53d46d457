// The story pager, the quest boards and signposts, and the help pages.
#include <string>

#include "core/ids.h"
#include "core/main.h"
#include "core/mains.h"
#include "field/field.h"
#include "growth/charaste.h"
#include "platform/services.h"
#include "screens/gui_steps.h"
#include "screens/screen.h"
#include "story/scripts.h"
#include "story/text.h"

namespace yoi::screens {

namespace {

std::string nameOf(const main& m, int c) {
    return m.cs && c >= 0 && c < charaste::kChars ? m.cs->cname[std::size_t(c)] : std::string();
}

// The page as drawn: a mark after its last word that blinks about once a second, saying a click turns the
// page. An ideographic space holds its place while it is off, so the lines never move.
std::string withNextMark(const std::string& page, int frame) {
    return page + ((frame / 30) % 2 == 0 ? "　▼" : "　\u3000");
}

// The figure of character c in a story: its scene figure (with the page's expression when c speaks it and
// has that figure), or its square portrait where it has none.
platform::Texture figureOf(const main& m, int c, int mood = 0) {
    if (m.cs && c >= 0 && c < charaste::kChars && mood > 0 && mood < kMoods &&
        m.cs->cbustmood[std::size_t(c)][std::size_t(mood)])
        return m.cs->cbustmood[std::size_t(c)][std::size_t(mood)];
    return sceneFigure(m, c);
}

}  // namespace

void helpArrows(main& m) {
    if (!m.tx) return;
    text& tx = *m.tx;
    platform::Gui& g = *m.svc().gui;
    if (tx.eveno > 1 && g.button(m.R(80, 200, 80, 68), "<", m.buttonStyle2)) {
        tx.eveoff();
        tx.eveon(tx.eveno - 1);
    }
    if (tx.eveno >= 1 && tx.eveno <= 7) {
        const bool next = g.button(m.R(800, 200, 80, 68), ">", m.buttonStyle2);
        g.focusHere();  // Enter reads on
        if (next) {
            tx.eveoff();
            tx.eveon(tx.eveno + 1);
        }
    }
}

void storyPager(main& m) {
    if (!m.tx) return;
    text& tx = *m.tx;
    platform::Gui& g = *m.svc().gui;
    if (g.button(m.R(800, 372, 150, 68), "閉じる", m.buttonStyle2)) {
        storyclose(m);
        return;
    }
    const bool turn = g.button(m.R(200, 400, 500, 150), "", m.buttonStyle);
    g.focusHere();  // Enter turns the page
    if (turn) {
        const int left = m.spage;
        m.spage += 1;
        if (m.queno == 1016) {
            if (left == 13) m.s1 = 1;
            if (left == 5) m.s1 = 11;
        }
        // Past the arrays is past the end, however the pages were left.
        if (m.spage < 1 || m.spage >= kStorySlots || tx.storytext[std::size_t(m.spage)].empty()) {
            storyclose(m);
            if (m.ms) m.ms->btimer = kTouchUsed;
            return;
        }
    }
    // A page number set from outside the arrays shows no page; the next click closes the story.
    const bool onPage = m.spage >= 0 && m.spage < kStorySlots;
    const std::size_t p = onPage ? std::size_t(m.spage) : 0;
    // The page's expression belongs to its speaker, on whichever side the speaker stands.
    const int speaker = onPage ? tx.storychara[p] : -1, mood = onPage ? tx.storymood[p] : 0;
    g.button(m.R(200, 100, 500, 500), figureOf(m, m.s1, speaker == m.s1 ? mood : 0), m.buttonStyle3);
    if (!onPage) return;
    if (tx.storychara2[p] >= 2) {
        g.button(m.R(450, 100, 500, 500), figureOf(m, tx.storychara2[p], speaker == tx.storychara2[p] ? mood : 0),
                 m.buttonStyle3);
        // The right portrait covers "閉じる": show it again on top. The click stays with the first one,
        // drawn before everything else, so this copy never acts.
        g.button(m.R(800, 372, 150, 68), "閉じる", m.buttonStyle2);
    }
    const std::string page = nameOf(m, tx.storychara[p]) + "\n" + tx.storytext[p];
    g.button(m.R(200, 400, 500, 150), page, m.buttonStyle);
    g.showAs(withNextMark(page, m.world().frameCount));
}

void questBoard(main& m) {
    if (!m.tx || m.storyon != 0 || m.menu != 0) return;
    text& tx = *m.tx;
    platform::Gui& g = *m.svc().gui;
    const bool leave = g.button(m.R(200, 400, 300, 100), tx.ptext, m.buttonStyle2);
    g.wayBack();  // the board's own text closes it: Escape does the same
    if (leave) {
        m.dquestno = 0;
        return;
    }
    if (m.dquestno > 10000 && g.button(m.R(550, 400, 100, 80), "帰る", m.buttonStyle2)) {
        maptrans(m, m.dquestno - 10000, 0, 0);
        m.dquestno = 0;
        return;
    }
    for (int s = 1; s <= 5; ++s) {
        const int q = tx.dqueno[std::size_t(s)];
        if (q <= 0) continue;
        const float y = 95.0f + 75.0f * float(s - 1);
        g.button(m.R(200, y, 400, 70), tx.dquetitle[std::size_t(s)], m.buttonStyle);
        if (q >= int(m.dquestc.size())) continue;  // no quest has that number
        if (m.dquestc[std::size_t(q)] > 0) g.button(m.R(650, y, 100, 68), "済", m.buttonStyle2);
        if (m.dquestc[std::size_t(q)] != 0) continue;
        if (questcanaccept(m, s)) {
            const bool accept = g.button(
                m.R(650, y, 100, 68), "受諾\n(LV" + std::to_string(m.dquestlv[std::size_t(q)]) + ")", m.buttonStyle2);
            g.focusHere();  // the first offered quest (the first hint of a pass counts)
            if (accept) {
                questaccept(m, s);
                return;  // the story covers the board
            }
        }
        if (questcanclear(m, s)) {
            const bool clear = g.button(m.R(760, y, 120, 68),
                                        "クリア\n報酬コイン" + std::to_string(questcoins(m, s)) + "\n資金" +
                                            std::to_string(tx.dqueget[std::size_t(s)]),
                                        m.buttonStyle2);
            g.focusHere();  // or the first quest to clear, whichever comes first
            if (clear) questclear(m, s);
        }
    }
    if (m.mapno == 11 && g.button(m.R(650, 400, 100, 80), "アイテムを買う", m.buttonStyle2)) m.menu = menus::kItemShop;
}

void helpClose(main& m) {
    if (!m.tx || !m.svc().gui->button(m.R(800, 372, 150, 68), "閉じる", m.buttonStyle2)) return;
    m.tx->eveno = 0;
    m.tx->eveoff();
    if (m.ms) m.ms->storyon = holds::kFree;
    m.storyon = 0;
    m.dquestno = 0;
}

}  // namespace yoi::screens
