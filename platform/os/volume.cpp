/*
 * Reads this machine's mount table from /proc/self/mountinfo, picks one mount for a root folder or
 * for the current working folder, and reports its volume facts or its drive type. parseMountInfo
 * turns the text into Mount records, and mountAt chooses among them. volumeFacts adds statvfs
 * figures and a label found under /dev/disk/by-label. driveType classifies the mount by its
 * file-system type and by the sysfs removable flag of its device. volumeFacts and driveType each
 * read the table afresh, and no state is kept between calls.
 */
#include "platform/os/volume.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace platform {
namespace {

namespace fs = std::filesystem;

// Mount points in mountinfo escape blanks, tabs, newlines and backslashes
// as three octal digits.
std::string unescapeOctal(std::string_view s) {
    // Decodes each backslash followed by three octal digits into one byte: \040 gives 0*64 + 4*8 +
    // 0 = 32, a blank. A backslash without three octal digits after it is copied as it stands, and
    // the test i + 3 < s.size() keeps the three reads inside the text.
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        auto octal = [](char c) { return c >= '0' && c <= '7'; };
        if (s[i] == '\\' && i + 3 < s.size() && octal(s[i + 1]) && octal(s[i + 2]) && octal(s[i + 3])) {
            out += static_cast<char>((s[i + 1] - '0') * 64 + (s[i + 2] - '0') * 8 + (s[i + 3] - '0'));
            i += 3;
            continue;
        }
        out += s[i];
    }
    return out;
}

// udev writes unsafe bytes of a label as \xHH.
std::string unescapeHex(std::string_view s) {
    // Works the same way for \xHH. Both digits pass isxdigit first, so stoi gets exactly two hex
    // digits and cannot throw; \x20 gives 32.
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 3 < s.size() && s[i + 1] == 'x' && std::isxdigit(static_cast<unsigned char>(s[i + 2])) &&
            std::isxdigit(static_cast<unsigned char>(s[i + 3]))) {
            out += static_cast<char>(std::stoi(std::string(s.substr(i + 2, 2)), nullptr, 16));
            i += 3;
            continue;
        }
        out += s[i];
    }
    return out;
}

// A path is under a point when it equals the point or continues it past a '/', so /mnt/usb holds
// /mnt/usb/a but not /mnt/usb2. The root needs its own test: for "/" and "/home" the general rule
// would look for '/' at index 1 and find 'h'.
bool isUnder(const std::string& path, const std::string& point) {
    if (point == "/") return !path.empty() && path[0] == '/';
    return path == point || (path.size() > point.size() && path.compare(0, point.size(), point) == 0 &&
                             path[point.size()] == '/');
}

// An unreadable mountinfo gives an empty text and so no mounts, which callers report as no volume.
std::vector<Mount> machineMounts() {
    std::ifstream in("/proc/self/mountinfo");
    std::stringstream text;
    text << in.rdbuf();
    return parseMountInfo(text.str());
}

// When current_path fails, the result is "/", and mountAt then resolves it to the root mount.
std::string workingFolder() {
    std::error_code ec;
    fs::path p = fs::current_path(ec);
    return ec ? std::string("/") : p.string();
}

// Only /dev/ sources are taken for block devices. Both paths are canonicalised, so a link under
// /dev/mapper or /dev/disk reaches the real node and the sysfs entry reaches its device folder.
// For /dev/sdb1 that folder holds a partition file, so the flag is read from its parent, the disk
// sdb.
bool removableDevice(const std::string& source) {
    if (source.rfind("/dev/", 0) != 0) return false;
    std::error_code ec;
    fs::path dev = fs::canonical(source, ec);
    if (ec) return false;
    fs::path sys = fs::path("/sys/class/block") / dev.filename();
    fs::path node = fs::canonical(sys, ec);
    if (ec) return false;
    // A partition's flag is its disk's.
    if (fs::exists(node / "partition", ec)) node = node.parent_path();
    std::ifstream flag(node / "removable");
    int value = 0;
    // A missing or unreadable flag gives false, so driveTypeOf counts such a device as fixed.
    return (flag >> value) && value == 1;
}

// Looks for the by-label link that resolves to the same node as the source and returns the link's
// file name with udev's escapes undone. No such link, or no folder, gives an empty name.
std::string labelOf(const std::string& source) {
    std::error_code ec;
    fs::path dev = fs::canonical(source, ec);
    if (ec) return {};
    // The loop stops on any iteration error as well as at the end. A link that fails to resolve is
    // skipped.
    for (fs::directory_iterator it("/dev/disk/by-label", ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code ec2;
        if (fs::canonical(it->path(), ec2) == dev && !ec2) return unescapeHex(it->path().filename().string());
    }
    return {};
}

// 259 bytes is the longest text that fits a 260-byte buffer with its terminator.
std::string cut259(std::string s) {
    if (s.size() > 259) s.resize(259);
    return s;
}

} // namespace

