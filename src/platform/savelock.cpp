// The save's lock: flock(2) on the file itself. It is separate from SQLite's own record locks, so other
// programs can still read the save, and the kernel lets it go when the process dies however it dies.
#include "platform/savelock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/kvstore.h"

namespace yoi::platform {

namespace {

[[noreturn]] void refuse(KvProblem p, const std::string& path, const std::string& why) {
    throw KvOpenError(p, "the save " + path + " " + why);
}

KvProblem openProblem(int e) {
    switch (e) {
        case EACCES:
        case EPERM:
        case EROFS:
        case ETXTBSY: return KvProblem::ReadOnly;
        case ENOSPC:
        case EDQUOT: return KvProblem::Full;
        case EISDIR: return KvProblem::NotASave;
        default: return KvProblem::Io;
    }
}

// Opens and locks the file; -1 with errno-like `err` and `inUse` set when that fails.
int lockFile(const std::string& path, bool create, bool& created) {
    // A file swapped under us between open and lock would leave two copies holding "the" save.
    for (int attempt = 0; attempt < 5; ++attempt) {
        int fd = open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        created = false;
        if (fd < 0 && errno == ENOENT && create) {
            fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0644);
            if (fd < 0 && errno == EEXIST) continue;
            created = fd >= 0;
        }
        if (fd < 0) {
            const int e = errno;
            if (e == ENOENT)
                refuse(KvProblem::Io, path, create ? "cannot be made: its folder does not exist" : "does not exist");
            if (e == EISDIR) refuse(KvProblem::NotASave, path, "is a folder, not a save of this game");
            const KvProblem p = openProblem(e);
            refuse(p, path, "cannot be opened for writing: " + describe(p) + " (" + std::strerror(e) + ")");
        }
        struct stat held {
        }, now{};
        if (fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
            close(fd);
            refuse(KvProblem::NotASave, path, "is not a regular file, not a save of this game");
        }
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int e = errno;
            close(fd);
            if (e == EWOULDBLOCK) refuse(KvProblem::InUse, path, "is in use by another running copy of the game");
            refuse(KvProblem::Io, path, std::string("cannot be locked: ") + std::strerror(e));
        }
        if (stat(path.c_str(), &now) == 0 && now.st_ino == held.st_ino && now.st_dev == held.st_dev) return fd;
        close(fd);
    }
    refuse(KvProblem::Io, path, "keeps being replaced by another program");
}

}  // namespace

SaveLock::SaveLock(const std::string& path) : path_(path) { fd_ = lockFile(path, true, created_); }

SaveLock::~SaveLock() {
    if (fd_ >= 0) close(fd_);
}

void SaveLock::discardIfNew() {
    struct stat st {};
    if (created_ && fd_ >= 0 && fstat(fd_, &st) == 0 && st.st_size == 0) {
        unlink(path_.c_str());
        created_ = false;
    }
}

void removeSave(const std::string& path) {
    std::string detail;
    const SaveFileKind kind = inspectSave(path, &detail);
    if (kind == SaveFileKind::Absent) return;
    if (kind != SaveFileKind::Ours && kind != SaveFileKind::Legacy && kind != SaveFileKind::Empty)
        refuse(KvProblem::NotASave, path, detail + "; --fresh removes only a save of this game");
    bool created = false;
    const int fd = lockFile(path, false, created);
    // Under the lock: no copy of the game can open it between the check and the removal.
    for (const char* ext : {"", "-wal", "-shm", "-journal"}) {
        const std::string p = path + ext;
        if (unlink(p.c_str()) != 0 && errno != ENOENT) {
            const int e = errno;
            close(fd);
            const KvProblem pr = openProblem(e);
            refuse(pr, p, "cannot be removed: " + describe(pr) + " (" + std::strerror(e) + ")");
        }
    }
    close(fd);
}

}  // namespace yoi::platform
