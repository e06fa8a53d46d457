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
#include "platform/textnum.h"
#include "platform/content_path.h"
#include "platform/file_io.h"

namespace yoi {

namespace fs = std::filesystem;
using json = nlohmann::json;
using MapData = MapsContent::MapData;

namespace {

// Masked off each gid before it indexes the tile tables, so a mirrored tile counts as its plain
// one: 0x80000005 reads as tile 5. The mirroring itself is not kept.
constexpr unsigned kFlipFlags = 0xE0000000u;  // Tiled's flip bits in a gid
// Bounds on what a content file may hold; anything past them is a broken or hostile file, not a map.
constexpr std::size_t kMaxFileBytes = 16u << 20;
constexpr int kMaxNesting = 64;     // JSON brackets
// layers() calls itself once per group, so this bounds its recursion. Each group adds two
// brackets, its object and its "layers" list, so 16 of them still fit within kMaxNesting.
constexpr int kMaxGroupDepth = 16;  // group layers inside group layers
constexpr std::size_t kMaxLayers = 64;
// Applied twice: to a single object list before it is read, and to the objects of the whole map.
constexpr std::size_t kMaxObjects = 4096;
constexpr std::size_t kMaxTiles = 4096;  // per tileset; also the largest local tile id + 1
// Together with kMaxTiles this bounds the tables indexed by gid: the largest gid is 65536 + 4095 =
// 69631.
constexpr int kMaxFirstGid = 1 << 16;
// numberValue applies this to everything it reads, so porta and portb, which are in tiles rather
// than pixels, are held to it too.
constexpr double kMaxCoordinate = 1e6;  // pixels
constexpr int kMaxProblemsPerFile = 50;
constexpr int kMaxMapNumber = 300;  // main.mapobj holds templates 1..300

// Words that complete "must be ..., not ...". The parser stores 32.0 as a float, so it counts as
// "a decimal number" and is refused where a whole number is wanted.
const char* typeName(const json& v) {
    switch (v.type()) {
        case json::value_t::null: return "null";
        case json::value_t::object: return "an object";
        case json::value_t::array: return "a list";
        case json::value_t::string: return "a text";
        case json::value_t::boolean: return "true/false";
        case json::value_t::number_float: return "a decimal number";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned: return "a whole number";
        default: return "something else";
    }
}

// The line where the value at a JSON pointer ("/layers/2/name") starts, in a text that parsed; 0 when not
// found. Only called for messages.
int lineOfPointer(const std::string& text, const std::string& ptr) {
    // One container that is open around the current position. A list uses `index`, an object uses
    // `key`, and each names the member being walked.
    struct Frame {
        bool object;
        int index;
        std::string key;
    };
    std::vector<Frame> stack;
    int line = 1;
    std::size_t i = 0;
    // The only place that counts lines. That is enough because valid JSON has no raw line break
    // inside a string.
    auto skipSpace = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) {
            if (text[i] == '\n') ++line;
            ++i;
        }
    };
    // Starts on the opening quote and ends just past the closing one. A backslash takes the next
    // character with it, so \" does not end the string; escapes are not decoded otherwise.
    auto readString = [&] {
        std::string out;
        ++i;
        while (i < text.size() && text[i] != '"') {
            if (text[i] == '\\' && i + 1 < text.size()) ++i;
            out += text[i++];
        }
        ++i;
        return out;
    };
    // The pointer of the current value, built from the open containers: an object at "layers", a
    // list at 2 and an object at "name" give "/layers/2/name". With nothing open it is empty,
    // which is the root.
    auto here = [&] {
        std::string p;
        for (const Frame& f : stack) p += "/" + (f.object ? f.key : std::to_string(f.index));
        return p;
    };
    // Walks the values in document order, entering containers instead of skipping them. Each round
    // begins at the start of a value.
    for (;;) {
        // At a value.
        skipSpace();
        if (i >= text.size()) return 0;
        // Compared before the value is consumed, so a container is reported at the line of its
        // opening bracket.
        if (here() == ptr) return line;
        char c = text[i];
        bool opened = false;
        if (c == '{' || c == '[') {
            ++i;
            skipSpace();
            // Must be caught before a frame is pushed, because an opened container is expected to
            // have a first key or value to read.
            if (i < text.size() && (text[i] == '}' || text[i] == ']')) {
                ++i;  // empty: a finished value
            } else {
                stack.push_back({c == '{', 0, ""});
                if (c == '{') {
                    stack.back().key = readString();
                    skipSpace();
                    ++i;  // ':'
                }
                opened = true;
            }
        } else if (c == '"') {
            readString();
        } else {
            // A number, true, false or null has no closing mark, so it runs up to the next
            // separator, bracket or space.
            while (i < text.size() && text[i] != ',' && text[i] != ']' && text[i] != '}' && text[i] != ' ' &&
                   text[i] != '\n' && text[i] != '\r' && text[i] != '\t')
                ++i;
        }
        // The first member of a container has no comma before it, so go straight to reading it as
        // a value.
        if (opened) continue;
        // After a value: the next one, or close containers.
        for (;;) {
            skipSpace();
            // An empty stack here means that the root value has ended without a match.
            if (stack.empty() || i >= text.size()) return 0;
            if (text[i] == ',') {
                ++i;
                Frame& f = stack.back();
                if (f.object) {
                    skipSpace();
                    f.key = readString();
                    skipSpace();
                    ++i;  // ':'
                } else {
                    ++f.index;
                }
                break;
            }
            ++i;  // '}' or ']'
            // The container just closed is itself a finished value, so the loop goes on to look
            // for a comma or bracket in its parent.
            stack.pop_back();
        }
    }
}

