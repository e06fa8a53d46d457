// Loading the maps: Tiled JSON maps (orthogonal, CSV tile layers, one object layer) with an external
// image-collection tileset whose tiles carry a boolean "collision" property.
#include "field/maps.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "field/maps_data.h"

namespace yoi {

namespace fs = std::filesystem;
using json = nlohmann::json;
using MapData = MapsContent::MapData;

namespace {

constexpr unsigned kFlipFlags = 0xE0000000u;  // Tiled's flip bits in a gid

bool readJson(const fs::path& p, const std::string& rel, json& j, std::vector<Problem>& problems) {
    std::ifstream f(p, std::ios::binary);
    if (!f) {
        problems.push_back({rel, 0, "cannot be read"});
        return false;
    }
    std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    try {
        j = json::parse(text);
    } catch (const json::parse_error& e) {
        std::size_t at = std::min<std::size_t>(e.byte, text.size());
        int line = 1 + int(std::count(text.begin(), text.begin() + long(at), '\n'));
        problems.push_back({rel, line, std::string("not valid JSON: ") + e.what()});
        return false;
    }
    if (!j.is_object()) {
        problems.push_back({rel, 1, "expected a JSON object"});
        return false;
    }
    return true;
}

// Tiled custom properties: [{"name", "type", "value"}] -> by name.
std::map<std::string, json> properties(const json& o) {
    std::map<std::string, json> out;
    auto it = o.find("properties");
    if (it == o.end() || !it->is_array()) return out;
    for (const json& p : *it)
        if (p.is_object() && p.contains("name") && p["name"].is_string() && p.contains("value"))
            out[p["name"].get<std::string>()] = p["value"];
    return out;
}

struct Tile {
    std::string image;  // relative to content/
    bool solid = false;
    bool known = false;
};

struct Tileset {
    bool ok = false;
    std::map<int, Tile> tiles;  // by local id
};

std::string relativeTo(const fs::path& contentDir, const fs::path& p) {
    return fs::path(p).lexically_normal().lexically_relative(fs::path(contentDir).lexically_normal()).generic_string();
}

class Loader {
public:
    Loader(const std::string& dir, std::vector<Problem>& problems) : dir_(dir), problems_(problems) {}

    const Tileset& tileset(const fs::path& file) {
        std::string key = file.lexically_normal().generic_string();
        auto it = tilesets_.find(key);
        if (it != tilesets_.end()) return it->second;
        Tileset& ts = tilesets_[key];
        std::string rel = relativeTo(dir_, file);
        json j;
        if (!readJson(file, rel, j, problems_)) return ts;
        if (!j.contains("tiles") || !j["tiles"].is_array()) {
            problems_.push_back({rel, 0, "a tileset needs a \"tiles\" list (an image collection)"});
            return ts;
        }
        for (const json& t : j["tiles"]) {
            if (!t.is_object() || !t.contains("id") || !t["id"].is_number_integer() || !t.contains("image") ||
                !t["image"].is_string()) {
                problems_.push_back({rel, 0, "every tile needs an integer \"id\" and an \"image\""});
                continue;
            }
            Tile tile;
            tile.known = true;
            fs::path img = file.parent_path() / t["image"].get<std::string>();
            tile.image = relativeTo(dir_, img);
            if (!fs::exists(img)) problems_.push_back({rel, 0, "tile image " + tile.image + " does not exist"});
            auto props = properties(t);
            auto c = props.find("collision");
            if (c != props.end()) {
                if (!c->second.is_boolean())
                    problems_.push_back({rel, 0, "tile " + std::to_string(t["id"].get<int>()) +
                                                     ": \"collision\" must be a bool"});
                else tile.solid = c->second.get<bool>();
            }
            ts.tiles[t["id"].get<int>()] = tile;
        }
        ts.ok = true;
        return ts;
    }

