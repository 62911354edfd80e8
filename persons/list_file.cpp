#include "persons/list_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "values/text.h"
#include "persons/container.h"
#include "platform/base/cp1251.h"

namespace qvkt {

namespace {

namespace fs = std::filesystem;

FileOutcome systemFault(int error) { return {FileFault::System, error}; }
FileOutcome notRegular() { return {FileFault::NotRegular, 0}; }

// Closes a descriptor on every path out.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    void reset(int fd = -1) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
    // Closes now, as a close can report a failed write-back.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int fd_;
};

// The whole of a regular file. The open does not block, so a FIFO or a
// device at the path is refused rather than waited on.
FileOutcome readAllBytes(const std::string& path, std::string& bytes) {
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) return systemFault(errno);
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return systemFault(errno);
    if (!S_ISREG(info.st_mode)) return notRegular();
    bytes.clear();
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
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

bool writeAll(int fd, const std::string& bytes) {
    const char* at = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, at, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        at += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

std::string folderOf(const std::string& path) {
    const std::string folder = fs::path(path).parent_path().string();
    return folder.empty() ? std::string(".") : folder;
}

std::string temporaryPrefix(const std::string& target) {
    return fs::path(target).filename().string() + ".tmp-";
}

// Removes the temporary files of earlier saves of `target` whose process is
// gone: a save killed between naming its file and the rename leaves one.
void removeStaleTemporaries(const std::string& target) {
    const std::string folder = folderOf(target);
    const std::string prefix = temporaryPrefix(target);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name.substr(0, prefix.size()) != prefix) continue;
        const std::string_view rest = name.substr(prefix.size());
        const std::size_t dash = rest.find('-');
        if (dash == 0 || dash == std::string_view::npos || dash + 1 == rest.size()) continue;
        long pid = 0;
        bool digits = true;
        for (char c : rest.substr(0, dash)) {
            if (c < '0' || c > '9' || pid > 99'999'999) digits = false;
            else pid = pid * 10 + (c - '0');
        }
        for (char c : rest.substr(dash + 1))
            if (c < '0' || c > '9') digits = false;
        if (!digits || pid <= 0 || pid == ::getpid()) continue;
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;  // still running
        ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

std::string temporaryName(const std::string& target) {
    static std::atomic<unsigned> counter{0};
    return folderOf(target) + "/" + temporaryPrefix(target) + std::to_string(::getpid()) + "-" +
           std::to_string(counter++);
}

// A new file beside `target` holding `bytes`, flushed, with `mode` when
// given, and named `name`. An unnamed file gets its name only once it is
// complete; a named one is removed when anything fails.
FileOutcome writeSibling(const std::string& target, const std::string& bytes, mode_t mode,
                         bool keepMode, std::string& name) {
    const std::string folder = folderOf(target);
    Descriptor fd(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    const bool unnamed = fd.get() >= 0;
    if (!unnamed) {
        for (int attempt = 0; attempt < 100; ++attempt) {
            name = temporaryName(target);
            fd.reset(::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
            if (fd.get() >= 0 || errno != EEXIST) break;
        }
        if (fd.get() < 0) return systemFault(errno);
    }
    if (keepMode) ::fchmod(fd.get(), mode & 07777);
    int error = 0;
    if (!writeAll(fd.get(), bytes) || ::fsync(fd.get()) != 0) error = errno;
    if (unnamed && error == 0) {
        const std::string self = "/proc/self/fd/" + std::to_string(fd.get());
        for (int attempt = 0; attempt < 100; ++attempt) {
            name = temporaryName(target);
            if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
                ::linkat(fd.get(), "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) {
                error = 0;
                break;
            }
            error = errno;
            if (error != EEXIST) break;
        }
        if (error != 0) name.clear();  // never named: nothing of ours to remove
    }
    if (!fd.close() && error == 0) error = errno;
    if (error != 0) {
        if (!name.empty()) ::unlink(name.c_str());
        name.clear();
        return systemFault(error);
    }
    return {};
}

// Makes the rename itself durable; a folder that cannot be synced is no
// reason to report the file as lost, so failures are ignored.
void syncFolderOf(const std::string& target) {
    Descriptor fd(::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0) ::fsync(fd.get());
}

// The path a save replaces: the target of a link, the path itself otherwise.
// A dangling link gives nothing to replace.
bool resolveTarget(const std::string& path, std::string& target) {
    target = path;
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
    std::error_code ec;
    const fs::path resolved = fs::canonical(path, ec);
    if (ec) return false;
    target = resolved.string();
    return true;
}

FileOutcome folderTakesFiles(const std::string& target) {
    if (::access(folderOf(target).c_str(), W_OK | X_OK) != 0) return systemFault(errno);
    return {};
}

// Where `path` fails to take a whole new list, without writing anything.
FileOutcome placeFault(const std::string& path) {
    std::string target;
    if (!resolveTarget(path, target)) return notRegular();
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode)) return notRegular();
        if (::access(target.c_str(), R_OK | W_OK) != 0) return systemFault(errno);
    } else if (errno != ENOENT) {
        return systemFault(errno);
    }
    return folderTakesFiles(target);
}

bool exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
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

CyclePeriods defaultPeriods() {
    return {toNumber(kDefaultPeriodTexts[0]), toNumber(kDefaultPeriodTexts[1]),
            toNumber(kDefaultPeriodTexts[2])};
}

std::string listText(const CyclePeriods& periods, const std::vector<PersonEntry>& persons) {
    std::string text = plainText(periods[0]) + "^" + plainText(periods[1]) + "^" +
                       plainText(periods[2]);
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
    // once from the count of CR LF and each entry built where it stays.
    ListContents contents;
    contents.persons.reserve(personLines(text));
    bool periodLine = true;
    forEachLine(text, [&](std::string_view line) {
        if (periodLine) {
            for (int k = 0; k < 3; ++k) contents.periods[k] = toNumber(token(line, "^", k + 1));
            periodLine = false;
            return;
        }
        std::string_view name, date;
        firstTwoTokens(line, name, date);
        contents.persons.push_back({std::string(name), toDate(date)});
    });
    return contents;
}

ListRead readList(const std::string& path) {
    ListRead read;
    read.found = exists(path);
    if (!read.found) {
        read.contents.periods = defaultPeriods();
        return read;
    }
    std::string bytes;
    read.outcome = readAllBytes(path, bytes);
    if (read.outcome.fault == FileFault::NotRegular) {
        // A folder of that name stands for no list, as ever.
        struct stat info {};
        if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
            read.found = false;
            read.outcome = {};
            read.contents.periods = defaultPeriods();
            return read;
        }
    }
    const std::string CLST = SX_STRDECOMPRESS(bytes);
    bytes = std::string();
    read.lines = personLines(CLST);
    if (read.lines > kMaxPersons) {
        read.outcome = {FileFault::TooManyPersons, 0};
        read.contents.periods = defaultPeriods();
        return read;
    }
    read.contents = readListText(CLST);
    return read;
}