// Where the loader reads files: the disk, or a text handed in (the fuzz target, tests).
bool readFile(const fs::path& p, std::string& text, std::string& why) {
    if (platform::readRegularFile(p.string(), kMaxFileBytes, text, why)) return true;
    // The size message is kept as it is; any other reason is replaced by one fixed wording. rfind
    // with position 0 tests only the start of the text.
    if (why.rfind("is larger", 0) != 0) why = "cannot be read";
    return false;
}

// One JSON file being read: its text, the problems it has so far, typed reads that report by JSON path.
class Doc {
public:
    // Keeps a reference to `problems`, so the list must outlive the Doc.
    Doc(std::string rel, std::vector<Problem>& problems) : rel_(std::move(rel)), problems_(problems) {}

    const std::string& rel() const { return rel_; }

    // Parses `text`; false (with the problem reported) when it is not a JSON object within the bounds.
    bool parse(std::string text, json& j) {
        // Kept after parsing because problemAt searches it again for the line of a value.
        text_ = std::move(text);
        // Checked here as well as in readFile, since the text may be handed in by a caller that
        // read no file.
        if (text_.size() > kMaxFileBytes) {
            problems_.push_back({rel_, 0, "is larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB"});
            return false;
        }
        // The depth is tested on the raw text before the parser builds anything from it; `at`
        // receives the position used for the line in the message.
        std::size_t at = 0;
        if (!platform::jsonNestedWithin(text_, kMaxNesting, at)) {
            problems_.push_back(
                {rel_, platform::lineAt(text_, at), "nested deeper than " + std::to_string(kMaxNesting) + " levels"});
            return false;
        }
        try {
            j = json::parse(text_);
        } catch (const json::exception& e) {
            // Only a parse_error carries a byte position; any other JSON exception is reported at
            // the end of the text.
            std::size_t byte = text_.size();
            if (auto* pe = dynamic_cast<const json::parse_error*>(&e)) byte = pe->byte;
            problems_.push_back({rel_, platform::lineAt(text_, byte), std::string("not valid JSON: ") + e.what()});
            return false;
        }
        // The readers below look members up by key, so the root has to be an object.
        if (!j.is_object()) {
            problems_.push_back({rel_, 1, "expected a JSON object"});
            return false;
        }
        return true;
    }

    // A problem about the whole file, or about the value at a JSON path.
    void problem(const std::string& what) { add(0, what); }
    void problemAt(const std::string& path, const std::string& what) {
        add(path.empty() ? 0 : lineOfPointer(text_, path), (path.empty() ? "" : path + ": ") + what);
    }
    // Call once, after the last problem of the file. With 53 problems, 50 are listed and this adds
    // "3 more problems not shown".
    void finish() {
        if (count_ > kMaxProblemsPerFile)
            problems_.push_back({rel_, 0, std::to_string(count_ - kMaxProblemsPerFile) + " more problems not shown"});
    }

    // Typed members of an object `o` at `path`. A missing member is fine unless `required`; a member of
    // the wrong type is always a problem. True when `out` was set.
    const json* member(const json& o, const std::string& path, const char* key, bool required, const char* want) {
        // A member whose value is null counts as present, so the typed readers report it as a
        // wrong type. The returned pointer points into `o` and is good only while that document
        // lives.
        auto it = o.find(key);
        if (it == o.end()) {
            if (required) problemAt(path, std::string("needs \"") + key + "\" (" + want + ")");
            return nullptr;
        }
        return &*it;
    }
    // `out` is written only on success, so a missing or refused member leaves the caller's default
    // in place. Both bounds are inclusive.
    bool integer(const json& o, const std::string& path, const char* key, long long lo, long long hi, int& out,
                 bool required = false) {
        const json* v = member(o, path, key, required, "a whole number");
        if (!v) return false;
        if (!v->is_number_integer()) return wrong(path + "/" + key, "a whole number", *v);
        // A huge unsigned value would turn negative when converted to long long and could slip
        // into the range: 18446744073709551615 would become -1. It is cut to 2^62 instead, which
        // is above the upper bounds used here and so is refused.
        long long x = v->is_number_unsigned()
                          ? (v->get<unsigned long long>() > (1ull << 62) ? (1ll << 62) : v->get<long long>())
                          : v->get<long long>();
        if (x < lo || x > hi) {
            problemAt(path + "/" + key,
                      "must be " + std::to_string(lo) + ".." + std::to_string(hi) + ", not " + v->dump());
            return false;
        }
        // Loses nothing, because the callers pass bounds that fit in an int.
        out = int(x);
        return true;
    }
    bool number(const json& o, const std::string& path, const char* key, float& out, bool required = false) {
        const json* v = member(o, path, key, required, "a number");
        if (!v) return false;
        return numberValue(*v, path + "/" + key, out);
    }
    bool numberValue(const json& v, const std::string& path, float& out) {
        if (!v.is_number()) return wrong(path, "a number", v);
        double d = v.get<double>();
        // Written as a negated range test so that a NaN, which fails both comparisons, is refused
        // as well. The check comes before the narrowing to float.
        if (!(d >= -kMaxCoordinate && d <= kMaxCoordinate)) {
            problemAt(path, "must lie within -1000000..1000000, not " + v.dump());
            return false;
        }
        out = float(d);
        return true;
    }
    // False covers both a missing member and one of the wrong type. With `required` unset, a
    // missing one is not reported, so a caller that needs it must do so itself.
    bool text(const json& o, const std::string& path, const char* key, std::string& out, bool required = false) {
        const json* v = member(o, path, key, required, "a text");
        if (!v) return false;
        if (!v->is_string()) return wrong(path + "/" + key, "a text", *v);
        out = v->get<std::string>();
        return true;
    }
    bool boolean(const json& o, const std::string& path, const char* key, bool& out) {
        const json* v = member(o, path, key, false, "true or false");
        if (!v) return false;
        if (!v->is_boolean()) return wrong(path + "/" + key, "true or false", *v);
        out = v->get<bool>();
        return true;
    }
    // A list member; nullptr when missing (reported if required) or not a list (reported).
    const json* list(const json& o, const std::string& path, const char* key, bool required) {
        const json* v = member(o, path, key, required, "a list");
        if (!v) return nullptr;
        if (!v->is_array()) {
            wrong(path + "/" + key, "a list", *v);
            return nullptr;
        }
        return v;
    }
    // Returns false so that a typed reader can report and fail in a single return.
    bool wrong(const std::string& path, const char* want, const json& v) {
        problemAt(path, std::string("must be ") + want + ", not " + typeName(v));
        return false;
    }

