#include "persons/list_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>

#include "values/text.h"
#include "persons/container.h"
#include "platform/base/cp1251.h"
#include "platform/base/file_replace.h"

namespace qvkt {

namespace {

namespace fs = std::filesystem;

FileOutcome systemFault(int error) { return {FileFault::System, error}; }
FileOutcome notRegular() { return {FileFault::NotRegular, 0}; }

FileOutcome outcomeOf(const platform::FileWrite& write) {
    switch (write.fault) {
    case platform::FileWrite::Fault::None: return {};
    case platform::FileWrite::Fault::NotRegular: return notRegular();
    case platform::FileWrite::Fault::System: break;
    }
    return systemFault(write.error);
}

// The whole of a regular file. The open does not block, so a FIFO or a
// device at the path is refused rather than waited on.
FileOutcome readAllBytes(const std::string& path, std::string& bytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return systemFault(errno);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) return systemFault(errno);
    if (!S_ISREG(info.st_mode)) return notRegular();
    bytes.clear();
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            bytes.clear();
            return systemFault(error);
        }
        bytes.append(chunk, static_cast<std::size_t>(n));
    }
    return {};
}

// Where `path` fails to take a whole new list, without writing anything.
FileOutcome placeFault(const std::string& path) {
    std::string target;
    if (FileOutcome resolved = outcomeOf(platform::replaceTarget(path, target)); !resolved)
        return resolved;
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode)) return notRegular();
        if (::access(target.c_str(), R_OK | W_OK) != 0) return systemFault(errno);
    } else if (errno != ENOENT) {
        return systemFault(errno);
    }
    if (::access(platform::folderOf(target).c_str(), W_OK | X_OK) != 0) return systemFault(errno);
    return {};
}

bool exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

bool isFolder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Whether a list is at the path: anything but nothing or a folder, which
// stands for no list. `changed` is its time of last change, the oldest
// possible when it cannot be told (a dangling link).
bool listAt(const std::string& path, timespec& changed) {
    changed = {};
    if (path.empty() || !exists(path) || isFolder(path)) return false;
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) changed = info.st_mtim;
    return true;
}

