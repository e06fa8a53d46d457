#pragma once
// The headless driver: runs script lines against a session (see `yoimachi --help` for the commands).
#include <cstddef>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/session.h"

namespace yoi::app {

// A script file is read whole, up to this size (standard input and a named pipe line by line, each line up
// to kMaxLineBytes).
constexpr std::size_t kMaxScriptBytes = std::size_t(64) << 20;
constexpr std::size_t kMaxLineBytes = std::size_t(1) << 20;

struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Splits a line into words; "quoted texts" keep their spaces; \n, \" and \\ are escapes inside and
// outside quotes; a # at the start of a word starts a comment. Throws ScriptError on an open quote.
std::vector<std::string> splitWords(const std::string& line);

// "a\nb" -> the two-character escape for a line break, so a text prints on one line.
std::string escapeText(const std::string& s);

class Driver {
public:
    Driver(Session& s, std::ostream& out);
    // Runs one line; throws (ScriptError or any std::exception from the game) when it fails.
    void line(const std::string& text);
    // A line of a recording: only a command that changes the game (scene, set, call, rng and the input
    // commands), with the same checks. checkRecorded reads it without running it (throws ScriptError when
    // it is not one a recording may hold) and returns how many frames it runs at most.
    static int checkRecorded(const std::string& text);
    void recordedLine(const std::string& text);
    // Runs every line; prints "error: line N: ..." to err and returns 1 at the first failing line, else 0.
    int run(std::istream& in, std::ostream& err);

    static constexpr float kDt = 1.0f / 60.0f;
    // The most frames one line may run (frames N, key NAME N): a day of play.
    static constexpr int kMaxFrames = 60 * 60 * 60 * 24;

private:
    struct Parsed;
    struct Commands;  // the command table (driver.cpp)
    void runFrames(int n, platform::FrameInput in);
    void clickAt(float px, float py);
    std::string get(const std::string& path);
    void set(const std::string& path, const std::string& value);
    float refX() const;  // pixels per reference unit
    float refY() const;

    Session& s_;
    std::ostream& out_;
    bool held_ = false;
    float heldX_ = 0, heldY_ = 0;  // screen pixels
};

}  // namespace yoi::app
