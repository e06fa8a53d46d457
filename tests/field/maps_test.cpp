// The shipped maps and the content check of maps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <deque>
#include <filesystem>
#include <iostream>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "field/maps_data.h"
#include "screens/styles.h"
#include "support/work_dir.h"

namespace yoi {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using MapData = MapsContent::MapData;

// Loads the shipped maps on the first call and hands out the same content afterwards. Callers
// share it and must only read it.
const MapsContent& shipped() {
    static MapsContent maps;
    static std::vector<Problem> problems;
    // The comma drops the result of loadMaps and yields true; the static exists only to run the
    // load once.
    static bool loaded = (loadMaps(YOI_SOURCE_CONTENT, maps, problems), true);
    (void)loaded;
    // Load problems become failures of whichever test calls first. They are cleared afterwards, so
    // later tests in the same run do not report them again.
    for (const Problem& p : problems) ADD_FAILURE() << p.text();
    problems.clear();
    return maps;
}

// The list is indexed by map number, with null where a number has no map. Numbers outside the list
// give null too, so callers have to check before they use the result.
const MapData* mapOf(int n) {
    const auto& v = shipped().maps;
    return n >= 1 && std::size_t(n) < v.size() ? v[std::size_t(n)].get() : nullptr;
}

// Maps holding a trigger with this field value.
std::set<int> where(int MapData::Object::*field, int value) {
    // The pointer to member lets one search serve dqueno, storyno, eveno and eveno2. Being a set,
    // it counts maps and not triggers: two matching triggers on one map give one entry.
    std::set<int> out;
    for (const auto& md : shipped().maps)
        if (md)
            for (const auto& o : md->objects)
                if (o.kind == MapData::Kind::Trigger && o.*field == value) out.insert(md->number);
    return out;
}

std::set<int> exitsTo(int target) {
    // Compares the number as written in the exit. An exit to 105 is found under 105 only, not
    // under the floors 106 to 108 that it may also show.
    std::set<int> out;
    for (const auto& md : shipped().maps)
        if (md)
            for (const auto& o : md->objects)
                if (o.kind == MapData::Kind::Exit && o.mapno == target) out.insert(md->number);
    return out;
}

// The check itself happens inside shipped(), which turns each load problem into a failure. The
// line here adds that map 1 exists.
TEST(ShippedMaps, PassTheContentCheck) { EXPECT_NE(mapOf(1), nullptr); }

TEST(ShippedMaps, BoardsAndStoriesStandWhereTheQuestsNeedThem) {
    using O = MapData::Object;
    struct Case {
        int O::*field;
        int value;
        int map;
    };
    // Each number has to stand on exactly the map given: a copy on a second map fails just as a
    // missing one does.
    const Case cases[] = {
        {&O::dqueno, 2, 5},      {&O::dqueno, 5, 7},    {&O::storyno, 1019, 8}, {&O::storyno, 1017, 16},
        {&O::storyno, 1018, 17}, {&O::dqueno, 6, 18},   {&O::dqueno, 7, 19},    {&O::dqueno, 11, 19},
        {&O::dqueno, 12, 20},    {&O::dqueno, 18, 21},  {&O::dqueno, 21, 25},   {&O::dqueno, 31, 28},
        {&O::dqueno, 24, 29},    {&O::dqueno, 33, 30},  {&O::dqueno, 132, 32},  {&O::dqueno, 134, 33},
        {&O::dqueno, 142, 40},   {&O::dqueno, 143, 40}, {&O::dqueno, 144, 40},  {&O::dqueno, 145, 41},
    };
    for (const Case& k : cases) EXPECT_EQ(where(k.field, k.value), std::set<int>{k.map}) << "number " << k.value;
    // A board on map 11, which carries the item shop.
    bool boardOn11 = false;
    // Numbers from 10000 up do not count as a board here, although 10009, 10011 and 10019 are
    // looked for as boards below.
    for (const auto& o : mapOf(11)->objects) boardOn11 = boardOn11 || (o.dqueno > 0 && o.dqueno < 10000);
    EXPECT_TRUE(boardOn11);

    std::vector<int> boards;
    for (int b = 1; b <= 33; ++b) boards.push_back(b);
    for (int b = 101; b <= 106; ++b) boards.push_back(b);
    for (int b = 130; b <= 150; ++b) boards.push_back(b);
    for (int b : {10009, 10011, 10019}) boards.push_back(b);
    // Boards need at least one map and may stand on several, unlike the ones in the table above.
    for (int b : boards) EXPECT_FALSE(where(&O::dqueno, b).empty()) << "board " << b;
    for (int c : {880, 881, 882, 900}) EXPECT_FALSE(where(&O::eveno2, c).empty()) << "counter " << c;
    // A barrier number belongs to a single map. Several triggers with the same number on that map
    // still count as one.
    for (int k = 1; k <= 16; ++k) EXPECT_EQ(where(&O::eveno2, k).size(), 1u) << "barrier " << k;
    for (int k = 1; k <= 8; ++k) EXPECT_FALSE(where(&O::eveno, k).empty()) << "help page " << k;
    for (int s : {1005, 1006}) EXPECT_FALSE(where(&O::storyno, s).empty()) << "story " << s;
    for (int s = 970; s <= 1003; ++s) {
        if (s == 971 || s == 972 || s == 996 || s == 1002) continue;  // no script, or a counter's own talk
        // A story may be started by either field, so it is missing only when both searches come
        // back empty.
        EXPECT_FALSE(where(&O::storyno, s).empty() && where(&O::eveno2, s).empty()) << "story " << s;
    }
    // Boards whose stories move the heroine stay off the maps whose stories end in battles.
    for (int b : {1, 4, 9, 10})
        for (int m : where(&O::dqueno, b)) EXPECT_TRUE(m != 5 && m != 7 && m != 8 && (m < 16 || m > 18)) << b;
}

TEST(ShippedMaps, DungeonsAndTheTowerCanBeEntered) {
    EXPECT_FALSE(exitsTo(50).empty()) << "the tower entrance";
    for (int base : {105, 109, 117, 121, 141, 145, 201, 213, 225, 248, 260, 264, 272, 276, 280}) {
        SCOPED_TRACE(testing::Message() << "dungeon " << base);
        EXPECT_TRUE(isDungeonBase(base));
        bool entrance = false;
        // Floors also exit to their base, so the base being a target proves nothing yet; one of
        // those exits has to be on a map numbered 100 or less.
        for (int m : exitsTo(base)) entrance = entrance || m <= 100;
        EXPECT_TRUE(entrance);
        // Every floor leads on to the next: the floor counter climbs as deep as the player goes.
        for (int k = 0; k < 4; ++k) {
            // Stops the test at a missing floor, before the exits of that floor are asked for.
            ASSERT_NE(mapOf(base + k), nullptr);
            EXPECT_TRUE(exitsTo(base).count(base + k));
        }
    }
    // These numbers have to stay without a map, while 50 to 56 must all exist.
    for (int n : {57, 58, 59, 60, 180, 185, 190}) EXPECT_EQ(mapOf(n), nullptr) << n;
    for (int n = 50; n <= 56; ++n) EXPECT_NE(mapOf(n), nullptr) << n;
}

// ---- the layout of the shipped maps ----

// Every map number a move to `target` may show (the tower's current floor, a dungeon's four floors).
std::vector<int> shownBy(int target) {
    // An exit to 50 can show 50 to 56, one to 105 can show 105 to 108, and one to 12 shows just
    // 12. An arrival point has to be good on all of the maps returned.
    std::vector<int> v;
    if (target == 50)
        for (int k = 50; k <= 56; ++k) v.push_back(k);
    else if (target >= 101)
        for (int k = 0; k < 4; ++k) v.push_back(target + k);
    else v.push_back(target);
    return v;
}

// Where the heroine can arrive on each map: (0, 0) (return buttons, story moves, floors) and every exit's
// arrival point.
std::map<int, std::set<std::pair<float, float>>> arrivals() {
    // Sets drop repeated points, so two exits that arrive at the same spot are walked once.
    std::map<int, std::set<std::pair<float, float>>> out;
    for (const auto& md : shipped().maps) {
        if (!md) continue;
        out[md->number].insert({0.0f, 0.0f});
        // An exit to 105 adds its arrival point to 105, 106, 107 and 108. A target without a map
        // gets an entry as well, and the reachability test then stops on it.
        for (const auto& o : md->objects)
            if (o.kind == MapData::Kind::Exit)
                for (int s : shownBy(o.mapno)) out[s].insert({o.porta, o.portb});
    }
    return out;
}

// The cells she can walk from (x, y): no solid tile, no solid object but barriers (they open).
std::vector<char> walkable(const MapData& md, float x, float y) {
    // Both lists hold one entry per cell, row by row, so column c of row r is at r * width + c.
    // The result uses the same order, with 1 for a cell she can reach.
    std::vector<char> blocked(std::size_t(md.width * md.height), 0), seen(blocked.size(), 0);
    for (int r = 0; r < md.height; ++r)
        for (int c = 0; c < md.width; ++c) blocked[std::size_t(r * md.width + c)] = md.solidAt(c, r);
    // Objects block with their footing and not with their whole picture, so she can pass behind
    // the upper part of a tall one.
    for (const auto& o : md.objects)
        if (o.solid && !(o.kind == MapData::Kind::Trigger && o.eveno2 >= 1 && o.eveno2 <= 16))
            for (auto [c, r] : md.cellsOf(MapData::footing(o))) blocked[std::size_t(r * md.width + c)] = 1;
    int c0 = 0, r0 = 0;
    // tileAt fills c0 and r0 and must be asked first: the index is only valid once the point is
    // known to lie on the map. A start that is off the map or blocked gives a result with no cell
    // marked.
    if (!md.tileAt(x, y, c0, r0) || blocked[std::size_t(r0 * md.width + c0)]) return seen;
    std::deque<std::pair<int, int>> q{{c0, r0}};
    seen[std::size_t(r0 * md.width + c0)] = 1;
    while (!q.empty()) {
        auto [c, r] = q.front();
        q.pop_front();
        // Steps go to the four sides only. Two walls that touch at a corner therefore close the
        // way, even if a diagonal step would fit.
        const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (auto& k : d) {
            int nc = c + k[0], nr = r + k[1];
            // The range check has to come before the index, since column -1 would otherwise land
            // in the row above.
            if (nc < 0 || nr < 0 || nc >= md.width || nr >= md.height) continue;
            std::size_t i = std::size_t(nr * md.width + nc);
            if (blocked[i] || seen[i]) continue;
            // Marked when queued and not when taken out, so a cell enters the queue at most once
            // and the search ends.
            seen[i] = 1;
            q.push_back({nc, nr});
        }
    }
    return seen;
}

std::string nameOf(const MapData::Object& o) { return o.name.empty() ? std::string("an object") : o.name; }

// The field's controls at 960 x 540 while she walks (reference units; the story button shows on the home
// map, the return button on dungeon floors, the pad everywhere but the tower).
struct HudRect {
    const char* what;
    float x, y, w, h;
};
// The rectangles follow the real controls: the walking tests press the toggle at (100, 185) and
// "→" at (150, 380), both inside the boxes given here. If a control moves, its box has to move
// too.
std::vector<HudRect> hudOf(int map) {
    std::vector<HudRect> v = {{"the wallet", 0, 0, 360, 70}, {"メニュー/セーブ", 800, 370, 150, 70}};
    // Map 1 ends up with eight controls (two fixed, five for walking, the story button), map 53
    // with two, and map 105 with eight again through the return button.
    if (map < 50 || map > 60)
        for (HudRect r :
             {HudRect{"the touch-move toggle", 50, 145, 100, 80}, HudRect{"↑", 40, 225, 120, 100},
              HudRect{"←", 0, 325, 100, 110}, HudRect{"→", 100, 325, 100, 110}, HudRect{"↓", 40, 435, 120, 100}})
            v.push_back(r);
    if (map == 1) v.push_back({"ストーリーを見る", 800, 300, 150, 70});
    if (map >= 101) v.push_back({"the dungeon return button", 0, 90, 150, 65});
    return v;
}

// The control that covers box b when the camera is centred on (hx, hy), or null.
const char* coveredBy(int map, const MapData::Box& b, float hx, float hy) {
    const float ppu = 54;  // 540 pixels show 10 world units
    // (480, 270) is the middle of the screen, and y is turned round because world y grows upward
    // and screen y downward. b.hx and b.hy are half sizes, while plain hx and hy are where she
    // stands. A box of 1 x 1 centred at (6.5, -2.5) from her covers 804..858 by 378..432 and so
    // lies under the menu button.
    float left = 480 + (b.cx - b.hx - hx) * ppu, right = 480 + (b.cx + b.hx - hx) * ppu;
    float top = 270 - (b.cy + b.hy - hy) * ppu, bottom = 270 - (b.cy - b.hy - hy) * ppu;
    // The comparisons are strict, so a box that merely touches a control's edge is not covered.
    // The first control in list order is the one named.
    for (const HudRect& r : hudOf(map))
        if (left < r.x + r.w && right > r.x && top < r.y + r.h && bottom > r.y) return r.what;
    return nullptr;
}

TEST(ShippedMaps, EveryArrivalReachesEveryExitBoardAndCounterOnFoot) {
    // Each arrival point is walked on its own: a target reachable from the middle may still be cut
    // off from a side door.
    for (const auto& [n, points] : arrivals()) {
        const MapData* md = mapOf(n);
        ASSERT_NE(md, nullptr) << n;
        for (auto [x, y] : points) {
            std::vector<char> seen = walkable(*md, x, y);
            ASSERT_FALSE(seen.empty()) << md->file << ": the arrival (" << x << ", " << y << ") is not walkable";
            for (const auto& o : md->objects) {
                // Counted as targets are exits, boards and counters. Barriers, help pages and
                // stories without a board number are not required to be reachable here.
                bool target = o.kind == MapData::Kind::Exit ||
                              (o.kind == MapData::Kind::Trigger && (o.dqueno > 0 || o.eveno2 >= 801));
                if (!target) continue;
                // Reached when she stands on it (sensors) or next to its footing (solid ones).
                float hx = 0, hy = 0;
                bool reached = false;
                for (auto [c, r] : md->cellsOf(MapData::footing(o))) {
                    const int d[5][2] = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};
                    for (auto& k : d) {
                        int nc = c + k[0], nr = r + k[1];
                        // Once a cell is found the remaining ones are skipped, so hx and hy keep
                        // the first place from which she touches the object.
                        if (nc < 0 || nr < 0 || nc >= md->width || nr >= md->height || reached) continue;
                        if (seen[std::size_t(nr * md->width + nc)]) {
                            reached = true;
                            // The centre of the cell in world units, measured from the middle of
                            // the map with y upward. On a map of 10 x 8, column 1 and row 1 give
                            // (-3.5, 2.5).
                            hx = float(nc) + 0.5f - float(md->width) * 0.5f;
                            hy = float(md->height) * 0.5f - float(nr) - 0.5f;
                        }
                    }
                }
                EXPECT_TRUE(reached) << md->file << ": " << nameOf(o) << " cannot be reached on foot from (" << x
                                     << ", " << y << ")";
                // Exits need no clear view, as walking onto them is enough. Boards and counters
                // are checked with the camera where she stands to touch them.
                if (!reached || o.kind == MapData::Kind::Exit) continue;
                if (const char* c = coveredBy(n, o.box, hx, hy))
                    ADD_FAILURE() << md->file << ": " << nameOf(o) << " lies under " << c << " where she touches it";
            }
        }
        // Whatever waits to be touched is in plain view as she arrives: at (0, 0) everything, from a side
        // or a door every board, counter, signpost and story.
        for (const auto& o : md->objects) {
            // Decoration may lie under the controls, and an object without a picture has nothing
            // to hide.
            if (o.kind == MapData::Kind::Decor || o.image.empty()) continue;
            const bool trigger = o.kind == MapData::Kind::Trigger && !(o.eveno2 >= 1 && o.eveno2 <= 16);
            for (auto [x, y] : points) {
                // Away from the middle only triggers other than barriers have to be visible; exits
                // and other pictured objects are let off there.
                if (!(x == 0 && y == 0) && !trigger) continue;
                if (const char* c = coveredBy(n, o.box, x, y))
                    ADD_FAILURE() << md->file << ": " << nameOf(o) << " lies under " << c << " as she arrives at (" << x
                                  << ", " << y << ")";
            }
        }
    }
}

