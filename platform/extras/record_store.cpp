#include "platform/extras/record_store.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// The column that marks a record deleted; user fields never take this name.
constexpr const char* kDeleted = "qvkt_deleted";
// The store's own table: the number of each table's lock file.
constexpr const char* kLockKeys = "qvkt_lock_keys";

// A quoted SQL identifier: any name, double quotes doubled.
std::string quoted(std::string_view name) {
    std::string out = "\"";
    for (char c : name) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + '"';
}

// One prepared statement, finalised on leaving scope.
class Statement {
public:
    Statement(sqlite3* db, const std::string& sql) {
        if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK)
            stmt_ = nullptr;
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return stmt_ != nullptr; }
    Statement& bind(int i, std::string_view text) {
        if (stmt_) sqlite3_bind_text(stmt_, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bind(int i, std::int64_t value) {
        if (stmt_) sqlite3_bind_int64(stmt_, i, value);
        return *this;
    }
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int step() { return stmt_ ? sqlite3_step(stmt_) : SQLITE_ERROR; }
    std::int64_t integer(int col) { return sqlite3_column_int64(stmt_, col); }
    std::string text(int col) {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
        return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, col))) : std::string();
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

bool exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

} // namespace

std::unique_ptr<RecordStore> RecordStore::open(const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    // Other programs write the store too: wait a little for their
    // transactions rather than failing at once.
    sqlite3_busy_timeout(db, 2000);
    // A double-quoted name that is no column must be an error, never a
    // string literal standing in for a missing field.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    if (!exec(db, (std::string("CREATE TABLE IF NOT EXISTS ") + kLockKeys +
                   "(id INTEGER PRIMARY KEY, tbl TEXT NOT NULL UNIQUE)").c_str())) {
        sqlite3_close(db);
        return nullptr;
    }
    // The file's full name, for the lock files beside it.
    const char* file = sqlite3_db_filename(db, "main");
    return std::unique_ptr<RecordStore>(new RecordStore(db, file ? file : ""));
}

RecordStore::~RecordStore() {
    unlockAll();
    sqlite3_close(db_);
}

bool RecordStore::createTable(const std::string& table, const std::vector<std::string>& fields) {
    std::string sql = "CREATE TABLE IF NOT EXISTS " + quoted(table) + "(";
    for (const auto& f : fields) sql += quoted(f) + " TEXT NOT NULL DEFAULT '', ";
    sql += std::string(kDeleted) + " INTEGER NOT NULL DEFAULT 0)";
    Statement st(db_, sql);
    return st.step() == SQLITE_DONE;
}

bool RecordStore::openTable(const std::string& alias, const std::string& table) {
    Statement st(db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1");
    st.bind(1, table);
    if (st.step() != SQLITE_ROW || table == kLockKeys) return false;
    tables_[alias] = Table{table, {}, std::nullopt};
    selected_ = alias;
    return true;
}

bool RecordStore::select(const std::string& alias) {
    if (!tables_.count(alias)) return false;
    selected_ = alias;
    return true;
}

RecordStore::Table* RecordStore::table(const std::string& alias) {
    auto it = tables_.find(alias);
    return it == tables_.end() ? nullptr : &it->second;
}

int RecordStore::lockFile(const std::string& tbl) {
    if (auto it = lockFiles_.find(tbl); it != lockFiles_.end()) return it->second;
    Statement add(db_, std::string("INSERT OR IGNORE INTO ") + kLockKeys + "(tbl) VALUES(?1)");
    Statement key(db_, std::string("SELECT id FROM ") + kLockKeys + " WHERE tbl = ?1");
    if (add.bind(1, tbl).step() != SQLITE_DONE || key.bind(1, tbl).step() != SQLITE_ROW) return -1;
    // Whoever may write the store may lock its tables: the lock file takes
    // the store file's permissions.
    struct stat store {};
    const mode_t mode = ::stat(path_.c_str(), &store) == 0 ? store.st_mode & 0666 : 0644;
    const std::string file = path_ + "-lock" + std::to_string(key.integer(0));
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, mode);
    if (fd >= 0) lockFiles_[tbl] = fd;
    return fd;
}

