#pragma once
// A small record store on SQLite for routines that work on a caller's open
// tables: tables addressed by an alias, whole-table and record locks, a
// setting that hides or shows deleted records, a current order and a
// current record per table, and fields read by name.
//
// Several users share one store file; each RecordStore object is one user
// (one program), and its locks keep every other RecordStore object out, in
// this process or another. A lock is the kernel's: an open-file-description
// lock on the table's lock file beside the store (the store's path, "-lock"
// and a number the store gives the table), held through a descriptor of
// this object: the whole file for the table, the byte at a record's rowid
// for the record. So a lock ends with its holder however the holder ends,
// released, closed, or gone without closing (killed, or ended by _exit):
// the kernel drops it with the descriptor.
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
    // Opens (creating when missing) the store file at `path` as a user of
    // its own; nothing when the file cannot be opened as a store.
    static std::unique_ptr<RecordStore> open(const std::string& path);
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
    // (the table or any of its records), or when its lock file cannot be
    // opened. Locking it again is no change.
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

    RecordStore(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}
    Table* table(const std::string& alias);
    bool lock(const std::string& table, std::optional<std::int64_t> record);
    int lockFile(const std::string& table);

    sqlite3* db_;
    std::string path_;                    // the store file's full name; empty in memory
    std::map<std::string, int> lockFiles_; // table name -> descriptor of its lock file
    std::map<std::string, Table> tables_;
    std::string selected_;
    bool hideDeleted_ = false;
};

} // namespace platform
