#include "platform/single_instance.h"

#include <QByteArray>
#include <QCryptographicHash>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// A folder descriptor we may keep a lock file in: a real folder (no
// symbolic link in its last step when `noFollow`), owned by us, writable by
// nobody else. -1 otherwise.
int openPrivateFolder(const std::string& path, bool noFollow) {
    const int fd = open(path.c_str(),
                        O_RDONLY | O_DIRECTORY | O_CLOEXEC | (noFollow ? O_NOFOLLOW : 0));
    if (fd < 0) return -1;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid() ||
        (st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

int openLockFolder() {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && runtime[0] == '/') {
        // The session sets this one up for us; it may well be a link.
        const int fd = openPrivateFolder(runtime, false);
        if (fd >= 0) return fd;
    }
    const std::string tmp = "/tmp/quorvel-kt-" + std::to_string(geteuid());
    mkdir(tmp.c_str(), 0700);  // an existing one is checked like a new one
    return openPrivateFolder(tmp, true);
}

// The lock file's name: the key itself when it fits into a file name, else
// its start and a hash of the whole key, so that long paths stay distinct.
std::string lockFileName(const std::string& key) {
    std::string name = key;
    std::replace(name.begin(), name.end(), '/', '_');
    const std::string suffix = ".lock";
    if (name.size() + suffix.size() <= NAME_MAX) return name + suffix;
    const QByteArray hash =
        QCryptographicHash::hash(QByteArray::fromStdString(key), QCryptographicHash::Sha256)
            .toHex();
    return name.substr(0, 100) + "-" + hash.toStdString() + suffix;
}

} // namespace

std::string singleInstanceKey() {
    char buf[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf);
    std::string path = n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
    std::replace(path.begin(), path.end(), '/', '_');
    return path;
}

bool acquireSingleInstance(const std::string& key) {
    const int folder = openLockFolder();
    if (folder < 0) {
        std::fprintf(stderr, "quorvel: no private folder for the single-instance lock\n");
        return true;
    }
    const int fd = openat(folder, lockFileName(key).c_str(),
                          O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    close(folder);
    struct stat st;
    if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid()) {
        if (fd >= 0) close(fd);
        std::fprintf(stderr, "quorvel: cannot open the single-instance lock file\n");
        return true;
    }
    int rc;
    do {
        rc = flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) return true;  // fd stays open, and the lock held, until the process ends
    const int err = errno;
    close(fd);
    if (err == EWOULDBLOCK) return false;
    std::fprintf(stderr, "quorvel: cannot take the single-instance lock\n");
    return true;
}

bool acquireSingleInstance() { return acquireSingleInstance(singleInstanceKey()); }

} // namespace platform