    // Tiled custom properties: [{"name", "type", "value"}] -> value by name, each checked for its shape.
    std::map<std::string, std::pair<json, std::string>> properties(const json& o, const std::string& path) {
        // Each entry pairs a copy of the value with its JSON path, so a later check can still
        // report the exact line. The declared "type" is not consulted; whoever uses a value tests
        // its kind. If a name occurs twice, the last one wins.
        std::map<std::string, std::pair<json, std::string>> out;
        const json* ps = list(o, path, "properties", false);
        if (!ps) return out;
        for (std::size_t k = 0; k < ps->size(); ++k) {
            const json& p = (*ps)[k];
            std::string at = path + "/properties/" + std::to_string(k);
            if (!p.is_object()) {
                wrong(at, "an object", p);
                continue;
            }
            std::string name;
            if (!text(p, at, "name", name, true)) continue;
            auto v = p.find("value");
            if (v == p.end()) {
                problemAt(at, "needs a \"value\"");
                continue;
            }
            out[name] = {*v, at + "/value"};
        }
        return out;
    }

private:
    void add(int line, const std::string& what) {
        // Counting goes on past the limit, although nothing more is stored, because finish()
        // reports the difference.
        if (++count_ <= kMaxProblemsPerFile) problems_.push_back({rel_, line, what});
    }
    std::string rel_;
    std::vector<Problem>& problems_;
    std::string text_;
    int count_ = 0;
};

struct Tile {
    // Empty when the name was refused; knownGid then treats the tile as unknown.
    std::string image;  // relative to content/
    bool solid = false;
    bool flat = false;  // lies on the ground: figures are drawn over it wherever they stand
};

struct Tileset {
    // Tells whether the file as a whole could be used. A single bad tile is reported and left out
    // or blanked without clearing this.
    bool ok = false;
    // A map and not a list, because local ids may have gaps.
    std::map<int, Tile> tiles;  // by local id
};

// Works on the path text alone, without looking at the disk: for the folder "content",
// "content/maps/../tiles/a.png" becomes "tiles/a.png". A path that leaves the folder comes out
// beginning with "..".
std::string relativeTo(const fs::path& contentDir, const fs::path& p) {
    return fs::path(p).lexically_normal().lexically_relative(fs::path(contentDir).lexically_normal()).generic_string();
}

bool existsFile(const fs::path& p) {
    // With an error code the test does not throw; a path that cannot be examined counts as
    // missing.
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

}  // namespace

// Reads maps one at a time and keeps the tilesets between them. map() parses the text and hands it
// to body(), which fills the gid tables from the tilesets, then reads the layers and objects that
// refer to them, and last merges the solid cells into walls. doc_, problems_ and tilePx_ belong to
// the map being read, so one reader must not be used for two maps at once.
class MapReader::Impl {
public:
    explicit Impl(std::string dir) : dir_(std::move(dir)) {}

    // Null means that the map could not be used at all. A map that is returned may still have
    // problems in the list, such as an unknown tile that was replaced by an empty cell.
    std::shared_ptr<MapData> map(const fs::path& file, const std::string& text, int number,
                                 std::vector<Problem>& problems) {
        auto md = std::make_shared<MapData>();
        md->number = number;
        md->file = relativeTo(dir_, file);
        Doc doc(md->file, problems);
        // Points at a local, so it is cleared again before this method returns.
        doc_ = &doc;
        json j;
        bool ok = doc.parse(text, j) && body(j, file, *md);
        // Runs after failures too, so the count of hidden problems is still reported.
        doc.finish();
        doc_ = nullptr;
        return ok ? md : nullptr;
    }

private:
    // Tilesets are cached by normalised path, so several maps can share one. The returned
    // reference stays valid while others are added, because a std::map does not move its entries.
    const Tileset& tileset(const fs::path& file, std::vector<Problem>& problems) {
        std::string key = file.lexically_normal().generic_string();
        auto it = tilesets_.find(key);
        if (it != tilesets_.end()) return it->second;
        // The entry is made before the file is read. A tileset that fails therefore stays cached
        // with `ok` false, and the next map using it neither reads it nor reports it again.
        Tileset& ts = tilesets_[key];
        // Problems found here are listed under the tileset's own file, not under the map that
        // asked for it.
        Doc doc(relativeTo(dir_, file), problems);
        std::string text, why;
        json j;
        if (!readFile(file, text, why)) {
            doc.problem(why);
            return ts;
        }
        if (!doc.parse(std::move(text), j)) return ts;
        const json* tiles = doc.list(j, "", "tiles", false);
        if (!tiles) {
            doc.problem("a tileset needs a \"tiles\" list (an image collection)");
            doc.finish();
            return ts;
        }
        if (tiles->size() > kMaxTiles) {
            doc.problemAt("/tiles", "more than " + std::to_string(kMaxTiles) + " tiles");
            doc.finish();
            return ts;
        }
        for (std::size_t k = 0; k < tiles->size(); ++k) {
            const json& t = (*tiles)[k];
            std::string at = "/tiles/" + std::to_string(k);
            if (!t.is_object()) {
                doc.wrong(at, "an object", t);
                continue;
            }
            int id = 0;
            std::string image;
            // Both members are read before either result is tested, so a tile lacking both gets
            // both messages.
            bool hasId = doc.integer(t, at, "id", 0, long(kMaxTiles) - 1, id, true);
            bool hasImage = doc.text(t, at, "image", image, true);
            if (!hasId || !hasImage) continue;
            Tile tile;
            // The tileset names its images relative to its own folder; they are stored relative to
            // the content folder.
            tile.image = relativeTo(dir_, file.parent_path() / image);
            if (std::string why = platform::contentNameProblem(tile.image); !why.empty()) {
                doc.problemAt(at + "/image", "tile image " + image + ": " + why);
                // A refused name is blanked, which makes the tile unknown to maps. A picture that
                // is only missing on disk, in the branch below, is reported but keeps its name.
                tile.image.clear();
            } else if (!existsFile(platform::contentFile(dir_, tile.image))) {
                doc.problemAt(at + "/image", "tile image " + tile.image + " does not exist");
            }
            auto props = doc.properties(t, at);
            // Without this property a tile stays passable.
            if (auto c = props.find("collision"); c != props.end()) {
                if (!c->second.first.is_boolean())
                    doc.problemAt(c->second.second, "tile " + std::to_string(id) + ": \"collision\" must be a bool");
                else tile.solid = c->second.first.get<bool>();
            }
            if (auto c = props.find("flat"); c != props.end()) {
                if (!c->second.first.is_boolean())
                    doc.problemAt(c->second.second, "tile " + std::to_string(id) + ": \"flat\" must be a bool");
                else tile.flat = c->second.first.get<bool>();
            }
            ts.tiles[id] = tile;
        }
        doc.finish();
        // Set only at the very end, so each early return above leaves the tileset marked unusable.
        ts.ok = true;
        return ts;
    }

