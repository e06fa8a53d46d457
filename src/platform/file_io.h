#pragma once
// Files from strangers and files the game writes. Reading takes only a regular file (a pipe, a device or a
// folder is refused before a byte is read, and opening never waits for a writer), up to a stated size.
// Writing never leaves half a file under the final name: a temporary file is made beside it, written,
// flushed to the disk and renamed over it.
#include <cstddef>
#include <istream>
#include <string>

namespace yoi::platform {

// The whole of `path` into `out`. False with `why` ("is not a regular file", "is larger than 16 MiB",
// "cannot be read: …") and `out` empty.
bool readRegularFile(const std::string& path, std::size_t limit, std::string& out, std::string& why);

// "16 MiB", "512 KiB", "100 bytes": a limit as the messages and --help state it.
std::string sizeText(std::size_t bytes);

// The most any one content file (a table, a map, a story file, a style sheet) may hold.
constexpr std::size_t kMaxContentBytes = std::size_t(16) << 20;

// One line of a stream, without its "\n" (and a "\r" before it). False at the end of the stream, or with
// `tooLong` set when the line runs past `limit` bytes (the stream is then left where it stopped).
bool readLineBounded(std::istream& in, std::string& line, std::size_t limit, bool& tooLong);

// A new file beside `target` with a name nobody has (created exclusively: a link or a folder already at a
// name is never followed or reused), open for writing. -1 with `why` set when none can be made.
int createTempBeside(const std::string& target, std::string& tempPath, std::string& why, unsigned mode = 0644);

// Every byte of `bytes` to `fd`; false with errno set.
bool writeAllTo(int fd, const char* bytes, std::size_t n);

// `bytes` as the whole new content of `path`: a temporary file beside it, fsync, rename, fsync of the folder.
// A failed write or close leaves `path` as it was and removes the temporary file; false with `why`
// ("No space left on device") for the message.
bool writeFileWhole(const std::string& path, const std::string& bytes, std::string& why);

// Renames `from` over `to` and flushes the folder, so the new name reaches the disk; false with `why`.
bool renameDurably(const std::string& from, const std::string& to, std::string& why);

}  // namespace yoi::platform
