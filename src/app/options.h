#pragma once
// The command line of yoimachi.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/clock.h"

namespace yoi::app {

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Options {
    bool help = false;
    bool headless = false;
    bool hasScript = false;
    std::string script;  // "-" = standard input
    std::string save;    // "" = the default save (window) or a store in memory (headless)
    bool fresh = false;
    std::string content;  // "" = found from the program's place
    bool hasSeed = false;
    std::uint32_t seed = 0;
    bool hasToday = false;
    platform::Date today;
    int width = 960, height = 540;
    bool checkContent = false;
    std::string checkDir;    // "" = the content the game would use
    std::string font;        // "" = $YOIMACHI_FONT or fontconfig
    bool hasScreen = false;  // --screen given: it wins over the window size of the settings
    bool hasSettings = false;
    std::string settings;  // --settings FILE
    platform::RendererChoice renderer = platform::RendererChoice::Auto;
    bool hasRenderer = false;  // --renderer given: it wins over the settings file
    std::string effectLog;     // window: the sound effects played, one name a line, written at exit
    std::string gallery;       // "" = play, else the folder for contact sheets and the tour's screenshots
    std::string tour;          // the gallery's tour script ("" = the source tree's tests/tour/screen_tour.yoi)
    std::string record;        // "" = no recording
    std::string replay;        // "" = play, else the recording to play back
};

// Throws UsageError naming the bad argument.
Options parseOptions(const std::vector<std::string>& args);
std::string usage();
// The screen sizes a run may ask for, in pixels (either side).
constexpr int kMinScreen = 16, kMaxScreen = 16384;
// True for a day of the calendar (leap years counted).
bool realDate(int year, int month, int day);
// "2026-12-23" -> a real calendar date; throws UsageError otherwise.
platform::Date parseDate(const std::string& s);

}  // namespace yoi::app
