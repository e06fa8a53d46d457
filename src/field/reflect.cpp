// Names of the field's state and operations for the headless driver.
#include <cmath>
#include <sstream>
#include <stdexcept>

#include "core/main.h"
#include "core/numfmt.h"
#include "field/comap.h"
#include "field/eve.h"
#include "field/itemdrop.h"
#include "core/mains.h"
#include "platform/registry.h"
#include "platform/textnum.h"
#include "platform/services.h"
#include "field/field.h"
#include "field/hero.h"
#include "field/tower.h"
#include "battle/battle.h"
#include "growth/growth.h"
#include "core/music.h"

namespace yoi {

namespace {

// Results of the look-up operations, read back with `get`/`expect`.

// The exits, triggers and pickups of the shown map, in creation order.
std::vector<platform::GameObject*> shownObjects(const main& m) {
    std::vector<platform::GameObject*> out;
    for (platform::GameObject* g : m.world().liveObjects())
        if (m.mapobj[0] && g->parent == m.mapobj[0] && (g->get<comap>() || g->get<eve>() || g->get<itemdrop>()))
            out.push_back(g);
    return out;
}

std::string kindOf(const platform::GameObject& g) {
    if (g.get<comap>()) return "exit";
    if (g.get<eve>()) return "trigger";
    return "pickup";
}

// The value of one field of an exit, trigger or pickup by name ("" when it has no such field).
std::string fieldOf(const platform::GameObject& g, const std::string& f) {
    if (auto* c = g.get<comap>()) {
        if (f == "mapno") return std::to_string(c->mapno);
        if (f == "porta") return fmtG(c->porta);
        if (f == "portb") return fmtG(c->portb);
    }
    if (auto* e = g.get<eve>()) {
        if (f == "eveno") return std::to_string(e->eveno);
        if (f == "storyno") return std::to_string(e->storyno);
        if (f == "dqueno") return std::to_string(e->dqueno);
        if (f == "eveno2") return std::to_string(e->eveno2);
    }
    if (auto* d = g.get<itemdrop>()) {
        if (f == "itemno") return std::to_string(d->itemno);
        if (f == "itemno2") return std::to_string(d->itemno2);
    }
    return "";
}

std::string describe(const platform::GameObject& g) {
    std::ostringstream s;
    s << kindOf(g) << " at " << fmtG(g.position.x) << " " << fmtG(g.position.y);
    for (const char* f : {"mapno", "porta", "portb", "eveno", "storyno", "dqueno", "eveno2", "itemno", "itemno2"}) {
        std::string v = fieldOf(g, f);
        if (!v.empty()) s << " " << f << "=" << v;
    }
    return s.str();
}

// Objects of a kind ("exit", "trigger", "pickup"), optionally with FIELD = VALUE.
std::vector<platform::GameObject*> matching(const main& m, const platform::Args& a) {
    std::vector<platform::GameObject*> out;
    for (platform::GameObject* g : shownObjects(m)) {
        if (kindOf(*g) != a.s(0)) continue;
        if (a.size() >= 3 && fieldOf(*g, a.s(1)) != a.s(2)) continue;
        out.push_back(g);
    }
    return out;
}

}  // namespace

void reflectField(main& m, platform::Registry& r) {
    reflectTower(m, r);
    using platform::text;
    // KIND [FIELD VALUE]: objects of a kind, optionally with a field of that value.
    const platform::Params kindFieldValue{text("KIND"), optional(text("FIELD")), optional(text("VALUE"))};
    r.op("main.maptrans",
         {platform::intIn("MAP", 1, int(m.mapobj.size()) - 1), platform::number("X"), platform::number("Y")},
         [&m](const platform::Args& a) {
             maptrans(m, a.i(0), a.f(1), a.f(2));
             return std::string();
         });
    r.op("main.getitem", {platform::anyInt("ROLL")}, [&m](const platform::Args& a) {
        getitem(m, a.i(0));
        return std::string();
    });
    r.op("main.getitemive", {platform::intIn("ITEM", 0, int(m.itemno.size()) - 1)}, [&m](const platform::Args& a) {
        getitemive(m, a.i(0));
        return std::string();
    });

    // Looking at the shown map's exits, triggers and pickups.
    int& foundCount = r.answer("field.found");
    r.op("field.objects", [&m](const platform::Args&) {
        std::string out;
        int k = 0;
        for (platform::GameObject* g : shownObjects(m)) out += std::to_string(++k) + " " + describe(*g) + "\n";
        if (!out.empty()) out.pop_back();
        return out;
    });
    // field.count KIND [FIELD VALUE]: how many; the answer lands in field.found.
    r.op("field.count", kindFieldValue, [&m, &foundCount](const platform::Args& a) {
        foundCount = int(matching(m, a).size());
        return std::string();
    });
    // field.backdrop: which backdrop template (6, 7 or 8) the shown backdrop came from, into field.found.
    r.op("field.backdrop", [&m, &foundCount](const platform::Args&) {
        platform::GameObject* g = m.world().get(m.mbattlebg[5]);
        int n = 0;
        foundCount = g && g->name.rfind("backdrop", 0) == 0 && platform::parseInt32(g->name.substr(8), n) ? n : 0;
        return std::string();
    });
    // field.touch KIND [FIELD VALUE]: the heroine touches the first such object.
    r.op("field.touch", kindFieldValue, [&m](const platform::Args& a) {
        auto found = matching(m, a);
        platform::GameObject* hero = m.world().get(m.vorelobj);
        if (found.empty() || !hero)
            throw std::runtime_error("field.touch: no " + a.s(0) + " like that on the shown map");
        const platform::Obj id = found.front()->id;
        // Fresh look-ups: a touch may remove the object (at once, outside a frame).
        for (std::size_t k = 0;; ++k) {
            platform::GameObject* g = m.world().get(id);
            if (!g || k >= g->components.size()) break;
            g->components[k]->onTouch(*hero);
        }
        return std::string();
    });
}

void reflectHero(mains& h, platform::Registry& r) {
    r.field("mains.encount", &h.encount);
    r.field("mains.storyon", &h.storyon);
    r.field("mains.battle", &h.battle);
    r.field("mains.tb", &h.tb);
    r.field("mains.bx", &h.bx);
    r.field("mains.bx2", &h.bx2);
    r.field("mains.by", &h.by);
    r.field("mains.by2", &h.by2);
    r.field("mains.btimer", &h.btimer);
    r.field("mains.lookDirection.x", &h.lookDirection.x);
    r.field("mains.lookDirection.y", &h.lookDirection.y);
    r.field("mains.buttonsize", &h.buttonsize);
    r.field("mains.sw", &h.sw);
    r.field("mains.sh", &h.sh);
    r.field("mains.buttonStyle.fontSize", &h.buttonStyle.fontSize);
    // The heroine's position (setting it moves the object; her body follows on the next frame).
    r.field("vorel.x", &h.gameObject->position.x);
    r.field("vorel.y", &h.gameObject->position.y);
    int& near = r.answer("vorel.near");
    // vorel.within X Y TOL: vorel.near = 1 when she stands within TOL of (X, Y), else 0.
    r.op("vorel.within", {platform::number("X"), platform::number("Y"), platform::number("TOL")},
         [&h, &near](const platform::Args& a) {
             float dx = h.gameObject->position.x - a.f(0), dy = h.gameObject->position.y - a.f(1);
             near = std::sqrt(dx * dx + dy * dy) <= a.f(2) ? 1 : 0;
             return std::string();
         });
    r.op("mains.enc", [&h](const platform::Args&) {
        enc(h);
        return std::string();
    });
    r.op("mains.t", {platform::intIn("DIRECTION", 1, 4)}, [&h](const platform::Args& a) {
        t(h, a.i(0));
        return std::string();
    });
}

}  // namespace yoi
