// Fuzz target: the map loader. The input is the text of one map file (as map 1), read with the shipped
// tileset; a map that loads then goes through the link check with the shipped maps around it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "field/maps_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static yoi::MapReader* reader = new yoi::MapReader(YOI_SOURCE_CONTENT);
    static const yoi::MapsContent* world = [] {
        auto* mc = new yoi::MapsContent();
        std::vector<yoi::Problem> problems;
        yoi::loadMaps(YOI_SOURCE_CONTENT, *mc, problems);
        return mc;
    }();
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    std::vector<yoi::Problem> problems;
    auto md = reader->read(std::string(YOI_SOURCE_CONTENT) + "/maps/map001.json", text, 1, problems);
    if (md) {
        yoi::MapsContent mc;
        mc.maps = world->maps;
        mc.maps[1] = md;
        for (const auto& m : mc.maps)
            if (m && !m->walls.empty()) {
                int col = 0, row = 0;
                if (m->tileAt(0, 0, col, row)) (void)m->solidAt(col, row);
            }
        yoi::checkMapLinks(mc, problems);
    }
    return 0;
}
