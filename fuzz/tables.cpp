// Fuzz target: the definition tables. The first byte picks one table file, the rest is its text; every
// other table is the shipped one, so the cross-references between tables are exercised too.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "growth/content.h"

namespace {

const char* const kFiles[] = {"particles.tsv", "attributes.tsv",   "kinds.tsv",   "characters.tsv",
                              "spells.tsv",    "enemy_spells.tsv", "enemies.tsv", "items.tsv",
                              "equipment.tsv", "gacha.tsv",        "start.json"};
constexpr std::size_t kCount = sizeof kFiles / sizeof kFiles[0];

const std::map<std::string, std::string>& shipped() {
    static const std::map<std::string, std::string> texts = [] {
        std::map<std::string, std::string> t;
        for (const char* f : kFiles) {
            std::ifstream in(std::string(YOI_SOURCE_CONTENT) + "/tables/" + f, std::ios::binary);
            t[std::string("tables/") + f].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        return t;
    }();
    return texts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    if (size == 0) return 0;
    const std::string target = std::string("tables/") + kFiles[bytes[0] % kCount];
    const std::string text(reinterpret_cast<const char*>(bytes) + 1, size - 1);
    yoi::TablesContent out;
    std::vector<yoi::Problem> problems;
    yoi::loadTables(YOI_SOURCE_CONTENT, out, problems, [&](const std::string& rel, std::string& t) {
        if (rel == target) {
            t = text;
            return true;
        }
        auto it = shipped().find(rel);
        if (it == shipped().end()) return false;
        t = it->second;
        return true;
    });
    return 0;
}
