#pragma once
// General routines kept for callers of their own (the program calls none of
// them): Cyrillic case conversion, locking of record-store tables with
// repeated attempts, masking of the control bytes 26 and 0 in text,
// time-based identifiers and the next identifier of a table, and the facts
// and kind of a disk volume (see platform/os/volume.h for what a root folder
// is on Linux and how the numbers are chosen).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "values/date.h"
#include "platform/extras/record_store.h"

namespace qvkt {

// Lower-case letters а to я (bytes 224 to 255) become А to Я (192 to 223);
// every other byte, Ё and ё included, stays.
std::string UPPERR(std::string_view text);
// А to Я become а to я; every other byte stays.
std::string LOWERR(std::string_view text);

// Locks every table of `aliases` in `store` for its user. Each attempt
// locks the tables in order; at the first that another user holds, every
// lock of this user is released and, after a pause of 100 ms (also after
// the last attempt), the next attempt begins. True as soon as all are
// locked; after the last failed attempt the stop box "Операция
// заблокирована другим пользователем. Повторите!" and false, with no lock
// held. The store's selected table stays selected.
bool LOCKTABLE(platform::RecordStore& store, const std::vector<std::string>& aliases, int attempts = 5);

// Every byte 26 becomes r26, then every byte 0 of that result becomes r0;
// an empty replacement removes the byte.
std::string MASKBINDATA(std::string_view text, std::string_view r26 = {}, std::string_view r0 = {});
// Every r26 becomes byte 26, then every r0 of that result becomes byte 0;
// an empty search text replaces nothing.
std::string UNMASKBINDATA(std::string_view text, std::string_view r26, std::string_view r0);

// The prefix, the last digit of the year, the day of the year in three
// digits and the tenths of seconds since midnight in six digits, from the
// local clock: 5 March 2021 13:45:06.789 gives "1064495067".
std::string CREATEID(std::string_view prefix);

// The next identifier after the field "ID_" of the table's last record,
// deleted or not, in `width` places with leading zeros (a width below 1
// counts as 10; asterisks when it does not fit); "000041" gives "000042",
// an empty table 1. The store hides deleted records afterwards.
std::string IDONLAST(platform::RecordStore& store, const std::string& alias, int width);

// The serial number of the volume at `root` (nothing: the current folder's
// volume), or nothing when the volume cannot be read.
std::optional<std::int32_t> GETSERDISK(const std::optional<std::string>& root = std::nullopt);

// Reads the volume at `root`; on success stores each fact whose pointer is
// given and returns true, otherwise touches nothing and returns false.
bool GETVOLUMEINFORMATION(const std::optional<std::string>& root, std::string* name = nullptr,
                          std::int32_t* serial = nullptr, std::int32_t* maxLength = nullptr,
                          std::int32_t* flags = nullptr, std::string* fsName = nullptr);

// The drive type 0 to 6 of `root` (nothing: the current folder's volume).
int GETDRIVETYPENUMBER(const std::optional<std::string>& root = std::nullopt);

// Hooks for tests. The clock gives the local date and the milliseconds of
// the day, read one after the other; the pause waits the given milliseconds.
// An empty function restores the real one.
struct ClockReading {
    Date date;
    std::int64_t msOfDay = 0;
};
void setClockHook(std::function<ClockReading()> clock);
void setPauseHook(std::function<void(int ms)> pause);

} // namespace qvkt
