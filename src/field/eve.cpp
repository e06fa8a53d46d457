/*
 * Carries out what a map trigger holds when the heroine touches it: a help page, story, quest
 * board, counter or barrier. Each is tested on its own, so one touch can do several. Results reach
 * `main` through its hooks or by setting its fields, and a met barrier condition removes the
 * trigger's object as the last step.
 */
#include "field/eve.h"

#include <initializer_list>
#include <string>

#include "core/main.h"
#include "core/at.h"
#include "field/comap.h"
#include "growth/charaste.h"

namespace yoi {

namespace {

// The character in party slot s, or -1 when the slot holds something no table has.
int member(const main& m, int s) {
    int c = at(m.mno, s);
    return c >= 0 && c < charaste::kChars ? c : -1;
}

bool allAttribute(const main& m, const charaste& cs, int zoku) {
    for (int s = 1; s <= 5; ++s) {
        int c = member(m, s);
        // A slot without a known character fails the whole test, so slots 1 to 5 must all match.
        if (c < 0 || at(cs.czoku, c) != zoku) return false;
    }
    return true;
}

bool allRaceIn(const main& m, const charaste& cs, std::initializer_list<const char*> races) {
    for (int s = 1; s <= 5; ++s) {
        int c = member(m, s);
        if (c < 0) return false;
        bool ok = false;
        // The whole race text must equal an entry: "人・霊" passes barrier 11 because it is listed
        // there, but not barrier 13, which lists only "人".
        for (const char* r : races) ok = ok || at(cs.csyu, c) == r;
        if (!ok) return false;
    }
    return true;
}

}  // namespace

bool barrierOpen(const main& m, const charaste& cs, int k) {
    int leader = member(m, 1);
    // Without a known leader the level counts as 0, so only barriers 2, 3 and 7, which look at
    // money or coins alone, can still open.
    float lv = leader >= 0 ? at(m.clv, leader) : 0.0f;
    switch (k) {
        case 1: return lv >= 100.0f;
        case 2: return m.money >= 5000000.0f;
        case 3: return m.coin >= 10000;
        case 4: return lv >= 500.0f;
        case 5: return lv >= 1000.0f && allAttribute(m, cs, 5);
        case 6: return m.coin >= 100000 && allAttribute(m, cs, 1);
        case 7: return m.money >= 50000000.0f;
        case 8: return lv >= 5000.0f && allAttribute(m, cs, 3);
        case 9: return lv >= 7000.0f && allAttribute(m, cs, 4);
        case 10: return lv >= 10000.0f;
        case 11: return lv >= 10000.0f && allRaceIn(m, cs, {"神", "霊", "人・霊"});
        case 12: return lv >= 15000.0f;
        case 13: return lv >= 30000.0f && allRaceIn(m, cs, {"人"});
        case 14: return lv >= 50000.0f && allRaceIn(m, cs, {"魔", "妖怪", "妖精"});
        case 15: return lv >= 50000.0f;
        case 16: return lv >= 100000.0f;
        default: return false;
    }
}

void eve::start() { mainobj = world().find("mainc"); }

void eve::onTouch(platform::GameObject& other) {
    main* m = touchedByHeroine(other, world(), mainobj);
    if (!m) return;
    // Removing the trigger is done last: outside a frame it happens at once and takes this component along.
    platform::World& w = world();
    const platform::Obj self = thisobject;
    // Copied before any hook runs, so the later steps do not read this component's members again.
    const int page = eveno, story = storyno, board = dqueno, number = eveno2;
    bool remove = false;
    if (page > 0) {
        m->poptext = "";
        if (m->hooks.eveon) m->hooks.eveon(page);
    }
    if (story > 0) {
        m->poptext = "";
        if (m->hooks.storyon) m->hooks.storyon(story);
        remove = story == 1019;  // once per visit of the map
    }
    if (board > 0) {
        if (m->hooks.queston) m->hooks.queston(board);
        // Set after the hook, so it replaces any value the hook left there, and it is set even
        // when no hook is wired.
        m->dquestno = board;
    }
    // Numbers 17 to 800 match neither this test nor the next and do nothing.
    if (number >= 1 && number <= 16 && m->cs && barrierOpen(*m, *m->cs, number)) remove = true;
    if (number >= 801) {
        m->mise = number;
        m->poptext = "";
    }
    if (remove) w.destroy(self);
}

}  // namespace yoi
