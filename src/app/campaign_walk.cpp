// Walking by the maps' paths: a search over the tiles of one map (walls, solid figures and closed
// barriers block; an exit ends the walk), and over the maps by their exits, shortest first.
#include "app/campaign_walk.h"

#include <deque>
#include <queue>
#include <set>
#include <tuple>

#include "field/maps.h"
#include "field/maps_data.h"

namespace yoi::app {

namespace {

using MapData = MapsContent::MapData;

// Exits to maps numbered above this are noted as doors and not walked through; walkFromHome treats
// map 50 the same way.
constexpr int kLastFixedMap = 100;

// The number in eveno2 is also what open() is asked about. Counters start at 801, so one trigger
// is never both a barrier and a counter.
bool isBarrier(const MapData::Object& o) { return o.kind == MapData::Kind::Trigger && o.eveno2 >= 1 && o.eveno2 <= 16; }

// Steps from (x, y) to every cell she can walk to; -1 where she cannot. Exits end a walk (touching one
// changes the map), so no path runs across one.
std::vector<int> stepsFrom(const MapData& md, float x, float y, const std::function<bool(int)>& open) {
    const std::size_t n = std::size_t(md.width * md.height);
    std::vector<char> blocked(n, 0), exit(n, 0);
    for (int r = 0; r < md.height; ++r)
        for (int c = 0; c < md.width; ++c) blocked[std::size_t(r * md.width + c)] = md.solidAt(c, r);
    for (const auto& o : md.objects) {
        // For a barrier only open() decides: its own solid flag is ignored, so an open one can be
        // walked through.
        const bool shut = isBarrier(o) ? !open(o.eveno2) : o.solid;
        if (shut)
            for (auto [c, r] : md.cellsOf(MapData::footing(o))) blocked[std::size_t(r * md.width + c)] = 1;
        if (o.kind == MapData::Kind::Exit)
            for (auto [c, r] : md.cellsOf(o.box)) exit[std::size_t(r * md.width + c)] = 1;
    }
    std::vector<int> steps(n, -1);
    int c0 = 0, r0 = 0;
    // A start outside the map leaves every cell at -1, so nothing there counts as reachable.
    if (!md.tileAt(x, y, c0, r0)) return steps;
    std::deque<std::pair<int, int>> q{{c0, r0}};
    // The start cell is not tested against blocked, so a walk can still begin on a solid cell and
    // step off it.
    steps[std::size_t(r0 * md.width + c0)] = 0;
    while (!q.empty()) {
        auto [c, r] = q.front();
        q.pop_front();
        const int here = steps[std::size_t(r * md.width + c)];
        // An exit cell gets its step count, so it can be reached, but nothing is searched beyond
        // it. The start is exempt (here is 0), or arriving on an exit would end the walk at once.
        if (exit[std::size_t(r * md.width + c)] && here > 0) continue;
        const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (auto& k : d) {
            const int nc = c + k[0], nr = r + k[1];
            if (nc < 0 || nr < 0 || nc >= md.width || nr >= md.height) continue;
            const std::size_t i = std::size_t(nr * md.width + nc);
            // The search goes out breadth first, so the first count a cell gets is its shortest
            // and is never overwritten.
            if (blocked[i] || steps[i] >= 0) continue;
            steps[i] = here + 1;
            q.push_back({nc, nr});
        }
    }
    return steps;
}

// Steps to touch object o (on it, or beside a solid one's footing); -1 when out of reach.
int stepsTo(const MapData& md, const std::vector<int>& steps, const MapData::Object& o) {
    // The cells under a solid object stay at -1, so its count comes from a neighbour: with cells
    // at 7 and 5 steps beside it, the result is 5.
    int best = -1;
    for (auto [c, r] : md.cellsOf(MapData::footing(o))) {
        const int d[5][2] = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (auto& k : d) {
            const int nc = c + k[0], nr = r + k[1];
            if (nc < 0 || nr < 0 || nc >= md.width || nr >= md.height) continue;
            const int s = steps[std::size_t(nr * md.width + nc)];
            if (s >= 0 && (best < 0 || s < best)) best = s;
        }
    }
    return best;
}

// Keeps the quickest way to each key; on a tie the first one stays. The comparison is needed
// because a map reached later can still hold the nearer board or counter.
void offer(std::map<int, Place>& into, int key, double seconds, const std::vector<int>& maps, float x = 0,
           float y = 0) {
    auto it = into.find(key);
    if (it == into.end() || seconds < it->second.seconds) into[key] = Place{seconds, maps, x, y};
}

}  // namespace

// Shortest-first search whose nodes are arrivals (map and landing point), not maps, since the same
// map entered elsewhere has other distances.
Walks walkFromHome(const MapsContent& maps, const std::function<bool(int)>& open) {
    Walks out;
    auto mapOf = [&](int n) -> const MapData* {
        return n >= 0 && std::size_t(n) < maps.maps.size() ? maps.maps[std::size_t(n)].get() : nullptr;
    };
    // Arrivals, shortest first: (seconds, map, x, y, the maps passed).
    using Arrival = std::tuple<double, int, float, float, std::vector<int>>;
    // std::greater puts the smallest tuple on top, and seconds come first in it, so the earliest
    // arrival is taken next.
    std::priority_queue<Arrival, std::vector<Arrival>, std::greater<>> q;
    std::set<std::tuple<int, float, float>> done;
    q.push({0.0, 1, 0.0f, 0.0f, {1}});
    while (!q.empty()) {
        auto [t, n, x, y, path] = q.top();
        q.pop();
        // One arrival may be queued several times; the first one popped is the quickest, and later
        // copies are dropped here.
        if (!done.insert({n, x, y}).second) continue;
        const MapData* md = mapOf(n);
        if (!md) continue;
        offer(out.maps, n, t, path);
        const std::vector<int> steps = stepsFrom(*md, x, y, open);
        for (const auto& o : md->objects) {
            const int s = stepsTo(*md, steps, o);
            if (s < 0) continue;
            const double at = t + double(s) / kWalkSpeed;
            if (o.kind == MapData::Kind::Exit) {
                if (o.mapno > kLastFixedMap || o.mapno == 50) {
                    // The path ends at the map the door stands in, and the time leaves out
                    // kMapChange; porta and portb are kept as the landing point.
                    offer(out.doors, o.mapno, at, path, o.porta, o.portb);
                    continue;
                }
                if (done.count({o.mapno, o.porta, o.portb})) continue;
                std::vector<int> p = path;
                p.push_back(o.mapno);
                q.push({at + kMapChange, o.mapno, o.porta, o.portb, std::move(p)});
                continue;
            }
            if (o.kind != MapData::Kind::Trigger) continue;
            // These tests are independent, so one trigger can be listed as a board, a counter and
            // a story at once.
            if (o.dqueno > 0) offer(out.boards, o.dqueno, at, path);
            if (o.eveno2 >= 801) offer(out.counters, o.eveno2, at, path);
            if (o.storyno > 0) offer(out.stories, o.storyno, at, path);
            if (isBarrier(o)) offer(out.barriers, o.eveno2, at, path);
        }
    }
    return out;
}

// Seconds from (x, y) to the nearest exit leading to target, with all barriers taken as open and
// no kMapChange added. Returns -1 when the map is absent or no such exit can be reached; ax and
// ay, the landing point beyond the exit, are then left untouched.
double walkToExit(const MapsContent& maps, int map, float x, float y, int target, float& ax, float& ay) {
    if (map < 0 || std::size_t(map) >= maps.maps.size() || !maps.maps[std::size_t(map)]) return -1;
    const MapData& md = *maps.maps[std::size_t(map)];
    const std::vector<int> steps = stepsFrom(md, x, y, [](int) { return true; });
    int best = -1;
    for (const auto& o : md.objects)
        if (o.kind == MapData::Kind::Exit && o.mapno == target)
            if (const int s = stepsTo(md, steps, o); s >= 0 && (best < 0 || s < best))
                best = s, ax = o.porta, ay = o.portb;
    return best < 0 ? -1 : double(best) / kWalkSpeed;
}

}  // namespace yoi::app
