#include "platform/extras/record_store.h"

#include <sqlite3.h>

namespace platform {
namespace {

// The column that marks a record deleted; user fields never take this name.
constexpr const char* kDeleted = "qvkt_deleted";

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

std::unique_ptr<RecordStore> RecordStore::open(const std::string& path, const std::string& user) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    // Other programs write the lock list too: wait a little for their
    // transactions rather than failing at once.
    sqlite3_busy_timeout(db, 2000);
    // A double-quoted name that is no column must be an error, never a
    // string literal standing in for a missing field.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    if (!exec(db, "CREATE TABLE IF NOT EXISTS qvkt_locks(tbl TEXT NOT NULL, rec INTEGER, owner TEXT NOT NULL)")) {
        sqlite3_close(db);
        return nullptr;
    }
    return std::unique_ptr<RecordStore>(new RecordStore(db, user));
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
    if (st.step() != SQLITE_ROW || table == "qvkt_locks") return false;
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

bool RecordStore::lock(const std::string& tbl, std::optional<std::int64_t> record) {
    // Check and claim in one write transaction, so two users cannot both
    // see the table free.
    if (!exec(db_, "BEGIN IMMEDIATE")) return false;
    Statement other(db_, record
        ? "SELECT 1 FROM qvkt_locks WHERE tbl = ?1 AND owner <> ?2 AND (rec IS NULL OR rec = ?3)"
        : "SELECT 1 FROM qvkt_locks WHERE tbl = ?1 AND owner <> ?2");
    other.bind(1, tbl).bind(2, user_);
    if (record) other.bind(3, *record);
    int held = other.step();
    bool granted = false;
    if (held == SQLITE_DONE) {
        Statement mine(db_, "SELECT 1 FROM qvkt_locks WHERE tbl = ?1 AND owner = ?2 AND rec IS ?3");
        mine.bind(1, tbl).bind(2, user_);
        if (record) mine.bind(3, *record);
        int has = mine.step();
        if (has == SQLITE_ROW) {
            granted = true;
        } else if (has == SQLITE_DONE) {
            Statement add(db_, "INSERT INTO qvkt_locks(tbl, rec, owner) VALUES(?1, ?2, ?3)");
            add.bind(1, tbl).bind(3, user_);
            if (record) add.bind(2, *record);
            granted = add.step() == SQLITE_DONE;
        }
    }
    if (granted && exec(db_, "COMMIT")) return true;
    exec(db_, "ROLLBACK");
    return false;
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
    Statement st(db_, "DELETE FROM qvkt_locks WHERE owner = ?1");
    st.bind(1, user_).step();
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
