#pragma once
// One running copy per executable path. The first process to ask takes an
// exclusive lock named after the path of its executable and keeps it until
// it ends; the kernel drops the lock however the process ends (exit, crash,
// kill), so a stale lock cannot outlive its holder.
//
// The lock is a flock() on a file in the user's own runtime folder: the
// $XDG_RUNTIME_DIR when it is a folder of ours that nobody else may write,
// else /tmp/quorvel-kt-<uid>, made with mode 0700 and checked the same way.
// So the rule holds per user, as a desktop session's would, and another
// user can neither take nor fake our lock. The descriptor is close-on-exec:
// programs we start (a help viewer, a browser) do not inherit the lock.
//
// When no lock file can be had (a hostile or broken folder, a full disk),
// the probe answers "we are the only copy": refusing to start over a
// problem with a lock file would lock the user out of the program, while
// the rule only guards against two copies writing the same list file.

#include <string>

namespace platform {

// The key of the running executable: its full path from /proc/self/exe with
// every "/" replaced by "_" (/usr/bin/quorvel -> _usr_bin_quorvel).
std::string singleInstanceKey();

// Takes the lock of `key` for the rest of the process's life. False when
// another process holds it. Taking a key a second time in the same process
// also gives false: the lock is held once per process.
bool acquireSingleInstance(const std::string& key);

// acquireSingleInstance(singleInstanceKey()).
bool acquireSingleInstance();

} // namespace platform
