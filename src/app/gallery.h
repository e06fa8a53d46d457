#pragma once
// yoimachi --gallery DIR: everything the game shows, laid out for looking at it at once.
#include <string>

#include "app/options.h"

namespace yoi::app {

// Writes DIR/sheets/*.png (contact sheets of the portraits, scene figures, enemy figures, icons, tiles and
// backdrops) and DIR/tour/WxH/*.png (one screenshot of every screen state of the scripted tour at 960x540,
// 1920x1080 and 2880x1080). Returns the exit code; prints what it could not make.
int galleryMain(const Options& o, const std::string& contentDir);

}  // namespace yoi::app
