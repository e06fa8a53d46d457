#include "screens/battle_feel.h"
#include "screens/battle_view.h"
#include "screens/sound.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "core/main.h"
#include "core/numfmt.h"
#include "growth/charaste.h"
#include "platform/services.h"
#include "platform/text_layout.h"
#include "platform/world.h"
#include "platform/textnum.h"

namespace yoi::screens {

namespace {

using platform::Color;
using platform::GameObject;
using platform::Obj;
using platform::Vec2;
using platform::Vec3;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kEntry = 0.3f;    // the flash into a battle, seconds
constexpr float kFadeOut = 0.6f;  // a defeated figure
constexpr float kHitFlash = 0.3f;
constexpr float kPop = 0.9f;  // a damage number rising

// An effect that runs by itself from frame to frame and removes its object at the end.
class Timed : public platform::Component {
public:
    float age = 0, life = 1;
    void update() override {
        age += kFrame;
        step(std::clamp(age / life, 0.0f, 1.0f));
        if (age >= life) world().destroy(gameObject->id);
    }
    virtual void step(float t) = 0;
};

// The whole screen flashes pale and clears: the world turns into a battle.
class EntryFlash : public Timed {
public:
    void step(float t) override {
        if (auto* s = gameObject->get<platform::Sprite>()) s->tint.a = 0.85f * (1.0f - t) * (1.0f - t);
    }
};

// A picture that fades as it sinks a little: a defeated enemy leaving.
class FadeAway : public Timed {
public:
    Vec3 from{};
    void step(float t) override {
        if (auto* s = gameObject->get<platform::Sprite>())
            s->tint = {1, 0.75f + 0.25f * (1 - t), 0.75f + 0.25f * (1 - t), 1.0f - t};
        gameObject->position = {from.x, from.y - 0.3f * t, from.z};
    }
};

// A number that jumps up and fades: the damage a hit did.
class Pop : public Timed {
public:
    Vec3 from{};
    void step(float t) override {
        gameObject->position = {from.x, from.y + 0.5f * std::sqrt(t), from.z};
        if (auto* l = gameObject->get<platform::WorldText>()) l->color.a = t < 0.6f ? 1.0f : (1.0f - t) / 0.4f;
    }
};

// What the screen saw of each enemy slot on the pass before.
struct Slot {
    Obj figure = 0, plate = 0;
    float hp = 0, maxHp = 0;
    Vec3 pos{};
    platform::Texture texture = 0;
    Vec2 size{2, 2};     // as drawn
    Vec2 natural{2, 2};  // the figure's own size, before the battle camera's scale
    float flash = 0;     // seconds of hit flash left
};

struct Seen {
    int sceneLoads = -1;
    Obj background = 0;  // a new background instance is a new battle
    int frame = -1;
    std::array<Slot, 4> slots{};
    std::array<std::string, 4> names{};  // of the enemies met in this battle, kept after their defeat
    std::array<int, 6> member{};         // the party's characters by slot, and their points and hit flash
    std::array<float, 6> memberHp{}, memberFlash{};
};

// Kept by the world, so each session (and each simulator thread) watches its own battle.
Seen& seen(platform::World& w) { return w.keep<Seen>(); }

float hpOf(const main& m, int k) { return m.ehp[std::size_t(k)] + m.ehpup[std::size_t(k)]; }

Obj spawn(platform::World& w, const char* name, Vec3 at) { return w.create(name, at); }

void entryFlash(main& m) {
    platform::World& w = m.world();
    platform::Services& s = m.svc();
    if (!s.assets) return;
    GameObject* o = w.get(spawn(w, "battle entry", {}));
    auto& sp = o->add<platform::Sprite>();
    sp.texture = s.assets->solid({1.0f, 0.95f, 0.85f});
    sp.screenSpace = true;
    sp.layer = 90;
    sp.tint = {1, 1, 1, 0.85f};
    o->add<EntryFlash>().life = kEntry;
    sound(m, "battle_start");
}

// The name and the health bar hang under the figure and go with it.
Obj namePlate(main& m, int k, const Slot& sl) {
    platform::World& w = m.world();
    const int id = m.eno[std::size_t(k)];
    // Above the figure: below it lie the log and the decide button.
    Obj o = spawn(w, "enemy plate", {sl.pos.x, sl.pos.y + sl.size.y * 0.5f + 0.12f, 0});
    GameObject* g = w.get(o);
    g->parent = sl.figure;
    const float scale = battleScale(m);
    auto& name = g->add<platform::WorldText>();
    name.text = m.cs && id > 0 && id < charaste::kEnemies ? m.cs->ename[std::size_t(id)] : std::string();
    name.height = 0.32f * scale;
    name.offset = {0, 0.3f * scale};
    auto& bar = g->add<platform::WorldBar>();
    bar.offset = {0, 0};
    bar.size = {std::min(1.8f * scale, sl.size.x), 0.14f * scale};
    return o;
}

void pop(main& m, const char* name, Vec3 at, float amount, Color color) {
    platform::World& w = m.world();
    GameObject* o = w.get(spawn(w, name, at));
    auto& t = o->add<platform::WorldText>();
    t.text = fmtN0(amount);
    t.height = 0.45f * battleScale(m);
    t.color = color;
    t.layer = 40;
    auto& p = o->add<Pop>();
    p.life = kPop;
    p.from = at;
}

void damagePop(main& m, const Slot& sl, float amount) {
    pop(m, "damage", {sl.pos.x + 0.3f, sl.pos.y + sl.size.y * 0.25f, 0}, amount, {1.0f, 0.93f, 0.55f, 1});
}

// A member's loss rises from between the log and the party strip, over the member's slot.
void memberPop(main& m, int slot, float amount) {
    platform::Services& s = m.svc();
    if (!s.camera) return;
    platform::Rect r = m.R(190.0f * float(slot - 1) + 95.0f, 418.0f, 0, 0);
    Vec2 at = s.camera->screenToWorld({r.x, r.y});
    pop(m, "member damage", {at.x, at.y, 0}, amount, {1.0f, 0.55f, 0.5f, 1});
}

void watchParty(main& m, Seen& st, bool newFrame) {
    for (int s = 1; s <= 5; ++s) {
        const int c = m.mno[std::size_t(s)];
        const auto i = std::size_t(s);
        if (c <= 0 || c >= charaste::kChars) {
            st.member[i] = 0;
            continue;
        }
        // The current points alone: a refresh of the bonuses between actions is no hit.
        const float hp = m.cnhp[std::size_t(c)];
        if (st.member[i] == c && hp < st.memberHp[i]) {
            memberPop(m, s, st.memberHp[i] - hp);
            st.memberFlash[i] = kHitFlash;
        } else if (newFrame && st.memberFlash[i] > 0) {
            st.memberFlash[i] = std::max(0.0f, st.memberFlash[i] - kFrame);
        }
        st.member[i] = c;
        st.memberHp[i] = hp;
    }
}

void fadeAway(main& m, const Slot& sl) {
    platform::World& w = m.world();
    GameObject* o = w.get(spawn(w, "defeated", sl.pos));
    auto& sp = o->add<platform::Sprite>();
    sp.texture = sl.texture;
    sp.size = sl.size;
    sp.layer = 20;
    auto& f = o->add<FadeAway>();
    f.life = kFadeOut;
    f.from = sl.pos;
    sound(m, "defeat_enemy");
}

}  // namespace

void battleFeel(main& m) {
    platform::World& w = m.world();
    Seen& st = seen(w);
    const Obj bg = m.mbattlebg[0];
    // A new battle: start afresh.
    if (st.sceneLoads != w.sceneLoads || st.background != bg || w.frameCount < st.frame) {
        st = Seen{};
        st.sceneLoads = w.sceneLoads;
        st.background = bg;
        entryFlash(m);
    }
    // The pass may run more than once a frame; the effects move once a frame.
    const bool newFrame = st.frame != w.frameCount;
    st.frame = w.frameCount;
    if (!m.cs) return;
    watchParty(m, st, newFrame);
    for (int k = 1; k <= 3; ++k) {
        Slot& sl = st.slots[std::size_t(k)];
        const Obj fig = m.cs->eobj[std::size_t(k)];
        GameObject* g = m.eno[std::size_t(k)] > 0 ? w.get(fig) : nullptr;
        if (g && !g->isTemplate) {
            const float hp = hpOf(m, k);
            auto* sp = g->get<platform::Sprite>();
            if (sl.figure != fig) {
                const int id = m.eno[std::size_t(k)];
                if (id < charaste::kEnemies) st.names[std::size_t(k)] = m.cs->ename[std::size_t(id)];
                sl = Slot{};
                sl.figure = fig;
                sl.hp = sl.maxHp = hp;
                if (sp) sl.natural = sp->size;
            }
            sl.pos = g->position;
            if (!g->get<platform::FigureTag>()) {
                auto& tag = g->add<platform::FigureTag>();
                tag.kind = "enemy";
                tag.id = k;
            }
            if (sp) {
                // Drawn at the field's size under the battle camera.
                const float s = battleScale(m);
                sp->size = {sl.natural.x * s, sl.natural.y * s};
                sl.texture = sp->texture;
                sl.size = sp->size;
            }
            if (!w.get(sl.plate)) sl.plate = namePlate(m, k, sl);
            if (hp < sl.hp) {
                damagePop(m, sl, sl.hp - hp);
                sl.flash = kHitFlash;  // the step's sound (a hit or a critical) is the battle screen's
            }
            sl.hp = hp;
            sl.maxHp = std::max(sl.maxHp, hp);
            if (GameObject* plate = w.get(sl.plate))
                if (auto* bar = plate->get<platform::WorldBar>())
                    bar->fraction = sl.maxHp > 0 ? std::clamp(hp / sl.maxHp, 0.0f, 1.0f) : 0.0f;
            if (newFrame && sl.flash > 0) sl.flash = std::max(0.0f, sl.flash - kFrame);
            if (sp) {
                // Blinks pale red twice while the hit lasts.
                bool on = sl.flash > 0 && int(sl.flash * 20.0f) % 2 == 0;
                sp->tint = on ? Color{1.0f, 0.55f, 0.5f, 1} : Color{1, 1, 1, 1};
            }
        } else if (sl.figure != 0) {
            // Gone since the last pass: defeated. Its last blow and its picture fading out.
            const float hp = hpOf(m, k);
            if (hp < sl.hp) damagePop(m, sl, sl.hp - hp);
            if (sl.texture) fadeAway(m, sl);
            sl = Slot{};
        }
    }
}

namespace {

// Level-ups listed one a line run the log small: they flow on as one paragraph instead.
std::string joinLevelUps(std::string s) {
    static constexpr std::string_view lvup = "がLVUP！\n";
    for (std::size_t at = s.find(lvup); at != std::string::npos; at = s.find(lvup, at + 1)) {
        std::size_t nl = at + lvup.size() - 1;
        std::size_t next = s.find('\n', nl + 1);
        std::string_view following =
            std::string_view(s).substr(nl + 1, next == std::string::npos ? std::string::npos : next - nl - 1);
        if (following.size() >= lvup.size() - 1 &&
            following.substr(following.size() - (lvup.size() - 1)) == lvup.substr(0, lvup.size() - 1))
            s.replace(nl, 1, "　");
    }
    return s;
}

}  // namespace

bool memberHit(const main& m, int slot) {
    const Seen& st = seen(m.world());
    if (m.battleon < 1 || slot < 1 || slot > 5) return false;
    const float f = st.memberFlash[std::size_t(slot)];
    return f > 0 && int(f * 20.0f) % 2 == 0;
}

std::vector<std::string> fighterNames(const main& m) {
    std::vector<std::string> out;
    if (!m.cs) return out;
    for (int s = 1; s <= 5; ++s)
        if (int c = m.mno[std::size_t(s)]; c > 0 && c < charaste::kChars) out.push_back(m.cs->cname[std::size_t(c)]);
    for (int k = 1; k <= 3; ++k)
        if (int e = m.eno[std::size_t(k)]; e > 0 && e < charaste::kEnemies) out.push_back(m.cs->ename[std::size_t(e)]);
    // A defeated enemy is still named in the blow that felled it.
    for (const std::string& n : seen(m.world()).names) out.push_back(n);
    std::erase_if(out, [](const std::string& n) { return n.empty(); });
    // The longest first, so a name that holds another is matched whole.
    std::sort(out.begin(), out.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    return out;
}

std::string logAsDrawn(const std::string& text, const std::vector<std::string>& names) {
    const std::string t = joinLevelUps(text);
    // Where one action's phrase ends and the next begins, the drawing starts a new line.
    static constexpr std::string_view ends[] = {"ダメージ", "！", "です", "ました", "行動不能", "の攻撃"};
    std::string out;
    out.reserve(t.size() + 16);
    std::size_t i = 0;
    while (i < t.size()) {
        // "EXP+9.4" reads as a whole number of points.
        if (t.compare(i, 4, "EXP+") == 0) {
            std::size_t j = i + 4;
            while (j < t.size() && ((t[j] >= '0' && t[j] <= '9') || t[j] == '.')) ++j;
            // The general format writes large amounts with an exponent ("1.5E+07").
            if (j + 2 < t.size() && t[j] == 'E' && (t[j + 1] == '+' || t[j + 1] == '-')) {
                j += 2;
                while (j < t.size() && t[j] >= '0' && t[j] <= '9') ++j;
            }
            float f = 0;
            const double v =
                j > i + 4 && platform::parseFloat(std::string_view(t).substr(i + 4, j - i - 4), f) ? double(f) : -1;
            if (v >= 0 && v < 1e15) {
                out += "EXP+";
                out += std::to_string(static_cast<long long>(std::llround(v)));
                i = j;
                continue;
            }
        }
        bool named = false;
        for (const std::string& n : names) {
            if (t.compare(i, n.size(), n) != 0) continue;
            // Not after a space: the joined level-ups and the victory's figures stay on their lines.
            const bool spaced = out.empty() || out.back() == '\n' || out.back() == ' ' ||
                                (out.size() >= 3 && out.compare(out.size() - 3, 3, "　") == 0);
            if (!spaced) out += '\n';
            out += n;
            i += n.size();
            named = true;
            break;
        }
        if (named) continue;
        bool broke = false;
        for (std::string_view e : ends) {
            if (t.compare(i, e.size(), e) != 0) continue;
            std::size_t j = i + e.size();
            out.append(e);
            i = j;
            bool more = j < t.size() && t[j] != '\n';
            // A critical hit belongs with its attack; a run of marks stays together.
            if (more && (t.compare(j, 1, " ") == 0 || t.compare(j, 3, "　") == 0 ||
                         platform::textlayout::noLineStart(std::string_view(t).substr(j, 3))))
                more = false;
            if (more) out += '\n';
            broke = true;
            break;
        }
        if (!broke) out += t[i++];
    }
    // The victory is read at once: its entries flow on as one paragraph that wraps between them, so a
    // wide box holds it in fewer, larger lines.
    if (out.starts_with("勝利しました！"))
        for (std::size_t nl = out.find('\n'); nl != std::string::npos; nl = out.find('\n', nl))
            out.replace(nl, 1, "　");
    return out;
}

}  // namespace yoi::screens