    std::shared_ptr<MapData> map(const fs::path& file, int number) {
        auto md = std::make_shared<MapData>();
        md->number = number;
        md->file = relativeTo(dir_, file);
        rel_ = md->file;
        json j;
        if (!readJson(file, rel_, j, problems_)) return nullptr;
        if (j.value("orientation", "") != "orthogonal") return bad("the map must be orthogonal");
        if (j.value("infinite", false)) return bad("the map must not be infinite");
        int tw = j.value("tilewidth", 0), th = j.value("tileheight", 0);
        if (tw <= 0 || tw != th) return bad("tiles must be square");
        tilePx_ = float(tw);
        md->width = j.value("width", 0);
        md->height = j.value("height", 0);
        if (md->width <= 0 || md->height <= 0 || md->width > 512 || md->height > 512)
            return bad("width and height must be 1..512 tiles");

        auto props = properties(j);
        if (auto it = props.find("mapno"); it != props.end() && (!it->second.is_number_integer() || it->second.get<int>() != number))
            problem("the \"mapno\" property does not match the file name");
        if (auto it = props.find("name"); it != props.end() && it->second.is_string()) md->name = it->second.get<std::string>();

        if (!tilesets(j, file, *md)) return nullptr;
        std::vector<char> solid(std::size_t(md->width * md->height), 0);
        if (j.contains("layers") && j["layers"].is_array()) layers(j["layers"], *md, solid);
        else problem("the map has no layers");
        mergeWalls(*md, solid);
        return md;
    }

private:
    std::nullptr_t bad(const std::string& what) {
        problem(what);
        return nullptr;
    }
    void problem(const std::string& what) { problems_.push_back({rel_, 0, what}); }

    bool tilesets(const json& j, const fs::path& file, MapData& md) {
        if (!j.contains("tilesets") || !j["tilesets"].is_array()) {
            problem("the map has no tilesets");
            return false;
        }
        for (const json& t : j["tilesets"]) {
            int first = t.value("firstgid", 0);
            if (first < 1 || !t.contains("source") || !t["source"].is_string()) {
                problem("each tileset needs \"firstgid\" and an external \"source\"");
                return false;
            }
            const Tileset& ts = tileset(file.parent_path() / t["source"].get<std::string>());
            if (!ts.ok) return false;
            for (auto& [id, tile] : ts.tiles) {
                std::size_t gid = std::size_t(first + id);
                if (md.tileImage.size() <= gid) {
                    md.tileImage.resize(gid + 1);
                    md.tileSolid.resize(gid + 1, 0);
                }
                md.tileImage[gid] = tile.image;
                md.tileSolid[gid] = tile.solid;
            }
        }
        return true;
    }

    bool knownGid(const MapData& md, unsigned gid) const {
        return gid < md.tileImage.size() && !md.tileImage[gid].empty();
    }

    void layers(const json& list, MapData& md, std::vector<char>& solid) {
        for (const json& l : list) {
            std::string type = l.value("type", "");
            std::string name = l.value("name", "");
            if (type == "group" && l.contains("layers")) {
                layers(l["layers"], md, solid);
            } else if (type == "tilelayer") {
                if (l.contains("encoding") && l.value("encoding", "csv") != "csv") {
                    problem("layer " + name + ": save tile layers as CSV");
                    continue;
                }
                if (!l.contains("data") || !l["data"].is_array() ||
                    l["data"].size() != std::size_t(md.width * md.height) || l.value("width", 0) != md.width ||
                    l.value("height", 0) != md.height) {
                    problem("layer " + name + ": the tile data must cover the whole map");
                    continue;
                }
                MapData::Layer layer;
                layer.name = name;
                layer.gids.reserve(l["data"].size());
                std::size_t k = 0;
                for (const json& v : l["data"]) {
                    unsigned gid = v.is_number_unsigned() ? v.get<unsigned>() & ~kFlipFlags : ~0u;
                    if (gid != 0 && !knownGid(md, gid)) {
                        problem("layer " + name + ": unknown tile at column " + std::to_string(k % std::size_t(md.width)) +
                                ", row " + std::to_string(k / std::size_t(md.width)));
                        gid = 0;
                    }
                    layer.gids.push_back(int(gid));
                    if (gid && md.tileSolid[gid]) solid[k] = 1;
                    ++k;
                }
                md.layers.push_back(std::move(layer));
            } else if (type == "objectgroup") {
                if (l.contains("objects") && l["objects"].is_array())
                    for (const json& o : l["objects"]) object(o, md);
            }
        }
    }