// A map's edge is walled by something of its own (trees, rock, water, walls) but for its exits: past the
// edge the field repeats the edge tiles, so that is what the player sees beyond it.
TEST(ShippedMaps, EdgesAreWalledButForTheirExits) {
    for (const auto& md : shipped().maps) {
        if (!md) continue;
        // Cells under an exit or a trigger may be open. The whole box counts here and not the
        // footing, so a wide exit excuses each edge cell it covers.
        std::set<std::pair<int, int>> gaps;
        for (const auto& o : md->objects)
            if (o.kind == MapData::Kind::Exit || o.kind == MapData::Kind::Trigger)
                for (auto cell : md->cellsOf(o.box)) gaps.insert(cell);
        // Only solid tiles wall an edge. A solid object standing on an open edge cell does not
        // close it for this count.
        int open = 0;
        for (int r = 0; r < md->height; ++r)
            for (int c = 0; c < md->width; ++c)
                if ((r == 0 || c == 0 || r == md->height - 1 || c == md->width - 1) && !md->solidAt(c, r) &&
                    !gaps.count({c, r}))
                    ++open;
        EXPECT_EQ(open, 0) << md->file << ": " << open << " open cells on the edge";
    }
}

// Maps of a kind share their tiles, never their layout; and each uses many kinds of tile.
TEST(ShippedMaps, FixedMapsDifferAndUseManyTiles) {
    // A cell is its tile number from every layer together, so two cells are equal only if the
    // ground and all that lies over it agree.
    auto cell = [](const MapData& md, std::size_t k) {
        std::vector<int> v;
        for (const auto& l : md.layers) v.push_back(l.gids[k]);
        return v;
    };
    // The filler is a map's commonest bare ground cell.
    auto filler = [&](const MapData& md) {
        std::map<std::vector<int>, int> count;
        for (std::size_t k = 0; k < md.layers[0].gids.size(); ++k) ++count[cell(md, k)];
        // On a tie the first combination in the map's sorted order wins, which keeps the choice
        // the same from run to run.
        return std::max_element(count.begin(), count.end(), [](auto& a, auto& b) { return a.second < b.second; })
            ->first;
    };
    double worst = 0;
    std::string worstPair;
    for (int a = 1; a <= 49; ++a)
        for (int b = a + 1; b <= 49; ++b) {
            const MapData *ma = mapOf(a), *mb = mapOf(b);
            // Cells are compared by index, which means something only when both maps have the same
            // size and the same number of layers. Other pairs are passed over.
            if (!ma || !mb || ma->width != mb->width || ma->height != mb->height ||
                ma->layers.size() != mb->layers.size())
                continue;
            const auto fa = filler(*ma), fb = filler(*mb);
            int either = 0, same = 0;
            for (std::size_t k = 0; k < ma->layers[0].gids.size(); ++k) {
                auto ca = cell(*ma, k), cb = cell(*mb, k);
                // Bare ground in both maps says nothing about layout and would swell the share.
                // With 100 cells, 60 of them filler in both and 20 of the other 40 equal, the
                // share is 0.5 and passes; counting the filler would make it 0.8.
                if (ca == fa && cb == fb) continue;
                ++either;
                same += ca == cb;
            }
            // Two maps that are nothing but filler leave no cell to compare and count as wholly
            // alike, which fails the limit.
            double share = either ? double(same) / either : 1.0;
            EXPECT_LE(share, 0.60) << "maps " << a << " and " << b << " share " << int(share * 100)
                                   << " % of their cells";
            if (share > worst) {
                worst = share;
                worstPair = std::to_string(a) + " and " + std::to_string(b);
            }
        }
    double kinds = 0, fixedKinds = 0;
    int maps = 0, fixed = 0;
    for (const auto& md : shipped().maps) {
        if (!md) continue;
        // Tile number 0 is an empty cell and no kind of tile. A tile used on several layers counts
        // once for the map.
        std::set<int> used;
        for (const auto& l : md->layers)
            for (int g : l.gids)
                if (g) used.insert(g);
        kinds += double(used.size());
        ++maps;
        if (md->number < 50) {
            fixedKinds += double(used.size());
            ++fixed;
        }
    }
    // These are averages: a map with 8 kinds can be made up for by one with 16. The fixed maps,
    // numbered below 50, have to reach the mark by themselves as well.
    EXPECT_GE(kinds / maps, 12.0);
    EXPECT_GE(fixedKinds / fixed, 12.0);
    std::cout << "most alike fixed maps: " << worstPair << " (" << int(worst * 100)
              << " %); kinds of tile: " << kinds / maps << " a map, " << fixedKinds / fixed << " a fixed map\n";
}

