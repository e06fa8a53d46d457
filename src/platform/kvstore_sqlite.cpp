// The save file: one SQLite table of keys whose value is an integer or a text (SQLite keeps the type).
// Values are cached in memory, so reads never touch the disk. Writes go to the cache at once and to the
// file in one transaction per commit; what the file refuses stays pending and goes with the next try.
#include <sqlite3.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <variant>

#include "platform/kvstore.h"
#include "platform/web/browser.h"

namespace yoi::platform {

namespace {

namespace fs = std::filesystem;

// The key table as SQLite keeps its statement in the schema, and the one index it makes for the key.
constexpr const char* kCreateTable = "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)";
constexpr const char* kKeyIndex = "sqlite_autoindex_kv_1";
// A save of this game stays far below this; a larger file with a journal is not copied to be judged.
constexpr std::uintmax_t kLargestSave = 16u << 20;
// Waiting for another program's write lock: long enough at start to ride out a short hold, short during
// play so a held lock costs one stutter, not a frozen game (what is refused is tried again later).
constexpr int kStartWaitMs = 2000;
constexpr int kPlayWaitMs = 250;

KvProblem fromErrno(int e, KvProblem otherwise) {
    switch (e) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return KvProblem::Full;
        case EROFS:
        case EACCES:
        case EPERM: return KvProblem::ReadOnly;
        default: return otherwise;
    }
}

KvProblem classify(sqlite3* db, int rc) {
    switch (rc & 0xff) {
        case SQLITE_OK:
        case SQLITE_DONE: return KvProblem::None;
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return KvProblem::Busy;
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH: return KvProblem::ReadOnly;
        case SQLITE_FULL: return KvProblem::Full;
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT: return KvProblem::NotASave;
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN: return db ? fromErrno(sqlite3_system_errno(db), KvProblem::Io) : KvProblem::Io;
        default: return KvProblem::Io;
    }
}

// "file:" URI of a path, for opening with URI parameters.
std::string fileUri(const std::string& path) {
    std::string out = "file:";
    for (unsigned char c : path) {
        if (c == '?' || c == '#' || c == '%' || c < 0x20) {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        } else {
            out += char(c);
        }
    }
    return out;
}

// A read-only look with SQLite's own file handling (another descriptor on a file this process has open
// would drop its locks when closed).
struct Peek {
    sqlite3* db = nullptr;
    int rc = SQLITE_OK;
    Peek(const std::string& path, bool immutable) {
        std::string uri = fileUri(path) + (immutable ? "?mode=ro&immutable=1" : "?mode=ro");
        rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    }
    ~Peek() { sqlite3_close(db); }
    // The first column of the first row, or rc set.
    long long number(const char* sql) {
        sqlite3_stmt* st = nullptr;
        long long v = 0;
        rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(st);
            if (rc == SQLITE_ROW) v = sqlite3_column_int64(st, 0), rc = SQLITE_OK;
        }
        sqlite3_finalize(st);
        return v;
    }
    // What the schema holds: whether the game's key table is there, and the first thing that is not the
    // game's own (a trigger, an index, a view, another table, a key table of another shape).
    struct Schema {
        bool readable = false;
        bool table = false;
        std::string stranger;
    };
    Schema schema() {
        Schema s;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT type, name, sql FROM sqlite_schema", -1, &st, nullptr) != SQLITE_OK)
            return s;
        auto text = [&](int i) {
            const unsigned char* t = sqlite3_column_text(st, i);
            return std::string(t ? reinterpret_cast<const char*>(t) : "");
        };
        int step = SQLITE_ROW;
        while ((step = sqlite3_step(st)) == SQLITE_ROW) {
            const std::string type = text(0), name = text(1);
            if (type == "table" && name == "kv" && text(2) == kCreateTable) {
                s.table = true;
            } else if (type == "index" && name == kKeyIndex) {
            } else if (s.stranger.empty()) {
                s.stranger = type == "table" && name == "kv"
                                 ? "holds a key table of another shape"
                                 : "holds " + std::string(type == "index" ? "an " : "a ") + type + " \"" + name + "\"";
            }
        }
        s.readable = step == SQLITE_DONE;
        sqlite3_finalize(st);
        return s;
    }
};

