#pragma once
// Persistent key-value store: integers and texts by key, read with a default.
#include <map>
#include <memory>
#include <string>

namespace yoi::platform {

enum class KvKind { None, Int, String };

class KvStore {
public:
    virtual ~KvStore() = default;
    virtual int getInt(const std::string& key, int def) = 0;
    virtual std::string getString(const std::string& key, const std::string& def) = 0;
    virtual void setInt(const std::string& key, int value) = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;
    virtual bool has(const std::string& key) = 0;
    // Whether the key holds an integer or a text (a key holds one value: a set replaces the other kind).
    virtual KvKind kind(const std::string& key) { return has(key) ? KvKind::String : KvKind::None; }
    // Writes between begin() and commit() land together or not at all. Not nested.
    virtual void begin() = 0;
    virtual void commit() = 0;
    // Copies the store aside as "<file>.<suffix>"; returns the new path, "" when there is no file.
    virtual std::string backup(const std::string& suffix) = 0;
};

// Kept in memory only; for unit tests.
class MemoryKvStore : public KvStore {
public:
    int getInt(const std::string& key, int def) override;
    std::string getString(const std::string& key, const std::string& def) override;
    void setInt(const std::string& key, int value) override;
    void setString(const std::string& key, const std::string& value) override;
    bool has(const std::string& key) override;
    KvKind kind(const std::string& key) override;
    void begin() override {}
    void commit() override {}
    std::string backup(const std::string&) override { return ""; }
    std::map<std::string, int> ints;
    std::map<std::string, std::string> strings;
};

// One SQLite file (WAL). Throws std::runtime_error naming the file when it cannot be opened or is not a save.
// Writes outside begin()/commit() land one by one.
std::unique_ptr<KvStore> openSqliteStore(const std::string& path);

// The save file in the user's data folder: $XDG_DATA_HOME/yoimachi/save.db or ~/.local/share/yoimachi/save.db
// (the folder is created).
std::string defaultSavePath();

}  // namespace yoi::platform