ListContents readListFile(const std::string& path) { return readList(path).contents; }

bool placeTakesList(const std::string& path) { return static_cast<bool>(placeFault(path)); }

namespace {

void takeContents(ListContents& contents) {
    NPERPSY = contents.periods[0];
    NPERINT = contents.periods[1];
    NPERPHY = contents.periods[2];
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
    if (exists(places.file) && placeTakesList(places.file)) load.path = places.file;
    else if (!places.fallback.empty() && exists(places.fallback)) load.path = places.fallback;
    else if (exists(places.file)) load.path = places.file;
    load.read = readList(load.path.empty() ? places.file : load.path);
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
    std::string target;
    if (!resolveTarget(path, target)) return notRegular();
    struct stat info {};
    const bool existed = ::stat(target.c_str(), &info) == 0;
    if (!existed && errno != ENOENT) return systemFault(errno);
    // Only a regular file is replaced: a link to a device or a FIFO leaves
    // it alone. A file we may not write keeps its content, as an open for
    // writing would refuse it; the rename below would not ask.
    if (existed && !S_ISREG(info.st_mode)) return notRegular();
    if (existed && ::access(target.c_str(), W_OK) != 0) return systemFault(errno);

    removeStaleTemporaries(target);
    std::string temporary;
    if (FileOutcome written = writeSibling(target, bytes, info.st_mode, existed, temporary);
        !written)
        return written;
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return systemFault(error);
    }
    syncFolderOf(target);
    return {};
}

bool SAVENAME(const CyclePeriods& fields, const std::string& path) {
    const CyclePeriods periods = LSAVEP ? fields : currentPeriods();
    return static_cast<bool>(replaceFile(path, SX_STRCOMPRESS(listText(periods, ANAMEDATE))));
}

ListSave SAVENAME(const CyclePeriods& fields, const ListPlaces& places) {
    const CyclePeriods periods = LSAVEP ? fields : currentPeriods();
    const std::string bytes = SX_STRCOMPRESS(listText(periods, ANAMEDATE));
    ListSave save;
    save.file = placeFault(places.file);
    save.fileTried = static_cast<bool>(save.file);
    if (save.fileTried) {
        save.file = replaceFile(places.file, bytes);
        if (save.file) {
            save.path = places.file;
            return save;
        }
    }
    if (places.fallback.empty()) return save;
    std::error_code ec;
    fs::create_directories(folderOf(places.fallback), ec);
    save.fallback = replaceFile(places.fallback, bytes);
    if (save.fallback) save.path = places.fallback;
    return save;
}

std::string saveNotice(const ListSave& save, const ListPlaces& places) {
    using platform::cp1251;
    if (save.path == places.file) return {};
    const std::string fileReason =
        cp1251("Файл ") + quoted(places.file) + cp1251(" не записан: ") + faultText(save.file);
    if (!save.path.empty()) {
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