// A copy of a save and its unfinished journal beside it, opened once so that SQLite rolls the journal back
// there and not in the file itself. The copy is removed with this.
struct RolledBack {
    std::string path;
    bool ok = false;
    explicit RolledBack(const std::string& of) : path(of + ".rollback-check") {
        clear();
        std::error_code ec;
        fs::copy_file(of, path, ec);
        if (!ec) fs::copy_file(of + "-journal", path + "-journal", ec);
        if (ec) return;
        for (const std::string& p : {path, path + "-journal"})
            fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
        sqlite3* db = nullptr;
        ok = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
             sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(db);
    }
    ~RolledBack() { clear(); }
    RolledBack(const RolledBack&) = delete;
    RolledBack& operator=(const RolledBack&) = delete;
    void clear() {
        std::error_code ec;
        for (const char* ext : {"", "-journal", "-wal", "-shm"}) fs::remove(path + ext, ec);
    }
};

using Cache = std::map<std::string, std::variant<int, std::string>>;

// Why the save's shared-memory file ("-shm") cannot serve, "" when it can (or is not there yet).
std::string sharedMemoryProblem(const std::string& path) {
    const std::string shm = path + "-shm";
    struct stat st {};
    if (::lstat(shm.c_str(), &st) != 0) return "";
    auto refused = [&](const std::string& why) {
        return "cannot be opened: the file " + shm + " beside it (SQLite's shared memory) " + why +
               "; remove it or make it writable";
    };
    if (!S_ISREG(st.st_mode)) return refused(S_ISDIR(st.st_mode) ? "is a folder" : "is not a regular file");
    const int fd = ::open(shm.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return refused(std::string("cannot be written (") + std::strerror(errno) + ")");
    ::close(fd);
    return "";
}

// Every row of the key table into `into`: SQLITE_DONE when all were read, SQLITE_PRAGMA when the table
// could not be asked at all, else the step's error.
int readRows(sqlite3* db, Cache& into) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, value FROM kv", -1, &st, nullptr);
    if (rc != SQLITE_OK) return SQLITE_PRAGMA;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                        std::size_t(sqlite3_column_bytes(st, 0)));
        sqlite3_int64 v = sqlite3_column_int64(st, 1);
        if (sqlite3_column_type(st, 1) == SQLITE_INTEGER && v >= INT32_MIN && v <= INT32_MAX) {
            into[key] = int(v);
        } else {
            // Only this game writes the file: an integer beyond 32 bits (or a real) is damage. It is kept
            // as its text, so the key reads as the wrong kind and the loader reports it.
            const unsigned char* t = sqlite3_column_text(st, 1);
            into[key] =
                std::string(t ? reinterpret_cast<const char*>(t) : "", std::size_t(sqlite3_column_bytes(st, 1)));
        }
    }
    sqlite3_finalize(st);
    return rc;
}