bool later(const timespec& a, const timespec& b) {
    return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

timespec now() {
    timespec t{};
    ::clock_gettime(CLOCK_REALTIME, &t);
    return t;
}

// Whether the folder of `path` is no longer there: removed or renamed, or
// removed while it is still the process's working folder.
bool folderGone(const std::string& path) {
    struct stat info {};
    if (::stat(platform::folderOf(path).c_str(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR;
    return S_ISDIR(info.st_mode) && info.st_nlink == 0;
}

// Eight bytes from `at` as a little-endian number, the same on every machine.
std::uint64_t word(const unsigned char* at, std::size_t n) {
    std::uint64_t w = 0;
    for (std::size_t i = 0; i < n; ++i) w |= std::uint64_t{at[i]} << (8 * i);
    return w;
}

// A 64-bit checksum of the bytes, a word at a time. Each step is a one-to-one
// map of the running value for a given word, so bytes that differ in one
// word never give the same checksum.
std::uint64_t checksum(std::string_view bytes) {
    const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    std::uint64_t h = 0x9e3779b97f4a7c15ull ^ n;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        h = (h ^ word(at + i, 8)) * 0xff51afd7ed558ccdull;
        h ^= h >> 29;
    }
    h = (h ^ word(at + i, n - i)) * 0xc4ceb9fe1a85ec53ull;
    return h ^ (h >> 32);
}

// The copy's record: what the working folder's file was ("over") and the
// copy's own mark ("copy"), one per line, as ASCII.
//   over 69 1f0c2a...      (the bytes' size and checksum in hexadecimal)
//   over none | over unreadable
//   copy 71 9a3b...
struct BaseRecord {
    FileMark over, copy;
};

std::string markText(const FileMark& m) {
    switch (m.state) {
    case FileMark::State::None: return "none";
    case FileMark::State::Unreadable: return "unreadable";
    case FileMark::State::Bytes: break;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(m.checksum));
    return std::to_string(m.size) + " " + hex;
}

bool readMark(std::string_view text, FileMark& m) {
    m = {};
    if (text == "none") return true;
    if (text == "unreadable") {
        m.state = FileMark::State::Unreadable;
        return true;
    }
    const std::string line(text);
    unsigned long long size = 0, sum = 0;
    char end = 0;
    if (std::sscanf(line.c_str(), "%llu %16llx%c", &size, &sum, &end) != 2) return false;
    m = {FileMark::State::Bytes, size, sum};
    return true;
}

std::string recordText(const BaseRecord& r) {
    return "over " + markText(r.over) + "\ncopy " + markText(r.copy) + "\n";
}

// The record at the path; false when there is none or it says nothing sound.
bool readRecord(const std::string& path, BaseRecord& r) {
    std::string bytes;
    if (!readAllBytes(path, bytes) || bytes.size() > 4096) return false;
    bool over = false, copy = false;
    std::size_t from = 0;
    while (from < bytes.size()) {
        std::size_t end = bytes.find('\n', from);
        if (end == std::string::npos) end = bytes.size();
        const std::string_view line = std::string_view(bytes).substr(from, end - from);
        if (line.rfind("over ", 0) == 0) over = readMark(line.substr(5), r.over);
        else if (line.rfind("copy ", 0) == 0) copy = readMark(line.substr(5), r.copy);
        from = end + 1;
    }
    return over && copy && r.copy.state == FileMark::State::Bytes;
}

// Token 1 and 2 of a line cut at "^" with empty pieces skipped, as token()
// gives them, without copying the line.
void firstTwoTokens(std::string_view line, std::string_view& first, std::string_view& second) {
    first = second = {};
    int found = 0;
    std::size_t at = 0;
    while (found < 2 && at < line.size()) {
        if (line[at] == '^') {
            ++at;
            continue;
        }
        std::size_t end = line.find('^', at);
        if (end == std::string_view::npos) end = line.size();
        (found++ == 0 ? first : second) = line.substr(at, end - at);
        at = end;
    }
}

// Calls fn for every line of the text split at CR LF, empty ones included.
template <typename Fn>
void forEachLine(std::string_view text, Fn&& fn) {
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = text.find("\r\n", from);
        if (at == std::string_view::npos) {
            fn(text.substr(from));
            return;
        }
        fn(text.substr(from, at - from));
        from = at + 2;
    }
}

std::size_t personLines(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string_view::npos;
         at = text.find("\r\n", at + 2))
        ++count;
    return count;
}

std::string quoted(const std::string& path) {
    return "\"" + platform::cp1251(path) + "\"";
}

} // namespace

std::string faultText(const FileOutcome& outcome) {
    using platform::cp1251;
    switch (outcome.fault) {
    case FileFault::None: return {};
    case FileFault::NotRegular: return cp1251("это не обычный файл");
    case FileFault::TooManyPersons:
        return cp1251("в нем больше ") + std::to_string(kMaxPersons) + cp1251(" записей");
    case FileFault::System: break;
    }
    switch (outcome.error) {
    case EACCES:
    case EPERM: return cp1251("нет прав доступа");
    case EROFS: return cp1251("диск только для чтения");
    case ENOSPC: return cp1251("диск заполнен");
    case EDQUOT: return cp1251("превышена дисковая квота");
    case EFBIG: return cp1251("файл слишком велик");
    case ENOENT:
    case ENOTDIR: return cp1251("папка не существует");
    case EISDIR: return cp1251("это папка");
    case EIO: return cp1251("ошибка ввода-вывода");
    case ENOMEM: return cp1251("недостаточно памяти");
    default: return cp1251("ошибка ") + std::to_string(outcome.error) + " (" +
                    std::strerror(outcome.error) + ")";
    }
}

std::string listText(const CyclePeriods& periods, const std::vector<PersonEntry>& persons) {
    std::string text;
    for (Cycle c : kAllCycles) {
        if (c != Cycle::Emotional) text += '^';
        text += plainText(periods[c]);
    }
    std::size_t size = text.size();
    for (const PersonEntry& entry : persons) size += entry.name.size() + 13;
    text.reserve(size);
    for (const PersonEntry& entry : persons) {
        text += "\r\n";
        // "^" + blanks would read back as a person named "  .  .    ".
        if (entry.name.empty() && entry.birth.isEmpty()) continue;
        text += entry.name;
        text += '^';
        text += dateText(entry.birth);
    }
    return text;
}

