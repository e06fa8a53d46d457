// Map changes: the shown map, dungeon floors, the floor milestones, the backdrop, heal and save.
#include <climits>
#include <cstddef>

#include "core/main.h"
#include "growth/wrap.h"
#include "persistence/data.h"
#include "platform/services.h"
#include "field/field.h"
#include "battle/battle.h"
#include "growth/growth.h"
#include "core/music.h"

namespace yoi {

namespace {

constexpr FloorMilestone kMilestones[] = {
    {117, false, {52, 53, 54}},   {121, false, {55, 56, 57}},   {141, false, {82, 83, 84}},
    {145, false, {85, 86, 87}},   {248, true, {104, 105, 106}}, {260, true, {130, 131, 132}},
    {272, true, {148, 149, 150}}, {276, true, {154, 155, 156}}, {280, true, {163, 164, 165}},
};

// A count one higher, held at the top of the 32-bit range: a count never wraps to a negative one.
int oneMore(int v) { return v < INT_MAX ? v + 1 : v; }

platform::Obj templateOf(const std::vector<platform::Obj>& maps, int n) {
    return n >= 1 && std::size_t(n) < maps.size() ? maps[std::size_t(n)] : 0;
}

}  // namespace

std::span<const FloorMilestone> floorMilestones() { return kMilestones; }

void maptrans(main& m, int i, float a, float b) {
    platform::World& w = m.world();
    auto& s = m.svc();

    w.destroy(m.mapobj[0]);
    m.mapobj[0] = 0;
    w.setPosition(m.vorelobj, {a, b, 0});
    // The body too: the frame loop copies the body's position back to the object after the physics step.
    if (platform::GameObject* hero = w.get(m.vorelobj); hero && hero->body && s.physics)
        s.physics->setPosition(hero->body, {a, b});

    w.destroy(m.mbattlebg[5]);
    m.mbattlebg[5] = w.instantiate(m.mbattlebg[8], {0, 0, 0});
    m.mapno = i;
    m.storyl = 0;
    m.poptext = "";  // a notice belongs to the map it was given on

    const int floorIndex = m.danjon == 9 ? 0 : m.danjon == 19 ? 1 : m.danjon == 29 ? 2 : -1;
    if (floorIndex >= 0)
        for (const FloorMilestone& ms : kMilestones)
            if (ms.base == i) {
                auto k = std::size_t(ms.entry[floorIndex]);
                if (ms.quest) m.dquestct[k] = oneMore(m.dquestct[k]);
                else m.itemno[k] = oneMore(m.itemno[k]);
            }

    bool fixedMap = true;
    if (i == 1) {
        m.storyl = 11;
    } else if (i >= 101) {
        fixedMap = false;
    } else if (i == 50) {
        m.mapno = wrapAdd(m.dan, 50);  // the tower's current floor
    }

    if (fixedMap) {
        m.mapobj[0] = w.instantiate(templateOf(m.mapobj, m.mapno), {0, 0, 0});
        m.danjon = 0;
        musicons(m, 1);
    } else {
        m.danjon = oneMore(m.danjon);
        musicons(m, 2);
        int c = s.rng->range(0, 3);
        m.mapno = wrapAdd(i, c);
        bool shortcut = false;
        if (m.danjon >= 5 && m.mapno >= 225 && m.mapno <= 228) {
            if (m.queno == 1014) {
                m.mapno = 16;
                m.danjon = 0;
                shortcut = true;
            } else if (m.queno == 1015) {
                m.mapno = 17;
                m.danjon = 0;
                shortcut = true;
            }
        }
        if (!shortcut && m.danjon >= 10) {
            w.destroy(m.mbattlebg[5]);
            m.mbattlebg[5] = w.instantiate(m.danjon <= 29 ? m.mbattlebg[6] : m.mbattlebg[7], {0, 0, 0});
        }
        m.mapobj[0] = w.instantiate(templateOf(m.mapobj, m.mapno), {0, 0, 0});
    }

    if (m.danjon == 0)
        for (std::size_t k = 1; k <= 149; ++k) {
            m.cnhp[k] = m.chp[k];
            m.cnmp[k] = m.cmp[k];
        }
    if (m.dat) m.dat->savedate();
}

}  // namespace yoi
