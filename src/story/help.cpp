// The help book's pages: reading their table and making their templates.
#include "story/help.h"

#include <filesystem>
#include <sstream>
#include <fstream>

#include "core/main.h"
#include "core/numfmt.h"
#include "platform/services.h"
#include "story/text.h"
#include "platform/textnum.h"
#include "story/lines.h"
#include "platform/content_path.h"
#include "platform/file_io.h"

namespace yoi {

namespace {

// Reads the help pages into a HelpBook and makes one object template per page. loadHelp fetches
// the file, lets parseHelp fill the book and then checks the pictures on disk. buildHelpTemplates
// copies each page's texture and words into its template, so the book isn't needed afterwards, but
// `main` must outlive the templates because they keep a pointer to it. An object made from a
// template carries a sprite for the picture and a HelpPage that draws the words.
constexpr float kPictureW = 10.0f, kPictureH = 5.0f;  // world units: about 540 x 270 pixels at 960 x 540
constexpr int kPageLayer = 20;                        // over the map and the heroine

}  // namespace

void parseHelp(std::istream& in, const std::string& file, HelpBook& out, std::vector<Problem>& problems) {
    auto problem = [&](int line, const std::string& what) { problems.push_back({file, line, what}); };
    // Nine empty entries, so that page numbers 1 to 8 are direct indices. Whatever the book held
    // before is discarded.
    out.pages.assign(kHelpPages + 1, HelpPageDef{});
    std::string raw;
    int line = 0;
    bool header = false;
    while (readTextLine(in, raw, line, file, problems)) {
        if (raw.empty() || raw[0] == '#') continue;
        const std::vector<std::string> cells = platform::splitTabs(raw);
        // Covers the header too, and protects the three cell references below.
        if (cells.size() != 3) {
            problem(line, header ? "needs three tab-separated cells: page, picture, text"
                                 : "header must be: page picture text (tab-separated)");
            if (!header) return;
            continue;
        }
        const std::string &a = cells[0], &b = cells[1], &c = cells[2];
        if (!header) {
            if (a != "page" || b != "picture" || c != "text") {
                problem(line, "header must be: page picture text (tab-separated)");
                return;
            }
            header = true;
            continue;
        }
        int n = 0;
        if (!parseInt(a, n) || n < 1 || n > kHelpPages) {
            problem(line, "page \"" + a + "\" is not a page 1.." + std::to_string(kHelpPages));
            continue;
        }
        HelpPageDef& p = out.pages[std::size_t(n)];
        // Lines count from 1, so a line other than 0 means that this page has been stored before.
        // The first row is the one kept.
        if (p.line) {
            problem(line, "page " + a + " is already given at line " + std::to_string(p.line));
            continue;
        }
        // Reported, but the page is still stored. It therefore isn't also listed as missing, and a
        // second row for it counts as a duplicate.
        if (b.empty()) problem(line, "page " + a + " has no picture");
        if (c.empty()) problem(line, "page " + a + " has no text");
        p = {n, b, platform::unescape(c), line};
    }
    if (!header) problem(0, "missing header");
    // A file without any header gets this far as well and lists all eight pages.
    for (int n = 1; n <= kHelpPages; ++n)
        if (!out.pages[std::size_t(n)].line) problem(0, "help page " + std::to_string(n) + " is missing");
}

HelpBook loadHelp(const std::string& dir, std::vector<Problem>& problems) {
    HelpBook book;
    const std::string file = "help/pages.tsv";
    std::string text, why;
    const bool read =
        platform::readRegularFile(platform::contentFile(dir, file), platform::kMaxContentBytes, text, why);
    std::istringstream in(text);
    if (!read) {
        problems.push_back({file, 0, why.rfind("is larger", 0) == 0 ? why : "missing file"});
        // The same nine empty entries parseHelp would leave, so the page numbers can be used as
        // indices after a failed read too.
        book.pages.assign(kHelpPages + 1, HelpPageDef{});
        return book;
    }
    parseHelp(in, file, book, problems);
    // Passing this to is_regular_file makes a file system error count as "does not exist" instead
    // of throwing.
    std::error_code ec;
    for (HelpPageDef& p : book.pages) {
        // Skips entry 0, missing pages and pages without a picture; the latter two have been
        // reported already.
        if (!p.line || p.picture.empty()) continue;
        if (std::string why = platform::contentNameProblem(p.picture); !why.empty()) {
            problems.push_back({file, p.line, "picture " + p.picture + ": " + why});
            p.picture.clear();  // never shown from outside the folder
        } else if (!std::filesystem::is_regular_file(platform::contentFile(dir, p.picture), ec)) {
            problems.push_back({file, p.line, "picture " + p.picture + " does not exist"});
        }
    }
    return book;
}

void HelpPage::onGui() {
    // Without a `main` there is no GUI to draw on. The button's result is ignored below, so it
    // serves as a text box.
    if (!m) return;
    // Below the picture and clear of the arrows and "閉じる".
    m->svc().gui->button(m->R(170, 410, 620, 125), words, m->buttonStyle);
}

void buildHelpTemplates(platform::World& w, text& tx, const HelpBook& book, main& m) {
    // Only ever grows the list, so existing entries are kept.
    if (tx.setuobj.size() < std::size_t(kHelpPages + 1)) tx.setuobj.resize(std::size_t(kHelpPages + 1), 0);
    // The second condition covers a book that was never loaded: its page list is empty and no
    // template is made.
    for (int n = 1; n <= kHelpPages && std::size_t(n) < book.pages.size(); ++n) {
        const HelpPageDef& p = book.pages[std::size_t(n)];
        // Without an asset service or a picture name the texture is 0, and the page still gets its
        // template and its text.
        const platform::Texture pic = w.svc.assets && !p.picture.empty() ? w.svc.assets->texture(p.picture) : 0;
        const std::string words = p.text;
        main* mp = &m;
        tx.setuobj[std::size_t(n)] =
            w.makeTemplate("help" + std::to_string(n), [pic, words, mp](platform::GameObject& o) {
                auto& sp = o.add<platform::Sprite>();
                sp.texture = pic;
                sp.size = {kPictureW, kPictureH};
                sp.layer = kPageLayer;
                auto& hp = o.add<HelpPage>();
                hp.words = words;
                hp.m = mp;
            });
    }
}

}  // namespace yoi
