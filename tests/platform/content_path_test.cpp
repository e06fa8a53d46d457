// Content names stay inside the content folder, whoever wrote them.
#include <gtest/gtest.h>

#include <string>

#include "platform/content_path.h"

namespace yoi::platform {
namespace {

TEST(ContentPath, NamesThatLeaveTheFolderAreRefused) {
    struct Case {
        std::string name;
        const char* why;  // part of the reason; "" = a name inside the folder
    };
    const Case cases[] = {
        {"ui/privacy.txt", ""},           {"a..b.png", ""},  // dots inside a name are not a step up
        {"help/./page1.png", ""},         {"", "empty"},
        {"/etc/passwd", "absolute"},      {"~/x.png", "absolute"},
        {"../x.png", "climbs out"},       {"help/../../x.png", "climbs out"},
        {"help/..", "climbs out"},        {"..", "climbs out"},
        {"help\\..\\x.png", "backslash"}, {std::string("a\0b.png", 7), "NUL"},
    };
    for (const Case& c : cases) {
        const std::string why = contentNameProblem(c.name);
        if (*c.why == '\0') {
            EXPECT_EQ(why, "") << c.name;
            EXPECT_EQ(contentFile("/c", c.name), "/c/" + c.name);
        } else {
            EXPECT_NE(why.find(c.why), std::string::npos) << c.name << " -> " << why;
            EXPECT_EQ(contentFile("/c", c.name), "") << c.name;
        }
    }
}

}  // namespace
}  // namespace yoi::platform