    void object(const json& o, MapData& md) {
        MapData::Object ob;
        ob.name = o.value("name", "");
        std::string type = o.value("type", "");
        if (type.empty()) type = o.value("class", "");
        std::string what = "object " + std::to_string(o.value("id", 0)) + (ob.name.empty() ? "" : " (" + ob.name + ")");
        float x = o.value("x", 0.0f), y = o.value("y", 0.0f), w = o.value("width", 0.0f), h = o.value("height", 0.0f);
        if (!(w > 0 && h > 0)) {
            problem(what + ": needs a width and a height");
            return;
        }
        float top = y;
        if (o.contains("gid")) {
            unsigned gid = o["gid"].is_number_unsigned() ? o["gid"].get<unsigned>() & ~kFlipFlags : ~0u;
            if (!knownGid(md, gid)) {
                problem(what + ": unknown tile");
                return;
            }
            ob.image = md.tileImage[gid];
            ob.solid = md.tileSolid[gid];
            top = y - h;  // tile objects are anchored at their bottom-left corner
        }
        ob.box.hx = w / tilePx_ * 0.5f;
        ob.box.hy = h / tilePx_ * 0.5f;
        ob.box.cx = (x + w * 0.5f) / tilePx_ - float(md.width) * 0.5f;
        ob.box.cy = float(md.height) * 0.5f - (top + h * 0.5f) / tilePx_;
        auto props = properties(o);
        auto integer = [&](const char* key, int& out, bool required) {
            auto it = props.find(key);
            if (it == props.end()) {
                if (required) problem(what + ": needs the int property \"" + key + "\"");
                return;
            }
            if (!it->second.is_number_integer()) problem(what + ": \"" + key + "\" must be an int");
            else out = it->second.get<int>();
        };
        auto number = [&](const char* key, float& out) {
            auto it = props.find(key);
            if (it == props.end() || !it->second.is_number()) problem(what + ": needs the number property \"" + key + "\"");
            else out = it->second.get<float>();
        };
        if (type == "comap") {
            ob.kind = MapData::Kind::Exit;
            integer("mapno", ob.mapno, true);
            number("porta", ob.porta);
            number("portb", ob.portb);
            ob.solid = false;
        } else if (type == "eve") {
            ob.kind = MapData::Kind::Trigger;
            integer("eveno", ob.eveno, false);
            integer("storyno", ob.storyno, false);
            integer("dqueno", ob.dqueno, false);
            integer("eveno2", ob.eveno2, false);
            if (ob.eveno < 0 || ob.eveno > 8) problem(what + ": help pages are 1..8");
            if (ob.storyno < 0 || ob.dqueno < 0) problem(what + ": story and board numbers are never negative");
            if (ob.eveno2 < 0 || (ob.eveno2 > 16 && ob.eveno2 < 801))
                problem(what + ": eveno2 is a barrier 1..16 or a counter from 801");
            if (!ob.eveno && !ob.storyno && !ob.dqueno && !ob.eveno2) problem(what + ": the trigger does nothing");
            ob.solid = ob.eveno2 >= 1 && ob.eveno2 <= 16;  // barriers block the way
        } else if (type == "itemdrop") {
            ob.kind = MapData::Kind::Pickup;
            integer("itemno2", ob.itemno2, false);
            if (ob.itemno2 > 238) problem(what + ": fixed item " + std::to_string(ob.itemno2) + " may grow past the item table");
            ob.solid = false;
        } else if (!type.empty()) {
            problem(what + ": unknown object type \"" + type + "\" (comap, eve, itemdrop or none)");
            return;
        } else {
            if (auto it = props.find("solid"); it != props.end() && it->second.is_boolean()) ob.solid = it->second.get<bool>();
            if (ob.image.empty() && !ob.solid) return;  // nothing to show or to block
        }
        md.objects.push_back(std::move(ob));
    }

