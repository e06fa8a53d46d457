#pragma once
// A loaded map: tile layers, merged wall boxes and the objects of its object layer, in world units with
// the map's centre at (0, 0) and y upwards.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "field/maps.h"

namespace yoi {

struct MapsContent::MapData {
    int number = 0;
    std::string file;           // relative to content/
    std::string name;           // the place's name
    int width = 0, height = 0;  // in tiles; one tile is one world unit

    struct Layer {
        std::string name;
        std::vector<int> gids;  // row-major, 0 = empty
    };
    std::vector<Layer> layers;
    std::vector<std::string> tileImage;  // by gid, path relative to content/
    std::vector<char> tileSolid;         // by gid
    std::vector<char> tileFlat;          // by gid: lies on the ground (drawn under every figure)
    // What lies past each edge (north, east, south, west), as whole ground tiles: forest, sea, rock,
    // darkness. 0: the edge tiles carry on past it.
    int outside[4] = {0, 0, 0, 0};

    struct Box {
        float cx = 0, cy = 0, hx = 0, hy = 0;  // centre and half size
    };
    std::vector<Box> walls;

    enum class Kind { Exit, Trigger, Pickup, Decor };
    struct Object {
        Kind kind = Kind::Decor;
        std::string name;
        Box box;
        std::string image;   // "" = invisible
        bool solid = false;  // blocks the way (a figure taller than a tile blocks with its bottom tile)
        bool flat = false;   // lies on the ground
        int mapno = 0;
        float porta = 0, portb = 0;
        int eveno = 0, storyno = 0, dqueno = 0, eveno2 = 0;
        int itemno2 = 0;
    };
    std::vector<Object> objects;

    // World position (x, y) to tile (col, row); false outside the map.
    bool tileAt(float x, float y, int& col, int& row) const;
    bool solidAt(int col, int row) const;
    // The tiles (col, row) a box covers.
    std::vector<std::pair<int, int>> cellsOf(const Box& b) const;
    // Where an object stands in the way: a solid figure taller than a tile blocks with its bottom tile, as
    // the field builds its body.
    static Box footing(const Object& o);
};

// Reads one map file at a time (the text handed in); tilesets are read from the disk once per reader.
// Every field is type-checked: a fault is a problem naming the file, line and JSON path, never an exception.
class MapReader {
public:
    explicit MapReader(std::string contentDir);
    ~MapReader();
    // `file` is the map's path (under the content folder), `text` its contents; null when it cannot be used.
    std::shared_ptr<MapsContent::MapData> read(const std::string& file, const std::string& text, int number,
                                               std::vector<Problem>& problems);

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

// Dungeon base numbers that have an area row (each shows its four floors base..base+3).
bool isDungeonBase(int n);

// Problems of the links between maps: targets that do not exist, arrival points inside walls or on top of
// other objects, maps that cannot be reached from map 1 or that do not lead back to it.
void checkMapLinks(const MapsContent& maps, std::vector<Problem>& problems);

}  // namespace yoi
