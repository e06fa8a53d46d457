// Hostile content: files that exist but do not decode, tables nested or sized past any sane bound.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "content_fixture.h"
#include "platform/decode.h"
#include "support/work_dir.h"

namespace fs = std::filesystem;

namespace yoi::testing {
namespace {

// Reads the bytes unchanged in binary mode. A file that cannot be opened gives an empty string and
// no error, so a caller that cares must check for existence itself.
std::string fileText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ContentMedia, EveryPictureAndSoundIsDecoded) {
    const fs::path dir = support::workDir() / ("yoi_media_" + std::to_string(getpid()));
    // The process id in the name keeps test programs running side by side apart. Clearing first
    // removes what an earlier run with the same id may have left.
    fs::remove_all(dir);
    fs::create_directories(dir / "sub");
    const std::string png = fileText(fs::path(shippedDir()) / "hero" / "down_0.png");
    const std::string ogg = fileText(fs::path(shippedDir()) / "audio" / "field.ogg");
    struct Case {
        const char* file;
        std::string bytes;
        const char* says;  // "" = decodes
    };
    // The entries under sub/ need a scan that goes into subfolders, UPPER.PNG one that matches the
    // extension in either case, and notes.txt one that leaves other files alone. cut.png keeps 60
    // bytes, more than the 33 of a PNG's signature and header, so checking the header alone would
    // miss it.
    const Case cases[] = {
        {"good.png", png, ""},
        {"sub/good.ogg", ogg, ""},
        {"notes.txt", "not media at all", ""},
        {"empty.png", "", "the file is empty"},
        {"garbage.png", "this is not a picture", "does not decode as a picture"},
        {"cut.png", png.substr(0, 60), "does not decode as a picture"},
        {"sub/empty.ogg", "", "the file is empty"},
        {"sub/garbage.ogg", "this is not a tune, only text", "does not decode as a sound"},
        {"sub/cut.ogg", ogg.substr(0, 3000), "does not decode as a sound"},
        {"sub/UPPER.PNG", "still not a picture", "does not decode as a picture"},
    };
    // Each stream is a temporary that closes at the end of its statement, so the bytes are written
    // out before the scan reads them.
    for (const Case& k : cases) std::ofstream(dir / k.file, std::ios::binary) << k.bytes;
    std::map<std::string, std::string> found;
    for (const platform::MediaFault& f : platform::undecodableMedia(dir.string())) found[f.file] = f.why;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.file);
        auto it = found.find(k.file);
        if (std::string(k.says).empty()) {
            // The streamed text is evaluated only when the check fails, and then the iterator
            // points at a real entry.
            EXPECT_EQ(it, found.end()) << it->second;
        } else {
            ASSERT_NE(it, found.end());
            EXPECT_NE(it->second.find(k.says), std::string::npos) << it->second;
        }
    }
    fs::remove_all(dir);
}

TEST(ContentMedia, TheShippedPicturesAndSoundsDecode) {
    for (const platform::MediaFault& f : platform::undecodableMedia(shippedDir()))
        ADD_FAILURE() << f.file << ": " << f.why;
}

// The shipped tables with one file's text replaced.
std::vector<Problem> loadWith(const std::string& rel, const std::string& text) {
    TablesContent out;
    std::vector<Problem> problems;
    // The callback stands in for file access: it fills t for the relative path r and returns
    // whether that file exists. Only rel gets the given text; other tables are read as shipped.
    loadTables(shippedDir(), out, problems, [&](const std::string& r, std::string& t) {
        if (r == rel) {
            t = text;
            return true;
        }
        t = fileText(fs::path(shippedDir()) / r);
        return fs::exists(fs::path(shippedDir()) / r);
    });
    return problems;
}

TEST(ContentBounds, TablesNestedOrSizedPastTheBoundsAreRefusedWithOneReport) {
    std::string deep = "{\n\"party\": ";
    for (int k = 0; k < 100000; ++k) deep += "[";
    std::string badRows = "id\tname\tdescription\ticon\n";
    for (int k = 0; k < 1000; ++k) badRows += "x\t\t\t\n";
    struct Case {
        const char* what;
        std::string file, text;
        std::size_t problems;
        int line;          // of the last problem
        const char* says;  // part of the last problem
    };
    const Case cases[] = {
        {"100,000 nested lists", "tables/start.json", deep, 1, 2, "nested deeper than 64 levels"},
        {"a file past 16 MiB", "tables/gacha.tsv", std::string(17u << 20, '#'), 1, 0, "larger than 16 MiB"},
        {"a thousand bad rows", "tables/items.tsv", badRows, 51, 52, "too many problems"},
        {"a number past any range", "tables/start.json", "{\"party\": [1, 2, 3, 4, 5], \"money\": 1e437}", 1, 0,
         "not valid JSON"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        std::vector<Problem> ps;
        ASSERT_NO_THROW(ps = loadWith(k.file, k.text));
        std::vector<Problem> mine;
        // A broken table can also cause reports about other files, so only those of the replaced
        // file are counted.
        for (const Problem& p : ps)
            if (p.file == k.file) mine.push_back(p);
        // A wrong count must stop the case here, since back() on an empty list is undefined.
        ASSERT_EQ(mine.size(), k.problems) << problemText(ps);
        EXPECT_EQ(mine.back().line, k.line) << problemText(mine);
        EXPECT_NE(mine.back().what.find(k.says), std::string::npos) << problemText(mine);
    }
}

}  // namespace
}  // namespace yoi::testing
