// The story player, the quest boards' rules and the help book.
#include "story/text.h"

#include <algorithm>

#include "battle/battle.h"
#include "core/ids.h"
#include "core/main.h"
#include "core/mains.h"
#include "field/field.h"
#include "growth/charaste.h"
#include "platform/registry.h"
#include "platform/services.h"
#include "story/boards.h"

namespace yoi {

namespace {

// Stories that always end in their battle, wherever they are shown.
bool endsInBattle(int s) {
    static const int ranges[][2] = {{1023, 1025}, {1029, 1034}, {1040, 1042}, {1045, 1047}, {1050, 1052},
                                    {1062, 1064}, {1067, 1069}, {1075, 1077}, {1079, 1081}, {1090, 1116}};
    for (const auto& r : ranges)
        if (s >= r[0] && s <= r[1]) return true;
    return false;
}

// The map a story leads to when it closes, 0 for none.
int storyMove(int s) {
    switch (s) {
        case 1004: return 201;
        case 1012:
        case 1013: return 213;
        case 1014:
        case 1015: return 225;
        case 1027: return 105;
        case 1028: return 109;
        default: return 0;
    }
}

// A line-up with nobody in it would be won at once and pay the map's spoil again.
bool hasNamedEnemy(const main& m) {
    for (int s = 1; s <= 3; ++s) {
        const int e = m.eno[std::size_t(s)];
        if (e >= 1 && e < charaste::kEnemies && m.cs && !m.cs->ename[std::size_t(e)].empty()) return true;
    }
    return false;
}

template <class A>
auto& at(A& a, int k) {
    return a[std::size_t(std::clamp(k, 0, int(a.size()) - 1))];
}

}  // namespace

void text::storyon(int n) {
    lastStory = n;
    dqueitemno = 0;
    if (m) {
        m->s1 = 1;
        if (m->ms) m->ms->storyon = holds::kStory;
        m->storyon = n;
        m->spage = 1;
    }
    storychara[1] = 0;
    storychara2[1] = 0;
    storymood[1] = 0;
    const StoryScript* sc = book ? book->find(n) : nullptr;
    if (!sc) {
        // No script: an empty page that closes on the first click, rather than the pages an earlier story
        // left behind.
        storytext[1] = "";
        storytext[2] = "";
        return;
    }
    const std::size_t pages = std::min(sc->pages.size(), std::size_t(kMaxStoryPages));
    for (std::size_t k = 0; k < pages; ++k) {
        storytext[k + 1] = sc->pages[k].text;
        storychara[k + 1] = sc->pages[k].speaker;
        storychara2[k + 1] = sc->pages[k].portrait;
        storymood[k + 1] = sc->pages[k].mood;
    }
    storytext[pages + 1] = "";
    if (sc->hasSetup && m && m->cs) enemyon2(*m->cs, sc->setupK, sc->setupP);
}

void storyclose(main& m) {
    const int s = m.storyon;
    bool fought = false;
    // One battle at most, and only with somebody to fight.
    auto battle = [&m, &fought]() {
        if (fought || !hasNamedEnemy(m)) return;
        fought = true;
        enemyon2(m);
    };
    const int map = m.mapno;
    if (map == 5 || map == 16 || map == 17) battle();
    if (map == 7 && m.queno == 1016) battle();
    if (map == 8 && m.eno[1] >= 1) battle();
    if (const int to = storyMove(s)) maptrans(m, to, 0, 0);
    if (m.mapno == 18) battle();
    if (endsInBattle(s)) battle();
    if (m.ms) m.ms->storyon = holds::kFree;
    m.storyon = 0;
    m.dquestno = 0;
}

void text::queston(int n) {
    lastBoard = n;
    ptext = "";
    for (int s = 1; s <= kBoardSlots; ++s) {
        dquetitle[std::size_t(s)] = "";
        dquetextno[std::size_t(s)] = 0;
        dqueno[std::size_t(s)] = 0;
    }
    const Board* b = boards ? boards->find(n) : nullptr;
    if (!b) return;
    ptext = b->text;
    for (int s = 1; s <= kBoardSlots; ++s) {
        const QuestSlot& q = b->slots[std::size_t(s)];
        dquetitle[std::size_t(s)] = q.title;
        dquetextno[std::size_t(s)] = q.story;
        dqueno[std::size_t(s)] = q.quest;
        dqueget[std::size_t(s)] = q.money;
        dqueitem[std::size_t(s)] = q.count;
    }
    if (n >= 101 && b->hasItemBase) dqueitemno = b->itemBase;
}

namespace {

// The stock entry a slot's quest counts: its proof item, or the board's item base plus the slot; -1 when
// that is no item. A board of milestones (item base 0) counts floors only: items 1..3 are the party's
// salves and drinks, never proofs.
int stockItem(const main& m, int s) {
    const int q = m.tx ? m.tx->dqueno[std::size_t(s)] : 0;
    if (q >= 101 && (!m.tx || m.tx->dqueitemno == 0)) return -1;
    const int item = q <= 99 ? q + 10 : (m.tx ? m.tx->dqueitemno : 0) + s;
    return item >= 0 && item < int(m.itemno.size()) ? item : -1;
}

}  // namespace

int queststock(const main& m, int s) {
    const int item = stockItem(m, s);
    return item >= 0 ? m.itemno[std::size_t(item)] : 0;
}

bool questcanaccept(const main& m, int s) {
    if (!m.tx) return false;
    const int q = m.tx->dqueno[std::size_t(s)];
    if (q <= 99) return queststock(m, s) < m.tx->dqueitem[std::size_t(s)];
    return at(m.dquestct, q) == 0;
}

int questcoins(const main& m, int s) {
    const int q = m.tx ? m.tx->dqueno[std::size_t(s)] : 0;
    if (q >= 1 && q <= 99) return 20 * s;
    if (q >= 101 && q <= 119) return 100 + 50 * s;
    if (q >= 130) return 450 + 50 * s;
    return 0;
}

bool questcanclear(const main& m, int s) {
    if (!m.tx) return false;
    const int q = m.tx->dqueno[std::size_t(s)];
    if (q < 1 || questcoins(m, s) == 0) return false;
    const bool stocked = queststock(m, s) >= m.tx->dqueitem[std::size_t(s)];
    if (q <= 99) return stocked;
    return stocked || at(m.dquestct, q) > 0;
}

void questaccept(main& m, int s) {
    if (!m.tx) return;
    const int story = m.tx->dquetextno[std::size_t(s)];
    m.tx->storyon(story);
    m.queno = story;
}

void questclear(main& m, int s) {
    if (!m.tx) return;
    const int q = m.tx->dqueno[std::size_t(s)];
    m.coin += questcoins(m, s);
    // A clear through the progress counter may find less than the count in stock: take it only down to 0.
    if (const int item = stockItem(m, s); item >= 0) {
        int& stock = m.itemno[std::size_t(item)];
        stock = std::max(0, stock - m.tx->dqueitem[std::size_t(s)]);
    }
    m.money += float(m.tx->dqueget[std::size_t(s)]);
    at(m.dquestc, q) = 1;
    at(m.dquestlv, q) += 1;
}

void text::eveon(int n) {
    lastHelp = n;
    eveno = n;
    platform::World& w = world();
    const platform::Obj templ = n >= 1 && std::size_t(n) < setuobj.size() ? setuobj[std::size_t(n)] : 0;
    const platform::Vec3 at = m ? w.position(m->vorelobj) : platform::Vec3{};
    setuobj[0] = templ ? w.instantiate(templ, {at.x, at.y, 0}) : 0;
    if (m) {
        if (m->ms) m->ms->storyon = holds::kMenu;
        m->storyon = 1;
    }
}

void text::eveoff() {
    if (setuobj[0]) world().destroy(setuobj[0]);
    setuobj[0] = 0;
}

void text::reflect(platform::Registry& r) {
    r.array("text.storytext", storytext);
    r.array("text.storychara", storychara);
    r.array("text.storychara2", storychara2);
    r.field("text.ptext", &ptext);
    r.array("text.dquetitle", dquetitle);
    r.array("text.dquetextno", dquetextno);
    r.array("text.dqueno", dqueno);
    r.array("text.dqueget", dqueget);
    r.array("text.dqueitem", dqueitem);
    r.field("text.dqueitemno", &dqueitemno);
    r.field("text.eveno", &eveno);
    r.array("text.setuobj", setuobj);
    r.field("text.lastStory", &lastStory);
    r.field("text.lastBoard", &lastBoard);
    r.field("text.lastHelp", &lastHelp);
    using platform::anyInt;
    // Any number is taken: one without a script or board shows an empty page or board.
    r.op("text.storyon", {anyInt("STORY")}, [this](const platform::Args& a) {
        storyon(a.i(0));
        return std::string();
    });
    r.op("text.queston", {anyInt("BOARD")}, [this](const platform::Args& a) {
        queston(a.i(0));
        return std::string();
    });
    r.op("text.eveon", {anyInt("PAGE")}, [this](const platform::Args& a) {
        eveon(a.i(0));
        return std::string();
    });
    r.op("text.eveoff", [this](const platform::Args&) {
        eveoff();
        return std::string();
    });
    r.op("text.storyclose", [this](const platform::Args&) {
        if (m) storyclose(*m);
        return std::string();
    });
    r.op("text.questclear", {platform::intIn("SLOT", 1, kBoardArray - 1)}, [this](const platform::Args& a) {
        if (m) questclear(*m, a.i(0));
        return std::string();
    });
}

}  // namespace yoi
