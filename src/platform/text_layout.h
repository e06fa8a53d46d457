#pragma once
// The one text-layout rule of every control: padding inside the box, lines broken between phrases (ICU's
// line breaker for Japanese phrases, which also keeps closing marks and small kana off a line's start and
// opening marks off its end), the lines kept out of the parts of the box that a later panel covers, and
// the largest size from the wanted one down that fits.
// Pure layout: the width of a text comes from a measure function, so it runs without a font in tests.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui.h"

namespace yoi::platform::textlayout {

struct Box {
    float x = 0, y = 0, w = 0, h = 0;
    float right() const { return x + w; }
    float bottom() const { return y + h; }
    bool empty() const { return !(w > 0 && h > 0); }
};

Box intersect(const Box& a, const Box& b);
bool overlaps(const Box& a, const Box& b);
bool contains(const Box& outer, const Box& inner);

// One laid-out line: its ink box is (x, y, w, size).
struct Line {
    std::string text;
    float x = 0, y = 0, w = 0;
};

struct Layout {
    int size = 0;       // the font size the lines were laid out at
    bool fits = true;   // false: even the smallest size overflows the free part of the area
    bool tail = false;  // a wrapped paragraph ends in a line of one or two characters
    std::vector<Line> lines;
    std::vector<std::string> cuts;  // lines that end inside a phrase (one wider than the box was cut)
};

// Width in pixels of a text at a font size.
using Measure = std::function<int(std::string_view text, int px)>;

// Distance between two lines' tops: closer than a CJK font's own skip.
int pitchOf(int px);
// Kinsoku, by the character's line-break class: characters that never start a line (closing marks, small
// kana, the long mark), and those that never end one (opening marks).
bool noLineStart(std::string_view ch);
bool noLineEnd(std::string_view ch);

struct Breaks;

// Where a line may end: ICU's line breaker with "ja@lw=phrase" (between phrases: 装備を|売る。), and for a
// phrase wider than its line between characters (kinsoku only). It keeps the ICU iterator and the breaks of
// the paragraphs it saw; the painter owns one, a layout without one makes its own.
class Breaker {
public:
    Breaker();
    ~Breaker();
    Breaker(const Breaker&) = delete;
    Breaker& operator=(const Breaker&) = delete;
    const Breaks& breaks(std::string_view para);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

struct Request {
    std::string_view text;
    int maxPx = 20, minPx = 10;
    Align align = Align::Center;
    bool wrap = true;
    Box area;                    // the free box, padding already taken off
    std::vector<Box> covers;     // later panels over the area: no line's ink may touch them
    Breaker* breaker = nullptr;  // the breaks; null: one made for the call
};

// The lines at the largest size in maxPx..minPx that fits (one step smaller when that spares a short tail);
// at minPx with fits = false when none does. A wrapped paragraph's lines are balanced: as many as the
// width needs, as even as the breaks allow. Two lines that would have to shrink go side by side on one
// line when that is larger.
Layout layOut(const Request& r, const Measure& measure);
// The lines at exactly px (fits tells whether they stay inside the free part).
Layout layOutAt(const Request& r, int px, const Measure& measure);

// The largest part of `box` that none of `covers` overlaps, found by cutting one side per cover.
Box visiblePart(const Box& box, const std::vector<Box>& covers);

}  // namespace yoi::platform::textlayout