// Each fixed map follows a plan of its own: its walkable ground, seen coarsely (8 x 5 blocks, a block open
// when nearly all of it can be walked), shares its open blocks with few other maps. One crossroads plan for
// every place would make dozens of maps alike.
TEST(ShippedMaps, FewFixedMapsShareOnePlan) {
    constexpr int kW = 8, kH = 5;
    std::map<int, std::vector<char>> open;
    for (int n = 1; n <= 45; ++n) {
        const MapData* md = mapOf(n);
        ASSERT_NE(md, nullptr) << n;
        std::vector<char> v;
        for (int by = 0; by < kH; ++by)
            for (int bx = 0; bx < kW; ++bx) {
                int free = 0, all = 0;
                // The integer division makes neighbouring blocks meet without gap or overlap,
                // whatever the size. With 24 rows the five bands start at rows 0, 4, 9, 14 and 19.
                for (int r = by * md->height / kH; r < (by + 1) * md->height / kH; ++r)
                    for (int c = bx * md->width / kW; c < (bx + 1) * md->width / kW; ++c) {
                        ++all;
                        free += !md->solidAt(c, r);
                    }
                // Open means at least nine tenths free, worked in whole numbers: of 20 cells 18
                // must be free. Only tiles are looked at, so objects do not change a plan.
                v.push_back(char(free * 10 >= all * 9));
            }
        open[n] = v;
    }
    std::map<int, std::vector<int>> alike;
    for (auto& [a, va] : open)
        for (auto& [b, vb] : open) {
            // Takes each pair once; the match is then entered for both maps, so each one's list is
            // complete.
            if (b <= a) continue;
            int both = 0, either = 0;
            for (std::size_t k = 0; k < va.size(); ++k) {
                both += va[k] && vb[k];
                either += va[k] || vb[k];
            }
            // Alike means that the blocks open in both make up at least 70 % of those open in
            // either. With 20 open in either, 14 shared blocks count and 13 do not. Blocks closed
            // in both are left out.
            if (either && both * 10 >= either * 7) {
                alike[a].push_back(b);
                alike[b].push_back(a);
            }
        }
    for (auto& [n, others] : alike) {
        std::string list;
        for (int o : others) list += " " + std::to_string(o);
        // Up to four look-alikes are allowed for a map; the fifth fails it, and the message lists
        // them all.
        EXPECT_LE(others.size(), 4u) << "map " << n << " shares its plan with" << list;
    }
}

