#pragma once
// Recordings of a run: the seed, the date, the screen size, the content's checksum, the save it started
// from, every frame's input (and every driver line that changed the game) with a fingerprint of the state
// after it, and the save it ended with. A replay feeds the same input and stops at the first frame whose
// fingerprint differs.
#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/frame.h"

namespace yoi::app {

class Session;

// The save's keys and values as a recording writes them: "i 12" or "s text".
using SaveImage = std::map<std::string, std::string>;
SaveImage saveImage(Session& s);

// FNV-1a over every file's path and bytes under `dir`, in path order.
std::string contentChecksum(const std::string& dir);

// What the game looks like after a frame: the record's main fields, the heroine's place, the dice drawn
// and the controls of the last pass.
std::uint64_t fingerprint(Session& s);

struct RecordingHeader {
    std::uint32_t seed = 1;
    platform::Date today;
    int width = 960, height = 540;
    std::string content;  // contentChecksum of the content played
    SaveImage start;
};

// The header of a recording of session `s` as it stands before its first frame.
RecordingHeader headerOf(Session& s, std::uint32_t seed, const std::string& contentDir);

// Writes FILE.part as the run goes (a run that crashes keeps every frame it played there) and renames it to
// FILE when it finishes whole; a write that fails leaves no FILE and no half file.
class Recorder {
public:
    // Throws std::runtime_error naming the file when it cannot be written.
    Recorder(const std::string& path, const RecordingHeader& h);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;
    void frame(const platform::FrameInput& in, float dt, Session& s);  // after the frame ran
    void command(const std::string& line);                             // a driver line, before it runs
    // The save it ended with, then the end line. False (after printing why, naming the file) when any
    // write failed.
    bool finish(Session& s);
    long frames() const { return frames_; }

private:
    void put(const std::string& text);

    std::string path_, part_;
    int fd_ = -1;
    int error_ = 0;  // errno of the first failed write
    long frames_ = 0;
    bool finished_ = false, ok_ = true;
};

struct ReplayOptions {
    std::string file;
    bool headless = true;
    std::string contentDir;
    std::string font;
    std::string effectLog;  // "" = none, else where the window's played effects are written at the end
};

// Plays a recording back; prints what it found and returns 0 when it ends in the recorded state (or, for a
// run that stopped short, plays all its frames alike), 1 when it diverged (naming the frame), failed or
// ended with another save (naming the keys), 2 for an unreadable file or other content.
int replay(const ReplayOptions& o, std::ostream& out, std::ostream& err);

}  // namespace yoi::app
