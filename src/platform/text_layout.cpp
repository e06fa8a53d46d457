#include "platform/text_layout.h"

#include <algorithm>
#include <cmath>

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

namespace {

bool among(std::string_view ch, std::initializer_list<std::string_view> set) {
    for (auto m : set)
        if (ch == m) return true;
    return false;
}

std::size_t utf8Len(unsigned char c) {
    return c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
}

// Latin letters, digits and their punctuation stay together (brackets are marks of their own); any other
// character may end a line.
bool wordChar(unsigned char c) {
    return c >= 0x21 && c < 0x80 && c != '(' && c != ')' && c != '[' && c != ']' && c != '{' && c != '}';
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

// A katakana word ("ストーリー", "タッチ") and a run of full-width letters ("ＯＮ") read as one word.
int wordClass(char32_t c) {
    if ((c >= 0x30A1 && c <= 0x30FA) || c == 0x30FC) return 1;
    if ((c >= 0xFF10 && c <= 0xFF19) || (c >= 0xFF21 && c <= 0xFF3A) || (c >= 0xFF41 && c <= 0xFF5A)) return 2;
    return 0;
}

// The unit at i: a run of Latin word characters, a katakana or full-width word, or one character.
std::size_t unitEnd(std::string_view s, std::size_t i) {
    if (wordChar(static_cast<unsigned char>(s[i]))) {
        std::size_t j = i;
        while (j < s.size() && wordChar(static_cast<unsigned char>(s[j]))) ++j;
        return j;
    }
    std::size_t j = std::min(s.size(), i + utf8Len(static_cast<unsigned char>(s[i])));
    if (const int k = wordClass(codeAt(s, i)))
        while (j < s.size() && wordClass(codeAt(s, j)) == k) j = std::min(s.size(), j + utf8Len(static_cast<unsigned char>(s[j])));
    return j;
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

// The longest start of para[pos..] no wider than `width` that may end a line there; returns its end.
// A closing mark that does not fit pulls the character before it onto the next line with it.
std::size_t takeLine(std::string_view para, std::size_t pos, float width, int px, const Measure& m) {
    std::vector<std::size_t> ends;  // end of each unit taken
    std::size_t i = pos;
    while (i < para.size()) {
        std::size_t j = unitEnd(para, i);
        if (!ends.empty() && float(m(para.substr(pos, j - pos), px)) > width) break;
        ends.push_back(j);
        i = j;
    }
    // One unit wider than the line: a long word is cut by characters, where no closing mark or small kana
    // would start the next line.
    if (ends.size() == 1 && ends[0] - pos > 1 && float(m(para.substr(pos, ends[0] - pos), px)) > width) {
        std::vector<std::size_t> cuts;
        for (std::size_t k = pos + utf8Len(static_cast<unsigned char>(para[pos])); k < ends[0];
             k += utf8Len(static_cast<unsigned char>(para[k]))) {
            if (!cuts.empty() && float(m(para.substr(pos, k - pos), px)) > width) break;
            cuts.push_back(k);
        }
        std::size_t c = cuts.size();
        while (c > 1 && noLineStart(firstChar(para, cuts[c - 1]))) --c;
        return cuts[c - 1];
    }
    if (i >= para.size()) return i;
    // Kinsoku: the next line may not start with a closing mark, this one may not end with an opening mark.
    auto next = [&](std::size_t e) { return firstChar(para, e); };
    std::size_t keep = ends.size();
    // Entries part at an ideographic space ("…がLVUP！　…"), sentences after their end mark, an aside before
    // its bracket: break at the last such place when it lies in the second half of the line, so a phrase is
    // not cut in two.
    for (std::size_t u = ends.size() - 1; u >= 1; --u) {
        std::string_view before = lastChar(para, pos, ends[u - 1]), after = next(ends[u - 1]);
        if (!among(before, {"\u3000", "。", "！", "？"}) && !(among(after, {"(", "（"}) && !noLineEnd(before)))
            continue;
        if (float(m(para.substr(pos, ends[u - 1] - pos), px)) >= width * 0.5f) keep = u;
        break;
    }
    while (keep > 1 && (noLineStart(next(ends[keep - 1])) || noLineEnd(lastChar(para, pos, ends[keep - 1])))) --keep;
    if (keep >= 1 && !(noLineStart(next(ends[keep - 1])) || noLineEnd(lastChar(para, pos, ends[keep - 1]))))
        return ends[keep - 1];
    // No break point inside the width: the closing marks hang on this line.
    std::size_t e = ends.back();
    while (e < para.size() && noLineStart(next(e))) e += next(e).size();
    return e;
}

std::size_t chars(std::string_view s) {
    std::size_t n = 0;
    for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

void skipSpaces(std::string_view para, std::size_t& pos) {
    while (pos < para.size() && isSpace(firstChar(para, pos))) pos += firstChar(para, pos).size();
}

// The line's text without the space where it breaks (that space belongs to neither line).
std::string_view lineText(std::string_view para, std::size_t pos, std::size_t end) {
    std::string_view text = para.substr(pos, end - pos);
    if (end < para.size())
        while (!text.empty() && (text.back() == ' ' || text.ends_with("\u3000")))
            text.remove_suffix(text.back() == ' ' ? 1 : 3);
    return text;
}

// How many lines the paragraph takes at `width`, and the widest of them.
std::size_t linesAt(std::string_view para, float width, int px, const Measure& m, float& widest) {
    std::size_t n = 0, pos = 0;
    widest = 0;
    do {
        if (n > 0) skipSpaces(para, pos);
        if (n > 0 && pos >= para.size()) break;
        std::size_t end = takeLine(para, pos, width, px, m);
        widest = std::max(widest, float(m(lineText(para, pos, end), px)));
        ++n;
        pos = end;
    } while (pos < para.size());
    return n;
}

// The narrowest width that keeps the paragraph at the number of lines it takes at `width`, so a wrapped
// label reads as even lines rather than a full one and a lone character.
float balancedWidth(std::string_view para, float width, int px, const Measure& m) {
    float widest = 0;
    const std::size_t lines = linesAt(para, width, px, m, widest);
    if (lines < 2 || widest > width + 0.5f) return width;
    // Never narrower than the widest word: a Latin word is cut only when the box itself is too narrow.
    float unit = 0;
    for (std::size_t i = 0; i < para.size();) {
        std::size_t j = unitEnd(para, i);
        if (float u = float(m(para.substr(i, j - i), px)); u <= width) unit = std::max(unit, u);
        i = j;
    }
    // Whole pixels: the narrowest that works lies in (lo, hi].
    int lo = int(std::floor(std::max(unit, float(m(para, px)) / float(lines)))) - 1, hi = int(std::floor(width));
    auto works = [&](int w) {
        float most = 0;
        return linesAt(para, float(w), px, m, most) == lines && most <= width + 0.5f;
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

// Places the lines from `top` down; false when the area runs out.
bool place(const Request& r, int px, float top, const Measure& m, Layout& out, bool& jumped) {
    out.lines.clear();
    out.fits = true;
    jumped = false;
    const float pitch = float(pitchOf(px)), ink = float(px);
    float y = top;
    for (std::string_view para : paragraphs(r.text)) {
        std::size_t pos = 0, first = out.lines.size();
        float cap = -1;  // the balanced width, worked out on the paragraph's first line
        while (first == out.lines.size() || pos < para.size()) {
            if (first != out.lines.size()) skipSpaces(para, pos);
            if (first != out.lines.size() && pos >= para.size()) break;
            float x0 = 0, x1 = 0, clear = 0;
            while (true) {
                if (y + ink > r.area.bottom() + 0.5f) return false;
                freeSpan(r, y, y + ink, para.empty() ? 0.0f : ink, x0, x1, clear);
                if (x1 > x0 || para.empty()) break;
                y = std::max(clear, y + 1.0f);
                jumped = true;
            }
            if (r.wrap && cap < 0) cap = balancedWidth(para, x1 - x0, px, m);
            std::size_t end = r.wrap ? takeLine(para, pos, std::min(x1 - x0, cap), px, m) : para.size();
            std::string_view text = lineText(para, pos, end);
            float w = float(m(text, px));
            if (w > x1 - x0 + 0.5f) out.fits = false;
            out.lines.push_back({std::string(text), xFor(r.align, x0, x1, w), y, w});
            y += pitch;
            pos = end;
        }
        if (out.lines.size() - first >= 2 && chars(out.lines.back().text) <= 2) out.tail = true;
    }
    return true;
}

}  // namespace

bool noLineStart(std::string_view ch) {
    return among(ch, {"ー", "、", "。", "，", "．", "！", "？", "）", "」", "』", "】", "〕", "〉", "》", "ゃ", "ゅ", "ょ",
                      "っ", "ぁ", "ぃ", "ぅ", "ぇ", "ぉ", "ゎ", "ャ", "ュ", "ョ", "ッ", "ァ", "ィ", "ゥ", "ェ", "ォ", "ヮ",
                      "ヵ", "ヶ", "・", "…", "‥", "〜", "～", "々", "ゝ", "ゞ", "ヽ", "ヾ", "：", "；", "％", ")", "]",
                      "}", ".", ",", "!", "?", ":", ";", "%"});
}

bool noLineEnd(std::string_view ch) {
    return among(ch, {"「", "『", "（", "【", "〔", "〈", "《", "(", "[", "{"});
}

Layout layOutAt(const Request& r, int px, const Measure& m) {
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

Layout largestFitting(const Request& r, const Measure& m) {
    int px = std::max(1, r.maxPx);
    const int lo = std::max(1, std::min(r.minPx, px));
    while (true) {
        Layout l = layOutAt(r, px, m);
        const int next = std::max(lo, std::min(px - 1, px * 19 / 20));
        if (l.fits || px <= lo) {
            if (!l.fits && px != lo) l = layOutAt(r, lo, m);
            // A slightly smaller size rather than a line of one or two characters or a line more.
            if (l.fits && l.lines.size() >= 2)
                for (int s = next; s < l.size && s >= lo && s * 20 >= l.size * 17;
                     s = std::max(lo, std::min(s - 1, s * 19 / 20))) {
                    Layout smaller = layOutAt(r, s, m);
                    if (smaller.fits && (smaller.lines.size() < l.lines.size() || (l.tail && !smaller.tail)))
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
    Layout l = largestFitting(r, m);
    // Two lines squeezed into a low, wide bar ("…できます\nChoose …") read larger side by side on one line.
    const std::size_t nl = r.text.find('\n');
    // Only a text squeezed well below its size: a title a little short of room keeps its two lines.
    if (l.size * 5 > r.maxPx * 4 || !r.covers.empty() || nl == std::string_view::npos || r.text.find('\n', nl + 1) != std::string_view::npos)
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
