/*
 * Text and record helpers for the record store: Windows-1251 case changes, table locking with
 * retries, byte masking, time-based and sequential IDs, and volume queries. The clock and the
 * pause go through two static hooks that setClockHook and setPauseHook replace. While a hook is
 * empty, readClock uses today() and the seconds of the day, and pause sleeps the thread. CREATEID
 * reads the clock and LOCKTABLE pauses through them.
 */
#include "utilities/text_record_drive_utils.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "values/number.h"
#include "values/text.h"
#include "platform/base/cp1251.h"
#include "platform/gui/standard_box.h"
#include "platform/os/volume.h"

namespace qvkt {
namespace {

std::function<ClockReading()>& clockHook() {
    static std::function<ClockReading()> hook;
    return hook;
}

std::function<void(int)>& pauseHook() {
    static std::function<void(int)> hook;
    return hook;
}

ClockReading readClock() {
    if (clockHook()) return clockHook()();
    ClockReading r;
    r.date = today();
    r.msOfDay = std::llround(secondsOfDay().value() * 1000.0);
    return r;
}

void pause(int ms) {
    if (pauseHook()) pauseHook()(ms);
    else std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// The platform's stop box: the stop sign, one OK button, title "Stop".
void MSGSTOP(std::string_view text) { platform::standardBox(platform::BoxIcon::Stop, text, "Stop"); }

} // namespace

std::string UPPERR(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        auto b = static_cast<unsigned char>(c);
        // Only bytes 224–255 change, each moving down by 32; ASCII and every other byte pass
        // through unchanged.
        if (b >= 224) c = static_cast<char>(b - 32);
    }
    return out;
}

std::string LOWERR(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        auto b = static_cast<unsigned char>(c);
        if (b >= 192 && b <= 223) c = static_cast<char>(b + 32);
    }
    return out;
}

bool LOCKTABLE(platform::RecordStore& store, const std::vector<std::string>& aliases, int attempts) {
    // Each pass locks the aliases in order, and one refusal releases every lock and waits 100 ms.
    // So 3 attempts spend up to 300 ms in pauses before the stop box, and zero or fewer attempts
    // go straight to the box.
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        bool all = true;
        for (const std::string& alias : aliases) {
            if (!store.lockTable(alias)) {
                // No lock may be held while we wait for the other user.
                store.unlockAll();
                all = false;
                break;
            }
        }
        if (all) return true;
        pause(100);
    }
    MSGSTOP(platform::cp1251("Операция заблокирована другим пользователем. Повторите!"));
    return false;
}

std::string MASKBINDATA(std::string_view text, std::string_view r26, std::string_view r0) {
    // Byte 0x1A is replaced first and NUL second; each single byte becomes the whole replacement
    // text.
    std::string masked = replaceAll(text, std::string_view("\x1A", 1), r26);
    return replaceAll(masked, std::string_view("\0", 1), r0);
}

std::string UNMASKBINDATA(std::string_view text, std::string_view r26, std::string_view r0) {
    std::string unmasked = replaceAll(text, r26, std::string_view("\x1A", 1));
    return replaceAll(unmasked, r0, std::string_view("\0", 1));
}

std::string CREATEID(std::string_view prefix) {
    ClockReading now = readClock();
    std::string id(prefix);
    // The ID is the prefix, the year's last digit, the 3-digit day of the year and the tenths of a
    // second of the day in 6 digits. At noon on day 45 of a year ending in 7, it ends in
    // 7045432000.
    id += static_cast<char>('0' + now.date.year() % 10);
    id += zeroPadded(Number(now.date.dayOfYear()), 3);
    id += zeroPadded(Number(now.msOfDay / 100), 6);
    return id;
}

std::string IDONLAST(platform::RecordStore& store, const std::string& alias, int width) {
    // Deleted records stay visible while the bottom record is read, so a deleted last ID still
    // counts. Afterwards hiding is switched on rather than restored.
    store.setHideDeleted(false);
    store.goBottom(alias);
    Number last = toNumber(store.field(alias, "ID_").value_or(std::string()));
    store.setHideDeleted(true);
    return zeroPadded(last + Number(1), width);
}

bool GETVOLUMEINFORMATION(const std::optional<std::string>& root, std::string* name, std::int32_t* serial,
                          std::int32_t* maxLength, std::int32_t* flags, std::string* fsName) {
    std::optional<platform::VolumeFacts> facts = platform::volumeFacts(root);
    // On failure no output is written; a null pointer skips its output.
    if (!facts) return false;
    if (name) *name = facts->name;
    if (serial) *serial = facts->serial;
    if (maxLength) *maxLength = facts->maxLength;
    if (flags) *flags = facts->flags;
    if (fsName) *fsName = facts->fsName;
    return true;
}

std::optional<std::int32_t> GETSERDISK(const std::optional<std::string>& root) {
    std::int32_t serial = 0;
    if (!GETVOLUMEINFORMATION(root, nullptr, &serial)) return std::nullopt;
    return serial;
}

int GETDRIVETYPENUMBER(const std::optional<std::string>& root) { return platform::driveType(root); }

void setClockHook(std::function<ClockReading()> clock) { clockHook() = std::move(clock); }
void setPauseHook(std::function<void(int)> pause) { pauseHook() = std::move(pause); }

} // namespace qvkt
