#pragma once
// One writer per save: an exclusive lock on the save file, held for the whole run.
#include <string>

namespace yoi::platform {

class SaveLock {
public:
    // Takes the lock, creating an empty file when there is none. Throws KvOpenError (kvstore.h): InUse when
    // another running copy of the game holds it, ReadOnly, Full, NotASave (a folder) or Io otherwise.
    explicit SaveLock(const std::string& path);
    // Let go only after the store is closed: closing a descriptor of the file drops the store's own locks.
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    const std::string& path() const { return path_; }
    // Whether the lock made the file (it was not there before).
    bool created() const { return created_; }
    // Removes the file this lock made, while it is still empty (a start that was refused leaves nothing).
    void discardIfNew();

private:
    std::string path_;
    int fd_ = -1;
    bool created_ = false;
};

// `--fresh`: removes the save at `path` (with its -wal, -shm and -journal) when it is a save of this game that no
// running copy holds; nothing there is nothing to do. Otherwise throws KvOpenError and removes nothing.
void removeSave(const std::string& path);

}  // namespace yoi::platform
