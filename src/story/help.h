#pragma once
// The help picture book: its pages as written in content/help/pages.tsv, and the page templates the book
// places over the field.
#include <istream>
#include <string>
#include <vector>

#include "core/problem.h"
#include "platform/world.h"

namespace yoi {

class main;
class text;

constexpr int kHelpPages = 8;

struct HelpPageDef {
    int page = 0;
    std::string picture;  // asset path under the content folder
    std::string text;
    int line = 0;
};

struct HelpBook {
    std::vector<HelpPageDef> pages;  // index = page number; entry 0 unused
};

void parseHelp(std::istream& in, const std::string& file, HelpBook& out, std::vector<Problem>& problems);
// Reads content/help/pages.tsv; every page 1..8 needs a picture that exists and a text.
HelpBook loadHelp(const std::string& dir, std::vector<Problem>& problems);

// A help page while it is read: its picture lies over the field and its text stands below it.
class HelpPage : public platform::Component {
public:
    std::string words;
    main* m = nullptr;
    void onGui() override;
};

// Makes the page templates `tx.setuobj[1..8]`.
void buildHelpTemplates(platform::World& w, text& tx, const HelpBook& book, main& m);

}  // namespace yoi
