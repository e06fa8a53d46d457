// Broken and hostile map files: every fault is a problem naming the file, the line and the JSON path of the
// value, never an exception; nesting and sizes are bounded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "field/maps_data.h"

namespace yoi {
namespace {

// A 3 x 2 map on the shipped tileset; `layers` and `objects` are spliced in as JSON text.
std::string mapText(const std::string& head, const std::string& layers) {
    return "{\n\"type\": \"map\", \"orientation\": \"orthogonal\", \"infinite\": false,\n" + head +
           "\"tilesets\": [{\"firstgid\": 1, \"source\": \"../tiles/world.tsj\"}],\n\"layers\": [\n" + layers +
           "\n]}\n";
}
// Ends in a line break, which is what keeps the tilesets off the head's line in mapText.
const std::string kSize = "\"width\": 3, \"height\": 2, \"tilewidth\": 32, \"tileheight\": 32,\n";
const std::string kGround =
    R"({"type": "tilelayer", "name": "ground", "width": 3, "height": 2, "data": [1, 1, 1, 1, 1, 1]})";
std::string objects(const std::string& list) {
    return kGround + ",\n{\"type\": \"objectgroup\", \"name\": \"objects\", \"objects\": [\n" + list + "\n]}";
}

// ok and problems are independent: a map can be built and still have problems listed, as the cases
// with too many objects or groups expect.
struct Loaded {
    bool ok = false;
    std::vector<Problem> problems;
    std::string all() const {
        std::string s;
        for (const Problem& p : problems) s += p.text() + "\n";
        return s;
    }
};
Loaded load(const std::string& text) {
    // One reader serves all calls in the process, so the cases also show that a broken text does
    // not spoil the next read.
    static MapReader reader(YOI_SOURCE_CONTENT);
    Loaded l;
    // The text is handed over directly; the path decides the file name that problems carry,
    // "maps/map001.json" relative to the content folder.
    l.ok = reader.read(std::string(YOI_SOURCE_CONTENT) + "/maps/map001.json", text, 1, l.problems) != nullptr;
    return l;
}

TEST(MapReader, WrongTypesAreReportedByPathAndLine) {
    struct Case {
        const char* what;
        std::string text;
        const char* says;  // part of the message, with the JSON path
        int line;          // of the value; 0 = the whole file
    };
    // A sound exit on two lines. The two variants below each spoil one value of it, so that one
    // wrong type is the only thing changed.
    const std::string exitObj = R"({"id": 1, "type": "comap", "x": 0, "y": 0, "width": 32, "height": 32,
 "properties": [{"name": "mapno", "type": "int", "value": 1}, {"name": "porta", "type": "float", "value": 0},
                {"name": "portb", "type": "float", "value": 0}]})";
    std::string textX = exitObj;
    // The count is the length of the text searched for, 6 here and 10 for the value below. If the
    // text is not found, replace throws, so an edit of exitObj cannot quietly leave a variant
    // unspoilt.
    textX.replace(textX.find("\"x\": 0"), 6, "\"x\": \"0\"");
    std::string textMapno = exitObj;
    textMapno.replace(textMapno.find("\"value\": 1"), 10, "\"value\": \"1\"");
    const Case cases[] = {
        {"tile width as text",
         mapText("\"width\": 3, \"height\": 2, \"tilewidth\": \"32\", \"tileheight\": 32,\n", kGround),
         "/tilewidth: must be a whole number, not a text", 3},
        {"layer name as number",
         mapText(kSize, R"({"type": "tilelayer", "name": 7, "width": 3, "height": 2, "data": [1, 1, 1, 1, 1, 1]})"),
         "/layers/0/name: must be a text, not a whole number", 6},
        {"object x as text", mapText(kSize, objects(textX)), "/layers/1/objects/0/x: must be a number, not a text", 8},
        {"exit target as text", mapText(kSize, objects(textMapno)),
         "/layers/1/objects/0/properties/0/value: object 1: \"mapno\" must be an int", 9},
        {"layers not a list",
         "{\"orientation\": \"orthogonal\", " + kSize +
             "\"tilesets\": [{\"firstgid\": 1, \"source\": \"../tiles/world.tsj\"}], \"layers\": {}}",
         "/layers: must be a list, not an object", 2},
        {"tile data not numbers",
         mapText(kSize,
                 R"({"type": "tilelayer", "name": "g", "width": 3, "height": 2, "data": [1, "a", 1, 1, null, 1]})"),
         "/layers/0/data/1: layer g: unknown tile at column 1, row 0", 6},
        {"a layer that is not an object", mapText(kSize, kGround + ", 5"), "/layers/1: must be an object", 6},
        {"huge first gid",
         "{\"orientation\": \"orthogonal\", " + kSize +
             "\"tilesets\": [{\"firstgid\": 4294967295, \"source\": \"x\"}]}",
         "/tilesets/0/firstgid: must be 1..65536", 2},
        {"coordinate past any map",
         mapText(kSize, objects(R"({"id": 2, "x": 1e300, "y": 0, "width": 32, "height": 32})")),
         "/layers/1/objects/0/x: must lie within", 8},
        {"size as a decimal",
         mapText("\"width\": 3.5, \"height\": 2, \"tilewidth\": 32, \"tileheight\": 32,\n", kGround),
         "/width: must be a whole number, not a decimal number", 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Loaded l;
        ASSERT_NO_THROW(l = load(k.text));
        bool found = false;
        // File, message and line must match in the same problem. Further problems are allowed,
        // since one fault may lead to others.
        for (const Problem& p : l.problems)
            found =
                found || (p.file == "maps/map001.json" && p.what.find(k.says) != std::string::npos && p.line == k.line);
        EXPECT_TRUE(found) << l.all();
    }
}

TEST(MapReader, NestingAndSizesAreBounded) {
    struct Case {
        const char* what;
        std::string text;
        const char* says;
        bool loads;  // whether a map is still built from the file
    };
    std::string groups;  // 100,000 group layers, one inside the other
    // Each group opens two brackets, an object and a list. The 100,000 groups thus nest 200,000
    // deep, while the 20 below add 40 to the map's own two: 42 is under the 64 levels but 20 is
    // over the 16 groups.
    for (int k = 0; k < 100000; ++k) groups += "{\"type\": \"group\", \"layers\": [";
    for (int k = 0; k < 100000; ++k) groups += "]}";
    std::string shallowGroups;  // within the bracket bound, past the group bound
    for (int k = 0; k < 20; ++k) shallowGroups += "{\"type\": \"group\", \"layers\": [";
    for (int k = 0; k < 20; ++k) shallowGroups += "]}";
    std::string manyObjects;
    // 4097 objects are one more than the bound, the smallest number that can trip it.
    for (int k = 0; k < 4097; ++k)
        manyObjects +=
            std::string(k ? "," : "") +
            R"({"id": 1, "x": 0, "y": 0, "width": 32, "height": 32, "properties": [{"name": "solid", "value": true}]})";
    const Case cases[] = {
        {"100,000 nested groups", mapText(kSize, groups), "nested deeper than 64 levels", false},
        // the layers past the bound are left out; the rest of the map is built
        {"groups past the group bound", mapText(kSize, shallowGroups), "group layers nested deeper than 16", true},
        {"too many objects", mapText(kSize, objects(manyObjects)), "more than 4096 objects", true},
        {"a map too wide",
         mapText("\"width\": 100000, \"height\": 2, \"tilewidth\": 32, \"tileheight\": 32,\n", kGround),
         "/width: must be 1..512", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Loaded l;
        ASSERT_NO_THROW(l = load(k.text));
        EXPECT_EQ(l.ok, k.loads);
        // The cut keeps a failure readable when the problem list is long.
        EXPECT_NE(l.all().find(k.says), std::string::npos) << l.all().substr(0, 2000);
    }
}

TEST(MapReader, ProblemsOfOneFileAreCappedAndAGoodMapStillLoads) {
    std::string data;
    // Six unknown tile numbers fill one 3 x 2 layer, and 20 such layers give 120 faults.
    for (int k = 0; k < 6; ++k) data += std::string(k ? ", " : "") + "9999";
    std::string layers;
    for (int k = 0; k < 20; ++k)
        layers += std::string(k ? ",\n" : "") +
                  R"({"type": "tilelayer", "name": "x", "width": 3, "height": 2, "data": [)" + data + "]}";
    Loaded bad = load(mapText(kSize, layers));
    // 50 problems are kept and one closing entry counts the rest: 120 - 50 = 70.
    ASSERT_EQ(bad.problems.size(), 51u) << bad.all();
    EXPECT_EQ(bad.problems.back().what, "70 more problems not shown");

    // Read after the flood and through the same reader, so neither the cap nor the old problems
    // may carry over.
    Loaded good = load(mapText(kSize, kGround));
    EXPECT_TRUE(good.ok) << good.all();
    EXPECT_EQ(good.all(), "");
}

}  // namespace
}  // namespace yoi
