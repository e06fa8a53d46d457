#include "screens/battle_view.h"

#include "core/main.h"
#include "platform/services.h"
#include "platform/world.h"

namespace yoi::screens {

namespace {

constexpr float kFieldHalfHeight = 5.0f;  // the field shows 10 world units from top to bottom
constexpr float kSlotUnits = 3.0f;        // world units between two enemy figures
constexpr float kAreaStep = 250.0f;       // reference units between two enemy click areas
constexpr float kMiddleX = 575.0f;        // centre of the middle area (450 + 250 / 2)
constexpr float kAreaY = 240.0f;          // centre height of the areas (180 + 120 / 2)
constexpr float kFigureRise = 0.5f;       // the figures stand this far above the heroine

float battlePpu(const main& m) { return kAreaStep * m.sw / kSlotUnits; }

}  // namespace

float battleScale(const main& m) {
    const platform::Camera* cam = m.svc().camera;
    if (!cam || m.battleon < 1 || m.sw <= 0) return 1.0f;
    return (cam->screenH / (2.0f * kFieldHalfHeight)) / battlePpu(m);
}

void battleView(main& m) {
    platform::Camera* cam = m.svc().camera;
    platform::World& w = m.world();
    if (!cam || m.sw <= 0 || m.sh <= 0) return;
    const platform::Vec3 h =
        w.get(m.vorelobj) ? w.position(m.vorelobj) : platform::Vec3{cam->center.x, cam->center.y, 0};
    if (m.battleon >= 1) {
        const float ppu = battlePpu(m);
        cam->orthoSize = cam->screenH / (2.0f * ppu);
        cam->center = {h.x + (cam->screenW * 0.5f - kMiddleX * m.sw) / ppu,
                       h.y + kFigureRise - (cam->screenH * 0.5f - kAreaY * m.sh) / ppu};
    } else if (cam->orthoSize != kFieldHalfHeight) {
        cam->orthoSize = kFieldHalfHeight;
        cam->center = {h.x, h.y};  // at once, not on the next frame
    }
}

}  // namespace yoi::screens
