#pragma once
// Persistent key-value store: integers and texts by key, read with a default. Setting a key to the value it
// holds writes nothing.
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace yoi::platform {

enum class KvKind { None, Int, String };

// Why the file refused a write, or refused to open.
enum class KvProblem {
    None,
    Busy,      // another program holds the file's write lock
    ReadOnly,  // read-only file, folder or file system; an immutable file
    Full,      // no room left on the disk
    Io,        // any other failure of the disk
    NotASave,  // not a save of this game (another program's database, a text file, a folder)
    Newer,     // a save of a later version of the game
    InUse,     // another running copy of the game has it
};

// A short English phrase for the reason ("the disk is full").
std::string describe(KvProblem p);

class KvStore {
public:
    virtual ~KvStore() = default;
    virtual int getInt(const std::string& key, int def) = 0;
    virtual std::string getString(const std::string& key, const std::string& def) = 0;
    virtual void setInt(const std::string& key, int value) = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;
    virtual bool has(const std::string& key) = 0;
    // Every key the store holds, in key order.
    virtual std::vector<std::string> keys() = 0;
    // Whether the key holds an integer or a text (a key holds one value: a set replaces the other kind).
    virtual KvKind kind(const std::string& key) { return has(key) ? KvKind::String : KvKind::None; }
    // Whether the key holds exactly this text (a save leaves such a key alone).
    virtual bool holds(const std::string& key, std::string_view text) {
        return kind(key) == KvKind::String && getString(key, "") == text;
    }
    // Writes between begin() and commit() land together or not at all. Groups nest: the outermost commit writes.
    virtual void begin() = 0;
    virtual void commit() = 0;
    // Copies the store aside as "<file>.<suffix>"; returns the new path, "" when there is no file.
    virtual std::string backup(const std::string& suffix) = 0;

    // Writes the file refused are kept in memory (reads see them) and go with the next commit or flush().
    virtual bool unsaved() const { return false; }
    // Why the last attempt failed (None once everything is on disk).
    virtual KvProblem problem() const { return KvProblem::None; }
    // Tries again to write what is kept in memory; true when the file holds everything.
    virtual bool flush() { return true; }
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
    bool holds(const std::string& key, std::string_view text) override;
    std::vector<std::string> keys() override;
    void begin() override {}
    void commit() override {}
    std::string backup(const std::string&) override { return ""; }
    std::map<std::string, int> ints;
    std::map<std::string, std::string> strings;
};

// A save that cannot be opened, with the true reason.
struct KvOpenError : std::runtime_error {
    KvOpenError(KvProblem p, const std::string& what) : std::runtime_error(what), problem(p) {}
    KvProblem problem;
};

// The SQLite `application_id` and `user_version` of a save of this game.
constexpr int kSaveApplicationId = 0x596f6931;
constexpr int kSaveSchemaVersion = 1;

// What lies at a path, read from the file's first bytes (SQLite is not asked, so nothing is written).
enum class SaveFileKind {
    Absent,    // nothing there
    Empty,     // a file of 0 bytes, or a database with nothing of another program in it: a new save
    Ours,      // a save of this game
    Legacy,    // a save of this game from before it carried its id (one table kv of "qv" keys)
    Newer,     // a save of this game with a later schema version
    Foreign,   // another program's database
    NotASave,  // anything else: a text file, a folder, a device
};
// `detail` gets a short phrase for the refusal ("is a folder", "is another program's database").
SaveFileKind inspectSave(const std::string& path, std::string* detail = nullptr);

// One SQLite file (WAL), this game's own or a new one. Nothing is written to a file that is not a save of
// this game. Throws KvOpenError naming the file and the reason (read-only, locked by another program,
// disk full, not a save) when the file cannot be opened for writing. Every write lands in a transaction:
// writes outside begin()/commit() land one by one, each whole.
std::unique_ptr<KvStore> openSqliteStore(const std::string& path);

// Every key of a save of this game into `out`, opened read-only: not a byte of the file (or of any file
// beside it) changes. Throws KvOpenError naming the file when it is not a save of this game or cannot be read.
void readSaveFile(const std::string& path, MemoryKvStore& out);

// The save file in the user's data folder: $XDG_DATA_HOME/yoimachi/save.db or ~/.local/share/yoimachi/save.db
// (the folder is created).
std::string defaultSavePath();

}  // namespace yoi::platform
