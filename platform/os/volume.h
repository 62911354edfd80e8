#pragma once
// Facts of a mounted volume and the kind of drive behind it, from Linux.
//
// A root folder here is a mount point written with its trailing slash:
// "/" for the root file system, "/mnt/usb/" for a volume mounted there.
// A path that is not a mount point, or lacks the trailing slash, is no
// root. No root means the volume that holds the current working folder.
//
// The facts, in the figures the drive routines report:
//   name        the file system's label (from /dev/disk/by-label), else empty
//   serial      the low 32 bits of statvfs's file-system id, as a signed
//               32-bit number
//   maxLength   statvfs's longest file-name component
//   flags       0x00000003 (case-sensitive and case-preserved names), plus
//               0x00080000 for a read-only mount
//   fsName      the mount's file-system type as the kernel names it ("ext4")
// Both texts are cut to 259 bytes, as read into buffers of 260.
//
// Drive types: 0 undetermined (kernel pseudo file systems, unknown sources),
// 1 no volume at that root, 2 removable medium (a block device whose sysfs
// "removable" flag is set), 3 fixed disk (other block devices, overlay and
// device-mapper roots), 4 network file system, 5 optical disc (iso9660,
// udf), 6 RAM disk (tmpfs, ramfs).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct VolumeFacts {
    std::string name;
    std::int32_t serial = 0;
    std::int32_t maxLength = 0;
    std::int32_t flags = 0;
    std::string fsName;
};

struct Mount {
    std::string point;  // without escapes, no trailing slash except "/"
    std::string fsType;
    std::string source;
    bool readOnly = false;
};

// The mounts of a /proc/self/mountinfo text in its order (later mounts
// cover earlier ones at the same point).
std::vector<Mount> parseMountInfo(std::string_view text);

// The mount whose point is `root` (a root folder as above), the last one
// when several; the mount holding the current working folder when `root`
// is nothing. Nothing when `root` is no root folder.
std::optional<Mount> mountAt(const std::vector<Mount>& mounts, const std::optional<std::string>& root,
                             const std::string& workingFolder);

// The drive type of a mount; `removable` is its device's sysfs flag.
int driveTypeOf(const Mount& mount, bool removable);

// The facts of the volume at `root` on this machine; nothing when it
// cannot be read.
std::optional<VolumeFacts> volumeFacts(const std::optional<std::string>& root);

// The drive type of `root` on this machine.
int driveType(const std::optional<std::string>& root);

} // namespace platform
