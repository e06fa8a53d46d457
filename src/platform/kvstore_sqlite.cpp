// The save file: one SQLite table of keys whose value is an integer or a text (SQLite keeps the type).
// Values are cached in memory, so reads never touch the disk; every write goes straight to the file.
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <stdexcept>
#include <variant>

#include "platform/kvstore.h"

namespace yoi::platform {

namespace {

class SqliteKvStore final : public KvStore {
public:
    explicit SqliteKvStore(const std::string& path) : path_(path) {
        int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
        if (rc != SQLITE_OK) fail("cannot open");
        sqlite3_busy_timeout(db_, 3000);
        // A damaged or foreign file shows up here, before anything is written to it.
        exec("PRAGMA journal_mode=WAL", "is not a save file");
        // WAL with NORMAL: a commit survives the process being killed; only a power cut may drop the last one.
        exec("PRAGMA synchronous=NORMAL", "is not a save file");
        // A plain rowid table: the values are texts of several kilobytes, too large for a WITHOUT ROWID table.
        exec("CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)",
             "cannot be written");
        load();
        // An upsert changes the row in place; a replace would delete and insert it again (three times slower).
        const char* put = "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
        if (sqlite3_prepare_v2(db_, put, -1, &put_, nullptr) != SQLITE_OK) fail("cannot be written");
    }

    ~SqliteKvStore() override {
        // A group still open at shutdown was never committed: it is dropped as a whole.
        if (depth_ > 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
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
    void setInt(const std::string& key, int value) override {
        sqlite3_bind_text(put_, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(put_, 2, value);
        write();
        cache_[key] = value;
    }
    void setString(const std::string& key, const std::string& value) override {
        sqlite3_bind_text(put_, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(put_, 2, value.data(), int(value.size()), SQLITE_TRANSIENT);
        write();
        cache_[key] = value;
    }
    bool has(const std::string& key) override { return cache_.count(key) != 0; }
    KvKind kind(const std::string& key) override {
        auto it = cache_.find(key);
        if (it == cache_.end()) return KvKind::None;
        return std::holds_alternative<int>(it->second) ? KvKind::Int : KvKind::String;
    }

    void begin() override {
        if (depth_++ == 0) execOrReport("BEGIN IMMEDIATE");
    }
    void commit() override {
        if (depth_ == 0) return;
        if (--depth_ == 0) execOrReport("COMMIT");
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
    [[noreturn]] void fail(const std::string& what) {
        std::string msg = "save file " + path_ + " " + what + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory");
        sqlite3_finalize(put_);
        put_ = nullptr;
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error(msg);
    }
    void exec(const char* sql, const std::string& what) {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail(what);
    }
    // During play a failed write is reported and the game goes on with the value kept in memory.
    void execOrReport(const char* sql) {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            std::cerr << "save: " << path_ << ": " << sql << ": " << sqlite3_errmsg(db_) << '\n';
    }
    // The cache holds the value even when the disk refuses it, so the running game sees what it wrote.
    void write() {
        int rc = sqlite3_step(put_);
        sqlite3_reset(put_);
        sqlite3_clear_bindings(put_);
        if (rc != SQLITE_DONE) std::cerr << "save: cannot write " << path_ << ": " << sqlite3_errmsg(db_) << '\n';
    }
    void load() {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, "SELECT key, value FROM kv", -1, &st, nullptr) != SQLITE_OK)
            fail("is not a save file");
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            std::string key(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                            std::size_t(sqlite3_column_bytes(st, 0)));
            if (sqlite3_column_type(st, 1) == SQLITE_INTEGER) {
                sqlite3_int64 v = sqlite3_column_int64(st, 1);
                // Only this program writes the file; an integer outside 32 bits is damage, read as absent.
                if (v >= INT32_MIN && v <= INT32_MAX) cache_[key] = int(v);
            } else {
                const unsigned char* t = sqlite3_column_text(st, 1);
                cache_[key] = std::string(t ? reinterpret_cast<const char*>(t) : "",
                                          std::size_t(sqlite3_column_bytes(st, 1)));
            }
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) fail("is damaged");
    }

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    int depth_ = 0;
    std::map<std::string, std::variant<int, std::string>> cache_;
};

}  // namespace

std::unique_ptr<KvStore> openSqliteStore(const std::string& path) { return std::make_unique<SqliteKvStore>(path); }

}  // namespace yoi::platform
