#pragma once
// One running copy per executable path. The first process to ask takes an
// exclusive lock named after the path of its executable and keeps it until
// it ends; the kernel drops the lock however the process ends (exit, crash,
// kill), so a stale lock cannot outlive its holder.
//
// The lock is a name in the kernel's abstract socket namespace, bound by a
// listening socket: "quorvel-kt/<uid>/<hash of the key>". It is made of
// the user id and the executable's path alone, never of an environment
// variable, so a copy started from a desktop session and one started by
// su, cron or a launcher without $XDG_RUNTIME_DIR meet the same lock. The
// kernel frees the name when the socket's last descriptor closes, which
// happens however the process ends, and no file is left behind. A name
// bound by another user's process does not count as our copy (its peer
// credentials tell). The descriptor is close-on-exec: programs we start (a
// help viewer, a browser) do not inherit the lock.
//
// When no lock can be had (no sockets, the name squatted by another user),
// the probe answers "we are the only copy": refusing to start over a
// problem with the lock would lock the user out of the program, while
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
