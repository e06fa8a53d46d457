#pragma once
// The world's maps (Tiled JSON under content/maps), made into map templates, and the heroine's look.
#include <memory>
#include <string>
#include <vector>

#include "core/problem.h"
#include "platform/world.h"

namespace yoi {

class main;

struct MapsContent {
    struct MapData;                              // defined in field/maps_data.h
    std::vector<std::shared_ptr<MapData>> maps;  // by map number (null = none)
    std::string danjonname;                      // the dungeon caption of the return buttons (content/maps/world.json)
};

void loadMaps(const std::string& dir, MapsContent& out, std::vector<Problem>& problems);
// Makes one template per map, the backdrop templates 6..8, and fills main.mapobj / main.mbattlebg[6..8].
void buildMapTemplates(const MapsContent& in, platform::World& w, main& m);
// Sprite, animator and body of the heroine's object.
void setupHeroine(platform::GameObject& hero, platform::World& w);

}  // namespace yoi
