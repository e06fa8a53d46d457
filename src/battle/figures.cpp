// The battle's own scene data: the background template and the condition icons.
#include "battle/figures.h"

#include <cstdio>

#include "core/main.h"
#include "growth/charaste.h"
#include "platform/services.h"

namespace yoi {

namespace {

// Codes that have an icon: the blessings and the curses 0..28.
bool hasIcon(int code) { return (code >= 1 && code <= 16 && code != 4 && code != 5) || (code >= 100 && code <= 128); }

}  // namespace

std::string conditionIcon(int code) {
    if (!hasIcon(code)) return "";
    char name[48];
    std::snprintf(name, sizeof name, "battle/conditions/j%03d.png", code);
    return name;
}

void buildBattleTemplates(platform::World& w, charaste&, main& m) {
    platform::Texture bg = w.svc.assets ? w.svc.assets->texture(kBattleBackground) : 0;
    // Fills the screen over the map and the heroine (layers up to 10); the enemy figures (20) stand on it.
    m.mbattlebg[1] = w.makeTemplate("battlebg", [bg](platform::GameObject& o) {
        auto& s = o.add<platform::Sprite>();
        s.texture = bg;
        s.screenSpace = true;
        s.layer = 15;
        s.size = {19.2f, 10.8f};
    });
    if (!w.svc.assets) return;
    for (int code = 0; code < int(m.jtexture.size()); ++code)
        if (const std::string name = conditionIcon(code); !name.empty())
            m.jtexture[std::size_t(code)] = w.svc.assets->texture(name);
}

}  // namespace yoi
