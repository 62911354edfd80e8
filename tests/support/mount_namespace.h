#pragma once
// A mount namespace of the test process's own, where root may mount what a
// test needs (a read-only bind, a small disk) without anyone else seeing
// it. False where the process may not make one (not root): such a test is
// skipped there.

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace qvkt_test {

inline bool privateMountNamespace() {
    static const bool made = ::geteuid() == 0 && ::unshare(CLONE_NEWNS) == 0 &&
                             ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return made;
}

} // namespace qvkt_test