    // Solid tiles merged into few boxes: runs along each row, stacked while the next row repeats the run.
    static void mergeWalls(MapData& md, const std::vector<char>& solid) {
        struct Open {
            int c0, c1, r0, r1;
        };
        std::vector<Open> open, done;
        for (int r = 0; r < md.height; ++r) {
            std::vector<Open> next;
            for (int c = 0; c < md.width;) {
                if (!solid[std::size_t(r * md.width + c)]) {
                    ++c;
                    continue;
                }
                int c0 = c;
                while (c < md.width && solid[std::size_t(r * md.width + c)]) ++c;
                auto it = std::find_if(open.begin(), open.end(), [&](const Open& o) { return o.c0 == c0 && o.c1 == c; });
                if (it != open.end()) {
                    Open o = *it;
                    o.r1 = r + 1;
                    open.erase(it);
                    next.push_back(o);
                } else {
                    next.push_back({c0, c, r, r + 1});
                }
            }
            done.insert(done.end(), open.begin(), open.end());
            open = std::move(next);
        }
        done.insert(done.end(), open.begin(), open.end());
        for (const Open& o : done) {
            MapData::Box b;
            b.hx = float(o.c1 - o.c0) * 0.5f;
            b.hy = float(o.r1 - o.r0) * 0.5f;
            b.cx = float(o.c0) + b.hx - float(md.width) * 0.5f;
            b.cy = float(md.height) * 0.5f - (float(o.r0) + b.hy);
            md.walls.push_back(b);
        }
    }

    std::string dir_;
    std::vector<Problem>& problems_;
    std::map<std::string, Tileset> tilesets_;
    std::string rel_;
    float tilePx_ = 32;
};

}  // namespace

bool MapData::tileAt(float x, float y, int& col, int& row) const {
    float fc = std::floor(x + float(width) * 0.5f), fr = std::floor(float(height) * 0.5f - y);
    if (!(fc >= 0 && fc < float(width) && fr >= 0 && fr < float(height))) return false;
    col = int(fc);
    row = int(fr);
    return true;
}

bool MapData::solidAt(int col, int row) const {
    std::size_t k = std::size_t(row * width + col);
    for (const Layer& l : layers) {
        int g = l.gids[k];
        if (g > 0 && std::size_t(g) < tileSolid.size() && tileSolid[std::size_t(g)]) return true;
    }
    return false;
}

void loadMaps(const std::string& dir, MapsContent& out, std::vector<Problem>& problems) {
    out.maps.clear();
    fs::path mapsDir = fs::path(dir) / "maps";
    if (!fs::is_directory(mapsDir)) {
        problems.push_back({"maps", 0, "the maps folder is missing"});
        return;
    }
    Loader loader(dir, problems);
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(mapsDir))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    // "mapNNN.json": the number of the map, or 0.
    auto numberOf = [](const std::string& file) {
        const std::string pre = "map", post = ".json";
        if (file.size() <= pre.size() + post.size() || file.compare(0, 3, pre) != 0 ||
            file.compare(file.size() - post.size(), post.size(), post) != 0)
            return 0;
        std::string digits = file.substr(pre.size(), file.size() - pre.size() - post.size());
        if (digits.empty() || digits.size() > 4 || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
        return std::stoi(digits);
    };
    for (const fs::path& f : files) {
        std::string base = f.filename().string();
        if (base == "world.json") {
            json j;
            if (readJson(f, "maps/world.json", j, problems)) {
                if (j.contains("danjonname") && j["danjonname"].is_string()) out.danjonname = j["danjonname"].get<std::string>();
                else problems.push_back({"maps/world.json", 0, "needs the text \"danjonname\""});
            }
            continue;
        }
        int n = numberOf(base);
        if (n < 1) {
            problems.push_back({"maps/" + base, 0, "map files are named mapNNN.json after their map number (from 1)"});
            continue;
        }
        if (out.maps.size() <= std::size_t(n)) out.maps.resize(std::size_t(n) + 1);
        if (out.maps[std::size_t(n)]) {
            problems.push_back({"maps/" + base, 0, "a second file for map " + std::to_string(n)});
            continue;
        }
        out.maps[std::size_t(n)] = loader.map(f, n);
    }
    if (out.maps.size() < 2 || !out.maps[1]) problems.push_back({"maps/map001.json", 0, "the home map 1 is missing"});

    for (const char* dirName : {"down", "left", "right", "up"})
        for (int k = 0; k < 3; ++k) {
            std::string rel = std::string("hero/") + dirName + "_" + std::to_string(k) + ".png";
            if (!fs::exists(fs::path(dir) / rel)) problems.push_back({rel, 0, "the heroine's picture is missing"});
        }
    for (const char* b : {"backdrops/field.png", "backdrops/deep.png", "backdrops/abyss.png"})
        if (!fs::exists(fs::path(dir) / b)) problems.push_back({b, 0, "the backdrop picture is missing"});

    checkMapLinks(out, problems);
}

}  // namespace yoi
