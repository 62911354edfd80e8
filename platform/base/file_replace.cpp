#include "platform/base/file_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>

namespace platform {

namespace {

FileWrite systemFault(int error) { return {FileWrite::Fault::System, error}; }
FileWrite notRegular() { return {FileWrite::Fault::NotRegular, 0}; }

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

bool writeAll(int fd, std::string_view bytes) {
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

std::string fileNameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string temporaryPrefix(const std::string& target) { return fileNameOf(target) + ".tmp-"; }

// Removes the temporary files of earlier saves of `target` whose process is
// gone: a save killed between naming its file and the rename leaves one.
void removeStaleTemporaries(const std::string& target) {
    const std::string prefix = temporaryPrefix(target);
    DIR* dir = ::opendir(folderOf(target).c_str());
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

// The new file takes the old one's owner where the system lets us (root
// replacing another user's file), then the old one's mode, or its own with
// `addMode` added.
FileWrite giveOwnerAndMode(int fd, const struct stat* old, unsigned addMode) {
    struct stat now {};
    if (::fstat(fd, &now) != 0) return systemFault(errno);
    if (old && (now.st_uid != old->st_uid || now.st_gid != old->st_gid) &&
        ::fchown(fd, old->st_uid, old->st_gid) != 0)
        (void)::fchown(fd, static_cast<uid_t>(-1), old->st_gid);  // a group of ours at least
    const mode_t mode = ((old ? old->st_mode : now.st_mode) & 07777) | addMode;
    // A change of owner clears the set-id bits: the mode comes after it.
    if ((old || addMode != 0) && ::fchmod(fd, mode) != 0) return systemFault(errno);
    return {};
}

// A new file beside `target` holding `bytes`, flushed, owned and moded as
// above, and named `name`. An unnamed file gets its name only once it is
// complete; a named one is removed when anything fails.
FileWrite writeSibling(const std::string& target, std::string_view bytes, const struct stat* old,
                       unsigned addMode, std::string& name) {
    const std::string folder = folderOf(target);
    Descriptor fd(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    const bool unnamed = fd.get() >= 0;
    if (!unnamed) {
        for (int attempt = 0; attempt < 100; ++attempt) {
            name = temporaryName(target);
            fd.reset(::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
            if (fd.get() >= 0 || errno != EEXIST) break;
        }
        if (fd.get() < 0) {
            name.clear();
            return systemFault(errno);
        }
    }
    int error = 0;
    if (FileWrite given = giveOwnerAndMode(fd.get(), old, addMode); !given) error = given.error;
    if (error == 0 && (!writeAll(fd.get(), bytes) || ::fsync(fd.get()) != 0)) error = errno;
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

} // namespace

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

FileWrite replaceTarget(const std::string& path, std::string& target) {
    target = path;
    // As many links as the kernel follows in one path.
    for (int hops = 0; hops <= 40; ++hops) {
        struct stat link {};
        if (::lstat(target.c_str(), &link) != 0) {
            if (errno != ENOENT) return systemFault(errno);
            return hops == 0 ? FileWrite{} : notRegular();  // a new file, or a dangling link
        }
        if (!S_ISLNK(link.st_mode)) return {};
        const std::string folder = folderOf(target);
        struct stat dir {};
        if (::stat(folder.c_str(), &dir) != 0) return systemFault(errno);
        const bool shared = (dir.st_mode & S_ISVTX) && (dir.st_mode & S_IWOTH);
        if (shared && link.st_uid != ::geteuid() && link.st_uid != dir.st_uid)
            return systemFault(EACCES);
        char next[PATH_MAX];
        const ssize_t n = ::readlink(target.c_str(), next, sizeof next);
        if (n < 0) return systemFault(errno);
        if (static_cast<std::size_t>(n) == sizeof next) return systemFault(ENAMETOOLONG);
        const std::string to(next, static_cast<std::size_t>(n));
        target = !to.empty() && to[0] == '/' ? to : folder + "/" + to;
    }
    return systemFault(ELOOP);
}

FileWrite replaceFile(const std::string& path, std::string_view bytes, unsigned addMode) {
    std::string target;
    if (FileWrite resolved = replaceTarget(path, target); !resolved) return resolved;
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
    const struct stat* old = existed ? &info : nullptr;
    if (FileWrite written = writeSibling(target, bytes, old, addMode, temporary); !written)
        return written;
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return systemFault(error);
    }
    syncFolderOf(target);
    return {};
}

} // namespace platform
