// The three button styles, the skin's default button and the heroine's pad, read from content/ui.
#include "screens/styles.h"
#include "screens/navigation.h"

#include <fstream>
#include <sstream>
#include <nlohmann/json.hpp>

#include "core/main.h"
#include "field/maps.h"
#include "core/mains.h"
#include "platform/services.h"
#include "platform/content_path.h"
#include "platform/file_io.h"

namespace yoi {

using json = nlohmann::json;

namespace {

// Builds five GUI styles in two stages: defaultStyles gives a complete set, then readStyles lays
// the JSON values over it one setting at a time. A failure never stops the load: it is appended to
// the problem list and the default stays in place, so callers get a usable Styles whatever the
// file holds. setupStyles later copies the finished set into a running game and its GUI. The path
// below also labels each problem.
constexpr const char* kFile = "ui/styles.json";

// The name is set only here. apply has no "name" key, so a file that gives one gets "unknown
// setting".
platform::GuiStyle named(const char* name) {
    platform::GuiStyle s;
    s.name = name;
    return s;
}

// Writes c only once every component has passed, so a rejected colour leaves the caller's value
// alone. Alpha starts at 1: [0.2, 0.4, 1] becomes an opaque colour.
bool color(const json& j, platform::Color& c) {
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return false;
    float v[4] = {1, 1, 1, 1};
    for (std::size_t k = 0; k < j.size(); ++k) {
        if (!j[k].is_number()) return false;
        v[k] = j[k].get<float>();
        if (!(v[k] >= 0 && v[k] <= 1)) return false;
    }
    c = {v[0], v[1], v[2], v[3]};
    return true;
}

// Each setting stands alone: a bad one is reported under its style's key and skipped, while the
// others still take effect.
void apply(const json& j, platform::GuiStyle& s, const std::string& key, std::vector<Problem>& problems) {
    auto bad = [&](const std::string& what) { problems.push_back({kFile, 0, key + ": " + what}); };
    if (!j.is_object()) return bad("must be an object");
    for (auto& [k, v] : j.items()) {
        if (k == "fontSize") {
            if (!v.is_number_integer() || v.get<int>() < 1 || v.get<int>() > 200) bad("fontSize must be 1..200");
            else s.fontSize = v.get<int>();
        } else if (k == "text" || k == "background" || k == "border") {
            platform::Color c;
            if (!color(v, c)) bad(k + " must be [r, g, b] or [r, g, b, a] in 0..1");
            else (k == "text" ? s.text : k == "background" ? s.background : s.border) = c;
        } else if (k == "drawBackground" || k == "wrap") {
            if (!v.is_boolean()) bad(k + " must be true or false");
            else (k == "wrap" ? s.wrap : s.drawBackground) = v.get<bool>();
        } else if (k == "align") {
            std::string a = v.is_string() ? v.get<std::string>() : "";
            if (a == "center") s.align = platform::Align::Center;
            else if (a == "left") s.align = platform::Align::Left;
            else if (a == "topleft") s.align = platform::Align::TopLeft;
            else bad("align must be center, left or topleft");
        } else {
            bad("unknown setting " + k);
        }
    }
}

}  // namespace

Styles defaultStyles() {
    Styles s{named("buttonStyle"), named("buttonStyle2"), named("buttonStyle3"), named("skin"), named("pad")};
    // The story pager draws its figures with this style, so no panel appears behind them unless
    // the file turns the background on.
    s.buttonStyle3.drawBackground = false;
    return s;
}

Styles readStyles(const std::string& contentDir, std::vector<Problem>& problems) {
    Styles s = defaultStyles();
    std::string text, why;
    if (!platform::readRegularFile(platform::contentFile(contentDir, kFile), platform::kMaxContentBytes, text, why)) {
        problems.push_back({kFile, 0, why});
        return s;
    }
    std::istringstream f(text);
    json j;
    try {
        j = json::parse(f);
    } catch (const json::exception& e) {  // also a number out of range ("1e437"), which is no parse_error
        problems.push_back({kFile, 0, std::string("not valid JSON: ") + e.what()});
        return s;
    }
    if (!j.is_object()) {
        problems.push_back({kFile, 0, "expected a JSON object"});
        return s;
    }
    struct Slot {
        const char* key;
        platform::GuiStyle* style;
    };
    // The slots point into the local s, so apply edits the result directly. Top-level keys outside
    // this list are ignored without a problem.
    for (Slot slot : {Slot{"buttonStyle", &s.buttonStyle}, Slot{"buttonStyle2", &s.buttonStyle2},
                      Slot{"buttonStyle3", &s.buttonStyle3}, Slot{"skin", &s.skin}, Slot{"pad", &s.pad}}) {
        if (!j.contains(slot.key)) {
            problems.push_back({kFile, 0, std::string("the style ") + slot.key + " is missing"});
            continue;
        }
        // The contains check above matters here: operator[] on a non-const json would insert a
        // null for a missing key.
        apply(j[slot.key], *slot.style, slot.key, problems);
    }
    return s;
}

// The styles were read and checked with the rest of the content, once.
void setupStyles(main& m, const Styles& s) {
    m.buttonStyle = s.buttonStyle;
    m.buttonStyle2 = s.buttonStyle2;
    m.buttonStyle3 = s.buttonStyle3;
    if (m.gameObject && m.svc().gui) {
        platform::GuiStyle& skin = m.svc().gui->skinButton();
        // The size in use outlives the swap, so a fontSize given for "skin" in the file has no
        // effect here.
        int size = skin.fontSize;
        skin = s.skin;
        skin.fontSize = size;
        screens::setupNavigation(*m.svc().gui);
    }
    if (m.ms) m.ms->buttonStyle = s.pad;
}

}  // namespace yoi