// Every fixed map's landmark is named in the maps' README, so the map sheet can be checked against it.
TEST(ShippedMaps, EveryFixedMapNamesItsLandmark) {
    std::ifstream f(fs::path(YOI_SOURCE_CONTENT) / "maps" / "README.md");
    ASSERT_TRUE(f) << "content/maps/README.md";
    std::map<int, std::string> landmark;
    std::string line;
    bool table = false;
    while (std::getline(f, line)) {
        // Rows count only from this heading on, so tables further up in the README are passed
        // over. The heading's wording is therefore fixed.
        if (line.rfind("| Map | Place | Landmark |", 0) == 0) table = true;
        if (!table || line.size() < 2 || line[0] != '|') continue;
        std::vector<std::string> cells;
        // Starts behind the leading bar and takes what lies between bars, trimmed of spaces: "| 7
        // | Harbour | Crane |" gives "7", "Harbour" and "Crane". Text after the last bar is
        // dropped, and a blank cell becomes an empty text.
        std::size_t at = 1;
        for (std::size_t bar; (bar = line.find('|', at)) != std::string::npos; at = bar + 1) {
            std::string c = line.substr(at, bar - at);
            c.erase(0, c.find_first_not_of(' '));
            c.erase(c.find_last_not_of(' ') + 1);
            cells.push_back(c);
        }
        // Needing a digit first leaves out the heading and the dashes below it. The cast matters
        // because isdigit is undefined for negative values, which a plain char can hold in UTF-8
        // text.
        if (cells.size() >= 3 && !cells[0].empty() && std::isdigit(static_cast<unsigned char>(cells[0][0])))
            landmark[std::stoi(cells[0])] = cells[2];
    }
    for (int n = 1; n <= 45; ++n) {
        ASSERT_NE(mapOf(n), nullptr) << n;
        // Looking up a number that had no row creates an empty text, so a missing row and an empty
        // landmark fail alike.
        EXPECT_FALSE(landmark[n].empty()) << "map " << n << " (" << mapOf(n)->name << ") has no landmark in the README";
    }
}

