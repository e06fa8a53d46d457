// Map changes: the shown map, dungeon floors, the floor milestones, the backdrop, heal and save.
#include <cstddef>

#include "core/main.h"
#include "growth/wrap.h"
#include "persistence/data.h"
#include "platform/services.h"

namespace yoi {

namespace {

// Items or quest counters raised when the heroine reaches floor 10, 20 or 30 of these dungeons.
struct Milestone {
    int base;
    bool quest;  // false: itemno, true: dquestct
    int entry[3];
};
constexpr Milestone kMilestones[] = {
    {117, false, {52, 53, 54}},   {121, false, {55, 56, 57}},   {141, false, {82, 83, 84}},
    {145, false, {85, 86, 87}},   {248, true, {104, 105, 106}}, {260, true, {130, 131, 132}},
    {272, true, {148, 149, 150}}, {276, true, {154, 155, 156}}, {280, true, {163, 164, 165}},
};

platform::Obj templateOf(const std::vector<platform::Obj>& maps, int n) {
    return n >= 1 && std::size_t(n) < maps.size() ? maps[std::size_t(n)] : 0;
}

}  // namespace

void main::maptrans(int i, float a, float b) {
    platform::World& w = world();
    auto& s = svc();

    w.destroy(mapobj[0]);
    mapobj[0] = 0;
    w.setPosition(vorelobj, {a, b, 0});
    // The body too: the frame loop copies the body's position back to the object after the physics step.
    if (platform::GameObject* hero = w.get(vorelobj); hero && hero->body && s.physics)
        s.physics->setPosition(hero->body, {a, b});

    w.destroy(mbattlebg[5]);
    mbattlebg[5] = w.instantiate(mbattlebg[8], {0, 0, 0});
    mapno = i;
    storyl = 0;

    const int floorIndex = danjon == 9 ? 0 : danjon == 19 ? 1 : danjon == 29 ? 2 : -1;
    if (floorIndex >= 0)
        for (const Milestone& ms : kMilestones)
            if (ms.base == i) {
                auto k = std::size_t(ms.entry[floorIndex]);
                if (ms.quest) dquestct[k] += 1;
                else itemno[k] += 1;
            }

    bool fixedMap = true;
    if (i == 1) {
        storyl = 11;
    } else if (i >= 101) {
        fixedMap = false;
    } else if (i == 50) {
        mapno = wrapAdd(dan, 50);  // the tower's current floor
    }

    if (fixedMap) {
        mapobj[0] = w.instantiate(templateOf(mapobj, mapno), {0, 0, 0});
        danjon = 0;
        musicons(1);
    } else {
        danjon = danjon + 1;
        musicons(2);
        int c = s.rng->range(0, 3);
        mapno = wrapAdd(i, c);
        bool shortcut = false;
        if (danjon >= 5 && mapno >= 225 && mapno <= 228) {
            if (queno == 1014) {
                mapno = 16;
                danjon = 0;
                shortcut = true;
            } else if (queno == 1015) {
                mapno = 17;
                danjon = 0;
                shortcut = true;
            }
        }
        if (!shortcut && danjon >= 10) {
            w.destroy(mbattlebg[5]);
            mbattlebg[5] = w.instantiate(danjon <= 29 ? mbattlebg[6] : mbattlebg[7], {0, 0, 0});
        }
        mapobj[0] = w.instantiate(templateOf(mapobj, mapno), {0, 0, 0});
    }

    if (danjon == 0)
        for (std::size_t k = 1; k <= 149; ++k) {
            cnhp[k] = chp[k];
            cnmp[k] = cmp[k];
        }
    if (dat) dat->savedate();
}

}  // namespace yoi