class SqliteKvStore final : public KvStore {
public:
    explicit SqliteKvStore(const std::string& path) : path_(path) {
        std::string detail;
        const SaveFileKind found = inspectSave(path, &detail);
        switch (found) {
            case SaveFileKind::Foreign:
            case SaveFileKind::NotASave: refuse(KvProblem::NotASave, detail + ", not a save of this game");
            case SaveFileKind::Newer: refuse(KvProblem::Newer, detail);
            default: break;
        }
        // SQLite maps the shared-memory file beside the save: one it cannot write or grow (immutable, a folder,
        // a pipe) would end the game with a bus error at the first read, so it is refused now.
        if (const std::string shm = sharedMemoryProblem(path); !shm.empty()) refuse(KvProblem::ReadOnly, shm);
        int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
        if (rc != SQLITE_OK) fail(rc, "cannot be opened");
        if (sqlite3_db_readonly(db_, "main") == 1) fail(SQLITE_READONLY, "cannot be opened for writing");
        sqlite3_busy_timeout(db_, kStartWaitMs);
        sqlite3_extended_result_codes(db_, 1);

        if (found == SaveFileKind::Absent || found == SaveFileKind::Empty) {
            // The id goes in before the file turns to WAL, so it stands in the file's own header at once.
            // An empty database (a first save killed half-made) may hold the table already, or be in WAL.
            step("BEGIN IMMEDIATE");
            step(("PRAGMA application_id=" + std::to_string(kSaveApplicationId)).c_str());
            step(("PRAGMA user_version=" + std::to_string(kSaveSchemaVersion)).c_str());
            // A plain rowid table: the values are texts of several kilobytes, too large for WITHOUT ROWID.
            step(("CREATE TABLE IF NOT EXISTS" + std::string(kCreateTable).substr(12)).c_str());
            step("COMMIT");
            sqlite3_exec(db_, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
        } else if (found == SaveFileKind::Legacy) {
            step("BEGIN IMMEDIATE");
            step(("PRAGMA application_id=" + std::to_string(kSaveApplicationId)).c_str());
            step(("PRAGMA user_version=" + std::to_string(kSaveSchemaVersion)).c_str());
            step("COMMIT");
            sqlite3_exec(db_, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
        }
#ifdef __EMSCRIPTEN__
        // The page copies the files to IndexedDB after each commit: a rollback journal leaves the whole save in
        // the one file then (WAL would keep the commits in -wal and -shm beside it).
        step("PRAGMA journal_mode=DELETE");
#else
        step("PRAGMA journal_mode=WAL");
        // WAL with NORMAL: a commit survives the process being killed; only a power cut may drop the last one.
        step("PRAGMA synchronous=NORMAL");
#endif
        load();
        // An upsert changes the row in place; a replace would delete and insert it again (three times slower).
        const char* put =
            "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
        if ((rc = sqlite3_prepare_v2(db_, put, -1, &put_, nullptr)) != SQLITE_OK) fail(rc, "cannot be written");
        // A file that cannot take a write is refused now, with its reason, rather than found out at the
        // first save. The version rewrite puts one page in the log, which needs the write lock and room.
        step("BEGIN IMMEDIATE");
        step(("PRAGMA user_version=" + std::to_string(kSaveSchemaVersion)).c_str());
        step("COMMIT");
        sqlite3_busy_timeout(db_, kPlayWaitMs);
    }

    ~SqliteKvStore() override {
        // A group still open at shutdown was never committed: it is dropped as a whole.
        if (depth_ == 0) flush();
        sqlite3_finalize(put_);
        sqlite3_close(db_);
    }

    int getInt(const std::string& key, int def) override {
        auto it = cache_.find(key);
        if (it == cache_.end()) return def;
        if (auto* v = std::get_if<int>(&it->second)) return *v;
        return def;
    }
    std::string getString(const std::string& key, const std::string& def) override {
        auto it = cache_.find(key);
        if (it == cache_.end()) return def;
        if (auto* v = std::get_if<std::string>(&it->second)) return *v;
        return def;
    }
    void setInt(const std::string& key, int value) override { set(key, value); }
    void setString(const std::string& key, const std::string& value) override { set(key, value); }
    bool has(const std::string& key) override { return cache_.count(key) != 0; }
    std::vector<std::string> keys() override {
        std::vector<std::string> out;
        for (const auto& [k, v] : cache_) out.push_back(k);
        return out;
    }
    bool holds(const std::string& key, std::string_view text) override {
        auto it = cache_.find(key);
        if (it == cache_.end()) return false;
        const auto* v = std::get_if<std::string>(&it->second);
        return v && *v == text;
    }
    KvKind kind(const std::string& key) override {
        auto it = cache_.find(key);
        if (it == cache_.end()) return KvKind::None;
        return std::holds_alternative<int>(it->second) ? KvKind::Int : KvKind::String;
    }

    void begin() override { ++depth_; }
    void commit() override {
        if (depth_ == 0) return;
        if (--depth_ == 0) flush();
    }

    bool unsaved() const override { return !pending_.empty(); }
    KvProblem problem() const override { return problem_; }

    bool flush() override {
        if (depth_ > 0) return pending_.empty();
        if (pending_.empty()) {
            problem_ = KvProblem::None;
            return true;
        }
        KvProblem p = writePending();
        if (p == KvProblem::Full) {
            // A log that grew while the disk filled up is the first room to win back.
            sqlite3_exec(db_, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
            p = writePending();
        }
        problem_ = p;
        if (p == KvProblem::None) pending_.clear();
        return p == KvProblem::None;
    }

    std::string backup(const std::string& suffix) override {
        // Never over an earlier copy: a second damage on the same day gets its own file.
        std::string dest = path_ + "." + suffix;
        for (int n = 2; std::filesystem::exists(dest); ++n) dest = path_ + "." + suffix + "-" + std::to_string(n);
        std::string tmp = dest + ".part";
        std::remove(tmp.c_str());
        sqlite3* out = nullptr;
        bool ok = sqlite3_open_v2(tmp.c_str(), &out, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
        if (ok) {
            // The backup API copies a consistent snapshot, including what still sits in the WAL.
            sqlite3_backup* b = sqlite3_backup_init(out, "main", db_, "main");
            ok = b && sqlite3_backup_step(b, -1) == SQLITE_DONE;
            if (b) ok = sqlite3_backup_finish(b) == SQLITE_OK && ok;
        }
        sqlite3_close(out);
        std::error_code ec;
        if (ok) std::filesystem::rename(tmp, dest, ec);
        if (!ok || ec) {
            std::remove(tmp.c_str());
            std::cerr << "save: cannot copy " << path_ << " to " << dest << '\n';
            return "";
        }
        return dest;
    }

private:
    [[noreturn]] void refuse(KvProblem p, const std::string& why) {
        sqlite3_finalize(put_);
        put_ = nullptr;
        sqlite3_close(db_);
        db_ = nullptr;
        throw KvOpenError(p, "the save " + path_ + " " + why);
    }
    [[noreturn]] void fail(int rc, const std::string& what) {
        const KvProblem p = classify(db_, rc);
        const std::string detail = db_ ? std::string(" (") + sqlite3_errmsg(db_) + ")" : std::string();
        // A damaged database is no disk's fault: it is named as what it is.
        if (p == KvProblem::NotASave) refuse(p, "is damaged: not a valid save" + detail);
        refuse(p, what + ": " + describe(p) + detail);
    }
    // Opening steps: any failure refuses the file.
    void step(const char* sql) {
        int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) return;
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        fail(rc, "cannot be opened for writing");
    }
    // A value the cache already holds is on its way to the file or there already: nothing to write.
    template <class T>
    void set(const std::string& key, const T& value) {
        auto [it, added] = cache_.try_emplace(key, value);
        if (!added) {
            if (const T* was = std::get_if<T>(&it->second); was && *was == value) return;
            it->second = value;
        }
        pending_.insert(key);
        if (depth_ == 0) flush();
    }
    // Every pending key in one transaction: all of them land, or none.
    KvProblem writePending() {
        int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return classify(db_, rc);
        for (const std::string& key : pending_) {
            const auto& v = cache_[key];
            sqlite3_bind_text(put_, 1, key.data(), int(key.size()), SQLITE_STATIC);
            if (auto* i = std::get_if<int>(&v)) {
                sqlite3_bind_int(put_, 2, *i);
            } else {
                const std::string& t = std::get<std::string>(v);
                sqlite3_bind_text(put_, 2, t.data(), int(t.size()), SQLITE_STATIC);
            }
            rc = sqlite3_step(put_);
            sqlite3_reset(put_);
            sqlite3_clear_bindings(put_);
            if (rc != SQLITE_DONE) break;
            rc = SQLITE_OK;
        }
        if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) {
            storeCommitted();  // the page writes it through to its storage
            return KvProblem::None;
        }
        const KvProblem p = classify(db_, rc);
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return p;
    }
    void load() {
        const int rc = readRows(db_, cache_);
        if (rc == SQLITE_PRAGMA) fail(SQLITE_ERROR, "cannot be read");
        if (rc != SQLITE_DONE) fail(rc, "is damaged");
    }

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    int depth_ = 0;
    Cache cache_;
    std::set<std::string> pending_;  // written to the cache, not yet to the file
    KvProblem problem_ = KvProblem::None;
};

}  // namespace

std::string describe(KvProblem p) {
    switch (p) {
        case KvProblem::None: return "no problem";
        case KvProblem::Busy: return "it is locked by another program";
        case KvProblem::ReadOnly: return "it is read-only";
        case KvProblem::Full: return "the disk is full";
        case KvProblem::Io: return "the disk reports an error";
        case KvProblem::NotASave: return "it is not a save of this game";
        case KvProblem::Newer: return "it was written by a later version of the game";
        case KvProblem::InUse: return "it is in use by another running copy of the game";
    }
    return "?";
}

SaveFileKind inspectSave(const std::string& path, std::string* detail) {
    auto say = [&](SaveFileKind k, const std::string& what) {
        if (detail) *detail = what;
        return k;
    };
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return say(SaveFileKind::Absent, "does not exist");
        return say(SaveFileKind::NotASave, "cannot be looked at");
    }
    if (S_ISDIR(st.st_mode)) return say(SaveFileKind::NotASave, "is a folder");
    if (!S_ISREG(st.st_mode)) return say(SaveFileKind::NotASave, "is not a regular file");
    if (st.st_size == 0) return say(SaveFileKind::Empty, "is empty");

