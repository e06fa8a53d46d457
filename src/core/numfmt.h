#pragma once
// Number formats used everywhere on screen and in the save.
#include <string>
#include <string_view>

namespace yoi {

// "N0": thousands separators, no decimals, halves away from zero. 1234.5 -> "1,235".
std::string fmtN0(float v);
// "N0" of a whole number held as an integer (coins, prices): exact beyond a float's 24 bits.
std::string fmtN0Int(long long v);
// General format: at most 7 significant digits, no trailing zeros, exponent form (1.234568E+07) at
// 10000000 and above and below 0.0001. 12.5 -> "12.5", 30 -> "30".
std::string fmtG(float v);
// The same general format of a double with 15 significant digits (the victory's money line).
std::string fmtG15(double v);
// The save's float text: the shortest text in the general format that reads back to the same float.
std::string fmtSave(float v);
// The same into `out` (room for 32 characters), without allocating; returns the length.
std::size_t fmtSaveTo(float v, char* out);
// Whole text must parse; accepts what fmtG and fmtSave write (and plain decimals). False on anything else.
bool parseFloat(std::string_view s, float& out);
bool parseInt(std::string_view s, int& out);
// Integer text with a leading minus when negative.
std::string fmtInt(int v);

}  // namespace yoi