    // The order matters: the size comes before the layers, which must match it, and the tilesets
    // come before "outside", the layers and the objects, which look tiles up by gid. False is kept
    // for faults that leave no usable map; smaller ones are reported and reading goes on.
    bool body(const json& j, const fs::path& file, MapData& md) {
        Doc& d = *doc_;
        std::string orientation;
        d.text(j, "", "orientation", orientation);
        // A missing orientation leaves the text empty and is refused too.
        if (orientation != "orthogonal") return bad("the map must be orthogonal");
        bool infinite = false;
        d.boolean(j, "", "infinite", infinite);
        if (infinite) return bad("the map must not be infinite");
        int tw = 0, th = 0;
        if (!d.integer(j, "", "tilewidth", 1, 4096, tw, true) || !d.integer(j, "", "tileheight", 1, 4096, th, true))
            return false;
        // A single scale, tilePx_, converts both axes from pixels to world units.
        if (tw != th) return bad("tiles must be square");
        tilePx_ = float(tw);
        if (!d.integer(j, "", "width", 1, 512, md.width, true) || !d.integer(j, "", "height", 1, 512, md.height, true))
            return bad("width and height must be 1..512 tiles");

        auto props = d.properties(j, "");
        if (auto it = props.find("mapno"); it != props.end()) {
            // The file name decides the number; this optional property is only compared with it.
            const json& v = it->second.first;
            if (!v.is_number_integer() || v.get<long long>() != md.number)
                d.problemAt(it->second.second, "the \"mapno\" property does not match the file name");
        }
        if (auto it = props.find("name"); it != props.end()) {
            if (it->second.first.is_string()) md.name = it->second.first.get<std::string>();
            else d.wrong(it->second.second, "a text", it->second.first);
        }

        // No message is needed here, because each failing path has already reported its own.
        if (!tilesets(j, file, md)) return false;
        if (auto it = props.find("outside"); it != props.end()) outside(it->second.first, it->second.second, md);
        // One flag per cell, row by row from the top. The tile layers set flags in it and
        // mergeWalls turns them into boxes.
        std::vector<char> solid(std::size_t(md.width) * std::size_t(md.height), 0);
        if (const json* ls = d.list(j, "", "layers", false)) layers(*ls, "/layers", md, solid, 0);
        else d.problem("the map has no layers");
        // layers() stops reading once a limit is passed, so the map is incomplete at this point
        // and has to be refused.
        if (md.layers.size() > kMaxLayers) return bad("more than " + std::to_string(kMaxLayers) + " tile layers");
        if (md.objects.size() > kMaxObjects) return bad("more than " + std::to_string(kMaxObjects) + " objects");
        mergeWalls(md, solid);
        return true;
    }

    bool bad(const std::string& what) {
        doc_->problem(what);
        return false;
    }

    // Fills the tables indexed by gid, where gid = firstgid + local id: with firstgid 65, local
    // tile 3 is gid 68. Gids that fall in a gap keep an empty image and so count as unknown.
    bool tilesets(const json& j, const fs::path& file, MapData& md) {
        Doc& d = *doc_;
        const json* list = d.list(j, "", "tilesets", false);
        if (!list) return bad("the map has no tilesets");
        for (std::size_t k = 0; k < list->size(); ++k) {
            const json& t = (*list)[k];
            std::string at = "/tilesets/" + std::to_string(k);
            int first = 0;
            std::string source;
            // Neither member is marked required, so a missing one is reported only by the message
            // below. Without both, the gids of the map cannot be resolved, so the map is given up.
            if (!t.is_object() || !d.integer(t, at, "firstgid", 1, kMaxFirstGid, first) ||
                !d.text(t, at, "source", source)) {
                d.problemAt(at, "each tileset needs \"firstgid\" (1.." + std::to_string(kMaxFirstGid) +
                                    ") and an external \"source\"");
                return false;
            }
            const std::string name = relativeTo(dir_, file.parent_path() / source);
            if (std::string why = platform::contentNameProblem(name); !why.empty()) {
                d.problemAt(at + "/source", "tileset " + source + ": " + why);
                return false;
            }
            const Tileset& ts = tileset(platform::contentFile(dir_, name), *problems_);
            // Silent here, because the reason was reported under the tileset's file when it was
            // first read.
            if (!ts.ok) return false;
            for (auto& [id, tile] : ts.tiles) {
                std::size_t gid = std::size_t(first) + std::size_t(id);
                // The three tables grow together, so a gid checked against the size of one is in
                // range for the others too.
                if (md.tileImage.size() <= gid) {
                    md.tileImage.resize(gid + 1);
                    md.tileSolid.resize(gid + 1, 0);
                    md.tileFlat.resize(gid + 1, 0);
                }
                // Where the gid ranges of two tilesets overlap, the later tileset replaces the
                // earlier one.
                md.tileImage[gid] = tile.image;
                md.tileSolid[gid] = tile.solid;
                md.tileFlat[gid] = tile.flat;
            }
        }
        return true;
    }