    // A write that never finished (a first save killed half-made) leaves a journal that SQLite rolls back
    // at the next open: the file is judged as it will be then, on a rolled-back copy.
    std::string look = path;
    std::optional<RolledBack> copy;
    std::error_code ec;
    if (fs::file_size(path + "-journal", ec) > 0 && !ec) {
        if (std::uintmax_t(st.st_size) > kLargestSave)
            return say(SaveFileKind::Foreign, "is another program's database");
        copy.emplace(path);
        if (!copy->ok)
            return say(SaveFileKind::NotASave, "cannot be looked at (its unfinished journal cannot be replayed)");
        if (fs::file_size(copy->path, ec) == 0) return say(SaveFileKind::Empty, "is an empty database");
        look = copy->path;
    }
    // The log of a save that was never closed may hold what the file itself does not yet.
    Peek peek(look, !fs::exists(look + "-wal", ec));
    if (peek.rc != SQLITE_OK) return say(SaveFileKind::NotASave, "cannot be read");
    const long long id = peek.number("PRAGMA application_id");
    if (peek.rc != SQLITE_OK) return say(SaveFileKind::NotASave, "is not a database");
    const long long version = peek.number("PRAGMA user_version");
    const Peek::Schema schema = peek.schema();
    if (!schema.readable) return say(SaveFileKind::NotASave, "is not a database");
    if (id == kSaveApplicationId) {
        if (version > kSaveSchemaVersion) return say(SaveFileKind::Newer, "was written by a later version of the game");
        // Only the game's own table: a trigger or an index of another program would act on every save.
        if (!schema.stranger.empty()) return say(SaveFileKind::Foreign, schema.stranger + " beside the game's keys");
        if (!schema.table) return say(SaveFileKind::Empty, "is an empty database");
        return say(SaveFileKind::Ours, "is a save of this game");
    }
    if (id == 0 && version == 0 && schema.stranger.empty()) {
        if (!schema.table) return say(SaveFileKind::Empty, "is an empty database");
        const long long rows = peek.number("SELECT count(*) FROM kv");
        const long long strangers = peek.number("SELECT count(*) FROM kv WHERE substr(key, 1, 2) <> 'qv'");
        if (peek.rc == SQLITE_OK && rows == 0) return say(SaveFileKind::Empty, "holds only the game's empty table");
        if (peek.rc == SQLITE_OK && strangers == 0) return say(SaveFileKind::Legacy, "is a save of this game");
    }
    return say(SaveFileKind::Foreign, "is another program's database");
}

