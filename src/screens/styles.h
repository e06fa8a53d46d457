#pragma once
// The GUI styles as content (content/ui/styles.json).
#include <string>
#include <vector>

#include "core/problem.h"
#include "platform/gui.h"

namespace yoi {

struct Styles {
    platform::GuiStyle buttonStyle, buttonStyle2, buttonStyle3, skin, pad;
};

// The built-in look, used for whatever the file does not give.
Styles defaultStyles();
// Reads content/ui/styles.json over the defaults; appends problems.
Styles readStyles(const std::string& contentDir, std::vector<Problem>& problems);
class main;
// The three GUI styles, the skin and the heroine's pad style.
void setupStyles(main& m, const Styles& s);

}  // namespace yoi