bool RecordStore::lock(const std::string& tbl, std::optional<std::int64_t> record) {
    if (path_.empty()) return true;  // a store in memory: no other user can open it
    const int fd = lockFile(tbl);
    if (fd < 0) return false;
    // A write lock of this object's open file description: one that another
    // description holds on any byte of the range refuses it, one of its own
    // is merged with it.
    struct flock range {};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    range.l_start = record ? *record : 0;
    range.l_len = record ? 1 : 0;  // 0: to the end of any file
    return ::fcntl(fd, F_OFD_SETLK, &range) == 0;
}

bool RecordStore::lockTable(const std::string& alias) {
    Table* t = table(alias);
    return t && lock(t->name, std::nullopt);
}

bool RecordStore::lockRecord(const std::string& alias) {
    Table* t = table(alias);
    return t && t->current && lock(t->name, t->current);
}

void RecordStore::unlockAll() {
    // Closing a lock file's only descriptor releases every lock on it.
    for (const auto& [table, fd] : lockFiles_) ::close(fd);
    lockFiles_.clear();
}

bool RecordStore::setOrder(const std::string& alias, const std::string& field) {
    Table* t = table(alias);
    if (!t) return false;
    t->order = field;
    return true;
}

bool RecordStore::goBottom(const std::string& alias) {
    Table* t = table(alias);
    if (!t) return false;
    std::string sql = "SELECT rowid FROM " + quoted(t->name);
    if (hideDeleted_) sql += std::string(" WHERE ") + kDeleted + " = 0";
    sql += " ORDER BY ";
    if (!t->order.empty()) sql += quoted(t->order) + " DESC, ";
    sql += "rowid DESC LIMIT 1";
    Statement st(db_, sql);
    int rc = st.step();
    if (rc == SQLITE_ROW) {
        t->current = st.integer(0);
        return true;
    }
    t->current.reset();
    return rc == SQLITE_DONE;
}

bool RecordStore::append(const std::string& alias,
                         const std::vector<std::pair<std::string, std::string>>& fields) {
    Table* t = table(alias);
    if (!t) return false;
    std::string sql = "INSERT INTO " + quoted(t->name);
    if (fields.empty()) {
        sql += " DEFAULT VALUES";
    } else {
        std::string names, marks;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            names += (i ? ", " : "") + quoted(fields[i].first);
            marks += (i ? ", ?" : "?") + std::to_string(i + 1);
        }
        sql += "(" + names + ") VALUES(" + marks + ")";
    }
    Statement st(db_, sql);
    for (std::size_t i = 0; i < fields.size(); ++i) st.bind(static_cast<int>(i + 1), fields[i].second);
    if (st.step() != SQLITE_DONE) return false;
    t->current = sqlite3_last_insert_rowid(db_);
    return true;
}

bool RecordStore::markDeleted(const std::string& alias) {
    Table* t = table(alias);
    if (!t || !t->current) return false;
    Statement st(db_, "UPDATE " + quoted(t->name) + " SET " + kDeleted + " = 1 WHERE rowid = ?1");
    st.bind(1, *t->current);
    return st.step() == SQLITE_DONE;
}

std::optional<std::string> RecordStore::field(const std::string& alias, const std::string& name) {
    Table* t = table(alias);
    if (!t || name == kDeleted) return std::nullopt;
    Statement st(db_, "SELECT " + quoted(name) + " FROM " + quoted(t->name) + " WHERE rowid = ?1");
    if (!st.ok()) return std::nullopt; // no such field
    if (!t->current) return std::string();
    st.bind(1, *t->current);
    return st.step() == SQLITE_ROW ? st.text(0) : std::string();
}

} // namespace platform
