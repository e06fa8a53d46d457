// Lines of content text: valid UTF-8 without control characters, or the byte where they stop being so.
#include <gtest/gtest.h>

#include <string>

#include "core/textcheck.h"

namespace yoi {
namespace {

TEST(TextCheck, NamesTheFirstBadByte) {
    struct Case {
        std::string line;
        const char* says;  // "" = sound text
    };
    const Case cases[] = {
        {"", ""},
        {"夕凪神社\tの灯り 😊", ""},                       // 3- and 4-byte sequences, a tab
        {"a\xE5\x87", "invalid UTF-8 at byte 2"},         // cut short at the end
        {"夕\xE5\x87に", "invalid UTF-8 at byte 4"},      // cut short before the next character
        {"\xC0\xAF", "invalid UTF-8 at byte 1"},          // an overlong slash
        {"\xED\xA0\x80", "invalid UTF-8 at byte 1"},      // a surrogate
        {"\xF4\x90\x80\x80", "invalid UTF-8 at byte 1"},  // past U+10FFFF
        {"\x80", "invalid UTF-8 at byte 1"},
        {std::string("ab\0", 3), "control character 0x00 at byte 3"},
        {"a\x1b[0m", "control character 0x1B at byte 2"},
        {"a\x7f", "control character 0x7F at byte 2"},
        {"a\r", "control character 0x0D at byte 2"},   // a stray carriage return inside a line
        {"a\xC2\x85", "control character at byte 2"},  // C1 next-line
    };
    for (const Case& c : cases) EXPECT_EQ(textProblem(c.line), c.says) << c.line;
}

}  // namespace
}  // namespace yoi
