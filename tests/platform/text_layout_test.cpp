// The text-layout rule on a fixed-width measure (a Japanese character is one em, a Latin one half):
// kinsoku at the line breaks, lines kept off later panels, shrinking only when the text cannot fit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text_layout.h"

namespace yoi::platform::textlayout {
namespace {

int em(std::string_view s, int px) {
    int w = 0;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        w += c < 0x80 ? px / 2 : px;
        i += n;
    }
    return w;
}

std::vector<std::string> texts(const Layout& l) {
    std::vector<std::string> out;
    for (const Line& ln : l.lines) out.push_back(ln.text);
    return out;
}

Request req(std::string_view text, Box area, int px = 10) {
    Request r;
    r.text = text;
    r.maxPx = px;
    r.minPx = px / 2;
    r.area = area;
    return r;
}

TEST(TextLayout, NoLineStartsWithAClosingMarkOrSmallKana) {
    struct Case {
        const char* text;
        float width;  // in characters of 10 px
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        // the long mark goes down with the character before it; the lines come out even
        {"プライバシポリシー", 4, {"プライ", "バシポ", "リシー"}},
        {"ここにいます。", 6, {"ここにい", "ます。"}},
        // between phrases: a particle stays with its word
        {"ストーリーを見る", 7, {"ストーリーを", "見る"}},
        {"選択中装備を売る", 5, {"選択中", "装備を売る"}},
        {"記録してから強化が成功しました", 8, {"記録してから", "強化が成功", "しました"}},
        {"強化(残ＳＰ：0)", 7, {"強化(残", "ＳＰ：0)"}},
        // with no break point inside the width the small kana hang on the line
        {"きゃっきゃ", 2, {"きゃっ", "きゃ"}},
        // an opening bracket never ends a line
        {"あい「うえ」", 3, {"あい", "「う", "え」"}},
        // Latin words stay whole; the space at a break goes
        {"Choose 5 chara", 5, {"Choose", "5 chara"}},
        {"Choose 5 chara", 3, {"Choose", "5", "chara"}},
        // a phrase parts after a sentence's end or before an aside in the second half of the line
        {"+10強化(自動)(残ＳＰ：0)", 7, {"+10強化(自動)", "(残ＳＰ：0)"}},
        {"キャラが出ます。出たキャラの能力", 10, {"キャラが出ます。", "出たキャラの能力"}},
        // evening out never cuts a word a full line would keep whole
        {"Choose 5 characters", 6, {"Choose 5", "characters"}},
        // an ideographic space in the second half of the line is where entries part
        {"あいうえ　かきくけ", 7, {"あいうえ", "かきくけ"}},
        {"あ　いうえおかきくけ", 7, {"あ　いうえ", "おかきくけ"}},
    };
    for (const Case& c : cases) {
        Request r = req(c.text, {0, 0, c.width * 10, 200});
        r.minPx = 10;
        Layout l = layOutAt(r, 10, em);
        EXPECT_EQ(texts(l), c.lines) << c.text;
        for (std::size_t i = 1; i < l.lines.size(); ++i) {
            std::string_view head = std::string_view(l.lines[i].text).substr(0, 3);
            EXPECT_FALSE(noLineStart(head)) << c.text << ": line " << i << " starts with " << head;
        }
    }
}

TEST(TextLayout, EvenLinesAtAnyWidthStayInsideIt) {
    // Boxes of a scaled screen have fractional widths; the search for even lines ends at every one.
    for (const char* text : {"HP:707/707", "ストーリーを見る", "強化(残ＳＰ：0)", "画面タッチ移動ＯＮにする"})
        for (float w = 15; w <= 90; w += 0.25f) {
            Layout l = layOutAt(req(text, {0, 0, w, 200}), 10, em);
            if (!l.fits) continue;
            for (const Line& ln : l.lines) EXPECT_LE(ln.w, w + 0.5f) << text << " at " << w;
        }
}

TEST(TextLayout, LinesAvoidALaterPanelAndCentreOnlyWhenFree) {
    // A bar over the middle of a two-line box: one line above it, one below, nothing under it.
    Request r = req("資金100\nコイン5", {0, 0, 200, 70}, 20);
    r.minPx = 8;
    r.covers = {{0, 22, 200, 30}};
    Layout l = layOut(r, em);
    ASSERT_TRUE(l.fits);
    ASSERT_EQ(l.lines.size(), 2u);
    for (const Line& ln : l.lines) {
        Box ink{ln.x, ln.y, ln.w, float(l.size)};
        EXPECT_FALSE(overlaps(ink, r.covers[0])) << ln.text << " at y " << ln.y;
        EXPECT_TRUE(contains(r.area, ink)) << ln.text;
    }
    // A cover in one corner: the lines beside it are shorter, the others use the whole width.
    Request corner = req("沈んでから並べます。選択中装備を売る。記録してから", {0, 0, 100, 60});
    corner.covers = {{60, 30, 40, 30}};
    Layout c = layOutAt(corner, 10, em);
    ASSERT_TRUE(c.fits);
    for (const Line& ln : c.lines) EXPECT_FALSE(overlaps({ln.x, ln.y, ln.w, 10}, corner.covers[0])) << ln.text;
    EXPECT_GT(c.lines[0].w, 60);
    // Free of covers, a short label sits in the middle of its box.
    Layout mid = layOutAt(req("閉じる", {0, 0, 100, 50}), 10, em);
    ASSERT_EQ(mid.lines.size(), 1u);
    EXPECT_FLOAT_EQ(mid.lines[0].x, 35);
    EXPECT_FLOAT_EQ(mid.lines[0].y, 20);
}

TEST(TextLayout, ShrinksOnlyWhenItMustAndSaysWhenNothingFits) {
    // Fits at the wanted size: kept, even though it wraps.
    EXPECT_EQ(layOut(req("あいうえおかき", {0, 0, 50, 40}), em).size, 10);
    // Three lines in a box for two: smaller until they fit.
    Layout l = layOut(req("あいう\nえお\nかき", {0, 0, 50, 28}), em);
    EXPECT_TRUE(l.fits);
    EXPECT_LT(l.size, 10);
    EXPECT_GE(l.size, 5);
    // A last line of one or two characters that evening out cannot mend: one step smaller instead.
    Layout tail = layOut(req("ABCDEFGHIJ 5", {0, 0, 55, 40}), em);
    EXPECT_EQ(texts(tail), std::vector<std::string>{"ABCDEFGHIJ 5"});
    EXPECT_EQ(tail.size, 9);
    // Two lines that must shrink in a low, wide bar go side by side when that reads larger.
    Layout bar = layOut(req("あいうえ\nabcd", {0, 0, 200, 14}), em);
    EXPECT_EQ(texts(bar), std::vector<std::string>{"あいうえ　abcd"});
    EXPECT_EQ(bar.size, 10);
    EXPECT_EQ(texts(layOut(req("あいうえ\nabcd", {0, 0, 200, 40}), em)),
              (std::vector<std::string>{"あいうえ", "abcd"}));
    // Not even the smallest size holds it.
    Layout no = layOut(req("あ\nい\nう\nえ\nお\nか", {0, 0, 50, 20}), em);
    EXPECT_FALSE(no.fits);
    EXPECT_EQ(no.size, 5);
}

TEST(TextLayout, VisiblePartKeepsTheLargestFreeRectangle) {
    Box portrait{350, 80, 300, 290};
    Box v = visiblePart(portrait, {{550, 80, 395, 290}});
    EXPECT_FLOAT_EQ(v.x, 350);
    EXPECT_FLOAT_EQ(v.w, 200);
    EXPECT_FLOAT_EQ(v.h, 290);
    EXPECT_TRUE(visiblePart(portrait, {{300, 0, 400, 400}}).empty());
}

}  // namespace
}  // namespace yoi::platform::textlayout
