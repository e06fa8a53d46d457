// The content check of the links between maps.
#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "core/numfmt.h"
#include "field/maps_data.h"

namespace yoi {

using MapData = MapsContent::MapData;

bool isDungeonBase(int n) {
    static const std::set<int> bases = {101, 105, 109, 113, 117, 121, 125, 129, 133, 137, 141, 145, 149, 153, 157, 201,
                                        213, 225, 240, 244, 248, 252, 256, 260, 264, 268, 272, 276, 280, 284, 288, 292};
    return bases.count(n) != 0;
}

namespace {

// In tiles, the unit in which the loader stores walls and object boxes.
constexpr float kHeroRadius = 0.3f;

// Moves that the rules make besides exits: boards and stories that carry the heroine away.
const std::map<int, int> kBoardMoves = {{1, 201}, {4, 213}, {5, 225}, {9, 105}, {10, 109}};
const std::map<int, int> kStoryMoves = {{1004, 201}, {1012, 213}, {1013, 213}, {1014, 225},
                                        {1015, 225}, {1027, 105}, {1028, 109}};

// Circle against box: dx and dy are the distances from the centre to the box, 0 while inside its
// span. With cx = 0, hx = 0.5, r = 0.3 and y within the box, x = 0.7 gives 0.04 < 0.09 and
// overlaps, x = 1 gives 0.25 and does not.
bool overlaps(const MapData::Box& b, float x, float y, float r) {
    float dx = std::max(std::fabs(x - b.cx) - b.hx, 0.0f), dy = std::max(std::fabs(y - b.cy) - b.hy, 0.0f);
    return dx * dx + dy * dy < r * r;
}

// A spot where the heroine can stand without touching a wall or any object.
bool freeSpot(const MapData& md, float x, float y) {
    int col = 0, row = 0;
    // tileAt must come first: it refuses points off the map and fills col and row, which solidAt
    // uses unchecked.
    if (!md.tileAt(x, y, col, row) || md.solidAt(col, row)) return false;
    for (const auto& w : md.walls)
        if (overlaps(w, x, y, kHeroRadius)) return false;
    // Exits, triggers and pickups count even when they are not solid, because an arrival there
    // would already overlap them. Only decor that can be walked through is ignored.
    for (const auto& o : md.objects)
        if ((o.kind != MapData::Kind::Decor || o.solid) && overlaps(o.box, x, y, kHeroRadius)) return false;
    return true;
}

std::string pt(float a, float b) { return "(" + fmtG(a) + ", " + fmtG(b) + ")"; }

}  // namespace

namespace {

// The maps a move to n may show.
std::vector<int> shownBy(int n) {
    std::vector<int> v;
    if (n == 50)
        for (int k = 50; k <= 56; ++k) v.push_back(k);
    else if (n >= 101) {
        for (int k = 0; k < 4; ++k) v.push_back(n + k);
        if (n == 225) v.insert(v.end(), {16, 17});  // the quest shortcut of dungeon 225
    } else v.push_back(n);
    return v;
}

// The moves between maps found so far, and the checks of one map's things.
struct Links {
    const MapsContent& maps;
    std::vector<Problem>& problems;
    std::map<int, std::set<int>> edges;

    bool exists(int n) const { return n >= 1 && std::size_t(n) < maps.maps.size() && maps.maps[std::size_t(n)]; }
    void link(int from, int to) {
        for (int s : shownBy(to))
            if (exists(s)) edges[from].insert(s);
    }

    // A trigger's moves (boards, stories), and on the maps whose stories end in battles, nothing else there.
    void trigger(int num, const MapData::Object& o, const std::function<void(const std::string&)>& problem) {
        if (o.dqueno > 10000) link(num, o.dqueno - 10000);
        if (auto it = kBoardMoves.find(o.dqueno); it != kBoardMoves.end()) link(num, it->second);
        if (auto it = kStoryMoves.find(o.storyno); it != kStoryMoves.end()) link(num, it->second);
        // Every story closing on these maps starts a battle: only their own story or board stands there.
        static const std::map<int, std::pair<int, int>> battleMaps = {{5, {0, 2}},     {7, {0, 5}},     {8, {1019, 0}},
                                                                      {16, {1017, 0}}, {17, {1018, 0}}, {18, {0, 6}}};
        if (auto it = battleMaps.find(num); it != battleMaps.end()) {
            if (o.eveno2 >= 801) problem("no counter on this map: its stories end in battles");
            if (o.storyno && o.storyno != it->second.first)
                problem("no other story on this map: its stories end in battles");
            if (o.dqueno && o.dqueno != it->second.second)
                problem("no other board on this map: its stories end in battles");
        }
    }