    // "outside": one tile name for every side, or four ("N,E,S,W"), each a picture of the tileset.
    void outside(const json& v, const std::string& at, MapData& md) {
        Doc& d = *doc_;
        if (!v.is_string()) {
            d.wrong(at, "a text", v);
            return;
        }
        std::vector<std::string> names;
        const std::string s = v.get<std::string>();
        // Splits at commas without trimming spaces. A trailing comma adds an empty name, so "a,"
        // counts as two names and is refused below.
        for (std::size_t from = 0;;) {
            std::size_t comma = s.find(',', from);
            names.push_back(s.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
            if (comma == std::string::npos) break;
            from = comma + 1;
        }
        if (names.size() != 1 && names.size() != 4) {
            d.problemAt(at, "\"outside\" names one tile or four (north, east, south, west), not " +
                                std::to_string(names.size()));
            return;
        }
        for (std::size_t k = 0; k < 4; ++k) {
            // A single name serves all four sides; with four, the index follows the order north,
            // east, south, west.
            const std::string& want = names[names.size() == 1 ? 0 : k];
            int found = 0;
            // Starts at 1 because gid 0 is the empty cell, which lets `found` use 0 for "none".
            // The lowest matching gid is taken.
            for (std::size_t g = 1; g < md.tileImage.size() && !found; ++g) {
                const std::string& img = md.tileImage[g];
                const std::size_t slash = img.rfind('/');
                // Still has its extension: "tiles/water.png" gives "water.png", which matches the
                // name "water". The folder plays no part.
                const std::string stem = img.substr(slash == std::string::npos ? 0 : slash + 1);
                if (stem == want + ".png") found = int(g);
            }
            if (!found) {
                d.problemAt(at, "\"outside\": no tile " + want + " in the map's tilesets");
                return;
            }
            md.outside[k] = found;
        }
    }

    // Refuses gid 0 as well: firstgid is at least 1, so entry 0 is never filled. The all-ones
    // value that stands for unreadable data lies past the end of the table.
    bool knownGid(const MapData& md, unsigned gid) const {
        return gid < md.tileImage.size() && !md.tileImage[gid].empty();
    }

    // Takes the layers in file order and flattens groups in place, so md.layers keeps the order of
    // the file. Layers of other types are passed over without a message.
    void layers(const json& list, const std::string& path, MapData& md, std::vector<char>& solid, int depth) {
        Doc& d = *doc_;
        for (std::size_t k = 0; k < list.size(); ++k) {
            const json& l = list[k];
            std::string at = path + "/" + std::to_string(k);
            if (!l.is_object()) {
                d.wrong(at, "an object", l);
                continue;
            }
            std::string type, name;
            d.text(l, at, "type", type, true);
            d.text(l, at, "name", name);
            if (type == "group") {
                // The top list has depth 0, so 16 nested groups are read and a seventeenth is
                // refused.
                if (depth + 1 > kMaxGroupDepth) {
                    d.problemAt(at, "group layers nested deeper than " + std::to_string(kMaxGroupDepth));
                    continue;
                }
                if (const json* sub = d.list(l, at, "layers", false))
                    layers(*sub, at + "/layers", md, solid, depth + 1);
            } else if (type == "tilelayer") {
                tileLayer(l, at, name, md, solid);
            } else if (type == "objectgroup") {
                if (const json* objs = d.list(l, at, "objects", false)) {
                    if (objs->size() > kMaxObjects) {
                        d.problemAt(at + "/objects", "more than " + std::to_string(kMaxObjects) + " objects");
                        continue;
                    }
                    for (std::size_t n = 0; n < objs->size(); ++n)
                        object((*objs)[n], at + "/objects/" + std::to_string(n), md);
                }
            }
            // Leaves as soon as a total is passed, which stops the callers further up in the same
            // way; body() then refuses the map.
            if (md.layers.size() > kMaxLayers || md.objects.size() > kMaxObjects) return;
        }
    }

    // A layer of the wrong encoding or size is dropped whole, while an unknown tile inside a good
    // one only becomes an empty cell.
    void tileLayer(const json& l, const std::string& at, const std::string& name, MapData& md,
                   std::vector<char>& solid) {
        Doc& d = *doc_;
        // Stands when the key is absent, so a layer that names no encoding is read as CSV.
        std::string encoding = "csv";
        d.text(l, at, "encoding", encoding);
        if (encoding != "csv") {
            d.problemAt(at, "layer " + name + ": save tile layers as CSV");
            return;
        }
        // A missing width or height stays 0, which cannot equal the map's size of at least 1 and
        // so fails the check below.
        int w = 0, h = 0;
        const json* data = d.list(l, at, "data", false);
        d.integer(l, at, "width", 0, 512, w);
        d.integer(l, at, "height", 0, 512, h);
        // The later indexing rests on this check: `k` indexes `solid` below, and solidAt reads the
        // gids at row * width + col without testing the length.
        if (!data || data->size() != std::size_t(md.width) * std::size_t(md.height) || w != md.width ||
            h != md.height) {
            d.problemAt(at, "layer " + name + ": the tile data must cover the whole map");
            return;
        }
        MapData::Layer layer;
        layer.name = name;
        layer.gids.reserve(data->size());
        std::size_t k = 0;
        for (const json& v : *data) {
            // A value that is negative, fractional or wider than 32 bits becomes ~0u, which is no
            // known gid, so it takes the same path as an unknown tile.
            unsigned gid = v.is_number_unsigned() && v.get<unsigned long long>() <= 0xFFFFFFFFull
                               ? unsigned(v.get<unsigned long long>()) & ~kFlipFlags
                               : ~0u;
            if (gid != 0 && !knownGid(md, gid)) {
                // In a map 20 tiles wide, entry 45 is reported as column 5, row 2.
                d.problemAt(at + "/data/" + std::to_string(k),
                            "layer " + name + ": unknown tile at column " + std::to_string(k % std::size_t(md.width)) +
                                ", row " + std::to_string(k / std::size_t(md.width)));
                // An empty cell takes its place, so the layer keeps one entry per cell and the
                // following tiles do not shift.
                gid = 0;
            }
            layer.gids.push_back(int(gid));
            // Flags are set and never cleared, so one solid tile in any layer blocks the cell,
            // whatever the other layers hold there.
            if (gid && md.tileSolid[gid]) solid[k] = 1;
            ++k;
        }
        md.layers.push_back(std::move(layer));
    }

    // An object without a size, with an unknown tile or with an unknown type is dropped. One with
    // a faulty property is reported but still added, with the default in place of a value that
    // could not be read.
    void object(const json& o, const std::string& at, MapData& md) {
        Doc& d = *doc_;
        if (!o.is_object()) {
            d.wrong(at, "an object", o);
            return;
        }
        MapData::Object ob;
        std::string type;
        int id = 0;
        d.text(o, at, "name", ob.name);
        d.text(o, at, "type", type);
        // Tiled files carry an object's type under either key, depending on the version.
        if (type.empty()) d.text(o, at, "class", type);
        d.integer(o, at, "id", 0, INT32_MAX, id);
        // Starts each message with something that can be found in the editor, such as "object 12
        // (door)".
        std::string what = "object " + std::to_string(id) + (ob.name.empty() ? "" : " (" + ob.name + ")");
        float x = 0, y = 0, w = 0, h = 0;
        d.number(o, at, "x", x);
        d.number(o, at, "y", y);
        d.number(o, at, "width", w);
        d.number(o, at, "height", h);
        // A missing size stays 0 and is refused here, and so are Tiled's point objects.
        if (!(w > 0 && h > 0)) {
            d.problemAt(at, what + ": needs a width and a height");
            return;
        }
        float top = y;
        if (o.contains("gid")) {
            const json& g = o["gid"];
            unsigned gid = g.is_number_unsigned() && g.get<unsigned long long>() <= 0xFFFFFFFFull
                               ? unsigned(g.get<unsigned long long>()) & ~kFlipFlags
                               : ~0u;
            if (!knownGid(md, gid)) {
                d.problemAt(at + "/gid", what + ": unknown tile");
                return;
            }
            // A tile object takes its picture and flags from its tile; the type rules below may
            // override `solid`.
            ob.image = md.tileImage[gid];
            ob.solid = md.tileSolid[gid];
            ob.flat = md.tileFlat[gid];
            top = y - h;  // tile objects are anchored at their bottom-left corner
        }
        // From pixels, counted from the top-left corner with y down, to world units of one tile,
        // counted from the map's centre with y up. In a 20 x 10 map of 32-pixel tiles, a 32 x 32
        // box at x 64, top 32 gets cx = 80 / 32 - 10 = -7.5 and cy = 5 - 48 / 32 = 3.5, with half
        // sizes of 0.5.
        ob.box.hx = w / tilePx_ * 0.5f;
        ob.box.hy = h / tilePx_ * 0.5f;
        ob.box.cx = (x + w * 0.5f) / tilePx_ - float(md.width) * 0.5f;
        ob.box.cy = float(md.height) * 0.5f - (top + h * 0.5f) / tilePx_;
        auto props = d.properties(o, at);
        // Reads from the custom properties, not from the object's own members. A missing or faulty
        // one leaves `out` at its default.
        auto integer = [&](const char* key, int& out, bool required) {
            auto it = props.find(key);
            if (it == props.end()) {
                if (required) d.problemAt(at, what + ": needs the int property \"" + key + "\"");
                return;
            }
            const json& v = it->second.first;
            // The last test is needed for huge unsigned values: 18446744073709551615 reads as -1
            // through long long and would pass the first two comparisons.
            if (!v.is_number_integer() || v.get<long long>() < INT32_MIN || v.get<long long>() > INT32_MAX ||
                (v.is_number_unsigned() && v.get<unsigned long long>() > unsigned(INT32_MAX)))
                d.problemAt(it->second.second, what + ": \"" + key + "\" must be an int");
            else out = v.get<int>();
        };
        // Has no optional form: a missing property is reported at the object, one of the wrong
        // kind at its value.
        auto number = [&](const char* key, float& out) {
            auto it = props.find(key);
            if (it == props.end() || !it->second.first.is_number())
                d.problemAt(it == props.end() ? at : it->second.second,
                            what + ": needs the number property \"" + key + "\"");
            else d.numberValue(it->second.first, it->second.second, out);
        };
        // `otherwise` is used when the property is missing, and also when it is not a boolean,
        // which is reported.
        auto solidProperty = [&](bool otherwise) {
            auto it = props.find("solid");
            if (it == props.end()) return otherwise;
            if (it->second.first.is_boolean()) return it->second.first.get<bool>();
            d.wrong(it->second.second, "true or false", it->second.first);
            return otherwise;
        };
        if (type == "comap") {
            ob.kind = MapData::Kind::Exit;
            integer("mapno", ob.mapno, true);
            number("porta", ob.porta);
            number("portb", ob.portb);
            // Overrides a solid flag that came with the object's tile.
            ob.solid = false;
        } else if (type == "eve") {
            ob.kind = MapData::Kind::Trigger;
            integer("eveno", ob.eveno, false);
            integer("storyno", ob.storyno, false);
            integer("dqueno", ob.dqueno, false);
            integer("eveno2", ob.eveno2, false);
            if (ob.eveno < 0 || ob.eveno > 8) d.problemAt(at, what + ": help pages are 1..8");
            if (ob.storyno < 0 || ob.dqueno < 0) d.problemAt(at, what + ": story and board numbers are never negative");
            // 0 means none, 1..16 and 801 upward are accepted, and 17..800 or a negative number is
            // reported.
            if (ob.eveno2 < 0 || (ob.eveno2 > 16 && ob.eveno2 < 801))
                d.problemAt(at, what + ": eveno2 is a barrier 1..16 or a counter from 801");
            if (!ob.eveno && !ob.storyno && !ob.dqueno && !ob.eveno2)
                d.problemAt(at, what + ": the trigger does nothing");
            // Barriers block the way; boards, signposts and shopkeepers stand solid when they say so.
            ob.solid = (ob.eveno2 >= 1 && ob.eveno2 <= 16) || solidProperty(false);
        } else if (type == "itemdrop") {
            ob.kind = MapData::Kind::Pickup;
            integer("itemno2", ob.itemno2, false);
            // itemdrop::start can raise a fixed item by two when the pickup appears, so 238 may
            // end as 240.
            if (ob.itemno2 > 238)
                d.problemAt(at, what + ": fixed item " + std::to_string(ob.itemno2) + " may grow past the item table");
            ob.solid = false;
        } else if (!type.empty()) {
            d.problemAt(at, what + ": unknown object type \"" + type + "\" (comap, eve, itemdrop or none)");
            return;
        } else {
            // An object without a type takes the flag of its tile, and its own "solid" property
            // can change that either way.
            ob.solid = solidProperty(ob.solid);
            if (ob.image.empty() && !ob.solid) return;  // nothing to show or to block
        }
        md.objects.push_back(std::move(ob));
    }

    // Solid tiles merged into few boxes: runs along each row, stacked while the next row repeats the run.
    static void mergeWalls(MapData& md, const std::vector<char>& solid) {
        // A rectangle of solid cells: columns c0 up to but not including c1, rows r0 up to but not
        // including r1.
        struct Open {
            int c0, c1, r0, r1;
        };
        // `open` holds the rectangles that reach the row just above the current one and may still
        // grow; `done` holds the finished ones.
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
                // A run extends a rectangle only if both ends match exactly. Runs over columns 2-4
                // in rows 0 and 1 make one box; a run over columns 2-5 in row 2 starts a new one.
                auto it =
                    std::find_if(open.begin(), open.end(), [&](const Open& o) { return o.c0 == c0 && o.c1 == c; });
                if (it != open.end()) {
                    Open o = *it;
                    o.r1 = r + 1;
                    // Taken out of `open`, so what remains there after the row is exactly what did
                    // not continue.
                    open.erase(it);
                    next.push_back(o);
                } else {
                    next.push_back({c0, c, r, r + 1});
                }
            }
            done.insert(done.end(), open.begin(), open.end());
            open = std::move(next);
        }
        // Rectangles that reach the bottom row have no next row to close them.
        done.insert(done.end(), open.begin(), open.end());
        for (const Open& o : done) {
            MapData::Box b;
            // The same change of axes as for objects, with cells in place of pixels. In a 20 x 10
            // map, columns 2-4 of rows 0-1 give half sizes 1.5 and 1 and the centre (-6.5, 4).
            b.hx = float(o.c1 - o.c0) * 0.5f;
            b.hy = float(o.r1 - o.r0) * 0.5f;
            b.cx = float(o.c0) + b.hx - float(md.width) * 0.5f;
            b.cy = float(md.height) * 0.5f - (float(o.r0) + b.hy);
            md.walls.push_back(b);
        }
    }

