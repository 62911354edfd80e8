#pragma once
// The one way the program writes a whole file: the list, saved images and
// year tables, launcher files. Paths are in the file system's own bytes.
//
// The bytes go to a new file in the same folder, unnamed (O_TMPFILE) where
// the file system allows, are flushed to the disk, given a name and renamed
// over the target, so that the old content stays whole until the new one is
// complete. A save killed on the way leaves at most one complete file
// "<name>.tmp-<pid>-<n>" beside the target, which the next save of that
// target removes. Every write, the flush, the close, the naming and the
// rename are checked; on failure the old file is untouched and no temporary
// file is left.
//
// A new file gets the mode 0666 less the umask; an existing one keeps its
// mode and its owner (as far as the system lets us give it: root can, an
// ordinary user only to a group of his own). A symbolic link at the target
// is followed and the regular file it leads to replaced, except a link in a
// sticky folder that everyone may write into (like /tmp) that belongs
// neither to us nor to the folder's owner: the rule the kernel's
// protected_symlinks applies to opens, which a rename does not ask.
// Nothing else is replaced or truncated: not a device, FIFO or folder, not a
// file we may not write, not a file in a folder we may not write into.

#include <string>
#include <string_view>

namespace platform {

struct FileWrite {
    enum class Fault {
        None,
        NotRegular,  // the path (after links) is a device, FIFO, socket, folder or dangling link
        System,      // a system call failed, or a link may not be followed; `error` holds the errno
    };
    Fault fault = Fault::None;
    int error = 0;

    explicit operator bool() const { return fault == Fault::None; }
};

// Replaces the whole content of `path` by `bytes`. `addMode` holds
// permission bits the file gets on top of its mode (S_IXUSR for a launcher).
FileWrite replaceFile(const std::string& path, std::string_view bytes, unsigned addMode = 0);

// The path a save of `path` replaces: `path` itself, or where its symbolic
// links lead, by the rule above. NotRegular for a dangling link, System
// with EACCES for a link that may not be followed, ELOOP for too many.
FileWrite replaceTarget(const std::string& path, std::string& target);

// The folder part of a path, "." for a bare name.
std::string folderOf(const std::string& path);

} // namespace platform
