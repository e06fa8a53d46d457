/*
 * Reads files and lines under a size limit and replaces files through a temporary one, on plain
 * POSIX descriptors. A whole-file write runs in a fixed order: create the temporary file beside
 * the target, write and fsync it, close it, rename it over the target, then fsync the folder.
 * Failures come back as false or -1, mostly with a reason built from errno, so errno has to be
 * read before another call can change it.
 */
#include "platform/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

namespace yoi::platform {

std::string sizeText(std::size_t bytes) {
    // Only exact multiples get the larger unit, so the text never rounds a limit: 1536 stays "1536
    // bytes", 2048 becomes "2 KiB".
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

bool readRegularFile(const std::string& path, std::size_t limit, std::string& out, std::string& why) {
    out.clear();
    // Non-blocking, so a pipe nobody writes to is refused instead of waited for.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        why = std::string("cannot be read: ") + std::strerror(errno);
        return false;
    }
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    if (!ok) {
        why = std::string("cannot be read: ") + std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        why = S_ISDIR(st.st_mode) ? "is a folder, not a file" : "is not a regular file";
        ok = false;
    } else if (std::size_t(st.st_size) > limit) {
        why = "is larger than " + sizeText(limit);
        ok = false;
    }
    if (ok) {
        // The size may change while it is read: never more than the limit all the same.
        out.resize(std::size_t(st.st_size) + 1);
        std::size_t got = 0;
        // The buffer starts one byte larger than the reported size, so an unchanged file meets end
        // of file without growing it. With limit 100 and a reported size of 0, it grows from 1 to
        // 101 bytes; a 101st byte read proves the file is too large.
        for (;;) {
            if (got == out.size()) {
                if (out.size() > limit) break;
                out.resize(std::min(limit + 1, out.size() * 2 + 4096));
            }
            const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                why = std::string("cannot be read: ") + std::strerror(errno);
                ok = false;
                break;
            }
            if (n == 0) break;
            got += std::size_t(n);
        }
        if (ok && got > limit) {
            why = "is larger than " + sizeText(limit);
            ok = false;
        }
        out.resize(ok ? got : 0);
    }
    ::close(fd);
    return ok;
}

bool readLineBounded(std::istream& in, std::string& line, std::size_t limit, bool& tooLong) {
    line.clear();
    tooLong = false;
    std::streambuf* sb = in.rdbuf();
    bool any = false;
    for (;;) {
        // Reading from the buffer directly bypasses the stream's own state, so eofbit is set by
        // hand below.
        const int c = sb->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            break;
        }
        any = true;
        if (c == '\n') break;
        // A line of exactly `limit` bytes passes, and a '\r' counts towards it. The byte that
        // breaks the limit is already consumed.
        if (line.size() >= limit) {
            tooLong = true;
            return false;
        }
        line += char(c);
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // True for an empty line and for a last line without '\n'; false only when no byte was left.
    return any;
}

int createTempBeside(const std::string& target, std::string& tempPath, std::string& why, unsigned mode) {
    const std::filesystem::path t(target);
    const std::string dir = t.has_parent_path() ? t.parent_path().string() + "/" : std::string();
    std::random_device dev;
    std::mt19937_64 pick((std::uint64_t(dev()) << 32) ^ dev());
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string name = "." + t.filename().string() + ".";
        for (int k = 0; k < 10; ++k) name += kChars[pick() % (sizeof kChars - 1)];
        tempPath = dir + name + ".tmp";
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0) return fd;
        // Only a name already taken is worth another try; other errors end the loop at once.
        if (errno != EEXIST) {
            why = "cannot create a temporary file in " + (dir.empty() ? std::string(".") : dir) + ": " +
                  std::strerror(errno);
            return -1;
        }
    }
    why = "cannot create a temporary file in " + (dir.empty() ? std::string(".") : dir) + ": every name tried is taken";
    return -1;
}

bool writeAllTo(int fd, const char* bytes, std::size_t n) {
    std::size_t done = 0;
    while (done < n) {
        // write may take fewer bytes than asked, so the next call starts at `done`.
        const ssize_t k = ::write(fd, bytes + done, n - done);
        if (k < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += std::size_t(k);
    }
    return true;
}

bool renameDurably(const std::string& from, const std::string& to, std::string& why) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        why = std::strerror(errno);
        return false;
    }
    const std::filesystem::path t(to);
    // The new name is stored in the folder, which fsync of the file itself does not cover.
    const int dir = ::open(t.has_parent_path() ? t.parent_path().c_str() : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool writeFileWhole(const std::string& path, const std::string& bytes, std::string& why) {
    std::string tmp;
    const int fd = createTempBeside(path, tmp, why);
    if (fd < 0) return false;
    bool ok = writeAllTo(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    // Saved now because close may overwrite errno; the first failure is the one reported.
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) why = std::strerror(err);
    if (ok && !renameDurably(tmp, path, why)) ok = false;
    if (!ok) ::unlink(tmp.c_str());
    return ok;
}

}  // namespace yoi::platform