public:
    // Set by MapReader::read before each map; tilesets() reports through it when it loads a
    // tileset.
    std::vector<Problem>* problems_ = nullptr;

private:
    std::string dir_;
    std::map<std::string, Tileset> tilesets_;
    // Not null only while map() is running; the helpers below body() rely on it.
    Doc* doc_ = nullptr;
    // Pixels per tile of the current map. body() sets it to at least 1 before any object divides
    // by it.
    float tilePx_ = 32;
};

MapReader::MapReader(std::string contentDir) : impl_(std::make_unique<Impl>(std::move(contentDir))) {}
// Defined here, where Impl is complete, because the unique_ptr has to be able to delete it.
MapReader::~MapReader() = default;

std::shared_ptr<MapData> MapReader::read(const std::string& file, const std::string& text, int number,
                                         std::vector<Problem>& problems) {
    // Must come before map(), which reaches the tilesets through this pointer.
    impl_->problems_ = &problems;
    return impl_->map(file, text, number, problems);
}

// The cell under a world position, undoing the centring used for boxes: in a 20 x 10 map, (-7.5,
// 3.5) is column 2, row 1. The left and top edges belong to the map; the right and bottom edges,
// such as x = 10, do not. `col` and `row` are untouched when it returns false.
bool MapData::tileAt(float x, float y, int& col, int& row) const {
    float fc = std::floor(x + float(width) * 0.5f), fr = std::floor(float(height) * 0.5f - y);
    // Tested as floats before the conversion, so a NaN or a far-off position is not cast to int.
    if (!(fc >= 0 && fc < float(width) && fr >= 0 && fr < float(height))) return false;
    col = int(fc);
    row = int(fr);
    return true;
}

