#include "persons/list_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>

#include "app/text.h"
#include "persons/container.h"

namespace qvkt {

namespace {

namespace fs = std::filesystem;

// The whole file, or nothing when it cannot be read.
std::string readAllBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return {};
    const std::streamoff size = in.tellg();
    if (size < 0) return {};
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.seekg(0);
    if (!in.read(bytes.data(), size)) return {};
    return bytes;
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

// A new file next to `target`, created with the usual 0666 less the umask;
// -1 when none can be made.
int createSibling(const std::string& target, std::string& name) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = target + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Truncates the file and writes the bytes into it.
bool writeInPlace(const std::string& target, const std::string& bytes) {
    const int fd = ::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

// Makes the rename itself durable; a folder that cannot be synced is no
// reason to report the file as lost, so failures are ignored.
void syncFolderOf(const std::string& target) {
    fs::path folder = fs::path(target).parent_path();
    if (folder.empty()) folder = ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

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
    // The lines as split(text, CR LF) gives them, viewed in place rather
    // than copied: one more line than there are CR LF, empty ones included.
    std::vector<std::string_view> ALIST;
    for (std::size_t from = 0;;) {
        const std::size_t at = text.find("\r\n", from);
        ALIST.push_back(text.substr(from, at == std::string_view::npos ? at : at - from));
        if (at == std::string_view::npos) break;
        from = at + 2;
    }
    ListContents contents;
    for (int k = 0; k < 3; ++k) contents.periods[k] = toNumber(token(ALIST[0], "^", k + 1));
    contents.persons.reserve(ALIST.size() - 1);
    for (std::size_t i = 1; i < ALIST.size(); ++i)
        contents.persons.push_back({token(ALIST[i], "^", 1), toDate(token(ALIST[i], "^", 2))});
    return contents;
}

ListContents readListFile(const std::string& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status) || fs::is_directory(status)) return {defaultPeriods(), {}};
    const std::string CLST = SX_STRDECOMPRESS(readAllBytes(path));
    return readListText(CLST);
}

void LOADNAMES(const std::string& path) {
    ListContents contents = readListFile(path);
    NPERPSY = contents.periods[0];
    NPERINT = contents.periods[1];
    NPERPHY = contents.periods[2];
    ANAMEDATE.insert(ANAMEDATE.end(), std::make_move_iterator(contents.persons.begin()),
                     std::make_move_iterator(contents.persons.end()));
}

bool replaceFile(const std::string& path, const std::string& bytes) {
    std::string target = path;
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        std::error_code ec;
        const fs::path resolved = fs::canonical(path, ec);
        if (!ec) target = resolved.string();
    }
    const bool existed = ::stat(target.c_str(), &info) == 0;
    // A file we may not write keeps its content, as an open for writing
    // would refuse it; the rename below would not ask.
    if (existed && S_ISREG(info.st_mode) && ::access(target.c_str(), W_OK) != 0) return false;

    std::string temporary;
    const int fd = createSibling(target, temporary);
    if (fd < 0) {
        // A folder we may not write into can still hold a file we may write:
        // that file then takes the bytes in place.
        return existed && S_ISREG(info.st_mode) && writeInPlace(target, bytes);
    }
    if (existed && S_ISREG(info.st_mode)) ::fchmod(fd, info.st_mode & 07777);
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    syncFolderOf(target);
    return true;
}

bool SAVENAME(const CyclePeriods& fields, const std::string& path) {
    const CyclePeriods periods = LSAVEP ? fields : currentPeriods();
    return replaceFile(path, SX_STRCOMPRESS(listText(periods, ANAMEDATE)));
}

} // namespace qvkt
