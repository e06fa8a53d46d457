#include "field/banner.h"

#include <algorithm>

#include "core/ids.h"
#include "core/main.h"
#include "field/comap.h"
#include "platform/services.h"

namespace yoi {

namespace {

// The banner's strip, in reference units: right of the wallet box, above every field button.
constexpr float kCentreX = 655, kCentreY = 38, kWidth = 540, kHeight = 50, kFont = 26;

}  // namespace

std::string bannerText(const main& m, const std::string& place) {
    if (m.mapno >= 50 && m.mapno <= 60)
        return "天告げ塔　" + std::to_string(m.dan + 1) + "層（" + std::to_string(m.danlv + 1) + "週目）";
    if (m.danjon > 0) {
        // Floor templates are named "<dungeon>・<template>": the player reads the dungeon and her depth.
        std::string name = place.substr(0, place.find("・"));
        return name + "　" + std::to_string(m.danjon) + "F";
    }
    return place;
}

float bannerAlpha(float age) {
    using B = PlaceBanner;
    if (age < 0) return 0;
    if (age < B::kFadeIn) return age / B::kFadeIn;
    if (age < B::kFadeIn + B::kHold) return 1;
    return std::clamp(1.0f - (age - B::kFadeIn - B::kHold) / B::kFadeOut, 0.0f, 1.0f);
}

void PlaceBanner::start() {
    auto& cap = gameObject->add<platform::Caption>();
    if (main* m = mainOf(world(), world().find("mainc"))) cap.text = bannerText(*m, place);
    else cap.text = place;
    update();
}

void PlaceBanner::update() {
    auto* cap = gameObject->get<platform::Caption>();
    if (!cap) return;
    main* m = mainOf(world(), world().find("mainc"));
    const float sw = m ? m->sw : 1, sh = m ? m->sh : 1;
    const float a = bannerAlpha(age);
    cap->at = {kCentreX * sw, kCentreY * sh};
    cap->fontSize = kFont * sh;
    cap->bandSize = {kWidth * sw, kHeight * sh};
    cap->color = {1.0f, 0.95f, 0.84f, a};
    cap->band = {0.08f, 0.06f, 0.14f, 0.62f * a};
    // A battle or a menu takes the whole screen: the banner belongs to the map, not over them.
    const bool over = m && (m->battleon != battles::kNone || m->menu != menus::kField);
    cap->enabled = a > 0 && !over;
    if (svc().clock) age += svc().clock->dt;
}

}  // namespace yoi
