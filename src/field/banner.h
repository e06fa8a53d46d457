#pragma once
// The place banner: on arriving on a map its name (in a dungeon with the floor, in the tower with the
// floor of the lap) fades in at the top of the screen and out again. A world drawing, not a control.
#include <string>

#include "platform/world.h"

namespace yoi {

class main;

class PlaceBanner : public platform::Component {
public:
    std::string place;  // the map's name
    float age = 0;      // seconds since arrival
    static constexpr float kFadeIn = 0.4f, kHold = 1.4f, kFadeOut = 0.5f;
    void start() override;
    void update() override;
};

// The banner's text for map `place` shown with the state of m (the map number, floor and tower lap).
std::string bannerText(const main& m, const std::string& place);
// Opacity 0..1 at `age` seconds after arrival.
float bannerAlpha(float age);

}  // namespace yoi