ListContents readListText(std::string_view text) {
    // One pass over the lines, viewed in place: the persons list is sized
    // once from the count of CR LF and each entry built where it stays. It
    // keeps room for half as many again, as a list grown person by person
    // would: adding a person then moves none of the others (room never
    // used is address space only).
    ListContents contents;
    const std::size_t lines = personLines(text);
    contents.persons.reserve(lines + lines / 2);
    bool periodLine = true;
    forEachLine(text, [&](std::string_view line) {
        if (periodLine) {
            for (Cycle c : kAllCycles)
                contents.periods[c] = toNumber(token(line, "^", cycleIndex(c) + 1));
            periodLine = false;
            return;
        }
        std::string_view name, date;
        firstTwoTokens(line, name, date);
        contents.persons.push_back({std::string(name), toDate(date)});
    });
    return contents;
}

namespace {

// What stood at a list's path, read once: whether a list was found, the
// read's outcome, the bytes and their mark.
struct ListBytes {
    bool found = false;
    FileOutcome outcome;
    std::string bytes;
    FileMark mark;
};

ListBytes readListBytes(const std::string& path) {
    ListBytes in;
    in.found = !path.empty() && exists(path);
    if (!in.found) return in;
    in.outcome = readAllBytes(path, in.bytes);
    // A folder of that name stands for no list, as ever.
    if (in.outcome.fault == FileFault::NotRegular && isFolder(path)) return {};
    in.mark = in.outcome ? markOf(in.bytes) : FileMark{FileMark::State::Unreadable};
    return in;
}

// The list in the bytes read.
ListRead decodeList(ListBytes in) {
    ListRead read;
    read.found = in.found;
    read.outcome = in.outcome;
    if (!read.found) {
        read.contents.periods = defaultPeriods();
        return read;
    }
    const std::string CLST = SX_STRDECOMPRESS(in.bytes);
    in.bytes = std::string();
    read.lines = personLines(CLST);
    if (read.lines > kMaxPersons) {
        read.outcome = {FileFault::TooManyPersons, 0};
        read.contents.periods = defaultPeriods();
        return read;
    }
    read.contents = readListText(CLST);
    return read;
}

} // namespace

ListRead readList(const std::string& path) { return decodeList(readListBytes(path)); }

FileMark markOf(std::string_view bytes) {
    return {FileMark::State::Bytes, bytes.size(), checksum(bytes)};
}

FileMark markOfFile(const std::string& path) { return readListBytes(path).mark; }

std::string baseRecordPath(const std::string& fallback) { return fallback + ".base"; }

ListContents readListFile(const std::string& path) { return readList(path).contents; }

bool placeTakesList(const std::string& path) { return static_cast<bool>(placeFault(path)); }

namespace {

void takeContents(ListContents& contents) {
    currentPeriods() = contents.periods;
    if (ANAMEDATE.empty()) {
        ANAMEDATE = std::move(contents.persons);
        return;
    }
    ANAMEDATE.insert(ANAMEDATE.end(), std::make_move_iterator(contents.persons.begin()),
                     std::make_move_iterator(contents.persons.end()));
}

} // namespace

void LOADNAMES(const std::string& path) {
    ListContents contents = readListFile(path);
    takeContents(contents);
}

