#include "platform/text_layout.h"

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace yoi::platform::textlayout {

Box intersect(const Box& a, const Box& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.right(), b.right()), y1 = std::min(a.bottom(), b.bottom());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool overlaps(const Box& a, const Box& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

bool contains(const Box& outer, const Box& inner) {
    const float e = 0.5f;  // rounding of pixel edges
    return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.right() <= outer.right() + e &&
           inner.bottom() <= outer.bottom() + e;
}

int pitchOf(int px) { return std::max(1, int(std::lround(float(px) * 1.25f))); }

// The breaks of one paragraph: after each phrase, and inside a phrase by characters.
struct Breaks {
    std::vector<std::size_t> phrases, characters;
};

namespace {

bool among(std::string_view ch, std::initializer_list<std::string_view> set) {
    for (auto m : set)
        if (ch == m) return true;
    return false;
}

std::size_t utf8Len(unsigned char c) {
    return c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
}

char32_t codeAt(std::string_view s, std::size_t i) {
    const auto b = [&](std::size_t k) { return k < s.size() ? char32_t(static_cast<unsigned char>(s[k]) & 0x3F) : 0; };
    const unsigned char c = static_cast<unsigned char>(s[i]);
    switch (utf8Len(c)) {
        case 2: return char32_t(c & 0x1F) << 6 | b(i + 1);
        case 3: return char32_t(c & 0x0F) << 12 | b(i + 1) << 6 | b(i + 2);
        case 4: return char32_t(c & 0x07) << 18 | b(i + 1) << 12 | b(i + 2) << 6 | b(i + 3);
        default: return c;
    }
}

int lineBreakClass(std::string_view ch) {
    return ch.empty() ? U_LB_UNKNOWN : u_getIntPropertyValue(UChar32(codeAt(ch, 0)), UCHAR_LINE_BREAK);
}

std::string_view firstChar(std::string_view s, std::size_t i) {
    return s.substr(i, std::min(s.size() - i, utf8Len(static_cast<unsigned char>(s[i]))));
}

std::string_view lastChar(std::string_view s, std::size_t begin, std::size_t end) {
    std::size_t k = end;
    while (k > begin) {
        --k;
        if ((static_cast<unsigned char>(s[k]) & 0xC0) != 0x80) break;
    }
    return s.substr(k, end - k);
}

bool isSpace(std::string_view u) { return u == " " || u == "\u3000"; }

// The line's text without the space where it breaks (that space belongs to neither line).
std::string_view lineTextOf(std::string_view para, std::size_t pos, std::size_t end) {
    std::string_view text = para.substr(pos, end - pos);
    if (end < para.size())
        while (!text.empty() && (text.back() == ' ' || text.ends_with("\u3000")))
            text.remove_suffix(text.back() == ' ' ? 1 : 3);
    return text;
}

// The phrase ending at or after `pos`'s first break: [pos, first break > pos).
std::size_t nextBreak(const std::vector<std::size_t>& br, std::size_t pos) {
    auto it = std::upper_bound(br.begin(), br.end(), pos);
    return it == br.end() ? pos : *it;
}

// The longest start of para[pos..] no wider than `width` that ends at a phrase's end; returns its end.
// A phrase wider than the whole line is cut by characters (`cut` is set).
std::size_t takeLine(std::string_view para, std::size_t pos, float width, int px, const Measure& m, const Breaks& br,
                     bool& cut) {
    cut = false;
    std::vector<std::size_t> ends;  // end of each phrase taken
    std::size_t i = pos;
    while (i < para.size()) {
        std::size_t j = nextBreak(br.phrases, i);
        if (j <= i) j = para.size();
        if (!ends.empty() && float(m(para.substr(pos, j - pos), px)) > width) break;
        ends.push_back(j);
        i = j;
    }
    if (ends.size() == 1 && float(m(lineTextOf(para, pos, ends[0]), px)) > width) {
        std::size_t best = 0;
        for (std::size_t k : br.characters) {
            if (k <= pos || k >= ends[0]) continue;
            if (best != 0 && float(m(para.substr(pos, k - pos), px)) > width) break;
            best = k;
        }
        if (best == 0) return ends[0];
        cut = true;
        return best;
    }
    if (i >= para.size()) return i;
    // Entries part at an ideographic space ("…がLVUP！　…"), sentences after their end mark, an aside before
    // its bracket: unless the line already ends at such a place, break at the last one when it lies in the
    // second half of the line, so a sentence keeps together where it can.
    auto parting = [&](std::size_t e) {
        return among(lastChar(para, pos, e), {"\u3000", "。", "！", "？"}) || among(firstChar(para, e), {"(", "（"});
    };
    std::size_t keep = ends.size();
    if (!parting(ends.back()))
        for (std::size_t u = ends.size() - 1; u >= 1; --u) {
            if (!parting(ends[u - 1])) continue;
            if (float(m(para.substr(pos, ends[u - 1] - pos), px)) >= width * 0.5f) keep = u;
            break;
        }
    return ends[keep - 1];
}

std::size_t chars(std::string_view s) {
    std::size_t n = 0;
    for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

void skipSpaces(std::string_view para, std::size_t& pos) {
    while (pos < para.size() && isSpace(firstChar(para, pos))) pos += firstChar(para, pos).size();
}

// How many lines the paragraph takes at `width`, and the widest of them.
std::size_t linesAt(std::string_view para, float width, int px, const Measure& m, const Breaks& br, float& widest) {
    std::size_t n = 0, pos = 0;
    widest = 0;
    bool cut = false;
    do {
        if (n > 0) skipSpaces(para, pos);
        if (n > 0 && pos >= para.size()) break;
        std::size_t end = takeLine(para, pos, width, px, m, br, cut);
        widest = std::max(widest, float(m(lineTextOf(para, pos, end), px)));
        ++n;
        pos = end;
    } while (pos < para.size());
    return n;
}

// The narrowest width that keeps the paragraph at the number of lines it takes at `width`, so a wrapped
// label reads as even lines rather than a full one and a lone character.
float balancedWidth(std::string_view para, float width, int px, const Measure& m, const Breaks& br) {
    float widest = 0;
    const std::size_t lines = linesAt(para, width, px, m, br, widest);
    if (lines < 2 || widest > width + 0.5f) return width;
    // Never narrower than the widest phrase: a phrase is cut only when the box itself is too narrow.
    float unit = 0;
    for (std::size_t i = 0; i < para.size();) {
        std::size_t j = nextBreak(br.phrases, i);
        if (j <= i) j = para.size();
        if (float u = float(m(lineTextOf(para, i, j), px)); u <= width) unit = std::max(unit, u);
        i = j;
    }
    // Whole pixels: the narrowest that works lies in (lo, hi].
    int lo = int(std::floor(std::max(unit, float(m(para, px)) / float(lines)))) - 1, hi = int(std::floor(width));
    auto works = [&](int w) {
        float most = 0;
        return linesAt(para, float(w), px, m, br, most) == lines && most <= width + 0.5f;
    };
    if (hi <= lo || !works(hi)) return width;
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        if (works(mid)) hi = mid;
        else lo = mid;
    }
    return float(hi);
}

// The free horizontal span of the area for ink between y0 and y1 (x1 = x0 when narrower than `need`);
// `clear` gets the lowest bottom edge of the covers in the band, where the next try starts.
void freeSpan(const Request& r, float y0, float y1, float need, float& x0, float& x1, float& clear) {
    x0 = r.area.x;
    x1 = r.area.right();
    clear = y1;
    bool any = false;
    // Glyphs reach a little past their ink box: a line keeps a small gap from a panel's edge.
    const float gap = std::max(1.0f, (y1 - y0) * 0.12f);
    for (const Box& k : r.covers) {
        const Box c{k.x - gap, k.y - gap, k.w + 2 * gap, k.h + 2 * gap};
        if (!(c.y < y1 && y0 < c.bottom()) || !(c.x < x1 && x0 < c.right())) continue;
        clear = any ? std::min(clear, c.bottom()) : c.bottom();
        any = true;
        // Keep the wider side of the cover.
        if (c.x - x0 >= x1 - c.right()) x1 = std::min(x1, c.x);
        else x0 = std::max(x0, c.right());
    }
    if (x1 - x0 < need) x1 = x0;
}

std::vector<std::string_view> paragraphs(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (true) {
        std::size_t nl = s.find('\n', start);
        out.push_back(s.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return out;
}

float xFor(Align a, float x0, float x1, float w) { return a == Align::Center ? x0 + (x1 - x0 - w) * 0.5f : x0; }

constexpr float kDescent = 1.1f;  // ink below the em box, as a share of the size

// Places the lines from `top` down; false when the area runs out.
bool place(const Request& r, int px, float top, const Measure& m, Layout& out, bool& jumped) {
    out.lines.clear();
    out.cuts.clear();
    out.fits = true;
    jumped = false;
    const float pitch = float(pitchOf(px)), ink = float(px);
    float y = top;
    for (std::string_view para : paragraphs(r.text)) {
        std::size_t pos = 0, first = out.lines.size();
        float cap = -1;  // the balanced width, worked out on the paragraph's first line
        static const Breaks none;
        const Breaks& br = r.wrap && r.breaker ? r.breaker->breaks(para) : none;
        while (first == out.lines.size() || pos < para.size()) {
            if (first != out.lines.size()) skipSpaces(para, pos);
            if (first != out.lines.size() && pos >= para.size()) break;
            float x0 = 0, x1 = 0, clear = 0;
            while (true) {
                // A Latin line's descenders ("g", "y") reach below the em box: a line keeps room for them.
                if (y + ink * kDescent > r.area.bottom() + 0.5f) return false;
                freeSpan(r, y, y + ink, para.empty() ? 0.0f : ink, x0, x1, clear);
                if (x1 > x0 || para.empty()) break;
                y = std::max(clear, y + 1.0f);
                jumped = true;
            }
            if (r.wrap && cap < 0) cap = balancedWidth(para, x1 - x0, px, m, br);
            bool cut = false;
            std::size_t end = r.wrap ? takeLine(para, pos, std::min(x1 - x0, cap), px, m, br, cut) : para.size();
            std::string_view text = lineTextOf(para, pos, end);
            float w = float(m(text, px));
            if (w > x1 - x0 + 0.5f) out.fits = false;
            out.lines.push_back({std::string(text), xFor(r.align, x0, x1, w), y, w});
            if (cut) out.cuts.emplace_back(text);
            y += pitch;
            pos = end;
        }
        if (out.lines.size() - first >= 2 && chars(out.lines.back().text) <= 2) out.tail = true;
    }
    return true;
}

}  // namespace

bool noLineStart(std::string_view ch) {
    switch (lineBreakClass(ch)) {
        case U_LB_CLOSE_PUNCTUATION:
        case U_LB_CLOSE_PARENTHESIS:
        case U_LB_EXCLAMATION:
        case U_LB_INFIX_NUMERIC:
        case U_LB_NONSTARTER:
        case U_LB_CONDITIONAL_JAPANESE_STARTER:
        case U_LB_INSEPARABLE:
        case U_LB_POSTFIX_NUMERIC: return true;
        default: return false;
    }
}

bool noLineEnd(std::string_view ch) { return lineBreakClass(ch) == U_LB_OPEN_PUNCTUATION; }

struct Breaker::Impl {
    std::unique_ptr<icu::BreakIterator> phrase;
    std::unordered_map<std::string, Breaks> seen;
};

Breaker::Breaker() : impl_(std::make_unique<Impl>()) {
    UErrorCode status = U_ZERO_ERROR;
    impl_->phrase.reset(icu::BreakIterator::createLineInstance(icu::Locale("ja@lw=phrase"), status));
    if (U_FAILURE(status)) impl_->phrase.reset();
}

Breaker::~Breaker() = default;

const Breaks& Breaker::breaks(std::string_view para) {
    auto found = impl_->seen.find(std::string(para));
    if (found != impl_->seen.end()) return found->second;
    if (impl_->seen.size() >= 4096) impl_->seen.clear();  // a long session's changing numbers
    Breaks b;
    UErrorCode status = U_ZERO_ERROR;
    UText* text = impl_->phrase ? utext_openUTF8(nullptr, para.data(), std::int64_t(para.size()), &status) : nullptr;
    if (text && U_SUCCESS(status)) {
        impl_->phrase->setText(text, status);
        // On UTF-8 text the iterator's offsets are byte offsets.
        for (int32_t k = impl_->phrase->next(); U_SUCCESS(status) && k != icu::BreakIterator::DONE;
             k = impl_->phrase->next())
            if (k > 0) b.phrases.push_back(std::size_t(k));
    }
    if (text) utext_close(text);
    if (b.phrases.empty() || b.phrases.back() != para.size()) b.phrases.push_back(para.size());
    // Inside a phrase too wide for its line: between characters, never before one that may not start a line.
    for (std::size_t k = 0; k < para.size();) {
        k += utf8Len(static_cast<unsigned char>(para[k]));
        if (k < para.size() && !noLineStart(firstChar(para, k))) b.characters.push_back(k);
    }
    return impl_->seen.emplace(std::string(para), std::move(b)).first->second;
}

Layout layOutAt(const Request& r, int px, const Measure& m) {
    if (!r.breaker && r.wrap) {
        Breaker own;
        Request q = r;
        q.breaker = &own;
        return layOutAt(q, px, m);
    }
    Layout out;
    out.size = px;
    bool jumped = false;
    if (!place(r, px, r.area.y, m, out, jumped)) {
        out.fits = false;
        return out;
    }
    if (out.lines.empty() || r.align == Align::TopLeft || jumped) return out;
    // Centre the block in the free height when the lines can move down as one.
    float used = out.lines.back().y + float(px) - r.area.y;
    float slack = r.area.h - used;
    if (slack <= 1.0f) return out;
    Layout centred;
    centred.size = px;
    bool jumped2 = false;
    if (place(r, px, r.area.y + std::floor(slack * 0.5f), m, centred, jumped2) && !jumped2 && centred.fits &&
        centred.lines.size() == out.lines.size())
        return centred;
    return out;
}

namespace {

// Fits its box with every line ending between phrases; a phrase is cut only where no size down to the
// smallest keeps it whole.
bool whole(const Layout& l) { return l.fits && l.cuts.empty(); }

Layout largestFitting(const Request& r, const Measure& m) {
    int px = std::max(1, r.maxPx);
    const int lo = std::max(1, std::min(r.minPx, px));
    while (true) {
        Layout l = layOutAt(r, px, m);
        const int next = std::max(lo, std::min(px - 1, px * 19 / 20));
        if (whole(l) || px <= lo) {
            // A slightly smaller size rather than a line of one or two characters or a line more.
            if (whole(l) && l.lines.size() >= 2)
                for (int s = next; s < l.size && s >= lo && s * 20 >= l.size * 17;
                     s = std::max(lo, std::min(s - 1, s * 19 / 20))) {
                    Layout smaller = layOutAt(r, s, m);
                    if (whole(smaller) && (smaller.lines.size() < l.lines.size() || (l.tail && !smaller.tail)))
                        return smaller;
                    if (s == lo) break;
                }
            return l;
        }
        px = next;
    }
}

}  // namespace

Layout layOut(const Request& r, const Measure& m) {
    if (!r.breaker && r.wrap) {
        Breaker own;
        Request q = r;
        q.breaker = &own;
        return layOut(q, m);
    }
    Layout l = largestFitting(r, m);
    // Two lines squeezed into a low, wide bar ("…できます\nChoose …") read larger side by side on one line.
    const std::size_t nl = r.text.find('\n');
    // Only a text squeezed well below its size: a title a little short of room keeps its two lines.
    if (l.size * 5 > r.maxPx * 4 || !r.covers.empty() || nl == std::string_view::npos ||
        r.text.find('\n', nl + 1) != std::string_view::npos)
        return l;
    std::string joined = std::string(r.text.substr(0, nl)) + "\u3000" + std::string(r.text.substr(nl + 1));
    Request one = r;
    one.text = joined;
    one.wrap = false;
    Layout j = largestFitting(one, m);
    return j.fits && j.lines.size() == 1 && j.size > l.size ? j : l;
}

Box visiblePart(const Box& box, const std::vector<Box>& covers) {
    Box v = box;
    for (const Box& c : covers) {
        if (v.empty() || !overlaps(v, c)) continue;
        Box cuts[4] = {{c.right(), v.y, v.right() - c.right(), v.h},
                       {v.x, v.y, c.x - v.x, v.h},
                       {v.x, c.bottom(), v.w, v.bottom() - c.bottom()},
                       {v.x, v.y, v.w, c.y - v.y}};
        Box best{v.x, v.y, 0, 0};
        for (const Box& k : cuts)
            if (k.w > 0 && k.h > 0 && k.w * k.h > best.w * best.h) best = k;
        v = best;
    }
    return v;
}

}  // namespace yoi::platform::textlayout