// A mountinfo line holds an id, a parent id, a device number, the mount's root, the mount point,
// its options, optional fields, a lone "-", then the file-system type, the source and the super
// options. Splitting on blanks works because the kernel escapes blanks inside fields, and the
// escapes are undone only after the split.
std::vector<Mount> parseMountInfo(std::string_view text) {
    std::vector<Mount> mounts;
    std::istringstream lines{std::string(text)};
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        auto dash = std::find(w.begin(), w.end(), "-");
        // Lines with fewer than six words, with no "-", or with fewer than two words after the "-"
        // (type and source) are skipped.
        if (w.size() < 6 || dash == w.end() || w.end() - dash < 3) continue;
        Mount m;
        m.point = unescapeOctal(w[4]);
        m.fsType = *(dash + 1);
        m.source = unescapeOctal(*(dash + 2));
        // Commas on both sides make the search match whole options only: ",ro,nosuid," matches,
        // while ",rw,errors=remount-ro," does not.
        std::string opts = "," + w[5] + ",";
        m.readOnly = opts.find(",ro,") != std::string::npos;
        mounts.push_back(std::move(m));
    }
    return mounts;
}

std::optional<Mount> mountAt(const std::vector<Mount>& mounts, const std::optional<std::string>& root,
                             const std::string& workingFolder) {
    const Mount* found = nullptr;
    if (root) {
        // An empty root, or one without the trailing slash, is no root folder. "/mnt/usb/" is
        // looked up as "/mnt/usb", and "/" as itself; among equal points the loop keeps the last,
        // the mount that covers the earlier ones.
        if (root->empty() || root->back() != '/') return std::nullopt;
        std::string point = root->size() == 1 ? *root : root->substr(0, root->size() - 1);
        for (const Mount& m : mounts)
            if (m.point == point) found = &m;
    } else {
        // The longest point holding the working folder wins, and >= lets a later mount of the same
        // length replace an earlier one. For /home/u/docs with mounts at "/" and "/home", "/home"
        // is chosen.
        for (const Mount& m : mounts)
            if (isUnder(workingFolder, m.point) && (!found || m.point.size() >= found->point.size())) found = &m;
    }
    if (!found) return std::nullopt;
    // Returned as a copy, because found points into `mounts`.
    return *found;
}

// The order of the tests decides. Network, optical and RAM types are matched before the /dev/
// test, so an iso9660 disc on a block device is 5, not 2. overlay, btrfs and zfs mounts whose
// source is outside /dev/ count as fixed. Anything else, such as proc or sysfs, is 0.
int driveTypeOf(const Mount& mount, bool removable) {
    static const std::array<std::string_view, 14> network{
        "nfs", "nfs4", "cifs", "smb3", "smbfs", "ncpfs", "afs", "9p",
        "ceph", "glusterfs", "fuse.sshfs", "fuse.glusterfs", "fuse.rclone", "davfs"};
    static const std::array<std::string_view, 2> optical{"iso9660", "udf"};
    static const std::array<std::string_view, 2> ram{"tmpfs", "ramfs"};
    auto in = [&](const auto& list) {
        return std::find(list.begin(), list.end(), mount.fsType) != list.end();
    };
    if (in(network)) return 4;
    if (in(optical)) return 5;
    if (in(ram)) return 6;
    if (mount.source.rfind("/dev/", 0) == 0) return removable ? 2 : 3;
    if (mount.fsType == "overlay" || mount.fsType == "btrfs" || mount.fsType == "zfs") return 3;
    return 0;
}

std::optional<VolumeFacts> volumeFacts(const std::optional<std::string>& root) {
    std::optional<Mount> m = mountAt(machineMounts(), root, workingFolder());
    if (!m) return std::nullopt;
    struct statvfs sv {};
    // A failing statvfs gives nothing, even when the mount was found.
    if (statvfs(m->point.c_str(), &sv) != 0) return std::nullopt;
    VolumeFacts facts;
    facts.name = cut259(labelOf(m->source));
    // The low 32 bits of the id are reinterpreted as signed: 0xFFFFFFFF becomes -1.
    facts.serial = static_cast<std::int32_t>(static_cast<std::uint32_t>(sv.f_fsid & 0xFFFFFFFFu));
    facts.maxLength = static_cast<std::int32_t>(static_cast<std::uint32_t>(sv.f_namemax));
    // 0x3 is set for every volume. The read-only bit comes from the mount's own options or from
    // statvfs's ST_RDONLY, so a file system read-only at its superblock is caught too.
    facts.flags = 0x3 | ((m->readOnly || (sv.f_flag & ST_RDONLY)) ? 0x80000 : 0);
    facts.fsName = cut259(m->fsType);
    return facts;
}

int driveType(const std::optional<std::string>& root) {
    std::optional<Mount> m = mountAt(machineMounts(), root, workingFolder());
    // No matching mount, including a root without its trailing slash, gives 1.
    if (!m) return 1;
    // removableDevice returns false for sources outside /dev/ without touching sysfs.
    return driveTypeOf(*m, removableDevice(m->source));
}

} // namespace platform