// `col` and `row` must lie inside the map, as tileAt delivers them; they are not checked here. One
// solid tile in any layer is enough.
bool MapData::solidAt(int col, int row) const {
    std::size_t k = std::size_t(row * width + col);
    for (const Layer& l : layers) {
        int g = l.gids[k];
        if (g > 0 && std::size_t(g) < tileSolid.size() && tileSolid[std::size_t(g)]) return true;
    }
    return false;
}

std::vector<std::pair<int, int>> MapData::cellsOf(const Box& b) const {
    std::vector<std::pair<int, int>> v;
    // Samples points one unit apart, starting half a unit in from the lower left corner, so a box
    // that fits the grid yields each of its cells once, bottom row first. A box no more than half
    // a unit wide or high yields none, and points outside the map are left out.
    for (float y = b.cy - b.hy + 0.5f; y < b.cy + b.hy; y += 1.0f)
        for (float x = b.cx - b.hx + 0.5f; x < b.cx + b.hx; x += 1.0f) {
            int c = 0, r = 0;
            if (tileAt(x, y, c, r)) v.push_back({c, r});
        }
    return v;
}

MapData::Box MapData::footing(const Object& o) {
    Box b = o.box;
    // A solid object taller than one tile keeps only its lowest tile's height: a box from y 2 to 4
    // becomes 2 to 3, with centre 2.5. Its width stays, and other objects keep their full box.
    if (o.solid && b.hy > 0.5f) {
        b.cy = b.cy - b.hy + 0.5f;
        b.hy = 0.5f;
    }
    return b;
}

