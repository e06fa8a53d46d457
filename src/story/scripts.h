#pragma once
// Story scripts as written in content/stories/*.txt, and the fixed table of story numbers they must match.
// The parser knows nothing of the game record, so it can be checked on its own.
#include <istream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/moods.h"
#include "core/problem.h"

namespace yoi {

// The page arrays of `text` hold entry 0 (no page), the pages and the end marker.
constexpr int kStorySlots = 100;
constexpr int kMaxStoryPages = kStorySlots - 2;
constexpr int kLastCharacter = 149;  // speakers and portraits are character numbers 0..149

struct StoryPage {
    std::string text;
    int speaker = 0;
    int portrait = 0;
    int mood = 0;  // the speaker's expression, written "@smile" after the portrait (core/moods.h)
};

struct StoryScript {
    int number = 0;
    std::vector<StoryPage> pages;
    bool hasSetup = false;
    int setupK = 0, setupP = 0;  // the scripted battle set up when the story loads
    bool draft = false;          // texts still to be written
    std::string file;            // relative to the content folder
    int line = 0;                // of the header
};

struct StoryBook {
    std::map<int, StoryScript> scripts;
    const StoryScript* find(int n) const;
};

// Reads one script file into `book`; `file` names it in problems.
void parseStories(std::istream& in, const std::string& file, StoryBook& book, std::vector<Problem>& problems);
// Reads every content/stories/*.txt (in name order) under the content folder `dir`.
StoryBook loadStories(const std::string& dir, std::vector<Problem>& problems);

// One row of the fixed story table: numbers lo..hi share a shape.
struct StoryShape {
    int lo = 0, hi = 0;
    int pages = 0;
    std::set<int> cast;  // every speaker and right-hand portrait of its pages
    bool hasSetup = false;
    int setupK = 0, setupP = 0;
};
const std::vector<StoryShape>& storyTable();
const StoryShape* storyShape(int n);

// Every scripted number must be in the table with its pages, cast and set-up; every table number needs a
// script.
void checkStories(const StoryBook& book, std::vector<Problem>& problems);

}  // namespace yoi
