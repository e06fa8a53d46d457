#pragma once
// Number parsing and escapes shared by the driver, the registry, the save and the content tables.
#include <string>
#include <string_view>
#include <vector>

namespace yoi::platform {

// Whole-text parses: an optional '+', then the number and nothing else. False leaves `out` alone.
bool parseInt64(std::string_view s, long long& out);
bool parseInt32(std::string_view s, int& out);  // false when outside the 32-bit range
// Decimal or exponent form, or "inf", "-inf", "nan".
bool parseFloat(std::string_view s, float& out);

// Backslash escapes: \n a line break, \" a quote, \\ a backslash; any other backslash stays as it is.
// unescapeAt reads the escape at s[i] (a backslash), appends it to out and moves i past it.
void unescapeAt(std::string& out, std::string_view s, std::size_t& i);
std::string unescape(std::string_view s);

// True when no bracket of a JSON text (outside its strings) nests deeper than `limit`; else `at` is the
// offset of the first bracket past it. Checked before parsing: the parser and its messages recurse.
bool jsonNestedWithin(std::string_view text, int limit, std::size_t& at);
// The 1-based line of a byte offset.
int lineAt(std::string_view text, std::size_t offset);

// The cells of one line of a tab-separated table (one cell more than there are tabs).
std::vector<std::string> splitTabs(std::string_view line);

}  // namespace yoi::platform
