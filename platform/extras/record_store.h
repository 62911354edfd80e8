#pragma once
// A small record store on SQLite for routines that work on a caller's open
// tables: tables addressed by an alias, whole-table and record locks held
// per user, a setting that hides or shows deleted records, a current order
// and a current record per table, and fields read by name.
//
// Several users share one store file; each RecordStore object is one user
// (one program). Locks live in the store file itself, so they keep other
// programs out until their holder releases them or closes its store.
// Records are never removed: deleting marks them, and the hiding setting
// decides whether moves see them. Identifiers are always quoted and values
// always bound, so no alias, table or field name can change a statement.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;

namespace platform {

class RecordStore {
public:
    // Opens (creating when missing) the store file at `path` for `user`;
    // nothing when the file cannot be opened as a store.
    static std::unique_ptr<RecordStore> open(const std::string& path, const std::string& user);
    ~RecordStore(); // releases this user's locks

    RecordStore(const RecordStore&) = delete;
    RecordStore& operator=(const RecordStore&) = delete;

    // Creates a table with text fields (when it does not exist yet).
    bool createTable(const std::string& table, const std::vector<std::string>& fields);
    // Opens `table` under `alias` and selects it; false when there is no
    // such table. The table starts in natural order (order of adding),
    // positioned on no record.
    bool openTable(const std::string& alias, const std::string& table);

    // The current table: every operation below names its table by alias and
    // leaves the selection as it is.
    bool select(const std::string& alias);
    const std::string& selected() const { return selected_; }

    // Locks the whole table; false when another user holds a lock on it
    // (the table or any of its records). Locking it again is no change.
    bool lockTable(const std::string& alias);
    // Locks the current record; false when another user holds it or the
    // whole table, or when there is no current record.
    bool lockRecord(const std::string& alias);
    // Releases every lock this user holds, on every table.
    void unlockAll();

    // Deleted records hidden (true) or shown (false); shown at open.
    void setHideDeleted(bool hide) { hideDeleted_ = hide; }
    bool hideDeleted() const { return hideDeleted_; }

    // Orders the table by a field; the empty name is the natural order.
    bool setOrder(const std::string& alias, const std::string& field);
    // Moves to the last record in the current order; with no record to move
    // to, the table is at its end (no current record). False on a store
    // fault or an unknown alias.
    bool goBottom(const std::string& alias);
    // Appends a record of the given fields and makes it current.
    bool append(const std::string& alias,
                const std::vector<std::pair<std::string, std::string>>& fields);
    // Marks the current record deleted.
    bool markDeleted(const std::string& alias);
    // The field of the current record; the empty text at the table's end;
    // nothing for an unknown alias or field.
    std::optional<std::string> field(const std::string& alias, const std::string& name);

private:
    struct Table {
        std::string name;
        std::string order;                 // empty: natural order
        std::optional<std::int64_t> current; // rowid; nothing at the end
    };

    RecordStore(sqlite3* db, std::string user) : db_(db), user_(std::move(user)) {}
    Table* table(const std::string& alias);
    bool lock(const std::string& table, std::optional<std::int64_t> record);

    sqlite3* db_;
    std::string user_;
    std::map<std::string, Table> tables_;
    std::string selected_;
    bool hideDeleted_ = false;
};

} // namespace platform