// Collects problems and keeps going, so one run reports on all the files; only a missing maps
// folder ends it early. The result is indexed by map number, with null for a number that has no
// usable map.
void loadMaps(const std::string& dir, MapsContent& out, std::vector<Problem>& problems) {
    out.maps.clear();
    fs::path mapsDir = fs::path(dir) / "maps";
    std::error_code ec;
    if (!fs::is_directory(mapsDir, ec)) {
        problems.push_back({"maps", 0, "the maps folder is missing"});
        return;
    }
    // One reader for all the files, so that a tileset shared by several maps is read once.
    MapReader reader(dir);
    std::vector<fs::path> files;
    for (fs::directory_iterator it(mapsDir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".json") files.push_back(it->path());
    // A folder is listed in no fixed order. Sorting fixes the order of the messages and decides
    // which file comes first when two, such as map001.json and map1.json, carry the same number.
    std::sort(files.begin(), files.end());
    // "mapNNN.json": the number of the map, or 0.
    auto numberOf = [](const std::string& file) {
        const std::string pre = "map", post = ".json";
        if (file.size() <= pre.size() + post.size() || file.compare(0, 3, pre) != 0 ||
            file.compare(file.size() - post.size(), post.size(), post) != 0)
            return 0;
        std::string digits = file.substr(pre.size(), file.size() - pre.size() - post.size());
        // One to four digits and nothing else: "map001.json" is 1, while "map12a.json" gives 0 and
        // is refused below.
        if (digits.empty() || digits.size() > 4 || digits.find_first_not_of("0123456789") != std::string::npos)
            return 0;
        int n = 0;
        return platform::parseInt32(digits, n) ? n : 0;
    };
    for (const fs::path& f : files) {
        std::string base = f.filename().string();
        std::string rel = "maps/" + base;
        std::string text, why;
        if (base == "world.json") {
            json j;
            Doc doc(rel, problems);
            if (!readFile(f, text, why)) doc.problem(why);
            else if (doc.parse(std::move(text), j) && !doc.text(j, "", "danjonname", out.danjonname, true))
                doc.problem("needs the text \"danjonname\"");
            continue;
        }
        int n = numberOf(base);
        if (n < 1 || n > kMaxMapNumber) {
            problems.push_back(
                {rel, 0,
                 "map files are named mapNNN.json after their map number (1.." + std::to_string(kMaxMapNumber) + ")"});
            continue;
        }
        // Grows to the highest number seen, so entry 0 stays unused and gaps are null.
        if (out.maps.size() <= std::size_t(n)) out.maps.resize(std::size_t(n) + 1);
        if (out.maps[std::size_t(n)]) {
            problems.push_back({rel, 0, "a second file for map " + std::to_string(n)});
            continue;
        }
        if (!readFile(f, text, why)) {
            problems.push_back({rel, 0, why});
            continue;
        }
        // Null when the map was refused; the link check then treats it as a map that does not
        // exist.
        out.maps[std::size_t(n)] = reader.read(f.string(), text, n, problems);
    }
    // The size is tested first, because with no numbered files the list has no entry 1 to look at.
    if (out.maps.size() < 2 || !out.maps[1]) problems.push_back({"maps/map001.json", 0, "the home map 1 is missing"});

    for (const char* dirName : {"down", "left", "right", "up"})
        for (int k = 0; k < 3; ++k) {
            std::string rel = std::string("hero/") + dirName + "_" + std::to_string(k) + ".png";
            if (!existsFile(fs::path(dir) / rel)) problems.push_back({rel, 0, "the heroine's picture is missing"});
        }
    for (const char* b : {"backdrops/field.png", "backdrops/deep.png", "backdrops/abyss.png"})
        if (!existsFile(fs::path(dir) / b)) problems.push_back({b, 0, "the backdrop picture is missing"});

    // Has to come last: an exit is checked against the walls and objects of the map it leads to,
    // which may be a later file than its own.
    checkMapLinks(out, problems);
}

}  // namespace yoi