// Broken maps in a scratch content folder, with the shipped tileset and pictures.
class BrokenMaps : public ::testing::Test {
public:
    fs::path dir;
    std::map<std::string, int> gid;  // by picture name

    BrokenMaps() {
        // The test's name is part of the folder, so that two tests running at the same time in
        // separate processes do not delete each other's files.
        dir = support::workDir() / ("yoi_maps_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                    "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left, before the copies below are made.
        fs::remove_all(dir);
        fs::create_directories(dir / "maps");
        // Copied and not linked to the shipped content, because a case overwrites ui/styles.json.
        for (const char* sub : {"tiles", "hero", "backdrops", "ui"})
            fs::copy(fs::path(YOI_SOURCE_CONTENT) / sub, dir / sub, fs::copy_options::recursive);
        std::ifstream f(dir / "tiles" / "world.tsj");
        const json tileset = json::parse(f);
        // Tile ids start at 0 and 0 in layer data means empty, so a tile's number in a map is its
        // id plus the first gid, which write() sets to 1.
        for (const json& t : tileset["tiles"])
            gid[fs::path(t["image"].get<std::string>()).stem().string()] = t["id"].get<int>() + 1;
    }
    ~BrokenMaps() override { fs::remove_all(dir); }

    struct Obj {
        std::string type;
        float x, y;  // tile column and row
        json props;
    };
    // A 10 x 8 map of grass walled with trees; `walls` adds tree tiles (column, row).
    void write(int n, const std::vector<Obj>& objects, const std::vector<std::pair<int, int>>& walls = {}) {
        const int w = 10, h = 8;
        json ground = json::array(), over = json::array();
        for (int r = 0; r < h; ++r)
            for (int c = 0; c < w; ++c) {
                ground.push_back(gid["grass"]);
                bool wall = r == 0 || c == 0 || r == h - 1 || c == w - 1;
                for (auto [wc, wr] : walls) wall = wall || (wc == c && wr == r);
                over.push_back(wall ? gid["tree"] : 0);
            }
        json objs = json::array();
        int id = 1;
        for (const Obj& o : objects) {
            json props = json::array();
            // The declared type follows the kind of JSON number: 0.0f is written as a float, a
            // plain 0 as an int.
            for (auto& [k, v] : o.props.items())
                props.push_back({{"name", k}, {"type", v.is_number_float() ? "float" : "int"}, {"value", v}});
            objs.push_back({{"id", id++},
                            {"type", o.type},
                            {"x", o.x * 32},
                            {"y", o.y * 32},
                            {"width", 32},
                            {"height", 32},
                            {"properties", props}});
        }
        json m = {{"type", "map"},
                  {"orientation", "orthogonal"},
                  {"width", w},
                  {"height", h},
                  {"tilewidth", 32},
                  {"tileheight", 32},
                  {"infinite", false},
                  {"tilesets", {{{"firstgid", 1}, {"source", "../tiles/world.tsj"}}}},
                  {"layers",
                   {{{"type", "tilelayer"}, {"name", "ground"}, {"width", w}, {"height", h}, {"data", ground}},
                    {{"type", "tilelayer"}, {"name", "over"}, {"width", w}, {"height", h}, {"data", over}},
                    {{"type", "objectgroup"}, {"name", "objects"}, {"objects", objs}}}}};
        char name[32];
        std::snprintf(name, sizeof name, "map%03d.json", n);
        // The unnamed stream closes at the end of the statement, so the file is complete before
        // load() reads it.
        std::ofstream(dir / "maps" / name) << m.dump();
    }
    // Without a point the exit leads to the middle of its target. Taking a and b as float is what
    // makes write() declare them as float properties.
    static json exit(int to, float a = 0, float b = 0) { return {{"mapno", to}, {"porta", a}, {"portb", b}}; }

    // Starts from empty content each time, so nothing from an earlier case remains. Faults of the
    // maps and of the styles end up in one list.
    std::vector<Problem> load() {
        MapsContent mc;
        std::vector<Problem> problems;
        loadMaps(dir.string(), mc, problems);
        readStyles(dir.string(), problems);
        return problems;
    }
};

TEST_F(BrokenMaps, EachFaultIsReportedAtItsFile) {
    struct Case {
        const char* what;
        std::function<void(BrokenMaps&)> setup;
        const char* file;
        const char* says;
    };
    // Two good maps: 1 and 2 linked both ways (exits in the corners, arrivals at the middle).
    auto pair = [](BrokenMaps& t) {
        t.write(1, {{"comap", 1, 1, exit(2)}});
        t.write(2, {{"comap", 1, 1, exit(1)}});
    };
    const Case cases[] = {
        {"exit to a missing map",
         [](BrokenMaps& t) {
             t.write(1, {{"comap", 1, 1, exit(7)}});
         },
         "maps/map001.json", "map 7 does not exist"},
        {"unreachable map",
         [&](BrokenMaps& t) {
             pair(t);
             // Map 3 leads to map 1 but no exit leads to map 3, so it lacks only the way in.
             t.write(3, {{"comap", 1, 1, exit(1)}});
         },
         "maps/map003.json", "cannot be reached from map 1"},
        {"no way back",
         [](BrokenMaps& t) {
             t.write(1, {{"comap", 1, 1, exit(2)}});
             t.write(2, {});
         },
         "maps/map002.json", "no way back to map 1"},
        {"arrival in a wall",
         [](BrokenMaps& t) {
             // On a 10 x 8 map (3.5, 0.5) is column 8, row 3, just where the next line plants a
             // tree. The fault is expected at map 1, which holds the exit, and not at map 2, which
             // holds the tree.
             t.write(1, {{"comap", 1, 1, exit(2, 3.5f, 0.5f)}});
             t.write(2, {{"comap", 1, 1, exit(1)}}, {{8, 3}});
         },
         "maps/map001.json", "arrival (3.5, 0.5) on map 2 is not free"},
        {"never a map",
         [](BrokenMaps& t) {
             t.write(1, {{"comap", 1, 1, exit(58)}});
         },
         "maps/map001.json", "never a map"},
        {"no dungeon base",
         [](BrokenMaps& t) {
             t.write(1, {{"comap", 1, 1, exit(130)}});
         },
         "maps/map001.json", "not the base number of a dungeon"},
        {"floor without a way on",
         [&](BrokenMaps& t) {
             t.write(1, {{"comap", 1, 1, exit(101)}});
             // Floors 101, 103 and 104 would look alike, but k == 2 sends 103 to map 1: it has a
             // way back and still lacks the way on to its base.
             for (int k = 0; k < 4; ++k) t.write(101 + k, {{"comap", 1, 1, exit(k == 2 ? 1 : 101)}});
         },
         "maps/map103.json", "needs an exit onward to its base 101"},
        {"middle blocked",
         [](BrokenMaps& t) {
             // All four cells around the middle are walled, so the point is blocked whichever of
             // them it is counted to.
             t.write(1, {}, {{4, 3}, {5, 3}, {4, 4}, {5, 4}});
         },
         "maps/map001.json", "(0, 0) must be free"},
        {"odd trigger number",
         [&](BrokenMaps& t) {
             pair(t);
             t.write(2, {{"comap", 1, 1, exit(1)}, {"eve", 7, 5, {{"eveno2", 500}}}});
         },
         "maps/map002.json", "eveno2 is a barrier 1..16 or a counter from 801"},
        {"counter where stories end in battles",
         [](BrokenMaps& t) {
             // The two maps are linked both ways, which leaves the counter on map 5 as the fault
             // to find.
             t.write(1, {{"comap", 1, 1, exit(5)}});
             t.write(5, {{"comap", 1, 1, exit(1)}, {"eve", 7, 5, {{"eveno2", 880}}}});
         },
         "maps/map005.json", "no counter on this map"},
        {"exit without its target",
         [](BrokenMaps& t) {
             t.write(1, {{"comap", 1, 1, {{"porta", 0}}}});
         },
         "maps/map001.json", "needs the int property \"mapno\""},
        {"broken JSON",
         [](BrokenMaps& t) { std::ofstream(t.dir / "maps" / "map001.json") << "{\n\"width\": 10,\n oops\n}"; },
         "maps/map001.json", "not valid JSON"},
        {"a style with a bad colour",
         [&](BrokenMaps& t) {
             pair(t);
             std::ofstream(t.dir / "ui" / "styles.json")
                 << R"({"buttonStyle": {"text": [2, 0, 0]}, "buttonStyle2": {}, "buttonStyle3": {}, "skin": {}, "pad": {}})";
         },
         "ui/styles.json", "buttonStyle: text must be"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Empties the maps folder only. ui/styles.json keeps what a case wrote, which is why the
        // case with the bad style stands last in the list.
        for (const auto& e : fs::directory_iterator(dir / "maps")) fs::remove(e.path());
        k.setup(*this);
        bool found = false;
        std::string all;
        for (const Problem& p : load()) {
            all += p.text() + "\n";
            // One problem must carry both the file and the text; others beside it are accepted, as
            // a small broken set can have several.
            found = found || (p.file == k.file && p.what.find(k.says) != std::string::npos);
        }
        EXPECT_TRUE(found) << all;
    }
    // The good pair itself has nothing to report.
    for (const auto& e : fs::directory_iterator(dir / "maps")) fs::remove(e.path());
    // Puts the shipped styles back after the last case, since from here on a single problem is a
    // failure.
    fs::copy_file(fs::path(YOI_SOURCE_CONTENT) / "ui" / "styles.json", dir / "ui" / "styles.json",
                  fs::copy_options::overwrite_existing);
    pair(*this);
    for (const Problem& p : load()) ADD_FAILURE() << p.text();
}

TEST_F(BrokenMaps, BrokenJsonNamesItsLine) {
    std::ofstream(dir / "maps" / "map001.json") << "{\n\"width\": 10,\n oops\n}";
    bool line3 = false;
    for (const Problem& p : load()) line3 = line3 || (p.file == "maps/map001.json" && p.line == 3);
    EXPECT_TRUE(line3);
}

}  // namespace
}  // namespace yoi
