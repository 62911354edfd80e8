#include "platform/os/single_instance.h"

#include <QByteArray>
#include <QCryptographicHash>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {
namespace {

// The socket's address: a leading NUL (the abstract namespace), then the
// program, the user id and a hash of the key. Nothing here comes from the
// environment, so every start of one executable by one user meets the same
// name, whatever session, launcher or su it came from.
sockaddr_un lockAddress(const std::string& key, socklen_t& length) {
    const QByteArray hash =
        QCryptographicHash::hash(QByteArray::fromStdString(key), QCryptographicHash::Sha256)
            .toHex();
    const std::string name = "quorvel-kt/" + std::to_string(geteuid()) + "/" + hash.toStdString();
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path + 1, name.data(), name.size());  // 11 + 10 + 1 + 64 < 107
    length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    return addr;
}

// Whether the socket bound to `addr` belongs to a process of our own user.
// Another user may take the name first; that copy is not ours to yield to.
// The holder never accepts, so each probe's connection waits in its queue
// until the holder ends; the connect does not block on a full queue, and
// a full queue (thousands of probes) counts as our own copy.
bool heldByUs(const sockaddr_un& addr, socklen_t length) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return true;  // cannot tell: assume the likely case
    int rc;
    do {
        rc = connect(fd, reinterpret_cast<const sockaddr*>(&addr), length);
    } while (rc != 0 && errno == EINTR);
    bool ours = true;
    if (rc == 0) {
        ucred cred{};
        socklen_t size = sizeof cred;
        if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &size) == 0)
            ours = cred.uid == geteuid();
    }
    close(fd);
    return ours;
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
    socklen_t length = 0;
    const sockaddr_un addr = lockAddress(key, length);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        std::fprintf(stderr, "quorvel: no socket for the single-instance lock\n");
        return true;
    }
    if (bind(fd, reinterpret_cast<const sockaddr*>(&addr), length) == 0 && listen(fd, SOMAXCONN) == 0)
        return true;  // fd stays open, and the name held, until the process ends
    const int err = errno;
    close(fd);
    if (err == EADDRINUSE) {
        if (heldByUs(addr, length)) return false;
        std::fprintf(stderr, "quorvel: the single-instance name is held by another user\n");
        return true;
    }
    std::fprintf(stderr, "quorvel: cannot take the single-instance lock\n");
    return true;
}

bool acquireSingleInstance() { return acquireSingleInstance(singleInstanceKey()); }

} // namespace platform