    // An exit: to a map that exists (every floor of a dungeon), arriving on a free spot of each.
    void exit(int num, const MapData::Object& o, const std::function<void(const std::string&)>& problem) {
        const int t = o.mapno;
        const std::string to = "exit to " + std::to_string(t);
        if ((t >= 57 && t <= 60) || (t >= 180 && t <= 190) || t <= 0) {
            problem(to + ": that number is never a map");
            return;
        }
        if (t >= 101 && !isDungeonBase(t)) {
            problem(to + ": not the base number of a dungeon");
            return;
        }
        bool complete = true;
        for (int s : shownBy(t))
            if (!exists(s)) {
                complete = false;
                problem(to + ": map " + std::to_string(s) + " does not exist");
            }
        if (!complete) return;
        for (int s : shownBy(t))
            if (!freeSpot(*maps.maps[std::size_t(s)], o.porta, o.portb))
                problem(to + ": the arrival " + pt(o.porta, o.portb) + " on map " + std::to_string(s) + " is not free");
        link(num, t);
    }

    void map(int num, const MapData& md) {
        auto problem = [&](const std::string& what) { problems.push_back({md.file, 0, what}); };
        if (!freeSpot(md, 0, 0)) problem("(0, 0) must be free: the return buttons and story moves arrive there");
        if ((num >= 57 && num <= 60) || (num >= 180 && num <= 190))
            problem("map numbers 57-60 and 180-190 are never maps");
        int base = 0;
        if (num >= 101) {
            for (int k = 0; k < 4 && !base; ++k)
                if (isDungeonBase(num - k)) base = num - k;
            if (!base) problem("map " + std::to_string(num) + " is no floor of any dungeon");
        }
        bool onward = false;
        for (const auto& o : md.objects) {
            if (o.kind == MapData::Kind::Trigger) trigger(num, o, problem);
            if (o.kind != MapData::Kind::Exit) continue;
            if (base && o.mapno == base) onward = true;
            exit(num, o, problem);
        }
        if (base && !onward) problem("a dungeon floor needs an exit onward to its base " + std::to_string(base));
        // Moves the rules make from here.
        if (num >= 101 || (num >= 50 && num <= 56)) link(num, 1);  // the return buttons
        if (num >= 50 && num <= 55) link(num, num + 1);            // "next floor" of the tower
        if (num == 56) link(num, 50);
        if (num == 16 || num == 17) link(num, 7);  // winning there moves to 7
    }

    // The maps reached from map 1 (forward) or that reach it (backward).
    std::set<int> reach(bool forward) const {
        std::map<int, std::set<int>> back;
        if (!forward)
            for (auto& [a, to] : edges)
                for (int b : to) back[b].insert(a);
        const auto& g = forward ? edges : back;
        std::set<int> seen{1};
        std::deque<int> q{1};
        while (!q.empty()) {
            int a = q.front();
            q.pop_front();
            auto it = g.find(a);
            if (it == g.end()) continue;
            for (int b : it->second)
                if (seen.insert(b).second) q.push_back(b);
        }
        return seen;
    }
};

}  // namespace

void checkMapLinks(const MapsContent& maps, std::vector<Problem>& problems) {
    Links links{maps, problems, {}};
    for (std::size_t n = 1; n < maps.maps.size(); ++n)
        if (maps.maps[n]) links.map(int(n), *maps.maps[n]);
    if (!links.exists(1)) return;
    std::set<int> from1 = links.reach(true), to1 = links.reach(false);
    for (std::size_t n = 1; n < maps.maps.size(); ++n) {
        if (!maps.maps[n]) continue;
        if (!from1.count(int(n))) problems.push_back({maps.maps[n]->file, 0, "cannot be reached from map 1"});
        if (!to1.count(int(n))) problems.push_back({maps.maps[n]->file, 0, "has no way back to map 1"});
    }
}

}  // namespace yoi
