// A replay's fingerprint covers every field the registry knows: changing any one of them, anywhere in
// its array, changes the fingerprint, so a field added to a state record is checked without a list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/record.h"
#include "app/session.h"
#include "game/game_content.h"
#include "game/game_scene.h"

namespace yoi::app {
namespace {

// A value the field takes that differs from `now` (the setter may refuse some).
std::vector<std::string> otherValues(const std::string& now) {
    return {now == "0" ? "1" : "0", now + "1", "2", now + "x"};
}

TEST(Fingerprint, EveryRegisteredFieldIsInIt) {
    GameContent content;
    ASSERT_TRUE(loadGameContent(YOI_SOURCE_CONTENT, content).empty());
    SessionConfig c;
    c.contentDir = YOI_SOURCE_CONTENT;
    c.hasSeed = true;
    c.seed = 3;
    Session s(c);
    registerScenes(*s.world, content);
    s.world->loadScene("main");
    s.frame({}, 1.0f / 60.0f);

    int checked = 0;
    std::vector<std::string> leftOut;
    for (std::string name : s.registry.names("")) {
        if (name.rfind("op ", 0) == 0) continue;
        int length = -1;
        if (auto b = name.find('['); b != std::string::npos) {
            length = std::stoi(name.substr(b + 1));
            name.resize(b);
        }
        if (length == 0) continue;  // an array kept only so old scripts still name it
        if (!s.registry.fingerprinted(name)) {
            leftOut.push_back(name);
            continue;
        }
        // The last element of an array: a digest that stopped short would miss it.
        const std::string path = length > 0 ? name + "[" + std::to_string(length - 1) + "]" : name;
        const std::string before = s.registry.get(path);
        const std::uint64_t fp = fingerprint(s);
        bool changed = false;
        for (const std::string& v : otherValues(before)) {
            try {
                s.registry.set(path, v);
            } catch (const std::exception&) {
                continue;
            }
            if (s.registry.get(path) == before) continue;
            EXPECT_NE(fingerprint(s), fp) << path << " changed from " << before << " to " << v;
            changed = true;
            break;
        }
        EXPECT_TRUE(changed) << path << " took none of the other values";
        s.registry.set(path, before);
        EXPECT_EQ(fingerprint(s), fp) << path << " restored";
        ++checked;
    }
    EXPECT_GT(checked, 150);
    // Left out: the driver's answer slots and the content tables (the recording names the content by checksum).
    for (const std::string& n : leftOut)
        EXPECT_TRUE(n == "field.found" || n == "vorel.near" || n == "gui.found" || n == "settings.value" ||
                    (n.rfind("charaste.", 0) == 0 && n != "charaste.elv"))
            << n << " is left out of the fingerprint";
}

}  // namespace
}  // namespace yoi::app
