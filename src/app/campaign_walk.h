#pragma once
// The campaign's feet: how long the heroine walks, by the maps' own paths, from home to every fixed map,
// quest board, counter, story and dungeon door, with the barriers that let her through.
#include <functional>
#include <map>
#include <vector>

namespace yoi {
struct MapsContent;
}

namespace yoi::app {

constexpr double kWalkSpeed = 3;  // world units a second (the axes' pace)
constexpr double kMapChange = 1;  // seconds a map change takes

struct Place {
    double seconds = 0;     // walking from home to it
    std::vector<int> maps;  // the fixed maps passed on the way, home first, its own last
    float x = 0, y = 0;     // a door's arrival point beyond it
};

struct Walks {
    std::map<int, Place> maps;      // by fixed map number: its nearest arrival
    std::map<int, Place> boards;    // by board number: standing at it
    std::map<int, Place> counters;  // by counter number (801 and above)
    std::map<int, Place> stories;   // by the story of a trigger on a map
    std::map<int, Place> doors;     // by the target of an exit into a dungeon (its base) or the tower (50)
    std::map<int, Place> barriers;  // by barrier condition: standing at it (open or not)
};

// Every place reachable from home (map 1 at (0, 0)); `open(k)` says whether barrier k lets her through.
Walks walkFromHome(const MapsContent& maps, const std::function<bool(int)>& open);

// Seconds from (x, y) on map `map` to its exit into `target` (a dungeon floor's stairs), and that exit's
// arrival point in (ax, ay); -1 when none is reachable.
double walkToExit(const MapsContent& maps, int map, float x, float y, int target, float& ax, float& ay);

}  // namespace yoi::app