std::unique_ptr<KvStore> openSqliteStore(const std::string& path) { return std::make_unique<SqliteKvStore>(path); }

void readSaveFile(const std::string& path, MemoryKvStore& out) {
    std::string detail;
    const SaveFileKind kind = inspectSave(path, &detail);
    if (kind != SaveFileKind::Ours && kind != SaveFileKind::Legacy)
        throw KvOpenError(KvProblem::NotASave, "the save " + path + " " + detail +
                                                   (kind == SaveFileKind::Newer ? "" : ", not a save of this game"));
    // Read-only, and without a log beside it immutable too: SQLite then writes nothing, not even its locks.
    std::error_code ec;
    const bool immutable = !fs::exists(path + "-wal", ec);
    if (const std::string shm = immutable ? "" : sharedMemoryProblem(path); !shm.empty())
        throw KvOpenError(KvProblem::ReadOnly, "the save " + path + " " + shm);
    Peek peek(path, immutable);
    Cache rows;
    const int rc = peek.rc == SQLITE_OK ? readRows(peek.db, rows) : SQLITE_PRAGMA;
    if (rc != SQLITE_DONE)
        throw KvOpenError(KvProblem::NotASave, "the save " + path + " cannot be read (" +
                                                   (peek.db ? sqlite3_errmsg(peek.db) : "no database") + ")");
    for (const auto& [k, v] : rows) {
        if (const int* i = std::get_if<int>(&v)) out.ints[k] = *i;
        else out.strings[k] = std::get<std::string>(v);
    }
}

}  // namespace yoi::platform