ListLoad LOADNAMES(const ListPlaces& places) {
    ListLoad load;
    timespec fileChanged{}, copyChanged{};
    const bool file = listAt(places.file, fileChanged);
    const bool copy = listAt(places.fallback, copyChanged);
    bool readCopy = copy && !file;
    // Each file is read once: what decides between the two is what is read.
    std::optional<ListBytes> copyBytes, fileBytes;
    if (copy && file) {
        BaseRecord record;
        if (readRecord(baseRecordPath(places.fallback), record))
            copyBytes = readListBytes(places.fallback);
        if (copyBytes && record.copy == copyBytes->mark) {
            // The copy holds while the working folder's file is the one the
            // run that wrote it had found.
            fileBytes = readListBytes(places.file);
            readCopy = record.over == fileBytes->mark;
        } else {
            // No record of this copy (an older program's, or a save cut
            // short before it): the newer of the two, the working folder's
            // when both are as new; a time still to come is no change.
            readCopy = later(copyChanged, fileChanged) || later(fileChanged, now());
        }
    }
    if (readCopy) {
        load.base = fileBytes ? fileBytes->mark : markOfFile(places.file);
        fileBytes.reset();
        load.path = places.fallback;
        load.read = decodeList(copyBytes ? std::move(*copyBytes) : readListBytes(places.fallback));
    } else {
        copyBytes.reset();
        if (!fileBytes) fileBytes = readListBytes(places.file);
        load.base = fileBytes->mark;
        if (file) load.path = places.file;
        load.read = decodeList(std::move(*fileBytes));
    }
    if (!load.read.found) load.path.clear();
    takeContents(load.read.contents);
    load.read.contents = {};
    return load;
}

std::string loadNotice(const ListLoad& load) {
    using platform::cp1251;
    if (!load.refused()) return {};
    return cp1251("Список ") + quoted(load.path) + cp1251(" не загружен: в нем ") +
           std::to_string(load.read.lines) + cp1251(" записей, а программа вмещает не более ") +
           std::to_string(kMaxPersons) + cp1251(". Файл оставлен без изменений.");
}

FileOutcome replaceFile(const std::string& path, const std::string& bytes) {
    return outcomeOf(platform::replaceFile(path, bytes));
}

bool SAVENAME(const CyclePeriods& fields, const std::string& path) {
    const CyclePeriods periods = LSAVEP ? fields : currentPeriods();
    return static_cast<bool>(replaceFile(path, SX_STRCOMPRESS(listText(periods, ANAMEDATE))));
}

ListSave SAVENAME(const CyclePeriods& fields, const ListPlaces& places) {
    const CyclePeriods periods = LSAVEP ? fields : currentPeriods();
    const std::string bytes = SX_STRCOMPRESS(listText(periods, ANAMEDATE));
    ListSave save;
    save.written = markOf(bytes);
    save.file = placeFault(places.file);
    save.fileTried = static_cast<bool>(save.file);
    if (save.fileTried) {
        save.file = replaceFile(places.file, bytes);
        if (save.file) {
            // The working folder holds the list again: the copy would only
            // be older.
            save.path = places.file;
            if (!places.fallback.empty()) {
                ::unlink(places.fallback.c_str());
                ::unlink(baseRecordPath(places.fallback).c_str());
            }
            return save;
        }
    }
    save.folderGone = folderGone(places.file);
    if (places.fallback.empty()) return save;
    std::error_code ec;
    fs::create_directories(platform::folderOf(places.fallback), ec);
    save.fallback = replaceFile(places.fallback, bytes);
    if (!save.fallback) return save;
    save.path = places.fallback;
    // After the copy: a record that did not get written leaves the old one,
    // which names other bytes than the copy's, and the time decides.
    replaceFile(baseRecordPath(places.fallback), recordText({places.base, save.written}));
    return save;
}

std::string saveNotice(const ListSave& save, const ListPlaces& places) {
    using platform::cp1251;
    if (save.path == places.file) return {};
    const std::string fileReason =
        cp1251("Файл ") + quoted(places.file) + cp1251(" не записан: ") + faultText(save.file);
    if (!save.path.empty()) {
        if (save.folderGone)
            return cp1251("Папка ") + quoted(platform::folderOf(places.file)) +
                   cp1251(" больше не существует: она удалена или переименована.\nСписок "
                          "сохранен в файл ") +
                   quoted(save.path) + ".";
        // The working folder cannot take the list at all: it lives in the
        // data folder, where the next start looks for it.
        if (!save.fileTried) return {};
        return fileReason + cp1251(".\nСписок сохранен в файл ") + quoted(save.path) + ".";
    }
    std::string text = cp1251("Список не сохранен.\n") + fileReason + ".";
    if (!places.fallback.empty())
        text += cp1251("\nФайл ") + quoted(places.fallback) + cp1251(" не записан: ") +
                faultText(save.fallback) + ".";
    return text;
}

} // namespace qvkt
